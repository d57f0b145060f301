#pragma once

// Large items for the tests of the bound of a label's pictures (programs that link the
// label document).

#include "barcodeitem.h"
#include "linearstate.h"
#include "textitem.h"
#include "textitemchild.h"
#include "textstate.h"

#include <QByteArray>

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

// The largest text of the printer set up, on no scene: the largest font, and lines of W
// wider and more than the longest label, so that its glyphs' mask is the longest label's
// side both ways (30,480 x 30,480 dots on a Pelix, 116 MB at one bit a dot). Laid out,
// not drawn.
inline TextItem *largestText()
{
    auto *text = new TextItem;
    TextState state;
    text->textState(&state);
    state.fontSize = 1000; // points: the largest pixel size there is
    text->applyState(&state, TextState::FontSizeBit);
    text->setText(QStringList(12, QString(14, QLatin1Char('W'))).join(QLatin1Char('\n')));
    return text;
}

// An SVG document of about that many bytes: little paths, as a detailed drawing has,
// varied by seed.
inline QByteArray detailedSvg(qsizetype bytes, int seed)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\">\n";
    for (int i = 0; svg.size() < bytes - 16; ++i) {
        svg += "<path d=\"M" + QByteArray::number((i + seed) % 600) + ' ' + QByteArray::number(i % 577)
               + "L9 9\"/>\n";
    }
    return svg + "</svg>\n";
}

} // namespace kelvane::test
