/*
 * Draws a scale whose pixels per unit are the widget's length divided by the number of units
 * across. Setters that change this scale, the unit or the font go through updateTickStep, which
 * picks the major step and its subdivisions and schedules the repaint; those that only shift or
 * recolour something call update directly. From that step, ticks and numberPositions work out
 * pixel positions on the common scale of majorPixels, and paintEvent draws what they return. Sizes
 * are held in the current unit, but the scroll offset and the selection edges are in pixels.
 */
#include "ruler.h"

#include "rounding.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

namespace {

constexpr qreal millimetresPerInch = 25.4;
// The largest major step tried; far beyond any label, and it keeps the steps in int.
constexpr qint64 largestStep = 1000000000;

// Counts the characters of the rounded value, with one for a minus sign: 12.3 gives 2 and -12
// gives 3. The 64-bit copy lets std::abs take even the lowest int.
int digitCount(qreal value)
{
    const int rounded = roundHalfUp(value);
    int digits = rounded < 0 ? 2 : 1;
    for (qint64 v = std::abs(qint64(rounded)); v >= 10; v /= 10)
        ++digits;
    return digits;
}

} // namespace

Ruler::Ruler(Qt::Orientation orientation, Units units, QWidget *parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_units(units)
    , m_backgroundColor(palette().color(QPalette::Midlight))
    , m_subdivisions(units == Inches ? 16 : 10)
{
    QFont f = font();
    f.setPointSize(10);
    f.setWeight(QFont::Bold);
    QWidget::setFont(f);
    setMinimumSize(16, 16);
    updateTickStep();
}

QSize Ruler::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(100, 16) : QSize(16, 100);
}

int Ruler::length() const
{
    return m_orientation == Qt::Horizontal ? width() : height();
}

int Ruler::thickness() const
{
    return m_orientation == Qt::Horizontal ? height() : width();
}

// The other side of the widget now counts as its length, so the pixels per unit change and the
// step must be chosen again.
void Ruler::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    updateTickStep();
}

void Ruler::setUnitsType(Units units)
{
    if (units == m_units)
        return;
    // Both sizes keep their physical length: 4 inches across become 101.6 millimetres, and the
    // pixels per unit shrink to match.
    const qreal factor = units == Millimeters ? millimetresPerInch : 1.0 / millimetresPerInch;
    m_units = units;
    m_size *= factor;
    m_documentSize *= factor;
    updateTickStep();
}

void Ruler::setSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    updateTickStep();
}

void Ruler::setDocumentSize(qreal size)
{
    if (size == m_documentSize)
        return;
    m_documentSize = size;
    updateTickStep();
}

void Ruler::setZeroPosition(int position)
{
    // The offset is how far the origin has scrolled off the start of the ruler, and is never
    // negative: position -30 gives 30, while 12 gives 0, so an origin inside the view is drawn at
    // the ruler's start.
    const int offset = position < 0 ? -position : 0;
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void Ruler::setShadedColor(const QColor &color)
{
    if (color == m_shadedColor)
        return;
    m_shadedColor = color;
    update();
}

void Ruler::setTickmarksColor(const QColor &color)
{
    if (color == m_tickmarksColor)
        return;
    m_tickmarksColor = color;
    update();
}

void Ruler::setSelectionColor(const QColor &color)
{
    if (color == m_selectionColor)
        return;
    m_selectionColor = color;
    update();
}

void Ruler::setSelectionMarkerWidth(int width)
{
    if (width == m_selectionMarkerWidth)
        return;
    m_selectionMarkerWidth = width;
    update();
}

void Ruler::setRulerFont(const QFont &f)
{
    if (f == font())
        return;
    QWidget::setFont(f);
    updateTickStep();
}

void Ruler::setThickness(int t)
{
    // Read before the fixed size is set below, since the font scales by new over old thickness: 10
    // points at 16 pixels become 15 points at 24.
    const int current = thickness();
    if (!m_fixedFont && current > 0 && t > 0) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * t / current);
        setRulerFont(f);
    }
    if (m_orientation == Qt::Horizontal)
        setFixedHeight(t);
    else
        setFixedWidth(t);
    update();
}

void Ruler::translateRuler(const QPoint &origin)
{
    setZeroPosition(m_orientation == Qt::Horizontal ? origin.x() : origin.y());
}

// Counted in pixels from the label's origin, not from the ruler's visible start; paintEvent takes
// the scroll offset off. Start and end may come in either order, as each marker is drawn by
// itself.
void Ruler::setSelectionStart(int position)
{
    if (position == m_selectionStart)
        return;
    m_selectionStart = position;
    update();
}

void Ruler::setSelectionEnd(int position)
{
    if (position == m_selectionEnd)
        return;
    m_selectionEnd = position;
    update();
}

void Ruler::setSelectionStart(const QPoint &position)
{
    setSelectionStart(m_orientation == Qt::Horizontal ? position.x() : position.y());
}

