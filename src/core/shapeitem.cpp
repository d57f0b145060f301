#include "shapeitem.h"

#include "messages.h"
#include "rounding.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int MinPenWidth = 2;
constexpr int MaxPenWidth = 20;
constexpr int MinPenStyle = Qt::SolidLine;
constexpr int MaxPenStyle = Qt::DashDotDotLine;

// The factor that takes a length from have to want, in thousandths, as the label file
// keeps it; a length that cannot be compared leaves the axis alone (factor 0).
Fraction lengthRatio(double want, double have)
{
    if (!(have > 0) || !std::isfinite(want) || !std::isfinite(have))
        return Fraction(0, 1);
    const int thousandths = std::max(0, roundHalfUp(want / have * 1000.0));
    return Fraction(quint64(thousandths), 1000);
}

} // namespace

ShapeItem::ShapeItem()
{
    setPen(MinPenWidth, MinPenStyle);
    setFill(0);
}

void ShapeItem::setShape(const QString &name)
{
    const ShapePolygon polygon = shapePolygon(name);
    if (!polygon) {
        showWarning(nullptr, QCoreApplication::translate("ShapeItem", "Warning"),
                    QCoreApplication::translate("ShapeItem", "Shape \"%1\" not found").arg(name));
        return;
    }
    m_polygon = polygon;
    m_shapeName = name;
    rebuildPath();
}

void ShapeItem::setPen(int width, int style)
{
    width = std::clamp(width, MinPenWidth, MaxPenWidth);
    style = std::clamp(style, MinPenStyle, MaxPenStyle);
    const bool widthChanged = width != penWidth();
    QGraphicsPathItem::setPen(QPen(QBrush(foregroundColor()), width, Qt::PenStyle(style),
                                   Qt::RoundCap, Qt::RoundJoin));
    // The outline is laid inside the item by the pen's width: a new width lays it anew,
    // as a label read from its file lays it.
    if (widthChanged && m_polygon)
        rebuildPath();
    else
        updateOutlineRect();
}

void ShapeItem::updateOutlineRect()
{
    // Worked out here rather than taken from QGraphicsPathItem, whose rectangle comes
    // from shape(), and that is the wider hit area for lines. The stroke is solid: a
    // dashed outline covers the same extent.
    if (path().isEmpty()) {
        m_outlineRect = QRectF();
        return;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(pen().widthF());
    stroker.setCapStyle(pen().capStyle());
    stroker.setJoinStyle(pen().joinStyle());
    QPainterPath covered = stroker.createStroke(path());
    covered.addPath(path());
    m_outlineRect = covered.controlPointRect();
}

int ShapeItem::penWidth() const
{
    return pen().width();
}

int ShapeItem::penStyle() const
{
    return int(pen().style());
}

void ShapeItem::setFill(int mode)
{
    switch (mode) {
    case 1:
        setBrush(QBrush(backgroundColor()));
        break;
    case 2:
        setBrush(QBrush(foregroundColor()));
        break;
    default:
        setBrush(Qt::NoBrush);
        mode = 0;
        break;
    }
    m_fillMode = mode;
}

void ShapeItem::getState(ShapeState *state) const
{
    state->lock = isLocked();
    state->shape = m_shapeName;
    state->fill = m_fillMode;
    state->lineStyle = penStyle();
    state->lineWidth = penWidth();
}

void ShapeItem::setState(const ShapeState *state, unsigned mask)
{
    if (mask & ShapeState::LockBit)
        setLocked(state->lock);
    if (mask & ShapeState::FillBit)
        setFill(state->fill);
    if (mask & (ShapeState::LineStyleBit | ShapeState::LineWidthBit)) {
        setPen((mask & ShapeState::LineWidthBit) ? state->lineWidth : penWidth(),
               (mask & ShapeState::LineStyleBit) ? state->lineStyle : penStyle());
    }
    if (mask & ShapeState::ShapeBit)
        setShape(state->shape);
}

ItemState ShapeItem::itemState() const
{
    ShapeState state;
    getState(&state);
    return state;
}

void ShapeItem::applyItemState(const ItemState &state, unsigned mask)
{
    if (const auto *s = std::get_if<ShapeState>(&state))
        setState(s, mask);
}

void ShapeItem::rebuildPath()
{
    QPainterPath path;
    if (m_polygon) {
        const QSizeF dpi = printerDpi();
        const int p = penWidth();
        const double w = std::max(width().value() * dpi.width() - p, double(p));
        const double h = std::max(height().value() * dpi.height() - p, double(p));
        const double half = p / 2; // whole dots, as the outline has always been placed
        QPolygonF points;
        points.reserve(m_polygon->size());
        for (const QPointF &pt : *m_polygon)
            points.append(QPointF(pt.x() * w / 1000.0 + half, pt.y() * h / 1000.0 + half));
        path.addPolygon(points);
    }
    setPath(path);
    updateOutlineRect();

    QTransform turn;
    if (rotationAngle() != 0.0) {
        const QPointF c = m_outlineRect.center();
        turn.translate(c.x(), c.y());
        turn.rotate(rotationAngle());
        turn.translate(-c.x(), -c.y());
    }
    setTransform(turn);
}

CanvasItem::PictureMemory ShapeItem::pictureMemory() const
{
    PictureMemory memory = outlineMemory(m_polygon);
    memory.ownBytes = qint64(path().elementCount()) * qint64(sizeof(QPainterPath::Element));
    return memory;
}

CanvasItem::PictureMemory ShapeItem::outlineMemory(const ShapePolygon &outline)
{
    if (!outline)
        return {};
    // Above any key a picture's cache gives (its serial number in the upper half) and
    // apart from a symbol's (below 0): the outline's place in memory, which it keeps.
    const qint64 key = (qint64(1) << 62) | qint64(quintptr(outline.data()) >> 4);
    return {qint64(outline->size()) * qint64(sizeof(QPointF)), key};
}

void ShapeItem::setRotation(double degrees)
{
    CanvasItem::setRotation(degrees);
    rebuildPath();
}

void ShapeItem::scale(Fraction sx, Fraction sy)
{
    CanvasItem::scale(sx, sy);
    rebuildPath();
}

ShapeItem::Line ShapeItem::lineKind() const
{
    if (!m_polygon || m_polygon->size() != 2)
        return Line::None;
    // The outline is stretched along each axis alone, so equal coordinates in the
    // library's points stay equal in the item's path.
    const QPointF a = m_polygon->at(0), b = m_polygon->at(1);
    if (a.x() == b.x())
        return Line::Vertical;
    if (a.y() == b.y())
        return Line::Horizontal;
    return Line::Diagonal;
}

bool ShapeItem::isScalableX() const
{
    return lineKind() != Line::Vertical;
}

bool ShapeItem::isScalableY() const
{
    return lineKind() != Line::Horizontal;
}

QSizeF ShapeItem::size() const
{
    if (!m_polygon)
        return CanvasItem::size();
    QSizeF s = m_outlineRect.size();
    switch (lineKind()) {
    case Line::Vertical:
        s.setWidth(penWidth());
        break;
    case Line::Horizontal:
        s.setHeight(penWidth());
        break;
    default:
        break;
    }
    const QSizeF dpi = printerDpi();
    return QSizeF(s.width() / dpi.width(), s.height() / dpi.height());
}

void ShapeItem::setSize(const QSizeF &inches)
{
    const QSizeF current = size();
    const Line line = lineKind();
    Fraction rx(1, 1), ry(1, 1);
    if (line != Line::Vertical)
        rx = lengthRatio(inches.width(), current.width());
    if (line != Line::Horizontal)
        ry = lengthRatio(inches.height(), current.height());
    scale(rx, ry);
}

void ShapeItem::updateColors()
{
    setPen(penWidth(), penStyle());
    setFill(m_fillMode);
}

QPointF ShapeItem::localCenter() const
{
    return m_outlineRect.center();
}

QPainterPath ShapeItem::shape() const
{
    const Line line = lineKind();
    const QPainterPath &p = path();
    if (line == Line::None || p.elementCount() < 2)
        return QGraphicsPathItem::shape();

    const int pen = penWidth();
    const int half = pen / 2;
    const int band = LineHitWidth / 2;
    const QPointF a = p.elementAt(0), b = p.elementAt(1);
    QPainterPath hit;
    if (line == Line::Vertical) {
        hit.addRect(a.x() - band, std::min(a.y(), b.y()) - half, LineHitWidth,
                    std::abs(b.y() - a.y()) + pen);
    } else if (line == Line::Horizontal) {
        hit.addRect(std::min(a.x(), b.x()) - half, a.y() - band, std::abs(b.x() - a.x()) + pen,
                    LineHitWidth);
    } else {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(LineHitWidth, pen));
        stroker.setCapStyle(Qt::FlatCap);
        QPainterPath segment(a);
        segment.lineTo(b);
        hit = stroker.createStroke(segment);
        hit.addPath(QGraphicsPathItem::shape());
    }
    return hit;
}

