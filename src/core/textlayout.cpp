#include "textlayout.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <vector>

namespace {

// A mask is drawn through an alpha scratch image of at most this many dots (the painter's
// fast path), a strip of its rows at a time, and packed into one bit per dot: however large
// the mask, drawing it takes no more memory than this beside it. The strips give the bits
// the whole would, since the working font is never antialiased and a strip moves the
// glyphs by whole dots, and each is drawn from StripMargin rows above the rows it keeps.
constexpr qint64 ScratchLimit = 4 * 1024 * 1024;
constexpr int StripMargin = 64;

// A runaway guard for the upward font search; the search's own steps end far earlier.
constexpr int SearchIterationLimit = 256;

// Font metrics by font. Each distinct font (family, style, size) has its own font engine,
// and making one costs a font-configuration lookup; fitting tries several sizes per text,
// and a label may hold many texts, more than the toolkit's own engine cache keeps. Holding
// the metrics keeps their engines alive, so a size is set up once, not once per try.
thread_local QHash<QString, QFontMetrics> t_metrics;

void releaseMetrics()
{
    t_metrics.clear();
}

QFontMetrics cachedMetrics(const QFont &font)
{
    constexpr int Capacity = 1024;
    // The GUI thread lets its engines go with the application, before the font system
    // shuts down.
    thread_local bool registered = false;
    if (!registered) {
        registered = true;
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            qAddPostRoutine(releaseMetrics);
    }
    const QString key = font.key() + QLatin1Char('/') + QString::number(int(font.styleStrategy()));
    auto it = t_metrics.constFind(key);
    if (it == t_metrics.constEnd()) {
        if (t_metrics.size() >= Capacity)
            t_metrics.clear();
        it = t_metrics.insert(key, QFontMetrics(font));
    }
    return *it;
}

int clampPixelSize(qint64 px)
{
    return int(std::clamp<qint64>(px, TextLayout::MinPixelSize, TextLayout::MaxPixelSize));
}

QFont workingFontOf(const QFont &base, int pixelSize)
{
    QFont f(base);
    f.setPixelSize(clampPixelSize(pixelSize));
    // Glyphs must be whole dots, and metrics must come from the same font engine that
    // draws them.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void setupPainter(QPainter &painter, const QFont &font)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
}

// Packs the rows of an alpha image drawn without antialiasing (every dot 0 or 255) from
// row `from` on into the bits of a one-bit image (first dot in the low bit) from its row
// `top` on.
void packAlpha(const QImage &alpha, int from, QImage &mono, int top)
{
    const int w = mono.width();
    for (int y = 0; y < alpha.height() - from; ++y) {
        const uchar *src = alpha.constScanLine(from + y);
        uchar *dst = mono.scanLine(top + y);
        int x = 0;
#ifdef __SSE2__
        // The top bit of sixteen dots at a time, dot k in bit k.
        for (; x + 16 <= w; x += 16) {
            const int bits = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + x)));
            dst[x >> 3] = uchar(bits);
            dst[(x >> 3) + 1] = uchar(bits >> 8);
        }
#endif
        for (; x < w; x += 8) {
            uchar byte = 0;
            for (int k = 0; k < std::min(8, w - x); ++k)
                byte |= uchar((src[x + k] >> 7) << k);
            dst[x >> 3] = byte;
        }
    }
}

} // namespace

int textWidth(const QFontMetrics &metrics, const QString &s)
{
    if (s.isEmpty())
        return 0;
    return metrics.horizontalAdvance(s) - qMin(0, metrics.leftBearing(s.front()))
        - qMin(0, metrics.rightBearing(s.back()));
}

int textWidth(const QFont &font, const QString &s)
{
    if (s.isEmpty())
        return 0;
    return textWidth(cachedMetrics(font), s);
}

