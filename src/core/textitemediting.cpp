// Editing a text item in place: the start and end of an edit with its undo step, and the
// keys and mouse events that reach the item.

#include "config.h"
#include "history.h"
#include "mainwindowbridge.h"
#include "rounding.h"
#include "scene.h"
#include "textitem.h"
#include "textitemchild.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace {

// The undo step of an edit of a special text: the template is what changed, so undo and
// redo exchange templates (an OpString would only exchange the expanded text and leave
// the new template in force).
class OpSpecialString : public Op
{
public:
    OpSpecialString(TextItem *item, const QString &special) : m_item(item), m_special(special) {}
    int type() const override { return String; }
    void undo() override { m_special = m_item->exchangeSpecialText(m_special); }
    bool hasRoom(bool) const override
    {
        Scene *s = scene();
        return !s || s->hasRoomToChange({m_item}, [this](TextItem &text) { text.exchangeSpecialText(m_special); });
    }

private:
    TextItem *m_item;
    QString m_special;
};

// Keys that never start an edit: editing and navigation keys, modifiers, the scaling keys,
// and any key pressed with Control alone.
bool isCommandKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Minus:
    case Qt::Key_Plus:
        return true;
    default:
        return modifiers == Qt::ControlModifier;
    }
}

bool isDesktop()
{
    return Config::instance()->isDesktop();
}

} // namespace

// Start and end of an edit -------------------------------------------------------------------------

void TextItem::startEditing()
{
    if (isEditing())
        return; // an edit in progress keeps the text it began with
    m_textBeforeEdit = m_child->text();
    if (isSpecial()) {
        // The template with its keywords is edited, not its expansion.
        m_child->setText(specialText());
        m_textBeforeEdit = specialText();
    }
    m_child->startEditing();
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TextItem::stopEditing()
{
    if (!isEditing())
        return;
    m_child->stopEditing();
    recordEdit();
    if (isSpecial()) {
        const QString special = m_child->text();
        MergeItem::setSpecialText(special);
        setText(expandSpecialText(special));
    }
}

void TextItem::recordEdit()
{
    if (m_child->text() == m_textBeforeEdit)
        return;
    if (isSpecial())
        History::instance()->add(new OpSpecialString(this, m_textBeforeEdit));
    else
        History::instance()->add(new OpString(this, m_textBeforeEdit));
}

void TextItem::recordEditSoFar()
{
    if (!isEditing() || m_child->text() == m_textBeforeEdit)
        return;
    recordEdit();
    m_textBeforeEdit = m_child->text();
}

QString TextItem::exchangeSpecialText(const QString &special)
{
    const bool editing = isEditing();
    const QString old = editing ? m_child->text() : specialText();
    MergeItem::setSpecialText(special);
    if (editing) {
        m_child->setText(special); // the editor shows the template
        refresh();
    }
    return old;
}

void TextItem::activate()
{
    if (mergeKey().isEmpty() || isSpecial()) {
        if (!isEditing())
            startEditing();
        if (isEditing())
            m_child->selectAll();
    } else if (isEditing()) {
        stopEditing(); // the text is a data value
    }
    refresh();
    setFocus(Qt::OtherFocusReason);
}

// Item changes and events ---------------------------------------------------------------------------

QVariant TextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant v = canvasItemChange(change, value);
    if (change == ItemSelectedHasChanged) {
        if (!hasVisibleText())
            updateColors(); // the empty-text marker follows the state
        if (!isSelected() && isEditing())
            stopEditing(); // leaving the item ends the edit
    }
    return QGraphicsRectItem::itemChange(change, v);
}

void TextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *)
{
    requestContextMenu(true);
}

void TextItem::inputMethodEvent(QInputMethodEvent *event)
{
    if (isEditing())
        m_child->inputMethodEvent(event);
    else
        QGraphicsRectItem::inputMethodEvent(event);
}

void TextItem::keyPressEvent(QKeyEvent *event)
{
    if (isSelected() && !isEditing() && !isCommandKey(event->key(), event->modifiers())) {
        startEditing();
        if (m_child->caret() <= 0)
            m_child->setCursor(int(m_child->text().size()));
    }
    if (isEditing())
        m_child->keyPressEvent(event);
    else
        QGraphicsRectItem::keyPressEvent(event);
}

QPoint TextItem::childPoint(const QPointF &scenePos) const
{
    // Mask coordinates, whichever of the two items the event reached.
    const QPointF p = m_child->mapFromScene(scenePos);
    return QPoint(roundHalfUp(p.x()), roundHalfUp(p.y()));
}

void TextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isEditing() || event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    TextItemChild &c = *m_child;
    const QPoint p = childPoint(event->scenePos());
    if (!isDesktop()) {
        c.m_pressPoint = p;
    } else {
        const bool near = c.m_clickTime.elapsed() < 500 && qAbs(p.x() - c.m_lastClick.x()) <= 20
            && qAbs(p.y() - c.m_lastClick.y()) <= 20;
        // A third click follows a real double click only: a slow second click is a click.
        // Quick clicks after a third one keep everything selected.
        if (near && c.m_clickCount >= 2) {
            c.m_clickCount = 3;
            if (!c.m_displayPending)
                c.selectAll();
            c.m_multiClickSelected = true;
        } else {
            c.m_clickCount = 1;
        }
        c.m_lastClick = p;
        if (c.m_clickCount != 3)
            c.m_pressPoint = p;
    }
    c.update();
}

void TextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (isEditing() && (event->buttons() & Qt::LeftButton)) {
        m_child->m_dragPoint = childPoint(event->scenePos());
        m_child->update();
        return;
    }
    QGraphicsRectItem::mouseMoveEvent(event);
}

void TextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!isEditing() || event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) {
        QGraphicsRectItem::mouseReleaseEvent(event);
        return;
    }
    TextItemChild &c = *m_child;
    const QPoint p = childPoint(event->scenePos());
    if (!isDesktop())
        c.m_dragPoint = p;
    else if (c.m_multiClickSelected)
        c.m_multiClickSelected = false;
    else
        c.m_dragPoint = p;
    c.m_clickTime.restart();
    c.update();
}

void TextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) {
        QGraphicsRectItem::mouseDoubleClickEvent(event);
        return;
    }
    TextItemChild &c = *m_child;
    if (!isEditing()) {
        c.m_pressPoint = childPoint(event->scenePos());
        startEditing();
    } else if (!isDesktop()) {
        stopEditing();
    } else if (c.m_clickCount == 1) {
        // The first click's caret, if it has not been painted yet.
        if (c.m_pressPoint.x() >= 0) {
            c.placeCaret(c.m_pressPoint);
            c.m_pressPoint = QPoint(-1, -1);
        }
        if (c.m_dragPoint.x() >= 0) {
            c.dragCaret(c.m_dragPoint);
            c.m_dragPoint = QPoint(-1, -1);
        }
        c.m_clickCount = 2;
        c.selectWordAtCaret();
        c.m_multiClickSelected = true;
    }
    c.update();
    refresh();
    requestContextMenu(true);
}
