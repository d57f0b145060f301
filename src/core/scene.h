#pragma once

#include <functional>

#include "canvasitem.h"
#include "fraction.h"
#include "mergeitem.h"

#include <QGraphicsScene>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QSizeF>

class QDataStream;
struct LabelTerms;
class QGraphicsPixmapItem;
class TextItem;

// The label canvas: the label's items over a picture of the label stock, the program's
// own clipboard, and the edits on the selection (delete, cut, copy, paste, move, centre,
// rotate, scale, fit, stacking, merge, colours, print mode). Each edit that changes the
// label records one undo record in History. The scene owns the items on it.
class Scene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit Scene(QObject *parent = nullptr);
    ~Scene() override;

    // Every item of a user type other than the text item's child, in items() order.
    QList<QGraphicsItem *> canvasItems() const;
    // The selected items of the label item types.
    QList<QGraphicsItem *> selectedCanvasItems() const;

    void addCanvasItem(QGraphicsItem *item);
    void selectItems(const QList<QGraphicsItem *> &items);
    // Runs a change of the selection as one: selectionChanged() is emitted once after it,
    // when the selection differs, instead of once for every item it touched.
    void changeSelection(const std::function<void()> &change);
    void selectAll();
    QList<QGraphicsItem *> cloneItems(const QList<QGraphicsItem *> &items) const;
    static void deleteItems(QList<QGraphicsItem *> &items);
    void setClipboard(const QList<QGraphicsItem *> &items);
    const QList<QGraphicsItem *> &clipboard() const { return m_clipboard; }
    void clearItems();

    void emitContextMenu(QGraphicsItem *item, bool flag);
    void itemSelected();
    void itemDeselected();
    bool isEditingSelection() const;
    // The typing so far in every item edited in place becomes an undo step: a label
    // being typed into counts as modified.
    void recordEditsSoFar();
    // Items are being dragged with the mouse.
    bool isMovingItems() const { return !m_moving.isEmpty(); }
    QRectF selectionRect() const;
    QRectF itemsRect() const;

    void setBackgroundPixmap(const QPixmap &pixmap);
    QGraphicsPixmapItem *backgroundPixmapItem() const { return m_background; }
    void setColors(const QColor &label, const QColor &ink);
    void setPrintMode(bool on);
    // While one lives, the scene draws the label for output (a print, a file's preview):
    // on a white label, without the stock's picture, each item black on white as printed,
    // from what it holds, with nothing that is there only for the canvas (selection
    // frames, the grey of an empty box, the caret, a barcode's placeholder). The items
    // are drawn as they stand first, and the selection is set aside meanwhile (which ends
    // an edit in place) and given back to those items still there.
    class OutputDrawing
    {
    public:
        explicit OutputDrawing(Scene *scene);
        ~OutputDrawing();
        OutputDrawing(const OutputDrawing &) = delete;
        OutputDrawing &operator=(const OutputDrawing &) = delete;

    private:
        Scene *m_scene;
        QList<QGraphicsItem *> m_selected;
        QBrush m_background;
    };
    // One key of a merge run over every merge item; true when a barcode could not be drawn
    // (or a value was too long to take).
    bool mergeAll(const QString &key, const QString &value);
    // A whole merge run over every merge item, key after key as mergeAll() takes them,
    // asked first as hasRoomForRun() asks: Refused leaves the label as it was.
    enum class MergeOutcome { Done, Undrawable, Refused };
    MergeOutcome mergeRun(const MergeItem::Run &run);
    // Where the values in use now come from (the merge row and the sequence): set by the
    // window. An item that comes back (undo, redo, paste) takes them, as a new one does.
    void setRunSource(std::function<MergeItem::Run()> source) { m_runSource = std::move(source); }
    // The item, when it is bound to a key, with the values in use now.
    void takeCurrentValues(CanvasItem &item) const;
    // Draws now every item whose picture is older than its record (a barcode waiting for
    // a burst of edits to end, a text's layout), so that what is printed, saved or
    // shown next is what the items hold, and an edit that cannot be drawn fails within
    // the command that made it (said once).
    void drawPending();

    // The item section of a label file: type and record per item, up to the end.
    void save(QDataStream &out) const;
    // Reads the section onto the scene, in the settings' terms, as readItems() reads it:
    // the items are added only when the whole section has read.
    bool load(QDataStream &in, int version);
    // Reads the section whole into items on no scene, in the terms of the label it
    // belongs to (CanvasItem::read, then CanvasItem::finishRead once every record has
    // read); false, with nothing kept and nothing built, when a record fails, a record
    // does not end where the next one's type (or the end) begins, a type word is passed
    // over where no record follows it, or an item would pass a bound (*passed then says
    // which).
    static bool readItems(QDataStream &in, int version, const LabelTerms &terms,
                          QList<QGraphicsItem *> *items, ReadBudget::Passed *passed = nullptr);
    // Puts the items in place of the scene's own, which go with the undo history and the
    // clipboard (as clearItems does); an item that was being edited is selected.
    void replaceItems(const QList<QGraphicsItem *> &items);

    // The most items a label holds, and the most memory their pictures take: 512 MiB,
    // some 4,000 million dots at one bit a dot, for the pictures of barcodes, of picture
    // items and of texts' glyphs (a label of the largest size any printer takes, 9 x 45
    // inches at 300 dpi, covered with barcodes needs under 5 MB). An edit that would pass
    // either is refused whole, and the label stays as it was.
    static constexpr int MaxItems = 1000;
    static constexpr qint64 MaxPictureBytes = qint64(512) << 20;
    // The memory of an item's picture, as it is or as an edit would leave it.
    using MemoryOf = std::function<CanvasItem::PictureMemory(const CanvasItem *)>;
    // The memory the pictures of the items take, each as memoryOf gives it (by default
    // its own), a picture shared by several of them counted once.
    static qint64 pictureBytes(const QList<QGraphicsItem *> &items, const MemoryOf &memoryOf = {});

    // ---- Whether an edit may be done, asked before it is: each answers, or refuses the
    // edit with one warning box (naming the bound) and counts the refusal. What the undo
    // history and the clipboard keep counts with the label: where they would take the
    // whole past the bound, they give way first (History::giveWay), and an edit is
    // refused only for what the label itself would hold. ----
    // The label's pictures, each as memoryOf gives it, within their bound with those of
    // the added items (on no scene yet), room made among what is kept. An edit that does
    // not grow them passes, also on a label above the bound.
    bool hasPictureRoom(const QList<QGraphicsItem *> &added, const MemoryOf &memoryOf = {});
    // Added items (an add, a paste), in number and in the memory of their pictures.
    bool hasRoomFor(const QList<QGraphicsItem *> &items);
    // The items scaled by sx and sy; an item kind that refuses its new size (a barcode of
    // more than 100 square inches) refuses the whole with its own box.
    bool hasRoomToScale(const QList<QGraphicsItem *> &items, Fraction sx, Fraction sy);
    // The items given new sizes in inches (the dimension page, a fit), likewise.
    bool hasRoomToResize(const QList<QPair<CanvasItem *, QSizeF>> &sizes);
    // The label's items at the resolution of a printer of that type (a change of printer
    // to one of a higher resolution redraws them larger).
    bool hasRoomForPrinterType(int code);
    // The items taking these texts (typed, sent or merged): none longer than
    // MergeItem::MaxTextLength, and the glyphs of the texts on the label within the bound.
    bool hasRoomForTexts(const QList<QPair<MergeItem *, QString>> &texts);
    // A text of that many characters, before it is made.
    bool hasRoomForTextLength(qint64 length);
    // The items taking a merge run, each with the merge key given (its own, or the one
    // about to be bound to it).
    bool hasRoomForRun(const MergeItem::Run &run, const QList<QPair<MergeItem *, QString>> &itemsAndKeys);
    // The text items after the change (a record of the text menu applied to them).
    bool hasRoomToChange(const QList<TextItem *> &items, const std::function<void(TextItem &)> &change);
    // The items after each has taken its side menu's record, the fields of the mask.
    // withCurrentValues: each then takes the values in use now (takeCurrentValues()).
    bool hasRoomToApply(const QList<QPair<CanvasItem *, ItemState>> &states, unsigned mask,
                        bool withCurrentValues = false);
    // What the item's picture would take after the change, tried on a copy of it. A copy
    // that draws at once (a symbol's new document, a shape's outline) counts with the
    // label it is on (else the history's) and what is kept while it is measured, which
    // give way for it as for an edit.
    static CanvasItem::PictureMemory pictureMemoryAfter(const CanvasItem *item,
                                                        const std::function<void(CanvasItem &)> &change);
    // Lets what is kept give way until the label's pictures and theirs are within the
    // bound again (or nothing more may give way); run after every change of either.
    void keepWithinBound();
    // Whether every item can still be drawn once it has taken its change: change(item,
    // copy) makes the change on a copy of each item whose picture can fail to be drawn,
    // and the copy is drawn. The first that cannot be drawn refuses the whole edit, in
    // one box naming it and saying why; nothing has changed then.
    using ItemChange = std::function<void(const CanvasItem &item, CanvasItem &copy)>;
    bool drawsAfter(const QList<const CanvasItem *> &items, const ItemChange &change);
    // Refuses an edit that would leave the item undrawable, for the reason given.
    void refuseUndrawable(const CanvasItem *item, const QString &problem);
    // Whether items about to be added (an add, a paste) have their pictures drawn; the
    // first that has none refuses the edit likewise.
    bool hasDrawnPictures(const QList<QGraphicsItem *> &items);
    // The first item on the label whose picture cannot be drawn (a record that came so
    // from a label file), pictures waiting for a burst of edits drawn first, unseen; null
    // when every picture is drawn.
    const CanvasItem *undrawnItem();
    // Says a refusal that is not a bound's (an item kind's own) in its box, and counts it.
    void refuse(const CanvasItem::Refusal &refusal);
    // Counts an edit that failed, its reason told already (a picture that could not be
    // drawn).
    void countFailure() { ++m_refusals; }
    // How many edits the label has refused, or seen fail, so far.
    int refusals() const { return m_refusals; }

    void deleteSelected();
    void cutSelected();
    // Refused when the copies could not be kept beside the label: the label's pictures
    // and the clipboard's would pass the bound.
    void copySelected();
    // Refused whole when the clipboard's items do not fit on the label.
    void paste();
    bool moveSelected(const QPointF &delta);
    // Puts one item at a place, as a move the history records (and undo takes back).
    void moveItemTo(QGraphicsItem *item, const QPointF &position);
    void centerItems(double width, double height);
    void rotateSelected(double degrees);
    void scaleSelected(Fraction sx, Fraction sy);
    void fitWidth();
    void fitHeight();
    void bringToFront();
    void sendToBack();
    void selectNext();
    void selectPrevious();

    // The paste point shared by every scene (scene units).
    static QPointF pastePoint();
    static void setPastePoint(const QPointF &point);

    // Puts an item back on the scene and has the view show it (undo records).
    void readdItem(QGraphicsItem *item);
    // Takes an item off the scene without deleting it (delete, cut, undo records); a drag
    // in progress lets go of it, since its new owner may delete it before the drag ends.
    void takeItem(QGraphicsItem *item);