TextLayout::TextLayout(const QFont &baseFont)
    : m_baseFont(baseFont)
    , m_font(workingFontOf(baseFont, baseFont.pixelSize()))
    , m_metrics(m_font)
{
    if (m_baseFont.pixelSize() <= 0)
        m_baseFont.setPixelSize(MinPixelSize);
}

// Content ----------------------------------------------------------------------------------

bool TextLayout::setText(const QString &text)
{
    if (text == m_text)
        return false;
    m_text = text;
    contentChanged();
    return true;
}

bool TextLayout::setVertical(bool vertical)
{
    if (vertical == m_vertical)
        return false;
    m_vertical = vertical;
    contentChanged();
    return true;
}

bool TextLayout::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return false;
    m_alignment = alignment;
    m_renderPending = true;
    return true;
}

void TextLayout::contentChanged()
{
    m_fitPending = m_fitPending || hasFixedSize();
    m_sizeDirty = true;
    m_renderPending = true;
    m_piecesValid = false;
    m_widestIndex = -1;
    m_cellHeight = -1;
}

void TextLayout::fontChanged()
{
    m_metrics = cachedMetrics(m_font);
    m_widestIndex = -1;
    m_cellHeight = -1;
}

bool TextLayout::setFont(const QFont &font)
{
    const auto bold = [](const QFont &f) { return f.weight() > QFont::Normal; };
    const auto italic = [](const QFont &f) { return f.style() != QFont::StyleNormal; };
    const bool sameSize = font.pixelSize() == m_baseFont.pixelSize();
    const bool sameFamily = font.family() == m_baseFont.family();
    if (sameSize && sameFamily && bold(font) == bold(m_baseFont)
        && italic(font) == italic(m_baseFont) && font.underline() == m_baseFont.underline())
        return false;

    // A change of style alone keeps the fitted size; a new family or size starts afresh.
    int px = (sameSize && sameFamily) ? pixelSize() : qMin(font.pixelSize(), int(MaxPixelSize));
    m_baseFont = font;
    if (m_baseFont.pixelSize() <= 0)
        m_baseFont.setPixelSize(MinPixelSize); // a size of 0 (a damaged file) is unusable
    else if (m_baseFont.pixelSize() > MaxPixelSize)
        m_baseFont.setPixelSize(MaxPixelSize);
    if (px <= 0)
        px = m_baseFont.pixelSize();
    m_font = workingFontOf(m_baseFont, px);
    fontChanged();
    m_fitPending = m_fitPending || hasFixedSize();
    m_sizeDirty = true;
    m_renderPending = true;
    return true;
}

bool TextLayout::setPixelSize(int pixelSize)
{
    const int px = clampPixelSize(pixelSize);
    if (px == m_font.pixelSize())
        return false;
    m_font.setPixelSize(px);
    fontChanged();
    m_fitPending = m_fitPending || hasFixedSize();
    m_sizeDirty = true;
    m_renderPending = true;
    return true;
}

bool TextLayout::setFixedSize(int width, int height)
{
    if (width == m_fixedWidth && height == m_fixedHeight)
        return false;
    m_fixedWidth = width;
    m_fixedHeight = height;
    if (hasFixedSize())
        m_fitPending = true;
    m_sizeDirty = true;
    return true;
}

void TextLayout::setLengthLimit(int dots)
{
    if (dots == m_lengthLimit)
        return;
    m_lengthLimit = qMax(0, dots);
    m_sizeDirty = true;
}

// Measures -----------------------------------------------------------------------------------

const QStringList &TextLayout::pieces() const
{
    if (!m_piecesValid) {
        m_pieces.clear();
        if (!m_vertical) {
            m_pieces = m_text.split(QLatin1Char('\n'));
        } else {
            for (const QChar c : m_text) {
                if (c != QLatin1Char('\n'))
                    m_pieces.append(QString(c));
            }
        }
        m_piecesValid = true;
    }
    return m_pieces;
}

int TextLayout::lineCount() const
{
    return qMax(1, int(pieces().size()));
}

