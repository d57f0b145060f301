#pragma once

#include "textstate.h"
#include "linearstate.h"
#include "twodstate.h"
#include "shapestate.h"
#include "symbolstate.h"
#include "dimstate.h"
#include "streamversion.h"

#include <variant>

// The type numbers of the label items: QGraphicsItem::UserType plus an offset. They are
// written into label files and must never change.
namespace ItemType {
enum : int {
    Text = 0x10000,
    Symbol = 0x10001,
    Shape = 0x10002,
    Linear = 0x10003,      // linear barcode
    Pixmap = 0x10004,      // picture
    TextChild = 0x10005,   // the text item's own child, not a canvas item
    TwoD = 0x10006,        // 2D barcode
};
}

// Label file versions whose item records this program reads, and the one it writes.
constexpr int MinFileVersion = kelvane::MinLabelFileVersion;
constexpr int FileVersion = kelvane::LabelFileVersion;

// A side menu's record as an item kind keeps it: undo records hold one per item and
// hand it back without knowing the kind (std::monostate for kinds without a record).
using ItemState = std::variant<std::monostate, TextState, LinearState, TwoDState, ShapeState,
                               SymbolState>;
