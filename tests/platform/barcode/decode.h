#pragma once

#include <QList>
#include <QRgb>
#include <QString>

class QImage;

namespace kelvane::test {

// What a scanner reads from an image: the barcode's text and format name ("Code128",
// "QRCode", ...), or an empty text when nothing decodes. The image is framed with a
// quiet zone of the background's colour first, as a label would have around it.
struct Decoded
{
    QString text;
    QString format;
};
Decoded decodeBarcode(const QImage &image);

// Widths of the runs of equal colour along one row (or column) of the image, the outer
// background runs left out.
QList<int> runWidths(const QImage &image, int line, bool vertical = false);

// True when every pixel is one of the two colours.
bool onlyTwoColours(const QImage &image, QRgb a, QRgb b);

} // namespace kelvane::test
