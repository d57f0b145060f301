#pragma once

#include "allfields.h"

#include <QString>

// The text menu's record: what a text item shows and how, handed to the main window by
// const pointer together with a change mask naming the changed field.
struct TextState
{
    enum Field : unsigned {
        LockBit = 0x1,
        MergeKeyBit = 0x2,
        LineStyleBit = 0x4,
        LineWidthBit = 0x8,
        AlignmentBit = 0x10,
        InverseBit = 0x20,
        OpaqueBit = 0x40,
        FontFamilyBit = 0x80,
        FontSizeBit = 0x100,
        BoldBit = 0x200,
        ItalicBit = 0x400,
        UnderlineBit = 0x800,
        WidthBit = 0x1000,
        HeightBit = 0x2000,
        AnchorBit = 0x4000,
        VerticalBit = 0x8000,
    };

    bool lock = false;
    QString mergeKey;             // empty: no key
    int lineStyle = 0;            // Qt pen style: 0 no border, 1 solid, 2 dash, ...
    int lineWidth = 2;            // border width in dots, 2 to 20
    int alignment = 0;            // 0 none, 1 right, 2 centre, 3 left
    bool inverse = false;         // drawn in the label colour
    bool opaque = false;          // background filled
    QString fontFamily = QStringLiteral("Arial");
    int fontSize = 6;             // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double width = -1.0;          // inches; -1 automatic
    double height = -1.0;         // inches; -1 automatic
    bool anchor = false;          // anchored at its centre position
    bool vertical = false;        // one character per line

    bool operator==(const TextState &o) const
    {
        return lock == o.lock && mergeKey == o.mergeKey && lineStyle == o.lineStyle
            && lineWidth == o.lineWidth && alignment == o.alignment && inverse == o.inverse
            && opaque == o.opaque && fontFamily == o.fontFamily && fontSize == o.fontSize
            && bold == o.bold && italic == o.italic && underline == o.underline
            && width == o.width && height == o.height && anchor == o.anchor
            && vertical == o.vertical;
    }
    bool operator!=(const TextState &o) const { return !(*this == o); }
};
