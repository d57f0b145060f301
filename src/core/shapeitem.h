#pragma once

#include "graphicscanvasitem.h"
#include "canvasitem.h"
#include "shapelibrary.h"

#include <QGraphicsPathItem>
#include <QString>

// A named outline from the shape library (rectangle, oval, line...) stretched to the
// item's size and drawn with a pen in the ink colour and an optional fill. Width and
// height are the item's size in inches, pen included.
class ShapeItem : public GraphicsCanvasItem<QGraphicsPathItem, CanvasItem>
{
public:
    ShapeItem();

    // The library's outline of that name (its first one when the name is unknown; the
    // name is kept all the same). An empty library leaves the item as it was, with a
    // warning.
    void setShape(const QString &name);
    QString shapeName() const { return m_shapeName; }
    const QPolygonF *outline() const { return m_polygon.data(); }

    // Width 2..20 dots and Qt pen style 1..5, out-of-range values clamped.
    void setPen(int width, int style);
    int penWidth() const;
    int penStyle() const;

    // 0 transparent, 1 label colour, 2 ink colour; other values mean transparent.
    void setFill(int mode);
    int fillMode() const { return m_fillMode; }

    void getState(ShapeState *state) const;
    void setState(const ShapeState *state, unsigned mask);

    // Stretches the outline to the current size and pen and turns it about its centre.
    void rebuildPath();

    CanvasItem *clone() const override;
    bool load(QDataStream &in, int version) override;
    void save(QDataStream &out) const override;
    void scale(Fraction sx, Fraction sy) override;
    void setRotation(double degrees) override;
    QPointF localCenter() const override;
    QSizeF size() const override;
    void setSize(const QSizeF &inches) override;
    void updateColors() override;
    bool isScalableX() const override;
    bool isScalableY() const override;
    // The library's outline, shared by every item of that shape, and the item's own
    // path: its outline's points, stretched to its size.
    PictureMemory pictureMemory() const override;
    ItemState itemState() const override;
    void applyItemState(const ItemState &state, unsigned mask) override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    int type() const override { return ItemType::Shape; }

    // Width of the band around a line shape in which a click selects it, in dots.
    static constexpr int LineHitWidth = 40;

protected:
    bool readRecord(QDataStream &in, int version) override;
    bool finishLoad() override;

private:
    // What a library outline takes, counted once for all the items that share it.
    static PictureMemory outlineMemory(const ShapePolygon &outline);
    // A line shape is an outline of exactly two points.
    enum class Line { None, Horizontal, Vertical, Diagonal };
    Line lineKind() const;
    // The outline with its pen: what the item covers before it is turned.
    void updateOutlineRect();

    QRectF m_outlineRect;

    int m_fillMode = 0;
    QString m_shapeName;
    ShapePolygon m_polygon;
};
