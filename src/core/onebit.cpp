#include "onebit.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Sets out the dots of area into out's 32-bit pixels, its top-left dot at out's top-left:
// dot(pixel, set) for single dots up to and after whole bytes, byte(pixels, bits) for
// eight dots of a whole byte at a time.
template<class Dot, class Byte>
void setOutDots(const QImage &bits, const QRect &area, QImage &out, Dot dot, Byte byte)
{
    const int w = area.width();
    uchar *outBits = out.bits();
    const qsizetype outLine = out.bytesPerLine();
    for (int y = 0; y < area.height(); ++y) {
        const uchar *src = bits.constScanLine(area.y() + y);
        auto *dst = reinterpret_cast<quint32 *>(outBits + y * outLine);
        int x = 0;
        int bit = area.x();
        for (; x < w && (bit & 7) != 0; ++x, ++bit)
            dot(dst + x, (src[bit >> 3] >> (bit & 7)) & 1);
        for (; x + 8 <= w; x += 8, bit += 8)
            byte(dst + x, src[bit >> 3]);
        for (; x < w; ++x, ++bit)
            dot(dst + x, (src[bit >> 3] >> (bit & 7)) & 1);
    }
}

// The byte with its bits in the other order.
uchar mirrored(uchar b)
{
    static const auto table = [] {
        std::array<uchar, 256> t{};
        for (int i = 0; i < 256; ++i) {
            for (int k = 0; k < 8; ++k)
                t[size_t(i)] |= uchar(((i >> k) & 1) << (7 - k));
        }
        return t;
    }();
    return table[b];
}

// Eight dots of a row from dot `first` on (first in the low bit), clear beyond the row's
// `bytes` bytes.
uchar eightDots(const uchar *row, int bytes, int first)
{
    const int byte = first >> 3; // first may be negative: an arithmetic shift
    const int shift = first & 7;
    const unsigned low = byte >= 0 && byte < bytes ? row[byte] : 0u;
    const unsigned high = byte + 1 >= 0 && byte + 1 < bytes ? row[byte + 1] : 0u;
    return uchar((low | high << 8) >> shift);
}

// Eight rows of eight dots, row k in byte k and dot i in bit i, exchanged so that byte i
// holds dot i of every row (row k in bit k).
quint64 transposed(quint64 x)
{
    quint64 t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x ^= t ^ (t << 28);
    return x;
}

// Rows first .. first + turned.height() - 1 of the picture turned by a quarter turn: dot
// (x, y) of the turned picture is dot (y, h - 1 - x) of the picture clockwise, (w - 1 - y,
// x) counter-clockwise. Eight by eight dots at a time: the eight source rows of one byte
// of the turned rows give, transposed, that byte of eight turned rows.
void quarterTurn(const QImage &bits, bool clockwise, int first, QImage &turned)
{
    const int w = bits.width(), h = bits.height();
    const int turnedBytes = (h + 7) / 8;
    const uchar *source = bits.constBits();
    const qsizetype sourceLine = bits.bytesPerLine();
    uchar *out = turned.bits();
    const qsizetype outLine = turned.bytesPerLine();
    const int last = first + turned.height() - 1;
    // The source columns of those rows.
    const int u0 = clockwise ? first : w - 1 - last;
    const int u1 = clockwise ? last : w - 1 - first;
    for (int j = 0; j < turnedBytes; ++j) {
        const uchar *rows[8];
        for (int k = 0; k < 8; ++k) {
            const int v = clockwise ? h - 1 - 8 * j - k : 8 * j + k;
            rows[k] = v >= 0 && v < h ? source + v * sourceLine : nullptr;
        }
        for (int bx = u0 >> 3; bx <= u1 >> 3; ++bx) {
            quint64 block = 0;
            for (int k = 0; k < 8; ++k) {
                if (rows[k])
                    block |= quint64(rows[k][bx]) << (8 * k);
            }
            block = transposed(block);
            for (int i = 0; i < 8; ++i) {
                const int u = 8 * bx + i;
                if (u < u0 || u > u1)
                    continue;
                out[((clockwise ? u : w - 1 - u) - first) * outLine + j] = uchar(block >> (8 * i));
            }
        }
    }
}

