#pragma once

#include "fraction.h"
#include "itemtypes.h"

#include <QColor>
#include <QGraphicsItem>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStyleOptionGraphicsItem>
#include <QVariant>

class QDataStream;
struct LabelTerms;

// What a label file's items may still take while they read: as many items as a label
// holds, the memory their pictures may take under the label's bound, and texts no longer
// than an item holds. Each record takes its item before the item is made, and each item
// its picture's share before it draws (or decodes) the picture; a record that finds no
// room, or a text too long, ends the read, and the budget says which bound it was.
class ReadBudget
{
public:
    ReadBudget(int items, qint64 pictureBytes) : m_itemsLeft(items), m_left(pictureBytes) {}

    // False, the read to end, when the label has no room left for one more item.
    bool takeItem();
    // False, the read to end, when the pictures have no room left for so many bytes.
    bool takePicture(qint64 bytes);
    // Likewise for a picture that items share (sharedKey not 0): taken once per read.
    bool takeSharedPicture(qint64 sharedKey, qint64 bytes);
    // A text longer than an item holds, found from its length: the read ends.
    void refuseText() { m_passed = Passed::TextLength; }

    enum class Passed { Nothing, Items, Pictures, TextLength };
    Passed passed() const { return m_passed; }

private:
    int m_itemsLeft;
    qint64 m_left;
    Passed m_passed = Passed::Nothing;
    QSet<qint64> m_shared;
};

// The interface every object on a label implements: text, symbol, shape, barcodes and
// pictures. It has no Qt base; each item class derives from a Qt graphics item class and
// from CanvasItem (through MergeItem for text and barcodes) and hands its own graphics
// item to the constructor, so that code holding either view of an item reaches the other
// (graphicsItem() one way, toCanvasItem() the other).
//
// Width and height are Fractions. The base reads them as inches (barcodes use that);
// pictures, text and symbols treat them as scale factors of a natural size in printer
// dots; shapes give them their own meaning.
//
// Note for item classes: setRotation(double) and scale(Fraction, Fraction) share their
// names with QGraphicsItem's own. Override both (or add using-declarations) so that calls
// on the item class are not ambiguous.
class CanvasItem
{
public:
    explicit CanvasItem(QGraphicsItem *item);
    virtual ~CanvasItem();

    CanvasItem(const CanvasItem &) = delete;
    CanvasItem &operator=(const CanvasItem &) = delete;

    // A new item of the same kind, not on a scene.
    virtual CanvasItem *clone() const = 0;
    // The item record of a label file. load() reads the common record and tells whether
    // it could; item classes read their own fields after it.
    virtual bool load(QDataStream &in, int version);
    // Loads the record in the terms of the label it belongs to, which the settings need
    // not hold yet (a label file takes its settings once it has read whole): the item
    // measures, draws and places itself in them, and is not snapped to the grid, while
    // the record reads; with a budget it takes its texts and its picture from it before
    // it draws, and fails when the budget has no room.
    //
    // A label file reads in two steps: read() reads a record and takes from the budget
    // what its item will keep (its picture's bytes as read, the picture decoded, its
    // outline), building nothing that costs more than the record; once every record has
    // read and been taken, finishRead() builds it (decodes the picture, lays the outline),
    // in the same terms and budget. False from either refuses the file. load() does both.
    bool read(QDataStream &in, int version, const LabelTerms &terms, ReadBudget *budget = nullptr);
    bool finishRead(const LabelTerms &terms, ReadBudget *budget = nullptr);
    // What an item read from a label file writes outside the label (a symbol's missing
    // file put back into the library): written only once the whole file has read and
    // been built, so that a file refused writes nothing. False refuses the file after all;
    // revertRead() then takes back what the items before it wrote.
    virtual bool commitRead() { return true; }
    virtual void revertRead() {}
    virtual void save(QDataStream &out) const;
    // Multiplies the size by the factors; a factor of 0 or below leaves its axis alone,
    // and nothing changes when either new value would leave [0.001, 1000].
    virtual void scale(Fraction sx, Fraction sy);
    // Stores the angle brought into [0, 360); item classes rebuild their drawing.
    virtual void setRotation(double degrees);
    virtual QPointF localCenter() const = 0;
    virtual QPointF posInches() const;
    virtual void setPosInches(const QPointF &inches);
    virtual QSizeF size() const;
    virtual void setSize(const QSizeF &inches);
    virtual void updateColors();
    virtual QString statusText() const;
    virtual bool isEditing() const;
    // An edit in place that has changed the item becomes an undo step, so far; the edit
    // goes on. Kinds that are not edited in place have none.
    virtual void recordEditSoFar();
    virtual bool usesSmartText() const;
    virtual bool isScalableX() const;
    virtual bool isScalableY() const;

