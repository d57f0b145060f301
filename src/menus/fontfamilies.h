#pragma once

#include <QString>

class QFontComboBox;

// Font families in the menus' font boxes. Label files name the families they were made
// with ("Arial" from a Windows desktop); here such a family is often drawn by a metric
// alias that the system chose for it ("Liberation Sans"), and the box lists only the
// alias.

// The installed family the system draws family with when it is an alias of the
// system's own choosing for that name, not the fallback that any unknown name gets;
// empty otherwise.
QString aliasFamily(const QString &family);

// Shows family in the box: its own entry, else its alias's entry. Returns the family a
// record keeps: the given one when the box could show it either way, else the family of
// the box's current entry, which then stands in for it.
QString showFontFamily(QFontComboBox *box, const QString &family);
