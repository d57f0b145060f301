#include "onebit.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define KELVANE_ONEBIT_AVX2 1
#endif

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

// Where drawing by dot centres takes the dots of a picture of w x h dots from: each device
// dot (x, y) takes the picture's dot under its centre, worked out from the picture's place
// split into whole dots and a fraction kept to 1/65536 of a dot (so that a band of the
// page, whose transform moves by whole dots and rounds otherwise in the last bits, gets
// the same numbers) through the transform's linear part undone.
struct DotCentres
{
    double wholeX = 0, wholeY = 0, partX = 0, partY = 0;
    double b11 = 0, b12 = 0, b21 = 0, b22 = 0; // device to picture, the move left out
    int w = 0, h = 0;

    // The centre of device column x, or row y, from the picture's place: a whole number
    // of 1/65536 dots, exact in a double.
    double cx(int x) const { return (x - wholeX) + (0.5 - partX); }
    double cy(int y) const { return (y - wholeY) + (0.5 - partY); }
    // The picture's column and row under a centre, maybe outside the picture.
    double u(double cx, double cy) const { return std::floor(b11 * cx + b21 * cy); }
    double v(double cx, double cy) const { return std::floor(b12 * cx + b22 * cy); }
    bool inside(double u, double v) const { return u >= 0 && u < w && v >= 0 && v < h; }
};

// Where the picture of `size` dots drawn over `target` takes its dots from under the
// painter's transform, and the device dots it may cover (within the device and the
// clip's bounds). False where the device is not an image or the transform cannot be
// undone.
bool placeDotCentres(QPainter *painter, const QSize &size, const QRectF &target, DotCentres &centres, QRect &dots)
{
    QPaintDevice *device = painter->device();
    if (!device || device->devType() != QInternal::Image || size.isEmpty())
        return false;
    const QTransform toDevice = QTransform::fromScale(target.width() / size.width(), target.height() / size.height())
        * QTransform::fromTranslate(target.x(), target.y()) * painter->deviceTransform();
    if (!toDevice.isAffine())
        return false;
    DotCentres &c = centres;
    c.wholeX = std::floor(toDevice.dx());
    c.wholeY = std::floor(toDevice.dy());
    c.partX = std::round((toDevice.dx() - c.wholeX) * 65536) / 65536;
    c.partY = std::round((toDevice.dy() - c.wholeY) * 65536) / 65536;
    bool invertible = false;
    const QTransform back = QTransform(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0)
                                .inverted(&invertible);
    if (!invertible)
        return false;
    c.b11 = back.m11();
    c.b12 = back.m12();
    c.b21 = back.m21();
    c.b22 = back.m22();
    c.w = size.width();
    c.h = size.height();
    dots = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(size))).toAlignedRect()
        & QRect(0, 0, device->width(), device->height());
    if (painter->hasClipping())
        dots &= painter->deviceTransform().mapRect(painter->clipBoundingRect()).toAlignedRect();
    return true;
}

// The dots i0..i1 of a row (narrowed from what they are) where a + s * i may lie within
// lo..hi, a dot more each way, or where it surely lies within them, a dot less each way;
// false when there are none. Numbers that a and s miss by (far less than a dot) cannot
// move a value over the bounds, which the caller widens, or narrows, by a whole dot.
bool narrowRow(double a, double s, double lo, double hi, bool surely, int &i0, int &i1)
{
    const int n = i1 + 1;
    if (lo > hi)
        return false;
    if (std::abs(s) * n < 0.25) {
        // Within a quarter of a in the whole row.
        const double slack = surely ? -0.5 : 0.5;
        return a >= lo - slack && a <= hi + slack;
    }
    double k0 = (lo - a) / s, k1 = (hi - a) / s;
    if (k0 > k1)
        std::swap(k0, k1);
    k0 = std::clamp(surely ? std::ceil(k0) + 1 : std::floor(k0) - 1, -1.0, double(n));
    k1 = std::clamp(surely ? std::floor(k1) - 1 : std::ceil(k1) + 1, -1.0, double(n));
    i0 = std::max(i0, int(k0));
    i1 = std::min(i1, int(k1));
    return i0 <= i1;
}