QString TextLayout::line(int index) const
{
    const QStringList &p = pieces();
    return index >= 0 && index < p.size() ? p.at(index) : QString();
}

int TextLayout::cellHeight(const QFont &font) const
{
    const QFontMetrics fm = cachedMetrics(font);
    int top = 0;
    int bottom = 0;
    for (const QChar c : m_text) {
        if (c == QLatin1Char('\n'))
            continue;
        const QRect r = fm.boundingRect(c);
        top = qMin(top, r.top());
        bottom = qMax(bottom, r.bottom() + 1);
    }
    if (font == m_font)
        m_glyphTop = top;
    return qMax((bottom - top) * 11 / 10, int(MinExtent));
}

int TextLayout::cellHeight() const
{
    if (m_cellHeight < 0)
        m_cellHeight = cellHeight(m_font);
    return m_cellHeight;
}

int TextLayout::glyphTop() const
{
    cellHeight();
    return m_glyphTop;
}

int TextLayout::lineStep() const
{
    return m_vertical ? cellHeight() : m_metrics.lineSpacing();
}

int TextLayout::verticalOffset(int index) const
{
    const int end = std::clamp(index, 0, int(m_text.size()));
    int n = 0;
    for (int i = 0; i < end; ++i) {
        if (m_text.at(i) != QLatin1Char('\n'))
            ++n;
    }
    return lineStep() * n;
}

int TextLayout::contentWidth() const
{
    if (m_widestIndex < 0) {
        const QStringList &p = pieces();
        int widest = 0;
        int index = 0;
        for (int i = 0; i < p.size(); ++i) {
            const int w = textWidth(m_metrics, p.at(i));
            if (w > widest) {
                widest = w;
                index = i;
            }
        }
        if (m_vertical && widest <= 0)
            widest = textWidth(m_metrics, QStringLiteral("M"));
        m_widestIndex = index;
        m_widestWidth = widest > 0 ? widest + 1 : widest;
    }
    return m_widestWidth;
}

QString TextLayout::widestLine() const
{
    contentWidth();
    const QString s = line(m_widestIndex);
    return s.isEmpty() ? QStringLiteral("M") : s;
}

int TextLayout::contentHeight(const QFont &font) const
{
    if (m_vertical)
        return m_text.isEmpty() ? int(MinExtent) : cellHeight(font) * lineCount();
    const QFontMetrics fm = cachedMetrics(font);
    if (m_text.isEmpty())
        return fm.height();
    return fm.lineSpacing() * lineCount() - fm.leading();
}

int TextLayout::contentHeight() const
{
    if (m_vertical)
        return m_text.isEmpty() ? int(MinExtent) : cellHeight() * lineCount();
    if (m_text.isEmpty())
        return m_metrics.height();
    return m_metrics.lineSpacing() * lineCount() - m_metrics.leading();
}

// Layout ---------------------------------------------------------------------------------------

bool TextLayout::updateContentSize()
{
    m_sizeDirty = false;
    const bool atMinimum = pixelSize() == MinPixelSize;
    int w;
    if (m_fixedWidth < 1) {
        w = minimumWidth();
    } else {
        w = m_fixedWidth;
        if (atMinimum && m_fixedWidth < minimumWidth())
            w = minimumWidth(); // even the smallest font overflows the box
    }
    int h;
    if (m_fixedHeight < 1) {
        h = contentHeight();
    } else {
        h = m_fixedHeight;
        if (atMinimum && contentHeight() > m_fixedHeight)
            h = contentHeight();
    }
    if (m_lengthLimit > 0) {
        w = qMin(w, m_lengthLimit);
        h = qMin(h, m_lengthLimit);
    }
    w = qMax(w, 1);
    h = qMax(h, 1);
    if (w == m_maskWidth && h == m_maskHeight)
        return false;
    m_maskWidth = w;
    m_maskHeight = h;
    m_renderPending = true;
    return true;
}