    // A kind that draws its picture some time after a change (so that a burst of edits
    // draws once) remembers that the picture is older than the item: isDrawPending() is
    // true from the change until the picture is drawn, whatever made the change, and
    // drawPending() draws it now. Whatever shows, prints or saves the label draws every
    // pending picture first (Scene::drawPending). Kinds that draw at once wait for none.
    virtual bool isDrawPending() const { return false; }
    virtual void drawPending() {}

    // The memory the item's picture takes, in bytes, and the picture it shares with
    // every copy of it all its life (0 for a picture of its own, which a copy shares at
    // most until either is drawn anew): whoever adds up a label's pictures counts a
    // shared one once. ownBytes is memory the item keeps besides a shared picture, its
    // own. Kinds that keep no picture take none.
    struct PictureMemory
    {
        qint64 bytes = 0;
        qint64 sharedKey = 0;
        qint64 ownBytes = 0;
    };
    virtual PictureMemory pictureMemory() const { return {}; }
    // What the picture would take once scale(sx, sy) has run.
    virtual PictureMemory scaledPictureMemory(Fraction sx, Fraction sy) const;
    // What the picture would take once setSize(inches) has run.
    virtual PictureMemory resizedPictureMemory(const QSizeF &inches) const;
    // What the picture would take once the printer's resolution (along canvas x and y)
    // went from oldDpi to newDpi, the item keeping its size on the label.
    virtual PictureMemory pictureMemoryAt(const QSizeF &oldDpi, const QSizeF &newDpi) const;

    // A size an item kind refuses for itself, with the box that says so.
    struct Refusal
    {
        QString title;
        QString text;
        bool isEmpty() const { return text.isEmpty(); }
    };
    // Why scale(sx, sy) would leave the item as it is with a box, or none when the item
    // takes the factors (or leaves them without a word).
    virtual Refusal scaleRefusal(Fraction sx, Fraction sy) const;
    Refusal resizeRefusal(const QSizeF &inches) const;

    // A picture that can fail to be drawn (a barcode's: data its type refuses, a box too
    // small for its bars). Kinds whose picture is always drawn answer false and none of
    // the rest.
    virtual bool mayFailToDraw() const { return false; }
    // Why the picture of the record as it stands could not be drawn; empty when it was.
    virtual QString drawProblem() const { return {}; }
    // On a copy of `original` that an edit has changed: why the copy's picture cannot be
    // drawn, drawn now if it waits; empty when it can, and when the edit left what the
    // picture shows as the original's record has it.
    virtual QString drawProblemAfterChange(const CanvasItem & /*original*/) { return {}; }
    // The item as a message names it.
    virtual QString description() const { return {}; }
    // Measures, draws and places a copy in other terms than the settings' (a printer
    // change tried before it is made), as a record does while it reads; null: the
    // settings' again.
    void measureIn(const LabelTerms *terms) { m_readTerms = terms; }

    // The side menu's record of the item (std::monostate for kinds without one), and
    // applying one with a change mask; undo records use these for every kind.
    virtual ItemState itemState() const;
    virtual void applyItemState(const ItemState &state, unsigned mask);

    QGraphicsItem *graphicsItem() const { return m_item; }
    int itemType() const { return m_item->type(); }