// The picture's dots in premultiplied colours: one-bit (either bit order) in the colours
// of its colour table, of 32 bits opaque, of 32 bits premultiplied. row(v) is where row v
// starts (from a table of the rows, made once a drawing), at(row, u) the colour of dot u
// there; opaque() tells that every colour is.
struct MonoDots
{
    static constexpr bool Rgb32 = false;
    const uchar *const *rows;
    int flip; // the first dot of a byte in its high bit (Format_Mono, 7) or its low one
    QRgb colours[2];
    bool opaque() const { return qAlpha(colours[0]) == 255 && qAlpha(colours[1]) == 255; }
    const uchar *row(qsizetype v) const { return rows[v]; }
    QRgb at(const uchar *row, qsizetype u) const { return colours[(row[u >> 3] >> ((u & 7) ^ flip)) & 1]; }
};

struct OpaqueDots
{
    const uchar *const *rows;
    const uchar *bits; // (rows of 32 bits: row v starts at bits + v * line)
    qsizetype line;
    static constexpr bool Rgb32 = true;
    static bool opaque() { return true; }
    const uchar *row(qsizetype v) const { return rows[v]; }
    static QRgb at(const uchar *row, qsizetype u) { return reinterpret_cast<const QRgb *>(row)[u] | 0xFF000000u; }
};

struct PremultipliedDots
{
    const uchar *const *rows;
    const uchar *bits;
    qsizetype line;
    static constexpr bool Rgb32 = true;
    static bool opaque() { return false; }
    const uchar *row(qsizetype v) const { return rows[v]; }
    static QRgb at(const uchar *row, qsizetype u) { return reinterpret_cast<const QRgb *>(row)[u]; }
};

// Where each row of the picture starts.
std::vector<const uchar *> rowsOf(const QImage &picture)
{
    std::vector<const uchar *> rows(static_cast<size_t>(picture.height()));
    for (int v = 0; v < picture.height(); ++v)
        rows[size_t(v)] = picture.constScanLine(v);
    return rows;
}

// Sets dots into a drawing of its own, an image of 32 bits premultiplied over the area,
// clear where nothing is set, that Qt draws over the page afterwards.
struct ImageDots
{
    static constexpr bool OnPage = false;
    QImage &out;
    QRgb *line(int r) const { return reinterpret_cast<QRgb *>(out.scanLine(r)); }
    static bool rowsWhole(bool) { return true; }
    void putTranslucent(int, int, QRgb) {} // every colour is set as it is
};

// Sets dots straight into the page where Qt would: an opaque colour in place of the dot,
// a clear one not at all; translucent ones go into a drawing of the area that Qt draws
// over the page afterwards (or, where there is no memory for one, dot by dot). The
// painter draws in the device's dots.
struct PageDots
{
    static constexpr bool OnPage = true;

    PageDots(QPainter *painter, QImage *page, const QRect &area)
        : painter(painter), area(area), bits(page->scanLine(area.top()) + 4 * qsizetype(area.left())),
          stride(page->bytesPerLine())
    {
    }

    QPainter *painter;
    QRect area;
    uchar *bits; // the area's first dot on the page
    qsizetype stride;
    QImage translucent;

    QRgb *line(int r) const { return reinterpret_cast<QRgb *>(bits + r * stride); }
    // An opaque picture's dots make the row whole, whatever lay under them.
    static bool rowsWhole(bool opaque) { return opaque; }

    void putTranslucent(int i, int r, QRgb colour)
    {
        if (translucent.isNull()) {
            translucent = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            translucent.fill(0);
        }
        if (!translucent.isNull())
            reinterpret_cast<QRgb *>(translucent.scanLine(r))[i] = colour;
        else
            painter->drawImage(area.topLeft() + QPoint(i, r),
                               QImage(reinterpret_cast<uchar *>(&colour), 1, 1, 4, QImage::Format_ARGB32_Premultiplied));
    }

    // The translucent dots drawn.
    void finish()
    {
        if (!translucent.isNull())
            painter->drawImage(area.topLeft(), translucent);
    }
};

// A dot of a row noted to be set after the row's loop: a translucent one on a page (with
// its colour), or one whose fixed-point place lies near a whole dot (colour 0).
struct Note
{
    int dot;
    QRgb colour;
};

// Sets dot i of a row to a colour of the picture (of only opaque ones, Opaque): in a
// drawing, as it is; on a page, an opaque one in place of the dot, a translucent one
// noted and a clear one not at all.
template<bool Opaque, bool OnPage>
inline void setDot(QRgb *line, int i, QRgb colour, Note *notes, int &noted)
{
    if (!OnPage || Opaque || colour >= 0xFF000000u)
        line[i] = colour;
    else if (colour != 0)
        notes[noted++] = {i, colour};
}