// Rows first .. first + turned.height() - 1 of the picture turned half a turn.
void halfTurn(const QImage &bits, int first, QImage &turned)
{
    const int w = bits.width(), h = bits.height();
    const int bytes = (w + 7) / 8;
    for (int y = 0; y < turned.height(); ++y) {
        const uchar *src = bits.constScanLine(h - 1 - (first + y));
        uchar *dst = turned.scanLine(y);
        // Dots x..x+7 of the turned row are dots w-1-x down to w-8-x of the source row.
        for (int j = 0; j < bytes; ++j)
            dst[j] = mirrored(eightDots(src, bytes, w - 8 - 8 * j));
    }
}

// Rows first .. first + count - 1 of the picture turned clockwise by quarter turns (1 to
// 3), in its colours, into `turned` (made anew only when its size differs).
void turnRows(const QImage &bits, int quarterTurns, int first, int count, QImage &turned)
{
    const int width = quarterTurns % 2 ? bits.height() : bits.width();
    if (turned.width() != width || turned.height() != count || turned.format() != QImage::Format_MonoLSB)
        turned = QImage(width, count, QImage::Format_MonoLSB);
    if (turned.isNull())
        return;
    turned.setColorTable(bits.colorTable());
    if (quarterTurns == 2)
        halfTurn(bits, first, turned);
    else
        quarterTurn(bits, quarterTurns == 1, first, turned);
}

// The number of clockwise quarter turns of a transform that only moves and turns by
// quarter turns; -1 for any other.
int quarterTurns(const QTransform &t)
{
    if (t.m13() != 0.0 || t.m23() != 0.0 || t.m33() != 1.0)
        return -1;
    const double m[4] = {t.m11(), t.m12(), t.m21(), t.m22()};
    static const double turns[4][4] = {{1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, 1, 0}};
    for (int n = 0; n < 4; ++n) {
        if (std::equal(m, m + 4, turns[n]))
            return n;
    }
    return -1;
}

// Within a hair of a half: where Qt's painter would have to break a tie between two
// dots (more closely than its own fixed-point steps tell apart).
bool nearHalf(double v)
{
    return std::abs(v - std::floor(v) - 0.5) < 1.0 / 16384;
}

bool isRectangle(const QPainterPath &path)
{
    const QRectF box = path.boundingRect();
    const QList<QPolygonF> polygons = path.toFillPolygons();
    if (polygons.size() != 1)
        return false;
    for (const QPointF &p : polygons.first()) {
        if ((p.x() != box.left() && p.x() != box.right()) || (p.y() != box.top() && p.y() != box.bottom()))
            return false;
    }
    return true;
}

