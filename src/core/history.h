#pragma once

#include "fraction.h"
#include "itemtypes.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QVector>

class CanvasItem;
class MergeItem;
class QGraphicsItem;
class Scene;

// One recorded edit of the label. A record knows how to revert (undo) and repeat (redo)
// its edit on the scene, and owns the items that are off the scene because of it.
class Op
{
public:
    enum Kind {
        Copy = 0, Cut, Delete, Insert, MoveXY, MoveZ, Paste, Rotate, Scale, MergeKey,
        String, Text, Symbol, Shape, Linear, TwoD, Dim
    };

    Op() = default;
    virtual ~Op();
    Op(const Op &) = delete;
    Op &operator=(const Op &) = delete;

    virtual int type() const = 0;
    virtual void undo() = 0;
    virtual void redo() { undo(); }
    // Whether the scene takes the undo (or the redo) of the edit, asked before it runs
    // (History says which step is asked): false when the scene refused it (it has said
    // why). By default the label stays as it is and only what is kept may change.
    virtual bool hasRoom(bool undoing) const;
    // The label items the record owns, kept off the label, while its edit is done or
    // while it is undone.
    virtual QList<QGraphicsItem *> ownedItems(bool done) const { return {}; }
    // The items whose copies the clipboard becomes when the record's undo (or redo)
    // runs; null for kinds that leave the clipboard alone.
    virtual const QList<QGraphicsItem *> *clipboardAfter(bool undoing) const { return nullptr; }

    // Set by History right before a record dropped from the redo list is destroyed: its
    // edit was undone at that moment.
    void setDiscarded() { m_discarded = true; }
    bool isDiscarded() const { return m_discarded; }
    // When the edit was recorded, on History's clock (History::nextMoment).
    qint64 moment() const { return m_moment; }
    void setMoment(qint64 moment) { m_moment = moment; }

    // The scene every record acts on; set by the Scene's constructor.
    static void setScene(Scene *scene);
    static Scene *scene();

private:
    bool m_discarded = false;
    qint64 m_moment = 0;
};

// The clipboard changed: copies of the selection; the clipboard before.
class OpCopy : public Op
{
public:
    OpCopy(const QList<QGraphicsItem *> &copied, const QList<QGraphicsItem *> &previous);
    ~OpCopy() override;
    int type() const override { return Copy; }
    void undo() override;
    void redo() override;
    QList<QGraphicsItem *> ownedItems(bool) const override { return m_copied + m_previous; }
    const QList<QGraphicsItem *> *clipboardAfter(bool undoing) const override
    {
        return undoing ? &m_previous : &m_copied;
    }

private:
    QList<QGraphicsItem *> m_copied;
    QList<QGraphicsItem *> m_previous;
};

// Items an edit took off the scene (delete, cut) or put on it (insert, paste), already
// done when the record is made: undo and redo move them the other way and back. The
// record owns the items while they are off the scene.
class OpItems : public Op
{
public:
    ~OpItems() override;
    void undo() override;
    void redo() override;
    bool hasRoom(bool undoing) const override;
    QList<QGraphicsItem *> ownedItems(bool done) const override
    {
        return done == m_takenOff ? m_items : QList<QGraphicsItem *>();
    }

protected:
    OpItems(const QList<QGraphicsItem *> &items, bool takenOff);

    QList<QGraphicsItem *> m_items;

private:
    bool m_takenOff; // the edit took the items off the scene
};

// Items cut from the scene (already removed); clones of the clipboard before.
class OpCut : public OpItems
{
public:
    OpCut(const QList<QGraphicsItem *> &items, const QList<QGraphicsItem *> &previous);
    ~OpCut() override;
    int type() const override { return Cut; }
    void undo() override;
    void redo() override;
    QList<QGraphicsItem *> ownedItems(bool done) const override { return OpItems::ownedItems(done) + m_previous; }
    const QList<QGraphicsItem *> *clipboardAfter(bool undoing) const override
    {
        return undoing ? &m_previous : &m_items;
    }

private:
    QList<QGraphicsItem *> m_previous;
};