#ifdef KELVANE_ONEBIT_AVX2
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Sets eight dots of a row from i on to their colours of a picture of 32 bits (those of
// an opaque one, Opaque) as setDot() does, but for the `skip` ones (noted with colour 0).
template<bool Opaque, bool OnPage>
__attribute__((target("avx2"))) inline void setEightDots(QRgb *line, int i, __m256i colours, __m256i skip,
                                                         Note *notes, int &noted)
{
    const __m256i keep = _mm256_xor_si256(skip, _mm256_set1_epi32(-1));
    __m256i set = keep, translucent = _mm256_setzero_si256();
    if (OnPage && !Opaque) {
        const __m256i opaque = _mm256_cmpeq_epi32(_mm256_srli_epi32(colours, 24), _mm256_set1_epi32(0xFF));
        const __m256i clear = _mm256_cmpeq_epi32(colours, _mm256_setzero_si256());
        set = _mm256_and_si256(opaque, keep);
        translucent = _mm256_andnot_si256(_mm256_or_si256(opaque, clear), keep);
    }
    auto *to = reinterpret_cast<__m256i *>(line + i);
    if (_mm256_movemask_epi8(set) == -1)
        _mm256_storeu_si256(to, colours);
    else
        _mm256_maskstore_epi32(reinterpret_cast<int *>(to), set, colours);
    const int noteBits = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(skip, translucent)));
    if (Q_UNLIKELY(noteBits != 0)) {
        alignas(32) QRgb colour[8];
        _mm256_store_si256(reinterpret_cast<__m256i *>(colour), colours);
        const int skipBits = _mm256_movemask_ps(_mm256_castsi256_ps(skip));
        for (int k = 0; k < 8; ++k) {
            if ((noteBits >> k) & 1)
                notes[noted++] = {i + k, (skipBits >> k) & 1 ? 0 : colour[k]};
        }
    }
}

// setColumns() for a picture of 32 bits, eight dots at a time on processors with AVX2:
// the dots done, from first on.
template<bool Opaque, bool OnPage>
__attribute__((target("avx2"))) int setColumnsAvx2(const uchar *source, const int *columns, QRgb *line, int first,
                                                   int last, Note *notes, int &noted)
{
    const __m256i alpha = _mm256_set1_epi32(Opaque ? qint32(0xFF000000u) : 0);
    int i = first;
    for (; i + 8 <= last + 1; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(columns + i));
        __m256i colours = _mm256_i32gather_epi32(reinterpret_cast<const int *>(source), at, 4);
        colours = _mm256_or_si256(colours, alpha);
        setEightDots<Opaque, OnPage>(line, i, colours, _mm256_setzero_si256(), notes, noted);
    }
    return i - first;
}

