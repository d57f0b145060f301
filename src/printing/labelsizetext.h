#pragma once

#include <QString>

// The arithmetic of the label setup's size fields: a side of the label shown in the
// display unit (0 inches, 1 millimetres, 25.4 to the inch) and read back in printer
// dots of one resolution. Texts are numbers as decimal fields write and read them, in
// the user's language.
namespace labelsize {

// The text for a side of `dots` at `dpi`, with the unit's decimals. At a resolution that
// is not a whole number (304.8) the value is first pulled onto a round one: within
// 0.002 of a hundredth, then of a fortieth.
QString text(int dots, double dpi, int units);

// The dots for a text at `dpi`: 0 for a text that is no number, at most 1,000,000. A unit
// other than inches or millimetres takes the number as dots.
int dots(const QString &text, double dpi, int units);

// One press of a step button on a text (inches 0.25, millimetres 5.0), kept between one
// step and `maxInches`; an empty string for a text that is no number.
QString stepped(const QString &text, bool down, double maxInches, int units);

} // namespace labelsize
