#pragma once

#include "allfields.h"

#include <QString>

// The 2D barcode menu's record.
struct TwoDState
{
    enum Field : unsigned {
        LockBit = 0x1,
        MergeKeyBit = 0x2, // item side only
        TypeBit = 0x4,
        DataBit = 0x8,
        EcLevelBit = 0x1000,
        RowsBit = 0x2000,
        ColumnsBit = 0x4000,
    };

    bool lock = false;
    QString mergeKey;
    int type = 71;             // 71 Datamatrix, 55 PDF417, 58 QR
    QString data = QStringLiteral("123");
    bool encodable = true;     // no bit: a trial encoding succeeded
    int ecLevel = 0;           // error-correction level
    int rows = 3;              // PDF417 rows
    int columns = 2;           // PDF417 columns

    bool operator==(const TwoDState &o) const
    {
        return lock == o.lock && mergeKey == o.mergeKey && type == o.type && data == o.data
            && encodable == o.encodable && ecLevel == o.ecLevel && rows == o.rows
            && columns == o.columns;
    }
    bool operator!=(const TwoDState &o) const { return !(*this == o); }
};
