#pragma once

#include <QLocale>

// The locale every number field validates in, whatever the user's language: the C
// locale, whose digits and dot are what QString::toInt and toDouble read, with group
// separators refused, so that no field shows a number ("1,000", "1.000") that is never
// the one used.
QLocale numberFieldLocale();