// stepWithin() for a picture of 32 bits (opaque ones given opaque, Opaque), eight dots at
// a time on processors with AVX2, each lane the whole part and fraction of a place apart
// (a fraction's carry going to its whole part): the dots done, from `from` on.
template<bool Opaque, bool OnPage>
__attribute__((target("avx2"))) int stepWithinAvx2(const uchar *bits, qsizetype line, QRgb *row, int from, int to,
                                                   qint64 u, qint64 v, qint64 du, qint64 dv, quint32 near,
                                                   Note *notes, int &noted)
{
    const int blocks = (to - from + 1) / 8;
    if (blocks == 0)
        return 0;
    alignas(32) qint32 uWholes[8], vWholes[8];
    alignas(32) quint32 uParts[8], vParts[8];
    for (int k = 0; k < 8; ++k) {
        const qint64 uk = u + k * du, vk = v + k * dv;
        uWholes[k] = qint32(uk >> 32);
        vWholes[k] = qint32(vk >> 32);
        uParts[k] = quint32(uk);
        vParts[k] = quint32(vk);
    }
    __m256i uWhole = _mm256_load_si256(reinterpret_cast<const __m256i *>(uWholes));
    __m256i vWhole = _mm256_load_si256(reinterpret_cast<const __m256i *>(vWholes));
    __m256i uPart = _mm256_load_si256(reinterpret_cast<const __m256i *>(uParts));
    __m256i vPart = _mm256_load_si256(reinterpret_cast<const __m256i *>(vParts));
    // Eight dots on: the fractions' step, and the whole parts' step and one.
    const __m256i uStep = _mm256_set1_epi32(qint32(quint32(8 * du))), vStep = _mm256_set1_epi32(qint32(quint32(8 * dv)));
    const __m256i uWholeStep = _mm256_set1_epi32(qint32((8 * du) >> 32) + 1);
    const __m256i vWholeStep = _mm256_set1_epi32(qint32((8 * dv) >> 32) + 1);
    const __m256i nearWhole = _mm256_set1_epi32(qint32(near));
    const __m256i stride = _mm256_set1_epi32(qint32(line / 4));
    const __m256i alpha = _mm256_set1_epi32(Opaque ? qint32(0xFF000000u) : 0);
    const auto *base = reinterpret_cast<const int *>(bits);
    for (int b = 0; b < blocks; ++b) {
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(vWhole, stride), uWhole);
        const __m256i colours = _mm256_or_si256(_mm256_i32gather_epi32(base, at, 4), alpha);
        // A fraction at most `near`: min(fraction, near) is the fraction.
        const __m256i skip = _mm256_or_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(uPart, nearWhole), uPart),
                                             _mm256_cmpeq_epi32(_mm256_min_epu32(vPart, nearWhole), vPart));
        setEightDots<Opaque, OnPage>(row, from + 8 * b, colours, skip, notes, noted);
        // A fraction that went past a whole dot is below its step now: no carry where
        // max(fraction, step) is the fraction (all bits, -1, taken off the step and one).
        uPart = _mm256_add_epi32(uPart, uStep);
        vPart = _mm256_add_epi32(vPart, vStep);
        uWhole = _mm256_add_epi32(_mm256_add_epi32(uWhole, uWholeStep),
                                  _mm256_cmpeq_epi32(_mm256_max_epu32(uPart, uStep), uPart));
        vWhole = _mm256_add_epi32(_mm256_add_epi32(vWhole, vWholeStep),
                                  _mm256_cmpeq_epi32(_mm256_max_epu32(vPart, vStep), vPart));
    }
    return 8 * blocks;
}
#endif

// Dots first..last of a row, dot i the picture's dot columns[i] of the row that starts at
// source; the number of dots noted.
template<bool Opaque, bool OnPage, class Dots>
Q_NEVER_INLINE int setColumns(const Dots picture, const uchar *source, const int *columns, QRgb *line, int first,
                              int last, Note *notes)
{
    int noted = 0;
    int i = first;
#ifdef KELVANE_ONEBIT_AVX2
    if constexpr (Dots::Rgb32) {
        if (hasAvx2())
            i += setColumnsAvx2<Opaque, OnPage>(source, columns, line, first, last, notes, noted);
    }
#endif
    for (; i < last; i += 2) {
        setDot<Opaque, OnPage>(line, i, picture.at(source, columns[i]), notes, noted);
        setDot<Opaque, OnPage>(line, i + 1, picture.at(source, columns[i + 1]), notes, noted);
    }
    if (i == last)
        setDot<Opaque, OnPage>(line, i, picture.at(source, columns[i]), notes, noted);
    return noted;
}

// Dots from..to of a row, each within the picture at the fixed-point place (u, v) (32 bits
// of fraction, `margin` past the fixed point's, see below) a step (du, dv) from the last;
// a dot whose place lies near a whole one noted instead. The number of dots noted.
// (Apart from the rest, so that the compiler keeps its numbers in registers; the whole
// parts and fractions kept apart, a fraction's carry going to its whole part.)
template<bool Opaque, bool OnPage, class Dots>
Q_NEVER_INLINE int stepWithin(const Dots picture, QRgb *line, int from, int to, qint64 u, qint64 v, qint64 du,
                              qint64 dv, quint32 near, Note *notes)
{
    int noted = 0;
#ifdef KELVANE_ONEBIT_AVX2
    if constexpr (Dots::Rgb32) {
        if (hasAvx2()) {
            const int done = stepWithinAvx2<Opaque, OnPage>(picture.bits, picture.line, line, from, to, u, v, du, dv,
                                                            near, notes, noted);
            from += done;
            u += done * du;
            v += done * dv;
        }
    }
#endif
    qsizetype uWhole = u >> 32, vWhole = v >> 32; // arithmetic shifts: the whole parts below
    quint32 uPart = quint32(u), vPart = quint32(v);
    const qsizetype duWhole = du >> 32, dvWhole = dv >> 32;
    const quint32 duPart = quint32(du), dvPart = quint32(dv);
    Note *note = notes + noted;
#pragma GCC unroll 2
    for (int i = from; i <= to; ++i) {
        if (Q_UNLIKELY(uPart <= near) || Q_UNLIKELY(vPart <= near)) {
            *note++ = {i, 0};
        } else {
            const QRgb colour = picture.at(picture.row(vWhole), uWhole);
            if (!OnPage || Opaque || colour >= 0xFF000000u)
                line[i] = colour;
            else if (colour != 0)
                *note++ = {i, colour};
        }
        uWhole += duWhole + __builtin_add_overflow(uPart, duPart, &uPart);
        vWhole += dvWhole + __builtin_add_overflow(vPart, dvPart, &vPart);
    }
    return int(note - notes);
}

