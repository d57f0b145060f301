#pragma once

#include "canvasitem.h"

#include <QGraphicsItem>
#include <QStyleOptionGraphicsItem>
#include <QTransform>

class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneMouseEvent;
class QPainter;
class QWidget;

// A Qt graphics item class joined to the canvas item interface (CanvasItem, or MergeItem
// for items with a merge key), with the Qt side that those items share: the Qt base paints
// itself with the frame colour while the item is selected, a right or double click asks
// for the item's context menu, and every change passes the canvas item rules (lock, grid
// snap, selection reports).
template<class Graphics, class Item>
class GraphicsCanvasItem : public Graphics, public Item
{
public:
    GraphicsCanvasItem() : Graphics(), Item(this) {}

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        const QStyleOptionGraphicsItem framed = this->frameOption(option);
        Graphics::paint(painter, &framed, widget);
    }

    // Items turn about the centre of what the Qt base draws unless they say otherwise.
    QPointF localCenter() const override { return Graphics::boundingRect().center(); }

protected:
    // Turns what the Qt base draws by the item's rotation about its local centre.
    void turnAboutCentre()
    {
        this->resetTransform();
        if (this->rotationAngle() != 0.0) {
            const QPointF c = localCenter();
            this->setTransform(QTransform().translate(c.x(), c.y()).rotate(this->rotationAngle()).translate(-c.x(), -c.y()));
        }
    }

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *) override { this->requestContextMenu(true); }
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) override { this->requestContextMenu(true); }

    QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override
    {
        return Graphics::itemChange(change, this->canvasItemChange(change, value));
    }
};