// Items deleted from the scene (already removed).
class OpDelete : public OpItems
{
public:
    explicit OpDelete(const QList<QGraphicsItem *> &items) : OpItems(items, true) {}
    int type() const override { return Delete; }
};

// A new item, already on the scene.
class OpInsert : public OpItems
{
public:
    explicit OpInsert(QGraphicsItem *item) : OpItems({item}, false) {}
    int type() const override { return Insert; }
};

// Moved items and their positions (scene units) before the move; undo and redo exchange.
class OpMoveXY : public Op
{
public:
    OpMoveXY(const QList<QGraphicsItem *> &items, const QList<QPointF> &positions);
    int type() const override { return MoveXY; }
    void undo() override;

private:
    QList<QGraphicsItem *> m_items;
    QList<QPointF> m_positions;
};

// An item whose stacking order changes; made before the new z value is set.
class OpMoveZ : public Op
{
public:
    explicit OpMoveZ(QGraphicsItem *item);
    int type() const override { return MoveZ; }
    void undo() override;

private:
    QGraphicsItem *m_item;
    double m_z;
};

// Pasted items, already on the scene.
class OpPaste : public OpItems
{
public:
    explicit OpPaste(const QList<QGraphicsItem *> &items) : OpItems(items, false) {}
    int type() const override { return Paste; }
};

// Rotated items and the angle applied.
class OpRotate : public Op
{
public:
    OpRotate(const QList<QGraphicsItem *> &items, double degrees);
    int type() const override { return Rotate; }
    void undo() override;
    void redo() override;

private:
    QList<QGraphicsItem *> m_items;
    double m_degrees;
};

// Scaled items and the factors applied.
class OpScale : public Op
{
public:
    OpScale(const QList<QGraphicsItem *> &items, Fraction sx, Fraction sy);
    int type() const override { return Scale; }
    void undo() override;
    void redo() override;
    bool hasRoom(bool undoing) const override;

private:
    QList<QGraphicsItem *> m_items;
    Fraction m_sx;
    Fraction m_sy;
};

// Merge items with their merge keys and texts before a change of key.
class OpMergeKey : public Op
{
public:
    OpMergeKey(const QList<MergeItem *> &items, const QStringList &keys,
               const QStringList &texts);
    int type() const override { return MergeKey; }
    void undo() override;
    bool hasRoom(bool) const override;

private:
    QList<MergeItem *> m_items;
    QStringList m_keys;
    QStringList m_texts;
};

// A text item's (or barcode's) text before an edit.
class OpString : public Op
{
public:
    OpString(MergeItem *item, const QString &text);
    int type() const override { return String; }
    void undo() override;
    bool hasRoom(bool) const override;

private:
    MergeItem *m_item;
    QString m_text;
};

// Items and the side menu's records they had before a change (CanvasItem::itemState);
// undo and redo exchange the records. The kinds below only name the record type.
class OpState : public Op
{
public:
    OpState(int kind, const QList<CanvasItem *> &items, const QList<ItemState> &states);
    int type() const override { return m_kind; }
    void undo() override;
    bool hasRoom(bool) const override;

protected:
    template<class Item>
    static QList<CanvasItem *> canvasItems(const QList<Item *> &items)
    {
        QList<CanvasItem *> result;
        result.reserve(items.size());
        for (Item *item : items)
            result.append(item);
        return result;
    }
    template<class State>
    static QList<ItemState> itemStates(const QList<State> &states)
    {
        QList<ItemState> result;
        result.reserve(states.size());
        for (const State &state : states)
            result.append(ItemState(state));
        return result;
    }

private:
    int m_kind;
    QList<CanvasItem *> m_items;
    QList<ItemState> m_states;
};

class OpText : public OpState
{
public:
    template<class Item>
    OpText(const QList<Item *> &items, const QList<TextState> &states)
        : OpState(Text, canvasItems(items), itemStates(states)) {}
};

class OpSymbol : public OpState
{
public:
    template<class Item>
    OpSymbol(const QList<Item *> &items, const QList<SymbolState> &states)
        : OpState(Symbol, canvasItems(items), itemStates(states)) {}
};

class OpShape : public OpState
{
public:
    template<class Item>
    OpShape(const QList<Item *> &items, const QList<ShapeState> &states)
        : OpState(Shape, canvasItems(items), itemStates(states)) {}
};