// Sets each device dot of the area (in the device's dots; row r and dot i of the area
// are the device's row area.top() + r and column area.left() + i) whose centre lies on a
// dot of the picture into out with the picture's colour there: the dots that DotCentres
// gives dot by dot, with far fewer numbers worked out. Opaque: every colour of the
// picture is.
template<bool Opaque, class Dots, class Out>
void setOutByCentres(const DotCentres &c, const QRect &area, const Dots &picture, Out &out)
{
    constexpr bool OnPage = Out::OnPage;
    const int n = area.width();
    std::vector<Note> noteRow(static_cast<size_t>(n));
    Note *const notes = noteRow.data();
    // The dots noted in row r (by a loop that set the others) set, exactDot(i) setting
    // those near a whole dot.
    const auto setNoted = [&](int r, int noted, auto exactDot) {
        for (int k = 0; k < noted; ++k) {
            if (notes[k].colour != 0)
                out.putTranslucent(notes[k].dot, r, notes[k].colour);
            else
                exactDot(notes[k].dot);
        }
    };
    // A picture only scaled takes its column from the device's column alone (the other
    // term is naught), its row from the device's row; one turned a quarter (and scaled),
    // its row from the column and its column from the row. Those are worked out once
    // for each column and row; a row that takes the dots of the last one is that row
    // again, where its dots make it whole.
    const bool upright = c.b12 == 0 && c.b21 == 0, across = c.b11 == 0 && c.b22 == 0;
    if (upright || across) {
        std::vector<int> byColumn(size_t(n), -1);
        const double cy0 = c.cy(area.top());
        int first = n, last = -1;
        for (int i = 0; i < n; ++i) {
            const double cx = c.cx(area.left() + i);
            const double t = upright ? c.u(cx, cy0) : c.v(cx, cy0);
            if (t >= 0 && t < (upright ? c.w : c.h)) {
                byColumn[size_t(i)] = int(t);
                first = std::min(first, i);
                last = i;
            }
        }
        if (first > last)
            return;
        // Taken columns run from first to last without a gap (the doubles only grow, or
        // only fall, from dot to dot); rows are read as such, and copied, only where that
        // holds.
        bool whole = true;
        for (int i = first; i <= last; ++i)
            whole = whole && byColumn[size_t(i)] >= 0;
        const int *columns = byColumn.data();
        const double cx0 = c.cx(area.left());
        const QRgb *previous = nullptr;
        int previousTaken = -1;
        for (int r = 0; r < area.height(); ++r) {
            const double cy = c.cy(area.top() + r);
            const double t = upright ? c.v(cx0, cy) : c.u(cx0, cy);
            if (!(t >= 0 && t < (upright ? c.h : c.w)))
                continue;
            const int taken = int(t);
            QRgb *line = out.line(r);
            if (previous && taken == previousTaken && whole && out.rowsWhole(Opaque)) {
                std::memcpy(line + first, previous + first, sizeof(QRgb) * size_t(last - first + 1));
            } else {
                int noted = 0;
                if (upright && whole) {
                    noted = setColumns<Opaque, OnPage>(picture, picture.row(taken), columns, line, first, last,
                                                       notes);
                } else {
                    for (int i = first; i <= last; ++i) {
                        const int k = columns[i];
                        if (k >= 0)
                            setDot<Opaque, OnPage>(line, i,
                                                   upright ? picture.at(picture.row(taken), k)
                                                           : picture.at(picture.row(k), taken),
                                                   notes, noted);
                    }
                }
                setNoted(r, noted, [](int) {});
            }
            previous = line;
            previousTaken = taken;
        }
        return;
    }

    // Otherwise each row steps along the picture in fixed point, 32 bits of fraction: a
    // dot's place is the last dot's and a constant. The numbers miss the exact ones (of
    // the doubles in DotCentres, worked out without rounding) by less than `f`, and the
    // doubles' own rounding misses them by less than `e`, both in 2^-32 of a dot; where
    // the fixed point lies farther than both from a whole dot, both fall within the same
    // dot, and where it lies nearer, the dot is worked out as DotCentres does.
    constexpr double Unit = 4294967296.0;
    const double widest = std::max(std::abs(c.cx(area.left())), std::abs(c.cx(area.right() + 1)));
    const double tallest = std::max(std::abs(c.cy(area.top())), std::abs(c.cy(area.bottom() + 1)));
    const double largest = std::max({std::abs(c.b11), std::abs(c.b12), std::abs(c.b21), std::abs(c.b22)});
    const double e = std::ldexp(std::max(std::abs(c.b11) * widest + std::abs(c.b21) * tallest,
                                         std::abs(c.b12) * widest + std::abs(c.b22) * tallest),
                                -51)
        * Unit;
    const double f = (widest + tallest) / 2 + 2;
    const bool stepping = largest < (1 << 20) && widest < (1 << 24) && tallest < (1 << 24) && c.w < (1 << 26)
        && c.h < (1 << 26) && e + f < (1 << 28);
    // The places are kept `margin` past the fixed point's: a place lies within margin of
    // a whole dot where its low 32 bits are at most 2 * margin, and otherwise has the
    // fixed point's whole part.
    const qint64 margin = stepping ? qint64(std::ceil(e + f)) + 1 : 0;
    const quint32 near = quint32(2 * margin);
    const qint64 b11 = std::llround(c.b11 * Unit), b12 = std::llround(c.b12 * Unit);
    const qint64 b21 = std::llround(c.b21 * Unit), b22 = std::llround(c.b22 * Unit);
    const qsizetype w = c.w, h = c.h;
    for (int r = 0; r < area.height(); ++r) {
        const double cy = c.cy(area.top() + r);
        const double cx0 = c.cx(area.left());
        // The dots that may lie on the picture, and among them those that surely do.
        const double u0 = c.b11 * cx0 + c.b21 * cy, v0 = c.b12 * cx0 + c.b22 * cy;
        int i0 = 0, i1 = n - 1;
        if (!narrowRow(u0, c.b11, -1, c.w + 1, false, i0, i1) || !narrowRow(v0, c.b12, -1, c.h + 1, false, i0, i1))
            continue;
        int j0 = i0, j1 = i1;
        if (!stepping || !narrowRow(u0, c.b11, 1, c.w - 1, true, j0, j1)
            || !narrowRow(v0, c.b12, 1, c.h - 1, true, j0, j1))
            j0 = i1 + 1, j1 = i1;
        QRgb *line = out.line(r);
        int noted = 0;
        // The dot from the doubles, where the fixed point lies near a whole dot (or is not
        // to be trusted at all).
        const auto exactDot = [&](int i) {
            const double cx = c.cx(area.left() + i);
            const double fu = c.u(cx, cy), fv = c.v(cx, cy);
            if (!c.inside(fu, fv))
                return;
            const QRgb colour = picture.at(picture.row(qsizetype(fv)), qsizetype(fu));
            if (!OnPage || Opaque || colour >= 0xFF000000u)
                line[i] = colour;
            else if (colour != 0)
                out.putTranslucent(i, r, colour);
        };
        if (!stepping) {
            for (int i = i0; i <= i1; ++i)
                exactDot(i);
            continue;
        }
        // The first dot's place exactly from the centre's 1/65536 dots, then a step a dot.
        const qint64 centreX = qint64(c.cx(area.left() + i0) * 65536), centreY = qint64(cy * 65536);
        qint64 u = qint64((__int128(b11) * centreX + __int128(b21) * centreY) >> 16) + margin;
        qint64 v = qint64((__int128(b12) * centreX + __int128(b22) * centreY) >> 16) + margin;
        // Dots beside the picture's edges are tested each, those within not; a dot near
        // a whole one is noted and worked out afterwards.
        const auto edgeDots = [&](int from, int to) {
            for (int i = from; i <= to; ++i, u += b11, v += b12) {
                const qint64 du = u >> 32, dv = v >> 32; // arithmetic shifts: the whole parts below
                if (Q_UNLIKELY(quint32(u) <= near) || Q_UNLIKELY(quint32(v) <= near))
                    notes[noted++] = {i, 0};
                else if (quint64(du) < quint64(w) && quint64(dv) < quint64(h))
                    setDot<Opaque, OnPage>(line, i, picture.at(picture.row(dv), du), notes, noted);
            }
        };
        edgeDots(i0, j0 - 1);
        if (j0 <= j1) {
            noted += stepWithin<Opaque, OnPage>(picture, line, j0, j1, u, v, b11, b12, near, notes + noted);
            u += (j1 - j0 + 1) * b11;
            v += (j1 - j0 + 1) * b12;
        }
        edgeDots(j1 + 1, i1);
        setNoted(r, noted, exactDot);
    }
}