bool TextLayout::fitFont()
{
    if (!m_fitPending)
        return false;
    m_fitPending = false;
    m_fitPasses = 0;
    int px;
    if (m_fixedWidth > 0 && m_fixedHeight > 0) {
        if (m_text.isEmpty())
            px = m_vertical ? pixelSizeForWidth(m_fixedWidth) : pixelSizeForHeight(m_fixedHeight);
        else
            px = pixelSizeForBox(m_fixedWidth, m_fixedHeight);
    } else if (m_fixedHeight > 0) {
        px = pixelSizeForHeight(m_fixedHeight);
    } else if (m_fixedWidth > 0) {
        px = pixelSizeForWidth(m_fixedWidth);
    } else {
        return false;
    }
    const bool changed = setPixelSize(px);
    m_fitPending = false; // the fitted size is final for this box
    return changed;
}

int TextLayout::pixelSizeForHeight(int height) const
{
    return search(Axis::Height, 0, height);
}

int TextLayout::pixelSizeForWidth(int width) const
{
    return search(Axis::Width, width, 0);
}

int TextLayout::pixelSizeForBox(int width, int height) const
{
    return search(Axis::Box, width, height);
}

// One scheme for the three searches: two proportional steps from the current size, then a
// walk down by single sizes when the text came out too large, or up by 16, 4 and 1 when it
// came out too small. Sizes already measured are remembered, so each size costs one pass.
int TextLayout::search(Axis axis, int targetWidth, int targetHeight) const
{
    m_fitPasses = 0;
    const int current = pixelSize();
    const bool byWidth = axis != Axis::Height;
    const bool byHeight = axis != Axis::Width;
    if (m_text.isEmpty())
        return current;

    struct Measure
    {
        int px;
        int width;
        int height;
    };
    QVarLengthArray<Measure, 24> seen;
    QFont f(m_font);
    const QString widest = byWidth ? widestLine() : QString();
    const auto measure = [&](int px) -> Measure {
        for (const Measure &m : seen) {
            if (m.px == px)
                return m;
        }
        ++m_fitPasses;
        f.setPixelSize(px);
        Measure m{px, 0, 0};
        if (byWidth)
            m.width = textWidth(cachedMetrics(f), widest);
        if (byHeight)
            m.height = contentHeight(f);
        seen.append(m);
        return m;
    };
    const auto tooLarge = [&](const Measure &m) {
        return (byWidth && m.width > targetWidth) || (byHeight && m.height > targetHeight);
    };
    // A box hit on one side while the other side overflows is no fit: the text would be
    // cut at the box.
    const auto exact = [&](const Measure &m) {
        return !tooLarge(m)
            && ((byWidth && m.width == targetWidth) || (byHeight && m.height == targetHeight));
    };
    // The first measures are those of the current layout.
    Measure m{current, byWidth ? contentWidth() : 0, byHeight ? contentHeight() : 0};
    if ((byWidth && m.width < 1) || (byHeight && m.height < 1))
        return current;

    int px = current;
    for (int i = 0; i < 2; ++i) {
        qint64 next = MaxPixelSize;
        if (byWidth)
            next = qMin(next, qint64(targetWidth) * px / m.width);
        if (byHeight)
            next = qMin(next, qint64(targetHeight) * px / m.height);
        px = clampPixelSize(next);
        m = measure(px);
        if (exact(m))
            return px;
        if ((byWidth && m.width < 1) || (byHeight && m.height < 1))
            return px;
    }

    if (tooLarge(m)) {
        while (px > MinPixelSize) {
            --px;
            if (!tooLarge(measure(px)))
                return px;
        }
        return MinPixelSize;
    }
    const bool tooSmall = (!byWidth || m.width < targetWidth) && (!byHeight || m.height < targetHeight);
    if (!tooSmall)
        return px;

    int step = 16;
    int stalls = 0;
    int previous = byWidth ? m.width : m.height;
    px += step;
    for (int iteration = 0; iteration < SearchIterationLimit; ++iteration) {
        if (px <= MaxPixelSize) {
            m = measure(px);
            if (tooLarge(m)) {
                px -= step;
                if (step < 2)
                    return px;
                step /= 4;
            } else if (exact(m)) {
                return px;
            } else {
                const int watched = byWidth ? m.width : m.height;
                if (watched == previous) {
                    if (++stalls > 5)
                        return px;
                } else {
                    stalls = 0;
                    previous = watched;
                }
            }
            px += step;
        } else {
            // Past the largest size: come back and go on with a finer step.
            if (step < 2)
                return MaxPixelSize;
            px -= step;
            step /= 4;
            px += step;
        }
    }
    // Not reached with real fonts: the largest size known to fit.
    int best = MinPixelSize;
    for (const Measure &s : seen) {
        if (!tooLarge(s))
            best = qMax(best, s.px);
    }
    return best;
}