public slots:
    void updateDpi(QSizeF oldDpi, QSizeF newDpi);

signals:
    void dimChangedSignal();
    void contextMenuSignal(QGraphicsItem *item, bool flag);
    void pasteEnableSignal(bool enabled);
    void ensureVisibleSignal(const QGraphicsItem *item);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    std::function<MergeItem::Run()> m_runSource;
    // The memory of pictures added one by one, a shared one counted once.
    class PictureTally
    {
    public:
        void add(const CanvasItem::PictureMemory &memory);
        // The pictures of the items, each as memoryOf gives it (by default its own).
        void add(const QList<QGraphicsItem *> &items, const MemoryOf &memoryOf = {});
        qint64 bytes() const { return m_bytes; }

    private:
        qint64 m_bytes = 0;
        QSet<qint64> m_shared;
    };

    // Reads the section's records, then builds their items, then hands each to `take`.
    static bool readSection(QDataStream &in, int version, const LabelTerms &terms,
                            const std::function<void(QGraphicsItem *)> &take, ReadBudget::Passed *passed);
    // Puts an item read from a record on the scene.
    void addReadItem(QGraphicsItem *item);
    // Whether an item went from one place to the other: closer than a hair is no move.
    static bool isMove(const QPointF &from, const QPointF &to);
    QList<QGraphicsItem *> topLevelCanvasItems() const;
    // Selects the item after the first selected one, or before it, round the list.
    void stepSelection(bool forward);
    // Drops the undo history of this scene's label, the clipboard and any drag.
    void forgetEdits();
    void endDrag();
    QList<QGraphicsItem *> takeUnlockedSelection();
    // Runs the change with the scene's signals held; whether the selection differs after.
    bool changeSelectionQuietly(const std::function<void()> &change);
    QRectF unionRect(const QList<QGraphicsItem *> &items) const;
    void fitSelected(Qt::Orientation side);
    void restackFirstSelected(int direction);
    void refuse(const QString &reason);
    // Whether the label's pictures may go from before to after bytes; refuses when not.
    bool hasPictureRoom(qint64 before, qint64 after);
    // Whether copies of the items may be kept beside the label (a copy's clipboard).
    bool hasRoomBeside(const QList<QGraphicsItem *> &copied);
    // Whether that many texts could take masks of any size the bound and stay within it.
    bool hasRoomForAnyMasks(qsizetype texts) const;

    // ---- What is kept off the label (the undo history's items, the clipboard) ----
    friend class History;
    // Kept by this scene's history (when it is the history's scene) and in its clipboard.
    QList<QGraphicsItem *> keptItems(bool stayingOnly = false) const;
    // The items that count with the bound: the label's and those kept off it.
    QList<QGraphicsItem *> countedItems() const { return canvasItems() + keptItems(); }
    static PictureTally tallyOf(const QList<QGraphicsItem *> &items, const MemoryOf &memoryOf = {});
    // Lets what is kept give way, in its order, until the label's pictures (tallied as
    // they will be) and what stays kept are within the bound, or nothing more may give way.
    void makeRoom(const PictureTally &label);
    bool giveWay();
    // The clipboard as it counts: none once it has given way during a paste.
    QList<QGraphicsItem *> keptClipboard() const { return m_clipboardGoes ? QList<QGraphicsItem *>() : m_clipboard; }
    bool clipboardMayGiveWay() const { return !m_clipboardGoes && !m_clipboard.isEmpty(); }
    qint64 clipboardMoment() const { return m_clipboardMoment; }
    // Empties the clipboard; during a paste, once the paste is done.
    void clipboardGivesWay();
    // A cut, copy or paste: what is kept is brought within the bound once it is done,
    // not in its middle (a copy's record before its clipboard).
    class ClipboardEdit;
    // The pictures of the items while they draw in other colours: the old ones and,
    // for a symbol, the new document it draws into.
    static PictureTally recoloringTally(const QList<QGraphicsItem *> &items);

    QList<QGraphicsItem *> m_clipboard;
    qint64 m_clipboardMoment = 0;
    int m_clipboardEdits = 0;     // ClipboardEdits under way
    bool m_pasting = false;       // the clipboard is being pasted: it gives way after
    bool m_clipboardGoes = false; // the clipboard gave way during a paste
    int m_refusals = 0;
    QGraphicsPixmapItem *m_background = nullptr;
    QList<QGraphicsItem *> m_moving;
    QList<QPointF> m_startPositions;
};
