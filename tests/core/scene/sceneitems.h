/*
 * Provides a concrete canvas item whose state, editing flag and picture size tests can set
 * directly. The type number given at construction picks which state record it holds, and later
 * state changes must be of that same kind. Geometry and merge behaviour come from the two base
 * classes, and a shared counter tracks how many items exist so that tests can detect leaks and
 * early frees.
 */
#pragma once

#include "canvasitem.h"
#include "mergeitem.h"
#include "testsupport.h"

#include <QGraphicsRectItem>
#include <QStringList>

// A small label item for the scene and undo tests: a 100 x 50 dot rectangle that is a
// merge item of any item type number and keeps a whole state record.
class TestItem : public QGraphicsRectItem, public MergeItem
{
public:
    explicit TestItem(int type = ItemType::Linear)
        : QGraphicsRectItem(0, 0, 100, 50), MergeItem(this), m_type(type)
    {
        ++s_live;
        // Numbers without a case of their own also get a linear state.
        switch (type) {
        case ItemType::Text: m_state = TextState(); break;
        case ItemType::Symbol: m_state = SymbolState(); break;
        case ItemType::Shape: m_state = ShapeState(); break;
        case ItemType::TwoD: m_state = TwoDState(); break;
        default: m_state = LinearState(); break;
        }
    }
    ~TestItem() override { --s_live; }

    static int live() { return s_live; }

    int type() const override { return m_type; }
    CanvasItem *clone() const override
    {
        // The constructor's default state is overwritten below; m_editing is not carried over, so
        // a clone starts out not editing.
        auto *copy = new TestItem(m_type);
        copy->setPos(pos());
        copy->copyFrom(*this);
        copy->setText(text());
        copy->m_state = m_state;
        copy->m_pictureBytes = m_pictureBytes;
        return copy;
    }
    // The base rectangle is asked for by name to bypass the override below; its centre is (50,
    // 25).
    QPointF localCenter() const override { return QGraphicsRectItem::boundingRect().center(); }
    QRectF boundingRect() const override { return selectionRect(rect()); }
    void setRotation(double degrees) override { MergeItem::setRotation(degrees); }
    void scale(Fraction sx, Fraction sy) override { MergeItem::scale(sx, sy); }
    ItemState itemState() const override { return m_state; }
    void applyItemState(const ItemState &state, unsigned mask) override
    {
        // A partial mask or a state of another kind is silently ignored.
        if (mask == AllFields && state.index() == m_state.index())
            m_state = state;
    }
    bool isEditing() const override { return m_editing; }
    PictureMemory pictureMemory() const override { return {m_pictureBytes, 0}; }

    ItemState m_state;
    bool m_editing = false;
    qint64 m_pictureBytes = 0; // of a picture of its own it is said to hold

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        // canvasItemChange() goes first because the base class must receive the value it returns.
        return QGraphicsRectItem::itemChange(change, canvasItemChange(change, value));
    }

private:
    int m_type;
    static inline int s_live = 0;
};