class OpLinear : public OpState
{
public:
    template<class Item>
    OpLinear(const QList<Item *> &items, const QList<LinearState> &states)
        : OpState(Linear, canvasItems(items), itemStates(states)) {}
};

class OpTwoD : public OpState
{
public:
    template<class Item>
    OpTwoD(const QList<Item *> &items, const QList<TwoDState> &states)
        : OpState(TwoD, canvasItems(items), itemStates(states)) {}
};

// One item's dimension record before a change.
class OpDim : public Op
{
public:
    OpDim(CanvasItem *item, const DimState &state);
    int type() const override { return Dim; }
    void undo() override;
    bool hasRoom(bool) const override;

private:
    CanvasItem *m_item;
    DimState m_state;
};

// The one undo history of the process: the undo list (oldest first) and the redo list
// (most recently undone last), both owning their records. It keeps at most stackSize()
// steps, and gives up its oldest steps while its records own more than MaxOwnedItems
// label items between them (the newest step stays, whatever it owns).
//
// The pictures its records keep count with the label's and the clipboard's against one
// bound (Scene::MaxPictureBytes). Where they would pass it, steps and the clipboard give
// way (giveWay) before an edit of the label is refused: an edit is refused only for what
// the label itself would hold. An undo or redo is refused, and stays to be done with the
// label and both lists as they were, only when the label after it, with what the history
// and clipboard must keep for it (its own step, the redo list, the clipboard it sets),
// would grow past the bound.
class History : public QObject
{
    Q_OBJECT
public:
    static History *instance();

    // Records a new edit and takes ownership. While a record's undo or redo runs, the
    // record is dropped (undo must not record itself). Every add clears the redo list,
    // so that no two records ever own the same item.
    void add(Op *op);
    // False when there is nothing to undo (redo), or when the scene refused it.
    bool undo();
    bool redo();
    void clear();
    bool isModified() const;
    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    bool isBusy() const { return m_busy; }

    // The memory the pictures of the label's items, of the records' own and of the
    // clipboard's take together.
    qint64 pictureBytes() const;

    // What is kept off the label of the history's scene: the records' items and the
    // clipboard's; while an undo or redo is asked (and runs), as it would leave them.
    // Staying: only what cannot give way for it (none for an edit of the label).
    enum class Kept { All, Staying };
    QList<QGraphicsItem *> keptItems(Kept which) const;
    // Drops the one thing that gives way first for room: the redo list's farthest step
    // (any next edit drops them all), then the older of the oldest undo step and the
    // clipboard (by when each was made), a step before the clipboard made at its moment.
    // While an undo or redo is asked, neither its step nor the redo list gives way, nor
    // the clipboard that it replaces. False when nothing may give way.
    bool giveWay();
    // The next moment of the history's clock, on which steps and the clipboard are told
    // apart by age.
    qint64 nextMoment() { return ++m_moments; }

    int stackSize() const { return m_limit; }
    // A negative size is refused (the limit stays); 0 keeps no record.
    void setStackSize(int size);

    static constexpr int DefaultStackSize = 50;
    static constexpr qsizetype MaxOwnedItems = 1000;

signals:
    void undoEnableSignal(bool enabled);

private:
    History() = default;
    ~History() override;

    void trim();
    // Says undoEnableSignal when the undo list turned empty or no longer is.
    void tellUndoEnabled();
    // The records' own items, as they are (or as the asked step would leave them).
    QList<QGraphicsItem *> ownedItems() const;
    // Runs the undo (or redo) of op, the last record of its list, when the scene takes
    // it; op is the asked step until it has run.
    bool runStep(Op *op, bool undoing);
    void clearUndo();
    void clearRedo();

    QVector<Op *> m_undo;
    QVector<Op *> m_redo;
    int m_limit = DefaultStackSize;
    bool m_overflowed = false;
    bool m_busy = false;
    bool m_undoEnabled = false; // as undoEnableSignal last said
    qint64 m_moments = 0;
    const Op *m_asked = nullptr; // the step whose undo or redo is asked, and runs
    bool m_askedUndo = false;
};