// Sets the picture's dots straight into the painter's page, as Qt draws the 32-bit form
// there: a picture only moved has its first dot at the rounded place, a turned one every
// dot whose centre it covers; of either, the dots within the clip as Qt rounds it. False,
// with nothing drawn, where the painter does not allow it.
bool setOutOnPage(QPainter *painter, const QImage &picture, OneBitCover cover)
{
    auto *page = dynamic_cast<QImage *>(painter->device());
    if (!page || page->format() != QImage::Format_RGB32 || painter->opacity() != 1.0
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QRgb off = picture.color(0), on = picture.color(1);
    if (qAlpha(on) != 255 || (cover == OneBitCover::Opaque && qAlpha(off) != 255))
        return false;
    const QTransform toDevice = painter->deviceTransform();
    const int turns = quarterTurns(toDevice);
    if (turns < 0)
        return false;
    const QSize size = turns % 2 ? picture.size().transposed() : picture.size();
    QPoint at;
    if (turns == 0) {
        at = QPoint(qRound(toDevice.dx()), qRound(toDevice.dy()));
    } else {
        if (nearHalf(toDevice.dx()) || nearHalf(toDevice.dy()))
            return false;
        const QRectF onPage = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(picture.size())));
        at = QPoint(qCeil(onPage.left() - 0.5), qCeil(onPage.top() - 0.5));
    }
    // The clip as Qt keeps a rectangle: its sides rounded to whole dots.
    QRect clip = page->rect();
    if (painter->hasClipping()) {
        if (!isRectangle(painter->clipPath()))
            return false;
        const QRectF r = toDevice.mapRect(painter->clipBoundingRect());
        clip &= QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    }
    // Qt draws nothing of a moved picture whose place lies past the clip's last dot, even
    // when the place rounds to that dot.
    if (turns == 0 && (toDevice.dx() > clip.right() || toDevice.dy() > clip.bottom()))
        return true;
    const QRect dots = clip & QRect(at, size);
    if (dots.isEmpty())
        return true;
    QImage target(page->scanLine(dots.top()) + 4 * qsizetype(dots.left()), dots.width(), dots.height(),
                  page->bytesPerLine(), QImage::Format_RGB32);
    QRect area = dots.translated(-at);
    const QImage *bits = &picture;
    // A turned picture: the rows of it that the page shows, turned for this drawing.
    thread_local QImage turned;
    if (turns != 0) {
        turnRows(picture, turns, area.top(), area.height(), turned);
        if (turned.isNull())
            return false;
        area.moveTop(0);
        bits = &turned;
    }
    if (cover == OneBitCover::Opaque)
        unpackBits(*bits, area, target, off, on);
    else
        unpackSetBits(*bits, area, target, on);
    return true;
}

// The device dots that a picture of `size` dots, drawn over `target` under the painter's
// transform, covers within the device and the clip: each the colour (premultiplied)
// dot(u, v) gives of the picture's dot under its centre, drawn by Qt at whole dots.
template<class Dot>
bool setOutByCentres(QPainter *painter, const QSize &size, const QRectF &target, Dot dot)
{
    QPaintDevice *device = painter->device();
    if (!device || device->devType() != QInternal::Image || size.isEmpty())
        return false;
    const QTransform toDevice = QTransform::fromScale(target.width() / size.width(), target.height() / size.height())
        * QTransform::fromTranslate(target.x(), target.y()) * painter->deviceTransform();
    if (!toDevice.isAffine())
        return false;
    // Each dot is taken from where the picture stands from it: a whole number of dots and
    // a fraction kept to 1/65536 of a dot, so that a band of the page, whose transform
    // moves by whole dots and rounds otherwise in the last bits, gets the same numbers.
    const double wholeX = std::floor(toDevice.dx()), wholeY = std::floor(toDevice.dy());
    const double partX = std::round((toDevice.dx() - wholeX) * 65536) / 65536;
    const double partY = std::round((toDevice.dy() - wholeY) * 65536) / 65536;
    bool invertible = false;
    const QTransform back = QTransform(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0)
                                .inverted(&invertible);
    if (!invertible)
        return false;
    QRect dots = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(size))).toAlignedRect()
        & QRect(0, 0, device->width(), device->height());
    if (painter->hasClipping())
        dots &= painter->deviceTransform().mapRect(painter->clipBoundingRect()).toAlignedRect();
    if (dots.isEmpty())
        return true;
    QImage out(dots.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return false;
    const int w = size.width(), h = size.height();
    for (int y = 0; y < dots.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const double cy = (dots.top() + y - wholeY) + (0.5 - partY);
        for (int x = 0; x < dots.width(); ++x) {
            const double cx = (dots.left() + x - wholeX) + (0.5 - partX);
            const double u = std::floor(back.m11() * cx + back.m21() * cy);
            const double v = std::floor(back.m12() * cx + back.m22() * cy);
            line[x] = u >= 0 && u < w && v >= 0 && v < h ? dot(int(u), int(v)) : 0;
        }
    }
    painter->save();
    painter->resetTransform();
    painter->drawImage(dots.topLeft(), out);
    painter->restore();
    return true;
}

} // namespace