template<class Dots, class Out>
void setOutByCentres(const DotCentres &c, const QRect &area, const Dots &picture, Out &out)
{
    if (picture.opaque())
        setOutByCentres<true>(c, area, picture, out);
    else
        setOutByCentres<false>(c, area, picture, out);
}

// The clip of the painter's page as Qt keeps a rectangle, its sides rounded to whole
// dots, in the device's dots; false where the clip is not a rectangle.
bool rectangularClip(QPainter *painter, const QImage &page, QRect &clip)
{
    clip = page.rect();
    if (!painter->hasClipping())
        return true;
    painter->save();
    painter->resetTransform();
    const bool rectangle = isRectangle(painter->clipPath());
    const QRectF r = painter->clipBoundingRect();
    painter->restore();
    if (!rectangle)
        return false;
    clip &= QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
    return true;
}

// Draws the dots of the picture by dot centres: set straight into a page of 32 bits
// where Qt would draw them as they are (drawn plainly, with a rectangular clip), set out
// in a drawing of their own that Qt draws otherwise. False, with nothing drawn, where
// the painter's device is not an image, the transform cannot be undone or there is no
// memory for the drawing.
template<class Dots>
bool drawDots(QPainter *painter, const QSize &size, const QRectF &target, const Dots &picture)
{
    DotCentres centres;
    QRect dots;
    if (!placeDotCentres(painter, size, target, centres, dots))
        return false;
    if (dots.isEmpty())
        return true;
    auto *page = static_cast<QImage *>(painter->device());
    QRect clip;
    if ((page->format() == QImage::Format_RGB32 || page->format() == QImage::Format_ARGB32_Premultiplied)
        && page->devicePixelRatio() == 1.0 && painter->opacity() == 1.0
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver && rectangularClip(painter, *page, clip)) {
        const QRect area = dots & clip;
        if (area.isEmpty())
            return true;
        painter->save();
        painter->resetTransform();
        PageDots out(painter, page, area);
        setOutByCentres(centres, area, picture, out);
        out.finish();
        painter->restore();
        return true;
    }
    QImage drawing(dots.size(), QImage::Format_ARGB32_Premultiplied);
    if (drawing.isNull())
        return false;
    drawing.fill(0);
    ImageDots out{drawing};
    setOutByCentres(centres, dots, picture, out);
    painter->save();
    painter->resetTransform();
    painter->drawImage(dots.topLeft(), drawing);
    painter->restore();
    return true;
}

} // namespace

bool drawByDotCentres(QPainter *painter, const QImage &picture, const QRectF &target)
{
    const QImage::Format format = picture.format();
    if ((format == QImage::Format_Mono || format == QImage::Format_MonoLSB) && picture.colorCount() >= 2) {
        const std::vector<const uchar *> rows = rowsOf(picture);
        const MonoDots dots{rows.data(), format == QImage::Format_Mono ? 7 : 0,
                            {qPremultiply(picture.color(0)), qPremultiply(picture.color(1))}};
        return drawDots(painter, picture.size(), target, dots);
    }
    if (format == QImage::Format_RGB32) {
        const std::vector<const uchar *> rows = rowsOf(picture);
        return drawDots(painter, picture.size(), target,
                        OpaqueDots{rows.data(), picture.constBits(), picture.bytesPerLine()});
    }
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::vector<const uchar *> rows = rowsOf(argb);
    return drawDots(painter, argb.size(), target, PremultipliedDots{rows.data(), argb.constBits(), argb.bytesPerLine()});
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
