// The scene's keyboard and mouse: moving the selection by grid steps, stepping the
// selection through the items, and dragging items with the mouse as one undo step.
#include "scene.h"

#include "config.h"
#include "history.h"
#include "itemtypes.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

// ---- Keyboard ----

void Scene::selectNext()
{
    stepSelection(true);
}

void Scene::selectPrevious()
{
    stepSelection(false);
}

// Steps through the order of canvasItems(), wrapping at both ends. With several items selected,
// only the first in the list sets the starting point, and the step leaves one item selected.
void Scene::stepSelection(bool forward)
{
    const QList<QGraphicsItem *> all = canvasItems();
    if (all.isEmpty())
        return;
    const QList<QGraphicsItem *> selected = selectedCanvasItems();
    changeSelection([&] {
        if (selected.isEmpty()) {
            (forward ? all.first() : all.last())->setSelected(true);
            return;
        }
        const qsizetype i = all.indexOf(selected.first());
        clearSelection();
        // A selection the list does not hold starts the forward step afresh.
        if (i < 0) {
            if (forward)
                all.first()->setSelected(true);
            return;
        }
        const qsizetype count = all.size();
        // Backward adds count - 1 instead of subtracting 1, so the left side of % never goes
        // negative: with 4 items, index 0 goes back to (0 + 3) % 4 = 3, and index 3 goes forward
        // to (3 + 1) % 4 = 0.
        all.at((i + (forward ? 1 : count - 1)) % count)->setSelected(true);
    });
}

bool Scene::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QGraphicsScene::event(event);
    // While the selection is being edited, keys belong to the editor, so arrows and Tab must not
    // move or step items. The signal follows the base call so that listeners see the state after
    // the key.
    if (isEditingSelection()) {
        const bool result = QGraphicsScene::event(event);
        emit dimChangedSignal();
        return result;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const QSizeF g = Config::instance()->gridStep();
    QPointF delta;
    switch (key->key()) {
    // Taken before the base class sees it, as QGraphicsScene uses Tab and Backtab to move the
    // focus.
    case Qt::Key_Tab:
        selectNext();
        event->accept();
        return true;
    case Qt::Key_Backtab:
        selectPrevious();
        event->accept();
        return true;
    case Qt::Key_Left:
        delta = QPointF(-g.width(), 0);
        break;
    // Scene y grows downwards, so up is negative.
    case Qt::Key_Up:
        delta = QPointF(0, -g.height());
        break;
    case Qt::Key_Right:
        delta = QPointF(g.width(), 0);
        break;
    case Qt::Key_Down:
        delta = QPointF(0, g.height());
        break;
    case Qt::Key_PageUp:
        delta = QPointF(0, -10 * g.height());
        break;
    case Qt::Key_PageDown:
        delta = QPointF(0, 10 * g.height());
        break;
    default:
        return QGraphicsScene::event(event);
    }
    if (moveSelected(delta)) {
        event->accept();
        return true;
    }
    return QGraphicsScene::event(event);
}

// ---- Mouse ----

void Scene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class goes first because it updates the selection for this press, which is read
    // below.
    QGraphicsScene::mousePressEvent(event);
    // Another button pressed during a left drag leaves the recorded start positions alone.
    if (event->button() != Qt::LeftButton)
        return;
    QGraphicsItem *item = itemAt(event->scenePos(), QTransform());
    if (item && item->type() == ItemType::TextChild)
        item = item->parentItem();
    // Qt's own item types lie below QGraphicsItem::UserType (65536), so a hit on one counts as
    // empty space.
    if (item && item->type() <= 0xFFFF)
        item = nullptr;
    m_moving.clear();
    m_startPositions.clear();
    if (item) {
        const QList<QGraphicsItem *> selected = selectedCanvasItems();
        m_moving = selected.isEmpty() ? QList<QGraphicsItem *>{item} : selected;
        // Kept index for index with m_moving; endDrag() pairs the two lists by position.
        for (QGraphicsItem *m : std::as_const(m_moving))
            m_startPositions.append(m->pos());
    } else {
        clearSelection();
        update();
    }
}

void Scene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mouseMoveEvent(event);
    if (!m_moving.isEmpty())
        emit dimChangedSignal();
}

void Scene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        endDrag();
    QGraphicsScene::mouseReleaseEvent(event);
}

// The items already stand at their new places, so the step is given where they started. One moved
// item is enough to record the whole group as a single step, and a plain click records none.
void Scene::endDrag()
{
    if (m_moving.isEmpty())
        return;
    bool any = false;
    for (int i = 0; i < m_moving.size(); ++i) {
        if (isMove(m_moving[i]->pos(), m_startPositions[i])) {
            any = true;
            break;
        }
    }
    if (any)
        History::instance()->add(new OpMoveXY(m_moving, m_startPositions));
    m_moving.clear();
    m_startPositions.clear();
    emit dimChangedSignal();
}