bool drawByDotCentres(QPainter *painter, const QImage &picture, const QRectF &target)
{
    const bool mono = picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_MonoLSB;
    if (mono && picture.colorCount() >= 2) {
        const QRgb colours[2] = {qPremultiply(picture.color(0)), qPremultiply(picture.color(1))};
        const uchar *bits = picture.constBits();
        const qsizetype line = picture.bytesPerLine();
        // The first dot of a byte in its high bit (Format_Mono) or its low one.
        const int flip = picture.format() == QImage::Format_Mono ? 7 : 0;
        return setOutByCentres(painter, picture.size(), target, [&](int u, int v) {
            return colours[(bits[v * line + (u >> 3)] >> ((u & 7) ^ flip)) & 1];
        });
    }
    const QImage argb = picture.format() == QImage::Format_RGB32 ? picture
                                                                 : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const uchar *bits = argb.constBits();
    const qsizetype line = argb.bytesPerLine();
    const QRgb opaque = argb.format() == QImage::Format_RGB32 ? 0xFF000000 : 0;
    return setOutByCentres(painter, argb.size(), target, [&](int u, int v) {
        return reinterpret_cast<const QRgb *>(bits + v * line)[u] | opaque;
    });
}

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
    setOutDots(
        bits, area, out, [&](quint32 *pixel, bool set) { *pixel = set ? on : off; },
        [&](quint32 *pixels, uchar b) { std::memcpy(pixels, table.pixels[b], sizeof table.pixels[0]); });
}

void unpackSetBits(const QImage &bits, const QRect &area, QImage &out, QRgb on)
{
    setOutDots(
        bits, area, out,
        [&](quint32 *pixel, bool set) {
            if (set)
                *pixel = on;
        },
        [&](quint32 *pixels, uchar b) {
            // Glyphs leave most bytes clear: those cost one test.
            if (b == 0)
                return;
            for (int k = 0; k < 8; ++k) {
                if ((b >> k) & 1)
                    pixels[k] = on;
            }
        });
}

QImage unpackedPicture(const QImage &picture, const QRect &area)
{
    if (picture.colorCount() < 2 || area.isEmpty())
        return QImage();
    const QRgb off = picture.color(0), on = picture.color(1);
    const bool opaque = qAlpha(off) == 255 && qAlpha(on) == 255;
    const QImage::Format format = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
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
                     area.width() * 4, format);
    } else {
        out = QImage(area.size(), format);
        if (out.isNull())
            return out;
    }
    unpackBits(picture, area, out, qPremultiply(off), qPremultiply(on));
    return out;
}

void drawOneBitPicture(QPainter *painter, const QImage &picture, OneBitCover cover)
{
    if (picture.isNull() || picture.colorCount() < 2)
        return;
    if (setOutOnPage(painter, picture, cover))
        return;
    if (painter->deviceTransform().type() > QTransform::TxTranslate
        && drawByDotCentres(painter, picture, QRectF(QPointF(0, 0), QSizeF(picture.size()))))
        return;
    // The part the painter shows, two dots more each way for the rounding of its place;
    // a turned picture whole.
    QRect area = picture.rect();
    if (painter->deviceTransform().type() <= QTransform::TxScale) {
        const QRectF device(0, 0, painter->device()->width(), painter->device()->height());
        const QRectF shown = painter->hasClipping() ? painter->clipBoundingRect()
                                                    : painter->worldTransform().inverted().mapRect(device);
        area &= shown.toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    if (!area.isEmpty())
        painter->drawImage(QPointF(area.topLeft()), unpackedPicture(picture, area));
}