void Ruler::setSelectionEnd(const QPoint &position)
{
    setSelectionEnd(m_orientation == Qt::Horizontal ? position.x() : position.y());
}

// Returns the first step in the series that is not below minimum: 1.5 gives 5 with 10
// subdivisions, and 15 passes 5 and 10 to give 25 with 5. Only step 1 in inches gets 16
// subdivisions. An infinite minimum stops at largestStep, which is itself in the series.
void Ruler::chooseTickStep(qreal minimum, Units units, int *majorStep, int *subdivisions)
{
    if (!(minimum > 1.0)) { // also NaN: the finest step
        *majorStep = 1;
        *subdivisions = units == Inches ? 16 : 10;
        return;
    }
    // 5, 10, 25, 50, 100, 250, ...: x2, x2.5, x2 in turn.
    qint64 step = 5;
    int subdivided = 10;
    for (int turn = 0; step < minimum && step < largestStep; ++turn) {
        if (turn % 3 == 1) {
            // The step is 10 times a power of ten here, so the halving is exact. Five subdivisions
            // keep the ticks on whole units, where ten would split 25 into 2.5.
            step = step * 5 / 2;
            subdivided = 5;
        } else {
            step *= 2;
            subdivided = 10;
        }
    }
    *majorStep = int(step);
    *subdivisions = subdivided;
}

// Must run after any change to length, scale, unit, font or document size, as the stored step
// depends on them all. It also schedules the repaint, so its callers need not.
void Ruler::updateTickStep()
{
    const int l = length();
    const qreal ppu = l / m_size;
    if (l <= 0 || !(m_size > 0.0) || !std::isfinite(ppu) || !std::isfinite(m_documentSize)) {
        // Not laid out yet, or nothing shown across: a plain step, and no ticks drawn.
        m_majorStep = 1;
        m_subdivisions = m_units == Inches ? 16 : 10;
        update();
        return;
    }
    // One character more than the document size needs, measured in eights, stands for the widest
    // number. Doubling that width plus a margin leaves free room between numbers: at 4 pixels per
    // millimetre and a width of 28, the minimum is 2 * 30 / 4 = 15, so the step becomes 25.
    const int k = digitCount(m_documentSize) + 1;
    const int w = QFontMetrics(font()).horizontalAdvance(QString(k, QLatin1Char('8')));
    chooseTickStep(2.0 * (w + 2) / ppu, m_units, &m_majorStep, &m_subdivisions);
    // Sixteen subdivisions imply a major step of one inch, so ppu is also the pixels per major
    // step. They are halved until ticks lie at least 5 pixels apart: at 50 pixels per inch, 16
    // would give 3.1 and 8 gives 6.25.
    if (m_subdivisions == 16 && ppu * 0.0625 < 5.0) {
        while (m_subdivisions > 1 && ppu / m_subdivisions < 5.0)
            m_subdivisions /= 2;
    }
    update();
}

int Ruler::tickLength(int i) const
{
    // Whole tenths of the thickness: 16 pixels give u = 1 and a major tick of 8, and below 10
    // pixels every length is 0. In the binary divisions a tick is longer the coarser the fraction
    // it marks; five subdivisions take the default.
    const int u = thickness() / 10;
    if (m_subdivisions <= 1 || i % m_subdivisions == 0)
        return 8 * u;
    switch (m_subdivisions) {
    case 16:
        return (i % 8 == 0 ? 6 : i % 4 == 0 ? 5 : i % 2 == 0 ? 4 : 3) * u;
    case 8:
        return (i % 4 == 0 ? 6 : i % 2 == 0 ? 5 : 4) * u;
    case 4:
        return (i % 2 == 0 ? 6 : 5) * u;
    case 10:
        return (i % 5 == 0 ? 3 : 2) * u;
    default:
        return 2 * u;
    }
}

qreal Ruler::majorPixels() const
{
    const qreal major = length() / m_size * m_majorStep;
    // Below a pixel per major step (or without a scale) nothing sensible can be drawn,
    // and the loops below would not end.
    return std::isfinite(major) && major >= 1.0 ? major : 0.0;
}

QList<QPair<int, int>> Ruler::ticks() const
{
    QList<QPair<int, int>> ticks;
    const qreal major = majorPixels();
    // The exact comparison is sound because majorPixels returns a literal 0.0 when there is no
    // scale.
    if (major == 0.0)
        return ticks;
    const qreal minor = major / m_subdivisions;
    const qreal end = qreal(length()) + m_offset;
    // Each pass follows one subdivision through all major steps, so the list is not in pixel
    // order. With major 100, ten subdivisions and offset 250, index 0 starts at 300 (pixel 50) and
    // index 5 at 250 (pixel 0).
    for (int i = 0; i < m_subdivisions; ++i) {
        // The first tick of this subdivision that is not before the scroll offset.
        const qreal first = i * minor;
        qreal position = first;
        if (position < m_offset)
            position += std::ceil((m_offset - first) / major) * major;
        for (; position - 1 < end; position += major)
            ticks.append({roundHalfUp(position) - m_offset, i});
    }
    return ticks;
}

