#include "onebit.h"

#include <cstring>
#include <vector>

void unpackBits(const QImage &bits, const QRect &area, QImage &out, QRgb off, QRgb on)
{
    // The eight pixels of every byte, made once per thread and pair of colours: a whole
    // byte of dots is then one copy of 32 bytes.
    struct Table
    {
        QRgb off = 0, on = 0;
        bool made = false;
        quint32 pixels[256][8];
    };
    thread_local Table table;
    if (!table.made || table.off != off || table.on != on) {
        for (int byte = 0; byte < 256; ++byte) {
            for (int k = 0; k < 8; ++k)
                table.pixels[byte][k] = (byte >> k) & 1 ? on : off;
        }
        table.off = off;
        table.on = on;
        table.made = true;
    }
    const int w = area.width();
    for (int y = 0; y < area.height(); ++y) {
        const uchar *src = bits.constScanLine(area.y() + y);
        auto *dst = reinterpret_cast<quint32 *>(out.scanLine(y));
        int x = 0;
        int bit = area.x();
        // Dot by dot up to a whole byte, a byte at a time from there.
        for (; x < w && (bit & 7) != 0; ++x, ++bit)
            dst[x] = (src[bit >> 3] >> (bit & 7)) & 1 ? on : off;
        for (; x + 8 <= w; x += 8, bit += 8)
            std::memcpy(dst + x, table.pixels[src[bit >> 3]], sizeof table.pixels[0]);
        for (; x < w; ++x, ++bit)
            dst[x] = (src[bit >> 3] >> (bit & 7)) & 1 ? on : off;
    }
}

QImage unpackedPicture(const QImage &picture, const QRect &area)
{
    if (picture.colorCount() < 2 || area.isEmpty())
        return QImage();
    // Areas up to a band of a page set out in one buffer per thread, kept between
    // drawings: fresh memory would cost its pages from the system every time.
    constexpr qsizetype KeptPixels = qsizetype(1) << 20;
    thread_local std::vector<quint32> kept;
    const qsizetype pixels = qsizetype(area.width()) * area.height();
    QImage out;
    if (pixels <= KeptPixels) {
        if (qsizetype(kept.size()) < pixels)
            kept.resize(size_t(pixels));
        out = QImage(reinterpret_cast<uchar *>(kept.data()), area.width(), area.height(),
                     area.width() * 4, QImage::Format_RGB32);
    } else {
        out = QImage(area.size(), QImage::Format_RGB32);
        if (out.isNull())
            return out;
    }
    unpackBits(picture, area, out, picture.color(0), picture.color(1));
    return out;
}