// Rendering ---------------------------------------------------------------------------------

void TextLayout::renderPieces(QPainter &painter, int firstRow, int lastRow) const
{
    setupPainter(painter, m_font);
    const int step = lineStep();
    const int w = m_maskWidth;
    int top;
    int bottom;
    Qt::Alignment flags;
    if (!m_vertical) {
        top = 0;
        bottom = step - 1;
        flags = m_alignment;
    } else {
        // Each glyph sits below a margin of step / 14 in its cell, whatever its height.
        top = step / 14 - m_metrics.ascent() - glyphTop();
        bottom = step + step / 14 - 1;
        flags = Qt::AlignTop | Qt::AlignHCenter;
    }
    for (const QString &piece : pieces()) {
        // A piece draws within its rectangle alone: one outside the rows drawn adds nothing.
        if (!piece.isEmpty() && bottom >= firstRow && top <= lastRow) {
            int x1 = 0;
            int x2 = w - 2;
            QString s = piece;
            if (m_metrics.leftBearing(piece.front()) < 0) {
                // A leading space keeps a glyph that overhangs to the left inside the mask.
                s = QLatin1Char(' ') + piece;
                const int ws = textWidth(m_metrics, s);
                const int w1 = textWidth(m_metrics, piece);
                if (w - 1 >= ws) {
                    x1 = w1 - ws;
                } else {
                    x1 = (w - 1) - ws - ((w - 1) - w1) / 2;
                    x2 = x1 + ws - 1;
                }
            }
            painter.drawText(QRect(QPoint(x1, top), QPoint(x2, bottom)), int(flags), s);
        }
        top += step;
        bottom += step;
    }
}

bool TextLayout::renderText()
{
    // Done also when the mask cannot be made: that is reported once, not at every paint,
    // and the next change of the layout tries again.
    m_renderPending = false;
    if (m_mask.width() != m_maskWidth || m_mask.height() != m_maskHeight) {
        QImage mask(m_maskWidth, m_maskHeight, QImage::Format_MonoLSB);
        if (mask.isNull())
            return false;
        m_mask = mask;
    }
    m_mask.setColorTable({qRgba(0, 0, 0, 0), m_ink});
    m_mask.fill(0);
    if (m_text.isEmpty())
        return true;

    // One scratch buffer per thread, reused: no allocation (and no fresh pages) per
    // render. Alpha only, a byte a dot: a quarter of the memory a colour image would
    // take, and the painter sets whole glyphs into it without the slow streaming stores
    // its 32-bit path uses.
    thread_local std::vector<uchar> buffer;
    const int stride = (m_maskWidth + 3) & ~3;
    const int stripRows = int(std::clamp<qint64>(ScratchLimit / stride - StripMargin, 1, m_maskHeight));
    const size_t bytes = size_t(stride) * size_t(stripRows + StripMargin);
    if (buffer.size() < bytes)
        buffer.resize(bytes);
    for (int top = 0; top < m_maskHeight; top += stripRows) {
        const int rows = std::min(stripRows, m_maskHeight - top);
        // A strip below the first is drawn from a few rows above it: glyph outlines that
        // begin above the scratch image are cut where the rows above begin, not on a row
        // that is kept.
        const int margin = std::min(top, int(StripMargin));
        std::fill(buffer.begin(), buffer.begin() + qint64(stride) * (margin + rows), uchar(0));
        QImage scratch(buffer.data(), m_maskWidth, margin + rows, stride, QImage::Format_Alpha8);
        {
            QPainter painter(&scratch);
            painter.translate(0, margin - top);
            renderPieces(painter, top - margin, top + rows - 1);
        }
        packAlpha(scratch, margin, m_mask, top);
    }
    return true;
}

