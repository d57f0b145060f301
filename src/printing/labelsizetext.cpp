/*
 * Converts a label side between printer dots and the text of a size field, and steps such a text:
 * input goes through readDecimalField(), whose failure ends the call at once, and output goes
 * through format(), so shown and stepped values get the same decimals.
 */
#include "labelsizetext.h"

#include "config.h"
#include "numberfields.h"
#include "rounding.h"

#include <algorithm>

namespace labelsize {
namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr int MillimetreUnit = 1;
constexpr int MaxDots = 1000000;

QString format(double value, int units)
{
    return decimalFieldText(value, Config::unitDecimals(units));
}

// Moves v by a thousandth or two when its thousandths lie that close to a multiple of
// `modulus` thousandths.
double pull(double v, int modulus)
{
    // A negative value leaves a remainder of zero or below, which matches none of the cases, so it
    // is returned unchanged.
    const int r = roundHalfUp(v * 1000.0) % modulus; // the sign of the dividend
    if (r == 1)
        return v - 0.001;
    if (r == 2)
        return v - 0.002;
    if (r == modulus - 2)
        return v + 0.002;
    if (r == modulus - 1)
        return v + 0.001;
    return v;
}

} // namespace

QString text(int dots, double dpi, int units)
{
    double v = dots / dpi;
    if (units == MillimetreUnit)
        v *= MillimetresPerInch;
    // At 304.8 dpi, 305 dots are 1.00066 inches: 1001 thousandths leave 1 after division by 100,
    // so the value drops to 0.99966, which the second pull leaves alone.
    if (dpi != roundHalfUp(dpi))
        v = pull(pull(v, 100), 25);
    return format(v, units);
}

int dots(const QString &text, double dpi, int units)
{
    double v = 0.0;
    if (!readDecimalField(text, &v))
        return 0;
    if (units == 0)
        v *= dpi;
    else if (units == MillimetreUnit)
        v *= dpi / MillimetresPerInch;
    // Capped before rounding, so a huge number does not reach the conversion to int.
    if (v > MaxDots)
        return MaxDots;
    return roundHalfUp(v);
}

QString stepped(const QString &text, bool down, double maxInches, int units)
{
    double v = 0.0;
    if (!readDecimalField(text, &v))
        return QString();
    const bool mm = units == MillimetreUnit;
    const double step = mm ? 5.0 : 0.25;
    const double limit = mm ? maxInches * MillimetresPerInch : maxInches;
    return format(down ? std::max(v - step, step) : std::min(v + step, limit), units);
}

} // namespace labelsize
