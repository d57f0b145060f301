#pragma once

#include "allfields.h"

#include <QString>

// The shape menu's record.
struct ShapeState
{
    enum Field : unsigned {
        LockBit = 1,
        FillBit = 2,
        ShapeBit = 4,
        LineStyleBit = 8,
        LineWidthBit = 16,
    };

    bool lock = false;
    QString shape;             // name of the outline in the shape library
    int fill = 0;              // 0 transparent, 1 label colour, 2 ribbon colour
    int lineStyle = 1;         // Qt pen style 1 solid .. 5 dash-dot-dot
    int lineWidth = 2;         // pen width in dots, 2 to 20

    bool operator==(const ShapeState &o) const
    {
        return lock == o.lock && shape == o.shape && fill == o.fill
            && lineStyle == o.lineStyle && lineWidth == o.lineWidth;
    }
    bool operator!=(const ShapeState &o) const { return !(*this == o); }
};
