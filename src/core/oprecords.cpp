#include "history.h"

#include "allfields.h"
#include "canvasitem.h"
#include "mergeitem.h"
#include "scene.h"

#include <QSet>

namespace {

Scene *s_scene = nullptr;

// Takes the items off the scene (they stay alive, owned by the record). An item keeps its
// selected state off the scene, so putting it back restores it as it was.
void takeOffItems(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items) {
        if (auto *scene = qobject_cast<Scene *>(item->scene()))
            scene->takeItem(item);
        else if (item->scene())
            item->scene()->removeItem(item);
    }
}

// The selected items that leave report one selection change, not one each.
void takeOff(const QList<QGraphicsItem *> &items)
{
    if (Scene *s = Op::scene())
        s->changeSelection([&items] { takeOffItems(items); });
    else
        takeOffItems(items);
}

void putBack(Scene *scene, const QList<QGraphicsItem *> &items)
{
    scene->changeSelection([scene, &items] {
        scene->clearSelection();
        for (QGraphicsItem *item : items)
            scene->readdItem(item);
    });
}

} // namespace

Op::~Op() = default;

bool Op::hasRoom(bool) const
{
    // The label stays as it is; what the history and the clipboard keep may change (a
    // clipboard set anew, a step kept for redo), and older steps give way for it.
    Scene *s = scene();
    return !s || s->hasPictureRoom({});
}

void Op::setScene(Scene *scene)
{
    s_scene = scene;
}

Scene *Op::scene()
{
    return s_scene;
}

// ---- OpCopy ----

OpCopy::OpCopy(const QList<QGraphicsItem *> &copied, const QList<QGraphicsItem *> &previous)
    : m_copied(copied), m_previous(previous)
{
}

OpCopy::~OpCopy()
{
    Scene::deleteItems(m_copied);
    Scene::deleteItems(m_previous);
}

void OpCopy::undo()
{
    if (Scene *s = scene())
        s->setClipboard(s->cloneItems(m_previous));
}

void OpCopy::redo()
{
    if (Scene *s = scene())
        s->setClipboard(s->cloneItems(m_copied));
}

// ---- OpItems ----

OpItems::OpItems(const QList<QGraphicsItem *> &items, bool takenOff)
    : m_items(items), m_takenOff(takenOff)
{
}

OpItems::~OpItems()
{
    // Off the scene, and so owned here: taken off by the edit and not undone, or put on by
    // it and undone when the record was dropped.
    if (m_takenOff != isDiscarded())
        Scene::deleteItems(m_items);
}

void OpItems::undo()
{
    if (!m_takenOff)
        takeOff(m_items);
    else if (Scene *s = scene())
        putBack(s, m_items);
}

bool OpItems::hasRoom(bool undoing) const
{
    Scene *s = scene();
    if (!s)
        return true;
    // Only items put back grow the label; the record held them until then.
    if (undoing == m_takenOff)
        return s->hasRoomFor(m_items);
    // Items taken off count with the record, no longer on the label.
    const QSet<const QGraphicsItem *> leaving(m_items.cbegin(), m_items.cend());
    return s->hasPictureRoom({}, [&](const CanvasItem *item) {
        return leaving.contains(item->graphicsItem()) ? CanvasItem::PictureMemory() : item->pictureMemory();
    });
}

void OpItems::redo()
{
    if (m_takenOff)
        takeOff(m_items);
    else if (Scene *s = scene())
        putBack(s, m_items);
}

// ---- OpCut ----

OpCut::OpCut(const QList<QGraphicsItem *> &items, const QList<QGraphicsItem *> &previous)
    : OpItems(items, true), m_previous(previous)
{
}

OpCut::~OpCut()
{
    Scene::deleteItems(m_previous);
}

void OpCut::undo()
{
    OpItems::undo();
    if (Scene *s = scene())
        s->setClipboard(s->cloneItems(m_previous));
}

void OpCut::redo()
{
    OpItems::redo();
    if (Scene *s = scene())
        s->setClipboard(s->cloneItems(m_items));
}

// ---- OpMoveXY ----

OpMoveXY::OpMoveXY(const QList<QGraphicsItem *> &items, const QList<QPointF> &positions)
    : m_items(items), m_positions(positions)
{
}

void OpMoveXY::undo()
{
    const int n = int(qMin(m_items.size(), m_positions.size()));
    for (int i = 0; i < n; ++i) {
        const QPointF now = m_items[i]->pos();
        m_items[i]->setPos(m_positions[i]);
        m_positions[i] = now;
    }
    if (Scene *s = scene())
        emit s->dimChangedSignal();
}

// ---- OpMoveZ ----

OpMoveZ::OpMoveZ(QGraphicsItem *item)
    : m_item(item), m_z(item->zValue())
{
}

void OpMoveZ::undo()
{
    const double now = m_item->zValue();
    m_item->setZValue(m_z);
    m_z = now;
}

// ---- OpRotate ----

OpRotate::OpRotate(const QList<QGraphicsItem *> &items, double degrees)
    : m_items(items), m_degrees(degrees)
{
}

