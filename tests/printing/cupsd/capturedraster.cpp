/*
 * Reads captured CUPS raster jobs back into one-bit images and examines them by counting dots,
 * comparing pages and decoding barcodes. readRaster gives images in which a black dot has pixel
 * index 1, and blackDots relies on that when it adds up the indexes.
 */
#include "capturedraster.h"

#include <QFile>
#include <QPainter>

// Must come before the ZXing header: it makes text() return a UTF-8 std::string, which is what
// fromStdString takes.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace kelvane::test {

QList<RasterPage> readRaster(const QString &path)
{
    QList<RasterPage> pages;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return pages;
    cups_raster_t *raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    RasterPage page;
    while (raster && cupsRasterReadHeader2(raster, &page.header)) {
        const auto &h = page.header;
        page.image = QImage(int(h.cupsWidth), int(h.cupsHeight), QImage::Format_Mono);
        // Index 0 is white and 1 black, so raster bits go into the image unchanged.
        page.image.setColorTable({0xFFFFFFFF, 0xFF000000});
        QByteArray row(int(h.cupsBytesPerLine), '\0');
        for (unsigned y = 0; y < h.cupsHeight; ++y) {
            if (cupsRasterReadPixels(raster, reinterpret_cast<uchar *>(row.data()), h.cupsBytesPerLine)
                != h.cupsBytesPerLine)
                break;
            // QImage pads its lines to four bytes: 20 dots take 4 bytes there but may take 3 in
            // the raster. The smaller size keeps the copy within both.
            std::memcpy(page.image.scanLine(int(y)), row.constData(),
                        std::min<size_t>(size_t(row.size()), size_t(page.image.bytesPerLine())));
        }
        pages << page;
    }
    if (raster)
        cupsRasterClose(raster);
    ::close(fd);
    return pages;
}

int blackDots(const QImage &page)
{
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            n += page.pixelIndex(x, y);
    return n;
}

int differentDots(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixelIndex(x, y) != b.pixelIndex(x, y);
    return n;
}

QString decodeBarcode(const QImage &page, const QRect &part)
{
    const QImage crop = page.copy(part).convertToFormat(QImage::Format_Grayscale8);
    // Barcode readers need a light margin around a code; 20 white dots on each side supply it even
    // when the part is cut close.
    QImage grey(crop.width() + 40, crop.height() + 40, QImage::Format_Grayscale8);
    grey.fill(255);
    QPainter p(&grey);
    p.drawImage(20, 20, crop);
    p.end();
    const ZXing::Result r = ZXing::ReadBarcode(
        {grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())});
    if (!r.isValid())
        return {};
    return QString::fromStdString(ZXing::ToString(r.format())) + ":" + QString::fromStdString(r.text());
}

} // namespace kelvane::test
