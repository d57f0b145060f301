#pragma once

#include "itemtypes.h"
#include "textlayout.h"

#include <QColor>
#include <QElapsedTimer>
#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

class TextItem;

// The glyphs of a text item: the child graphics item that holds the text's layout (fonts,
// lines, fitting, the one-bit mask) and shows the mask in the ink colour, one bit a dot (the
// Qt base holds no pixmap). It is also the item's in-place editor: caret and selection as
// indices into the text, drawn into the shown picture, keys, input-method text and
// (through the parent) the mouse.
//
// Sizes are printer dots. The parent TextItem owns it and drives it through refresh().
class TextItemChild : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    friend class TextItem;

public:
    explicit TextItemChild(TextItem *parent);
    ~TextItemChild() override;

    int type() const override { return ItemType::TextChild; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    TextItem *textItem() const { return m_parent; }
    const TextLayout &layout() const { return m_layout; }

    // Layout --------------------------------------------------------------------------------
    const QString &text() const { return m_layout.text(); }
    void setText(const QString &text);
    bool setFont(const QFont &font);
    bool setPixelSize(int pixelSize);
    const QFont &baseFont() const { return m_layout.baseFont(); }
    int pixelSize() const { return m_layout.pixelSize(); }
    bool isVertical() const { return m_layout.isVertical(); }
    Qt::Alignment alignment() const { return m_layout.alignment(); }
    int fixedWidth() const { return m_layout.fixedWidth(); }
    int fixedHeight() const { return m_layout.fixedHeight(); }

    QColor inkColor() const { return m_inkColor; }
    QColor boxColor() const { return m_boxColor; }
    void setColors(const QColor &ink, const QColor &box);

    // The item transform's scales (the automatic axes' factors of the parent).
    void setScale(double sx, double sy);
    double scaleX() const;
    double scaleY() const;
    // The mask size as shown: an automatic axis times the parent's factor of that axis.
    QSizeF displaySize() const;
    // Fits the working font into tw x th dots and sets the automatic axes' factors so that
    // the shown size is exactly that (scaling an item).
    void fitToSize(double tw, double th);
    // What the child shows: the mask, with the caret or selection inverted while editing;
    // one bit a dot, clear and the ink colour.
    const QImage &shownPicture() const { return m_shown; }
    // Renders the mask now when it is out of date (painting does it on its own).
    bool renderText();

    bool isGeometryChanged() const { return m_geometryChanged; }
    bool isDisplayPending() const { return m_displayPending; }

    // Editing -------------------------------------------------------------------------------
    int caret() const { return m_caret; }
    int selectionAnchor() const { return m_selectionAnchor; }
    bool isEditing() const { return m_caret >= 0; }
    bool hasSelection() const { return isEditing() && m_caret != m_selectionAnchor; }
    int selectionStart() const { return qMin(m_caret, m_selectionAnchor); }
    int selectionEnd() const { return qMax(m_caret, m_selectionAnchor); }

    bool setCursor(int index);
    bool moveCursor(int index, Qt::KeyboardModifiers modifiers);
    void selectAll();
    void startEditing();
    void stopEditing();
    int caretWidth() const;
    void placeCaret(const QPoint &point);
    void dragCaret(const QPoint &point);
    QRect caretRect() const { return m_caretRect; }
    // Composes the shown pixmap: the mask with the caret or selection inverted.
    void updateDisplay();
    void showCaret();

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

signals:
    void ensureVisibleSignal(const QRectF &rect);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;

private slots:
    void timerSlot();

private:
    // Whether the label the item is on has room for the text (a box says why not).
    bool mayTake(const QString &newText) const;
    void replaceSelection(const QString &insert);
    void removeSelection();
    void editText(const QString &text, int caret);
    void selectWordAtCaret();
    bool handleControlKey(int key, Qt::KeyboardModifiers modifiers);
    void handlePlainKey(QKeyEvent *event, int key, Qt::KeyboardModifiers modifiers);
    void clampIndices();

    TextItem *m_parent;
    TextLayout m_layout;

    bool m_geometryChanged = true;
    bool m_displayPending = true;

    QColor m_inkColor = Qt::black;
    QColor m_boxColor = Qt::white;

    int m_caret = -10;
    int m_selectionAnchor = -10;
    QPoint m_pressPoint{-1, -1};
    QPoint m_dragPoint{-1, -1};
    QTimer m_timer;
    QRect m_caretRect;
    QImage m_shown;

    // Multiple clicks on a desktop PC.
    bool m_multiClickSelected = false;
    QElapsedTimer m_clickTime;
    int m_clickCount = 1;
    QPoint m_lastClick{0, 0};
};