QRectF ShapeItem::boundingRect() const
{
    // A line's hit band reaches beyond its pen; the scene looks for items under the
    // mouse by their bounding rectangles, so the band has to lie inside.
    QRectF r = m_outlineRect;
    if (lineKind() != Line::None)
        r = r.united(shape().boundingRect());
    return selectionRect(r);
}

CanvasItem *ShapeItem::clone() const
{
    auto *item = new ShapeItem;
    item->setPos(pos());
    item->setZValue(zValue());
    item->setPen(penWidth(), penStyle());
    item->setFill(m_fillMode);
    // The copy shares this item's outline, whatever the library holds by now, and its
    // path as it stands: an outline of many points is not stretched and stroked anew.
    item->m_shapeName = m_shapeName;
    item->m_polygon = m_polygon;
    item->setWidthHeight(width(), height());
    item->CanvasItem::setRotation(rotationAngle());
    item->setPath(path());
    item->m_outlineRect = m_outlineRect;
    item->setTransform(transform());
    return item;
}

void ShapeItem::save(QDataStream &out) const
{
    CanvasItem::save(out);
    out << qint32(penWidth()) << qint32(penStyle()) << qint32(m_fillMode) << m_shapeName;
}

bool ShapeItem::load(QDataStream &in, int version)
{
    return readRecord(in, version) && finishLoad();
}

bool ShapeItem::readRecord(QDataStream &in, int version)
{
    if (!CanvasItem::load(in, version))
        return false;
    qint32 width = 0, style = 0, fill = 0;
    QString name;
    in >> width >> style >> fill;
    if (!readName(in, name))
        return false;
    // No outline yet: pen and fill are all the item has.
    m_polygon.reset();
    setPen(width, style);
    setFill(fill);
    m_shapeName = name;
    // What the item will keep once its outline is laid: the library's outline, which
    // every item of that shape shares, and its own path of as many points. Taken before
    // anything is laid.
    const ShapePolygon outline = shapePolygon(name);
    PictureMemory memory = outlineMemory(outline);
    if (outline)
        memory.ownBytes = qint64(outline->size()) * qint64(sizeof(QPainterPath::Element));
    return takeReadPicture(memory);
}

bool ShapeItem::finishLoad()
{
    const QString name = m_shapeName;
    setShape(name);
    if (!m_polygon) {
        // Without a library the item keeps the file's name, so saving it loses nothing.
        m_shapeName = name;
        rebuildPath();
    }
    return true;
}
