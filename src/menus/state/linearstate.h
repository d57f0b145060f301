#pragma once

#include "allfields.h"

#include <QString>

// The linear barcode menu's record.
struct LinearState
{
    enum Field : unsigned {
        LockBit = 0x1,
        MergeKeyBit = 0x2, // item side only: the menu binds keys by its own signal
        TypeBit = 0x4,
        DataBit = 0x8,
        ShowTextBit = 0x10,
        BoldBit = 0x20,
        TextOnTopBit = 0x40,
        AlignmentBit = 0x80,
        FontFamilyBit = 0x100,
        FontSizeBit = 0x200,
        CheckDigitBit = 0x400,
        RatioBit = 0x800,
    };

    bool lock = false;
    QString mergeKey;          // empty: none; "_SPECIAL": special text
    int type = 20;             // symbology number (Code128)
    QString data = QStringLiteral("123"); // the data, or the special text with "_SPECIAL"
    bool valid = true;         // no bit: the data could be encoded
    bool showText = true;
    bool bold = false;
    bool textOnTop = false;
    int alignment = 0;         // 0 centre, 1 left, 2 right
    QString fontFamily = QStringLiteral("Arial");
    int fontSize = 6;
    bool checkDigit = false;
    QString ratio;             // empty: the library's default

    bool operator==(const LinearState &o) const
    {
        return lock == o.lock && mergeKey == o.mergeKey && type == o.type && data == o.data
            && valid == o.valid && showText == o.showText && bold == o.bold
            && textOnTop == o.textOnTop && alignment == o.alignment
            && fontFamily == o.fontFamily && fontSize == o.fontSize
            && checkDigit == o.checkDigit && ratio == o.ratio;
    }
    bool operator!=(const LinearState &o) const { return !(*this == o); }
};
