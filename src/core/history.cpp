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
    // Always, also with an empty undo list: a redo record kept past a new edit could
    // later own an item that the new edit owns as well.
    clearRedo();
    op->setMoment(nextMoment());
    m_undo.append(op);
    trim();
    // With a limit of 0 the record is gone at once: there is still nothing to undo.
    tellUndoEnabled();
}

void History::tellUndoEnabled()
{
    if (m_undoEnabled == !m_undo.isEmpty())
        return;
    m_undoEnabled = !m_undo.isEmpty();
    emit undoEnableSignal(m_undoEnabled);
}

void History::trim()
{
    while (!m_undo.isEmpty() && (m_limit < m_undo.size() || (m_undo.size() > 1 && ownedItems().size() > MaxOwnedItems))) {
        delete m_undo.takeFirst();
        m_overflowed = true;
    }
    // What the records keep counts with the label and the clipboard.
    if (Scene *scene = Op::scene())
        scene->keepWithinBound();
}

QList<QGraphicsItem *> History::ownedItems() const
{
    QList<QGraphicsItem *> items;
    for (const Op *op : m_undo) {
        if (op != m_asked)
            items += op->ownedItems(true);
    }
    for (const Op *op : m_redo) {
        if (op != m_asked)
            items += op->ownedItems(false);
    }
    if (m_asked)
        items += m_asked->ownedItems(!m_askedUndo);
    return items;
}

QList<QGraphicsItem *> History::keptItems(Kept which) const
{
    const Scene *scene = Op::scene();
    const QList<QGraphicsItem *> *clipboardAfter = m_asked ? m_asked->clipboardAfter(m_askedUndo) : nullptr;
    QList<QGraphicsItem *> items;
    if (m_asked) {
        // The asked step, the steps to redo after it and the clipboard it sets stay.
        items += m_asked->ownedItems(!m_askedUndo);
        for (const Op *op : m_redo) {
            if (op != m_asked)
                items += op->ownedItems(false);
        }
        if (clipboardAfter)
            items += *clipboardAfter;
    }
    if (which == Kept::Staying)
        return items;
    for (const Op *op : m_undo) {
        if (op != m_asked)
            items += op->ownedItems(true);
    }
    if (!m_asked) {
        for (const Op *op : m_redo)
            items += op->ownedItems(false);
    }
    if (!clipboardAfter && scene)
        items += scene->keptClipboard();
    return items;
}

bool History::giveWay()
{
    Scene *scene = Op::scene();
    if (!m_asked && !m_redo.isEmpty()) {
        Op *op = m_redo.takeFirst();
        op->setDiscarded();
        delete op;
        return true;
    }
    qsizetype oldest = 0;
    if (oldest < m_undo.size() && m_undo.at(oldest) == m_asked)
        ++oldest;
    const bool step = oldest < m_undo.size();
    const bool clipboard = scene && scene->clipboardMayGiveWay()
                           && !(m_asked && m_asked->clipboardAfter(m_askedUndo));
    if (step && (!clipboard || m_undo.at(oldest)->moment() < scene->clipboardMoment())) {
        delete m_undo.takeAt(oldest);
        m_overflowed = true;
        tellUndoEnabled();
        return true;
    }
    if (clipboard) {
        scene->clipboardGivesWay();
        return true;
    }
    return false;
}

qint64 History::pictureBytes() const
{
    const Scene *scene = Op::scene();
    QList<QGraphicsItem *> items = keptItems(Kept::All);
    if (scene)
        items += scene->canvasItems();
    return Scene::pictureBytes(items);
}

bool History::runStep(Op *op, bool undoing)
{
    Scene *scene = Op::scene();
    // The step is asked for while the scene is asked and while it runs: whatever the
    // scene asks then counts what the step leaves, and none of it gives way for room.
    m_asked = op;
    m_askedUndo = undoing;
    if (scene && !op->hasRoom(undoing)) {
        m_asked = nullptr;
        return false;
    }
    (undoing ? m_undo : m_redo).removeLast();
    m_busy = true;
    undoing ? op->undo() : op->redo();
    m_busy = false;
    m_asked = nullptr;
    (undoing ? m_redo : m_undo).append(op);
    return true;
}

bool History::undo()
{
    if (m_undo.isEmpty() || !runStep(m_undo.last(), true))
        return false;
    if (Scene *scene = Op::scene())
        scene->keepWithinBound();
    tellUndoEnabled();
    return true;
}

bool History::redo()
{
    if (m_redo.isEmpty() || !runStep(m_redo.last(), false))
        return false;
    trim();
    tellUndoEnabled();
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
    m_undoEnabled = false;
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
    tellUndoEnabled();
}