    Fraction width() const { return m_width; }
    Fraction height() const { return m_height; }
    // The rotation in degrees (named apart from QGraphicsItem::rotation()).
    double rotationAngle() const { return m_rotation; }
    quint32 selectTime() const { return m_selectTime; }
    // A number of the process, given by every constructor from a counter that starts at
    // 0 and is never reset, so no two items of one run share it; files do not keep it.
    quint32 itemNumber() const { return m_itemNumber; }
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor &color) { m_frameColor = color; }

    void copyFrom(const CanvasItem &other);
    bool isLocked() const;
    void setLocked(bool locked);
    void getDimState(DimState *state) const;
    bool applyDimState(const DimState *state, unsigned mask);
    // The size applyDimState(state, mask) would give the item, in inches; false when it
    // would leave the size alone.
    bool dimStateSize(const DimState *state, unsigned mask, QSizeF *inches) const;
    void center(double width, double height, bool force);
    void fitWidth(double inches);
    void fitHeight(double inches);
    // Fits the item to a length along the label's width (Qt::Horizontal) or length.
    void fitSide(Qt::Orientation side, double inches);
    // The record and mask with which fitSide() applies the fit; false when the item
    // cannot be fitted to that length.
    bool fitState(Qt::Orientation side, double inches, DimState *state, unsigned *mask) const;
    void requestContextMenu(bool flag);
    void stampSelectTime();
    void notifySelected(bool selected);

    // The rectangle grown by the selection margins (4 units on every side).
    static QRectF selectionRect(const QRectF &rect);
    static QPointF snapToGrid(const QPointF &p);

    static QColor foregroundColor();
    static QColor backgroundColor();
    static void setForegroundColor(const QColor &color);
    static void setBackgroundColor(const QColor &color);
    static bool isGrayBackground();
    // Print mode (Scene::setPrintMode): the label is drawn for output, every item black on
    // white as printed, without what it shows only on the canvas.
    static bool blackOnWhite();
    static void setBlackOnWhite(bool on);

    // What every item class answers in its QGraphicsItem::itemChange: a locked item keeps
    // its position, an unlocked one snaps to the grid; selection changes are reported.
    QVariant canvasItemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value);
    // The style option an item class paints its Qt base with: while selected, the window
    // text of every colour group is the frame colour, so the selection frame is drawn in it;
    // drawn for output (print mode), never selected, so that no frame is drawn.
    QStyleOptionGraphicsItem frameOption(const QStyleOptionGraphicsItem *option) const;

protected:
    // The two steps of read(): the record, read and taken from the budget, and what is
    // built from it after every record of the file has been. Kinds that build nothing
    // costly read the whole record in the first (load()) and have no second.
    virtual bool readRecord(QDataStream &in, int version) { return load(in, version); }
    virtual bool finishLoad() { return true; }
    // The terms the item is measured in (see read()): the printer's resolution along
    // canvas x and y, the canvas, and the resolution a label file was made with.
    QSizeF printerDpi() const;
    QSize canvasSize() const;
    QSizeF fileDpi() const;
    // While a record reads: whether the read's budget (if any) takes a picture of so many
    // bytes.
    bool takeReadPicture(qint64 bytes);
    // Likewise for what an item keeps, its share of a picture that copies share counted once.
    bool takeReadPicture(const PictureMemory &memory);
    // Reads a text of the record (an item's text, a barcode's data, a special text): false
    // for one longer than an item holds (MergeItem::MaxTextLength), refused from its length
    // before it is read, with the budget saying so, and for a stream that fails.
    bool readItemText(QDataStream &in, QString &text);
    // Reads a name of the record (a merge key, a font family, a shape's name, a symbol's
    // path): false for one longer than kelvane::MaxNameLength, refused as damage.
    static bool readName(QDataStream &in, QString &name);
    // Sets the size fields directly (records, clones).
    void setWidthHeight(const Fraction &width, const Fraction &height);
    // Whether a size from a file or a request can be used: finite and above 0.
    static bool isUsableSize(double value);
    // The factor that takes a size value from current to target, the target rounded to
    // thousandths and reached exactly (so that an undo gives the old size back); 0/1,
    // which leaves the axis alone, when either is no usable size or the target rounds to 0.
    static Fraction factorTo(double target, const Fraction &current);

private:
    quint32 m_itemNumber;
    quint32 m_selectTime = 0;
    QColor m_frameColor;
    Fraction m_width;
    Fraction m_height;
    double m_rotation = 0.0;
    QGraphicsItem *m_item;
    const LabelTerms *m_readTerms = nullptr; // while read() runs
    ReadBudget *m_readBudget = nullptr;       // likewise
};

// The CanvasItem of a graphics item of a canvas item type; null otherwise (also for the
// text item's child).
CanvasItem *toCanvasItem(QGraphicsItem *item);
const CanvasItem *toCanvasItem(const QGraphicsItem *item);