void OpRotate::undo()
{
    if (Scene *s = scene()) {
        s->selectItems(m_items);
        s->rotateSelected(-m_degrees);
    }
}

void OpRotate::redo()
{
    if (Scene *s = scene()) {
        s->selectItems(m_items);
        s->rotateSelected(m_degrees);
    }
}

// ---- OpScale ----

OpScale::OpScale(const QList<QGraphicsItem *> &items, Fraction sx, Fraction sy)
    : m_items(items), m_sx(sx), m_sy(sy)
{
}

void OpScale::undo()
{
    if (Scene *s = scene()) {
        s->selectItems(m_items);
        s->scaleSelected(m_sx.inverse(), m_sy.inverse());
    }
}

bool OpScale::hasRoom(bool undoing) const
{
    Scene *s = scene();
    return !s || s->hasRoomToScale(m_items, undoing ? m_sx.inverse() : m_sx, undoing ? m_sy.inverse() : m_sy);
}

void OpScale::redo()
{
    if (Scene *s = scene()) {
        s->selectItems(m_items);
        s->scaleSelected(m_sx, m_sy);
    }
}

// ---- OpMergeKey ----

OpMergeKey::OpMergeKey(const QList<MergeItem *> &items, const QStringList &keys,
                       const QStringList &texts)
    : m_items(items), m_keys(keys), m_texts(texts)
{
}

void OpMergeKey::undo()
{
    const int n = int(qMin(m_items.size(), qMin(m_keys.size(), m_texts.size())));
    for (int i = 0; i < n; ++i) {
        MergeItem *item = m_items[i];
        const QString key = item->mergeKey();
        const QString text = item->text();
        // The stored text last, so that it wins over the value the key brings.
        item->setMergeKey(m_keys[i]);
        item->setText(m_texts[i]);
        if (Scene *s = scene())
            s->emitContextMenu(item->graphicsItem(), false);
        m_keys[i] = key;
        m_texts[i] = text;
    }
}

bool OpMergeKey::hasRoom(bool) const
{
    Scene *s = scene();
    if (!s)
        return true;
    QList<QPair<MergeItem *, QString>> texts;
    QList<const CanvasItem *> items;
    const int n = int(qMin(m_items.size(), qMin(m_keys.size(), m_texts.size())));
    for (int i = 0; i < n; ++i) {
        texts.append({m_items[i], m_texts[i]});
        items.append(m_items[i]);
    }
    // The key and the text the item takes back, drawn together.
    return s->hasRoomForTexts(texts) && s->drawsAfter(items, [&](const CanvasItem &item, CanvasItem &copy) {
        const int i = int(items.indexOf(&item));
        if (MergeItem *merge = toMergeItem(copy.graphicsItem())) {
            merge->setMergeKey(m_keys[i]);
            merge->setText(m_texts[i]);
        }
    });
}

// ---- OpString ----

OpString::OpString(MergeItem *item, const QString &text)
    : m_item(item), m_text(text)
{
}

void OpString::undo()
{
    const QString now = m_item->text();
    m_item->setText(m_text);
    m_text = now;
}

bool OpString::hasRoom(bool) const
{
    Scene *s = scene();
    return !s
           || (s->hasRoomForTexts({{m_item, m_text}})
               && s->drawsAfter({m_item}, [&](const CanvasItem &, CanvasItem &copy) {
                      if (MergeItem *merge = toMergeItem(copy.graphicsItem()))
                          merge->setText(m_text);
                  }));
}

// ---- OpState and its kinds ----

OpState::OpState(int kind, const QList<CanvasItem *> &items, const QList<ItemState> &states)
    : m_kind(kind), m_items(items), m_states(states)
{
}

void OpState::undo()
{
    const int n = int(qMin(m_items.size(), m_states.size()));
    for (int i = 0; i < n; ++i) {
        CanvasItem *item = m_items[i];
        const ItemState now = item->itemState();
        item->applyItemState(m_states[i], AllFields);
        if (Scene *s = scene()) {
            // Bound to a key, the item shows the value in use now, not the one it had then.
            s->takeCurrentValues(*item);
            s->emitContextMenu(item->graphicsItem(), false);
        }
        m_states[i] = now;
    }
}

bool OpState::hasRoom(bool) const
{
    Scene *s = scene();
    if (!s)
        return true;
    QList<QPair<CanvasItem *, ItemState>> states;
    for (int i = 0; i < int(qMin(m_items.size(), m_states.size())); ++i)
        states.append({m_items[i], m_states[i]});
    return s->hasRoomToApply(states, AllFields, true);
}

// ---- OpDim ----

OpDim::OpDim(CanvasItem *item, const DimState &state)
    : m_item(item), m_state(state)
{
}

void OpDim::undo()
{
    DimState now;
    m_item->getDimState(&now);
    m_item->applyDimState(&m_state, AllFields);
    m_state = now;
    if (Scene *s = scene())
        emit s->dimChangedSignal();
}

bool OpDim::hasRoom(bool) const
{
    Scene *s = scene();
    QSizeF size;
    return !s || !m_item->dimStateSize(&m_state, AllFields, &size) || s->hasRoomToResize({{m_item, size}});
}
