#include "history.h"

#include "scene.h"

History *History::instance()
{
    static History history;
    return &history;
}

History::~History()
{
    clearUndo();
    clearRedo();
}

void History::add(Op *op)
{
    if (!op)
        return;
    // An undo or redo that calls a recording scene function must not record itself.
    if (m_busy) {
        delete op;
        return;
    }
    const bool wasEmpty = m_undo.isEmpty();
    // Always, also with an empty undo list: a redo record kept past a new edit could
    // later own an item that the new edit owns as well.
    clearRedo();
    m_undo.append(op);
    trim();
    // With a limit of 0 the record is gone at once: there is still nothing to undo.
    if (wasEmpty && !m_undo.isEmpty())
        emit undoEnableSignal(true);
}

void History::trim()
{
    while (!m_undo.isEmpty() && (m_limit < m_undo.size() || (m_undo.size() > 1 && ownsTooMuch()))) {
        delete m_undo.takeFirst();
        m_overflowed = true;
    }
}

QList<QGraphicsItem *> History::ownedItems() const
{
    QList<QGraphicsItem *> items;
    for (const Op *op : m_undo)
        items += op->ownedItems(true);
    for (const Op *op : m_redo)
        items += op->ownedItems(false);
    return items;
}

bool History::ownsTooMuch() const
{
    return ownedItems().size() > MaxOwnedItems || pictureBytes() > Scene::MaxPictureBytes;
}

qint64 History::pictureBytes() const
{
    // The label's pictures and the records' share one bound: what the label shows and a
    // record holds as well (a cut item's copy, say) counts once.
    QList<QGraphicsItem *> items = ownedItems();
    if (const Scene *scene = Op::scene())
        items += scene->canvasItems();
    return Scene::pictureBytes(items);
}

bool History::hasRoomFor(const Op *op, bool undoing) const
{
    Scene *scene = Op::scene();
    if (!scene)
        return true;
    QList<QGraphicsItem *> held;
    for (const Op *done : m_undo) {
        if (done != op)
            held += done->ownedItems(true);
    }
    for (const Op *undone : m_redo) {
        if (undone != op)
            held += undone->ownedItems(false);
    }
    held += op->ownedItems(!undoing);
    scene->setHeldItems(held);
    const bool room = op->hasRoom(undoing);
    scene->setHeldItems({});
    return room;
}

bool History::undo()
{
    if (m_undo.isEmpty() || !hasRoomFor(m_undo.last(), true))
        return false;
    Op *op = m_undo.takeLast();
    m_busy = true;
    op->undo();
    m_busy = false;
    m_redo.append(op);
    if (m_undo.isEmpty())
        emit undoEnableSignal(false);
    return true;
}

bool History::redo()
{
    if (m_redo.isEmpty() || !hasRoomFor(m_redo.last(), false))
        return false;
    Op *op = m_redo.takeLast();
    m_busy = true;
    op->redo();
    m_busy = false;
    const bool wasEmpty = m_undo.isEmpty();
    m_undo.append(op);
    trim();
    if (wasEmpty && !m_undo.isEmpty())
        emit undoEnableSignal(true);
    return true;
}

void History::clearUndo()
{
    while (!m_undo.isEmpty())
        delete m_undo.takeLast();
}

void History::clearRedo()
{
    while (!m_redo.isEmpty()) {
        Op *op = m_redo.takeLast();
        op->setDiscarded();
        delete op;
    }
}

void History::clear()
{
    clearUndo();
    clearRedo();
    m_overflowed = false;
    emit undoEnableSignal(false);
}

bool History::isModified() const
{
    return !m_undo.isEmpty() || m_overflowed;
}

void History::setStackSize(int size)
{
    if (size < 0)
        return;
    m_limit = size;
    trim(); // the new limit holds at once, not only from the next edit
}