void TextLayout::shareMask(const TextLayout &other)
{
    if (!m_renderPending || other.m_renderPending || other.m_mask.isNull() || m_sizeDirty
        || other.m_maskWidth != m_maskWidth || other.m_maskHeight != m_maskHeight || other.m_text != m_text
        || other.m_font != m_font || other.m_vertical != m_vertical || other.m_alignment != m_alignment)
        return;
    m_mask = other.m_mask;
    m_ink = other.m_ink;
    m_renderPending = false;
}

void TextLayout::setInk(QRgb ink)
{
    m_ink = ink;
    if (!m_mask.isNull() && m_mask.color(1) != ink)
        m_mask.setColor(1, ink);
}

// Caret positions ----------------------------------------------------------------------------

int TextLayout::xForColumn(const QString &line, int column, int lineWidth) const
{
    const int lw = lineWidth == -1 ? textWidth(m_metrics, line) : lineWidth;
    const int length = int(line.size());
    if (m_alignment & Qt::AlignRight) {
        const int right = m_maskWidth - 1;
        if (column >= length)
            return right;
        if (column <= 0)
            return right - lw;
        return right - textWidth(m_metrics, line.mid(column));
    }
    if (m_alignment & Qt::AlignHCenter) {
        const int origin = ((m_maskWidth - 1) - lw) / 2;
        if (column <= 0)
            return origin;
        if (column >= length)
            return origin + lw;
        return origin + textWidth(m_metrics, line.left(column));
    }
    if (column <= 0)
        return 0;
    if (column < length)
        return textWidth(m_metrics, line.left(column));
    return lw;
}

QPoint TextLayout::caretPoint(int index) const
{
    const int i = std::clamp(index, 0, int(m_text.size()));
    if (m_vertical)
        return QPoint(0, verticalOffset(i));
    const int lastBreak = int(m_text.lastIndexOf(QLatin1Char('\n'), i - 1));
    const int row = int(QStringView(m_text).left(i).count(QLatin1Char('\n')));
    const int column = i - (lastBreak + 1);
    return QPoint(xForColumn(line(row), column), row * m_metrics.lineSpacing());
}

int TextLayout::indexAt(const QPoint &point) const
{
    const int step = qMax(1, lineStep());
    const int length = int(m_text.size());
    if (m_vertical) {
        if (m_text.isEmpty())
            return 0;
        const int n = qMax(0, (step / 2 + point.y()) / step);
        int seen = 0;
        for (int i = 0; i < length; ++i) {
            if (m_text.at(i) == QLatin1Char('\n'))
                continue;
            if (seen == n)
                return i;
            ++seen;
        }
        return length;
    }
    const int row = point.y() / step;
    if (row < 0)
        return 0;
    if (row >= lineCount())
        return length;
    const QString ln = line(row);
    const int lw = textWidth(m_metrics, ln);
    int column = int(ln.size());
    for (int c = 0; c < ln.size(); ++c) {
        if (xForColumn(ln, c + 1, lw) > point.x()) {
            column = c;
            break;
        }
    }
    int index = 0;
    for (int r = 0; r < row; ++r)
        index += int(line(r).size()) + 1;
    return index + column;
}
