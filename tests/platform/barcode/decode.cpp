/*
 * Reads test images back in two ways: ZXing decodes a framed grey copy into text and a format
 * name, while plain pixel walks measure run widths and check colours. The three functions share no
 * state and only read the images they are given, so they can be called in any order.
 */
#include "decode.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QList>

#include <cstring>

namespace kelvane::test {

Decoded decodeBarcode(const QImage &image)
{
    const int margin = 40;
    if (image.isNull())
        return {};
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QImage framed(grey.width() + 2 * margin, grey.height() + 2 * margin, QImage::Format_Grayscale8);
    // The top-left pixel stands for the background, so it must not belong to a bar.
    framed.fill(qGray(grey.pixel(0, 0)));
    // Rows are copied one at a time because the two images differ in width and so in bytes per
    // line.
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(framed.scanLine(y + margin) + margin, grey.constScanLine(y), size_t(grey.width()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    // Keeps the start and stop letters, so a Codabar symbol reads as A123456B and not as 123456.
    hints.setReturnCodabarStartEnd(true);
    const ZXing::ImageView view(framed.constBits(), framed.width(), framed.height(),
                                ZXing::ImageFormat::Lum, int(framed.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return {QString::fromStdString(result.text()),
            QString::fromLatin1(ZXing::ToString(result.format()))};
}

QList<int> runWidths(const QImage &image, int line, bool vertical)
{
    const int length = vertical ? image.height() : image.width();
    auto at = [&](int i) { return vertical ? image.pixel(line, i) : image.pixel(i, line); };
    QList<int> runs;
    if (length == 0)
        return runs;
    const QRgb background = at(0);
    QRgb current = at(0);
    int width = 0;
    // Stays false through the leading run, which is therefore not recorded: pixels WWBWBBW give 1,
    // 1, 2.
    bool started = false;
    for (int i = 0; i < length; ++i) {
        const QRgb c = at(i);
        if (c == current) {
            ++width;
            continue;
        }
        if (started)
            runs.append(width);
        started = true;
        current = c;
        width = 1;
    }
    if (started && current != background)
        runs.append(width);
    return runs;
}

bool onlyTwoColours(const QImage &image, QRgb a, QRgb b)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000;
            if (c != (a | 0xFF000000) && c != (b | 0xFF000000))
                return false;
        }
    return true;
}

} // namespace kelvane::test
