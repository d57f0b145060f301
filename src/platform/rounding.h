#pragma once

#include <climits>
#include <cmath>

// Round to the nearest integer, halves upward (-2.5 gives -2, 2.5 gives 3), the way
// every conversion from inches to printer dots rounds. Values beyond the int range,
// and NaN, are clamped so that no caller ever meets undefined behaviour.
inline int roundHalfUp(double d)
{
    if (std::isnan(d))
        return 0;
    const double r = std::floor(d + 0.5);
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}
