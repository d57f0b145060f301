#pragma once

#include "mergeitem.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QString>

#include <functional>

class TextItemChild;
struct TextState;

// Font sizes: points of the text menu to printer dots (pixel sizes) at 72 points to the
// inch against the resolution along canvas y, within 25..3000.
int pointsToPixels(int points);
// The least font size in points: the size of the least text drawn (MinPixelSize dots) in
// whole points at the printer's resolution (6 at 300 dpi, 9 at 203 dpi).
int leastFontSize();

// The text menu's alignment codes (0 none, 1 right, 2 centre, 3 left) and Qt's flags.
Qt::Alignment alignmentFlags(int code);
int alignmentCode(Qt::Alignment flags);

// The text object of a label. The rectangle is the text's box: its pen is the optional
// border, its brush the optional fill. The glyphs are drawn by the one child item
// (TextItemChild), which lays the text out in printer dots and is also its in-place editor.
//
// Each axis is automatic (box width or height -1: the text takes its natural extent and the
// item's width and height Fractions scale it) or fixed (a box size in inches: the font size
// is fitted to it). Setters raise the child's flags; refresh() brings the layout and the
// geometry up to date.
class TextItem : public QGraphicsRectItem, public MergeItem
{
    friend class TextItemChild;

public:
    TextItem();
    ~TextItem() override;

    int type() const override { return ItemType::Text; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    // CanvasItem and MergeItem ---------------------------------------------------------------
    CanvasItem *clone() const override;
    bool load(QDataStream &in, int version) override;
    void save(QDataStream &out) const override;
    void scale(Fraction sx, Fraction sy) override;
    void setRotation(double degrees) override;
    QPointF localCenter() const override;
    QSizeF size() const override;
    void setSize(const QSizeF &inches) override;
    void updateColors() override;
    bool isEditing() const override;
    void recordEditSoFar() override;
    bool usesSmartText() const override;
    bool isScalableX() const override;
    bool isScalableY() const override;
    // Pending: a layout step the setters raised that refresh() has not yet taken.
    bool isDrawPending() const override;
    void drawPending() override { refresh(); }
    void setMergeKey(const QString &key) override;
    QString text() const override;
    void setText(const QString &text) override;
    ItemState itemState() const override;
    void applyItemState(const ItemState &state, unsigned mask) override;

    // The glyphs' mask, one bit a dot (a copy shares its original's until either is
    // drawn anew), and what it would take after a change: tried on a copy laid out, never
    // drawn.
    PictureMemory pictureMemory() const override;
    PictureMemory scaledPictureMemory(Fraction sx, Fraction sy) const override;
    PictureMemory resizedPictureMemory(const QSizeF &inches) const override;
    PictureMemory pictureMemoryAt(const QSizeF &oldDpi, const QSizeF &newDpi) const override;
    PictureMemory pictureMemoryWithText(const QString &text) const;
    PictureMemory pictureMemoryAfter(const std::function<void(TextItem &)> &change) const;
    // The most a text item's mask takes: a square of the longest label's side.
    static qint64 largestPictureBytes();

    // The text menu's record -----------------------------------------------------------------
    void textState(TextState *state) const;
    void applyState(const TextState *state, unsigned mask);

    void setBorder(int width, int style);
    bool setAppearance(Qt::Alignment alignment, bool inverse, bool opaque);
    bool setBoxSize(double width, double height);
    void refresh();
    QBrush backgroundBrush() const;

    // Editing ---------------------------------------------------------------------------------
    // Begins an edit: the text as it is now is kept, so that the edit becomes one undo step.
    void startEditing();
    // Ends an edit, recording it when the text changed.
    void stopEditing();
    // After the item was added or loaded: editing with everything selected for a typed
    // text, not editing for a data value.
    void activate();
    QString textBeforeEdit() const { return m_textBeforeEdit; }
    // Undo of an edit of a special text: sets the template (shown expanded, or as it is
    // while editing) and returns the one it replaced.
    QString exchangeSpecialText(const QString &special);

    TextItemChild *child() const { return m_child; }
    double boxWidth() const { return m_boxWidth; }
    double boxHeight() const { return m_boxHeight; }
    bool isInverse() const { return m_inverse; }
    bool isOpaque() const { return m_opaque; }
    bool hasAnchor() const { return m_anchor; }
    int inset() const { return m_inset; }
    int borderWidth() const { return m_borderWidth; }
    int fitTextLength() const { return m_fitTextLength; }
    int dpiAtCreation() const { return m_dpiAtCreation; }

    // Limits of a box from the text menu, in inches.
    static constexpr double MaxBoxWidth = 30.0;
    static constexpr double MaxBoxHeight = 9.0;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void updateGeometry();
    void applyBoxRule();
    void setFactors(const Fraction &width, const Fraction &height);
    void recordEdit();
    bool hasVisibleText() const;
    QPoint childPoint(const QPointF &scenePos) const;

    int m_fitTextLength = 0;
    int m_dpiAtCreation;
    TextItemChild *m_child;
    double m_boxWidth = -1.0;
    double m_boxHeight = -1.0;
    bool m_inverse = false;
    bool m_opaque = false;
    bool m_anchor = false;
    bool m_geometryPending = false;
    int m_inset = -1;
    bool m_loading = false;
    int m_borderWidth = 0;
    // The text when the current edit began (each item keeps its own).
    QString m_textBeforeEdit;
};
