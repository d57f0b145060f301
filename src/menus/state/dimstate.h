#pragma once

#include "allfields.h"

// The dimension menu's record: lock, rotation, position and size of one item (or of the
// label itself, when showsLabel is set). Lengths in inches.
struct DimState
{
    enum Field : unsigned {
        LockedBit = 1,
        DegreesBit = 2,
        XBit = 4,
        YBit = 8,
        WidthBit = 16,
        HeightBit = 32,
    };

    // The largest position and size the page takes, in inches: its length fields hold
    // what is typed to 0..MaxLength (in millimetres, 0..MaxLength * 25.4).
    static constexpr double MaxLength = 120.0;
    static constexpr double MillimetresPerInch = 25.4;

    bool locked = false;
    double degrees = 0.0;
    double x = 0.0;
    double y = 0.0;
    double width = 4.0;
    double height = 4.0;
    bool showsLabel = true;    // no bit: the record describes the label, not an item

    bool operator==(const DimState &o) const
    {
        return locked == o.locked && degrees == o.degrees && x == o.x && y == o.y
            && width == o.width && height == o.height && showsLabel == o.showsLabel;
    }
    bool operator!=(const DimState &o) const { return !(*this == o); }
};
