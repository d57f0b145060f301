#pragma once

// A large barcode for the tests of the bound of a label's pictures (programs that link
// the label document).

#include "barcodeitem.h"
#include "linearstate.h"

namespace kelvane::test {

// A Code 128 of 14 x 7 inches, on no scene: 4,200 x 2,100 dots at 300 dpi, a picture of
// 1.1 MB at one bit a dot.
inline BarcodeItem *largeBarcode()
{
    auto *code = new BarcodeItem;
    LinearState linear;
    linear.type = 20;
    linear.data = QStringLiteral("KV-43");
    code->setLinearState(&linear, 0xFFFFFFFFu);
    code->scale(Fraction(14, 1) / code->width(), Fraction(7, 1) / code->height());
    return code;
}

} // namespace kelvane::test