QList<int> Ruler::tickPositions() const
{
    QList<int> positions;
    for (const auto &[pixel, index] : ticks())
        positions.append(pixel);
    // ticks groups its entries by subdivision, so they need sorting here.
    std::sort(positions.begin(), positions.end());
    return positions;
}

QList<QPair<int, int>> Ruler::numberPositions() const
{
    QList<QPair<int, int>> numbers;
    const qreal major = majorPixels();
    if (major == 0.0)
        return numbers;
    // The first major step at or after the offset, matching index 0 in ticks: offset 250 with
    // major 100 gives j = 3, at pixel 50. Position and value must advance together, or numbers
    // part from their ticks.
    const qint64 j = qint64(std::ceil(m_offset / major));
    qreal position = j * major;
    qint64 value = j * m_majorStep;
    for (; position - 1 < qreal(length()) + m_offset; position += major, value += m_majorStep)
        numbers.append({roundHalfUp(position) - m_offset, int(value)});
    return numbers;
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int l = length();
    const int t = thickness();
    const bool horizontal = m_orientation == Qt::Horizontal;
    painter.fillRect(rect(), m_backgroundColor);

    // The band beyond the label's end.
    if (m_size > 0.0) {
        // With 400 pixels for 4 units and a document of 3, the band starts at pixel 300 when
        // unscrolled. The pen adds a pixel to the right and bottom of a rectangle, so the corner
        // at size minus 2 fills up to the last pixel.
        const int e = roundHalfUp(l * m_documentSize / m_size - m_offset);
        if (e >= 0 && e < l) {
            painter.setPen(m_shadedColor);
            painter.setBrush(m_shadedColor);
            if (horizontal)
                painter.drawRect(QRect(QPoint(e, 0), QPoint(width() - 2, height() - 2)));
            else
                painter.drawRect(QRect(QPoint(0, e), QPoint(width() - 2, height() - 2)));
        }
    }

    // Selection markers: those on the ruler (an edge may lie anywhere an item can be).
    painter.setPen(m_selectionColor);
    painter.setBrush(m_selectionColor);
    for (const int at : {m_selectionStart, m_selectionEnd}) {
        // Computed in 64 bits so that extreme positions cannot overflow; the range check then
        // makes the cast to int below harmless. A marker 3 wide at position 50 covers pixels 49 to
        // 51.
        const qint64 left = qint64(at) - m_offset - m_selectionMarkerWidth / 2;
        if (left + m_selectionMarkerWidth < 0 || left > l)
            continue;
        const int p = int(left);
        const QPoint from = horizontal ? QPoint(p, 0) : QPoint(0, p);
        const QPoint to = horizontal ? QPoint(p + m_selectionMarkerWidth - 2, t - 2)
                                     : QPoint(t - 2, p + m_selectionMarkerWidth - 2);
        painter.drawRect(QRect(from, to));
    }

    // Ticks and numbers.
    painter.setPen(m_tickmarksColor);
    painter.setBrush(m_tickmarksColor);
    painter.setFont(font());
    for (const auto &[x, index] : ticks()) {
        const int tick = tickLength(index);
        if (horizontal)
            painter.drawLine(x, t - tick, x, t);
        else
            painter.drawLine(t - tick, x, t, x);
    }
    const QFontMetrics metrics(font());
    for (const auto &[x, value] : numberPositions()) {
        const QString text = QString::number(value);
        const QRect b = metrics.boundingRect(text);
        if (horizontal) {
            // The box ends just past the tick, so the number stands before it, on the side towards
            // zero.
            const QRect box(QPoint(x + b.left() - (b.right() + 4), -1),
                            QPoint(x + 1, b.height() - 2));
            painter.drawText(box, Qt::AlignLeft, text);
        } else {
            // Turned by -90 degrees, the text runs upwards from its tick, again towards zero.
            // Restoring undoes the shift and turn before the next number and the edge line.
            painter.save();
            painter.translate(0, x);
            painter.rotate(-90);
            painter.drawText(QRect(2, -1, b.right() + 4 - b.left() + 1, b.height()),
                             Qt::AlignLeft, text);
            painter.restore();
        }
    }

    // The edge away from the label.
    painter.setPen(Qt::darkGray);
    if (horizontal)
        painter.drawLine(0, 0, width(), 0);
    else
        painter.drawLine(0, 0, 0, height());
}

void Ruler::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pixels per unit follow the length; keep the numbers apart at the new scale.
    updateTickStep();
}

bool Ruler::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::GraphicsSceneResize:
    case QEvent::GraphicsSceneMove:
        // Looks for the view in the watched object's parent, as with a viewport; an object without
        // such a parent is ignored. The event is only observed and still reaches its target.
        if (auto *view = qobject_cast<QGraphicsView *>(watched->parent()))
            translateRuler(view->mapFromScene(QPointF(0, 0)));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
