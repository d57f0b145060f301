#pragma once

#include "graphicscanvasitem.h"
#include "mergeitem.h"

#include <QGraphicsPixmapItem>
#include <QImage>
#include <QObject>
#include <QTimer>

struct BCBarcode;
using BCHandle = BCBarcode *;

class QDataStream;
struct LinearState;
struct TwoDState;

// A barcode on the label, linear or 2D (which one follows from the barcode type). The
// item keeps the barcode's settings; the barcode library draws the bars into a picture at
// the printer's resolution, one bit a printer dot in the ink and label colours, and the
// item shows that picture turned by its rotation (the Qt base holds no picture; it draws
// only the selection frame). The data is the item's merge text, so a barcode can take its
// data from a merge key. Width and height are inches.
//
// A barcode that cannot be drawn (data the type refuses, a size too small for its
// modules) shows a solid block in the ink colour and counts as not valid. Edits try the
// new record on a copy first (drawProblemAfterChange), so only a record that came so (a
// label file) stays undrawable, and printing refuses a label that holds one.
class BarcodeItem : public QObject, public GraphicsCanvasItem<QGraphicsPixmapItem, MergeItem>
{
    Q_OBJECT

public:
    BarcodeItem();
    ~BarcodeItem() override;

    // Applies the fields of the record that the mask selects (bits as in the records).
    void setLinearState(const LinearState *state, unsigned mask);
    void setTwoDState(const TwoDState *state, unsigned mask);
    void getLinearState(LinearState *state) const;
    void getTwoDState(TwoDState *state) const;

    // Draws the barcode through the library and shows it; true when the picture was made.
    bool render();
    // Renders 100 ms after the last call, so that a burst of edits renders once; until
    // then (or an earlier render) the drawing is pending.
    void scheduleRedraw();
    // False, after a warning, when the type has a fixed data length the text does not have.
    bool checkTextLength() const;

    int barcodeType() const { return m_barcodeType; }
    bool isValid() const { return m_valid; }
    int renderCount() const { return m_renderCount; }
    // The picture shown: one bit a dot, null when the item has none.
    const QImage &picture() const { return m_picture; }

    // CanvasItem
    CanvasItem *clone() const override;
    bool load(QDataStream &in, int version) override;
    void save(QDataStream &out) const override;
    void scale(Fraction sx, Fraction sy) override;
    void setRotation(double degrees) override;
    void updateColors() override;
    bool isDrawPending() const override { return m_drawPending; }
    // Whether the timer that draws a burst of edits once is still to fire.
    bool isRedrawScheduled() const { return m_redrawTimer.isActive(); }
    void drawPending() override;
    PictureMemory pictureMemory() const override;
    PictureMemory scaledPictureMemory(Fraction sx, Fraction sy) const override;
    PictureMemory pictureMemoryAt(const QSizeF &oldDpi, const QSizeF &newDpi) const override;
    Refusal scaleRefusal(Fraction sx, Fraction sy) const override;
    bool mayFailToDraw() const override { return true; }
    QString drawProblem() const override { return m_drawProblem; }
    QString drawProblemAfterChange(const CanvasItem &original) override;
    QString description() const override;
    ItemState itemState() const override;
    void applyItemState(const ItemState &state, unsigned mask) override;

    // MergeItem
    int applyMergeKey(const QString &key, const QString &value) override;
    void setText(const QString &text) override;

    // QGraphicsItem
    int type() const override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    QPointF localCenter() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Facts about barcode type numbers.
    static bool isTwoDType(int barcodeType);
    static bool isSquareModuleType(int barcodeType);
    // The data length the type requires, 0 for free length.
    static int fixedTextLength(int barcodeType);
    // The library's check-digit method for the type with the check digit on or off (0);
    // -1 for a type that takes none.
    static int checkDigitMethod(int barcodeType, bool checkDigit);

    // PDF417 rows and columns grown until the estimated codewords fit; the inputs are
    // brought into the symbol's ranges first (level 0..8, rows 3..90, columns 1..30).
    struct Pdf417Geometry
    {
        int rows;
        int columns;
    };
    static Pdf417Geometry pdf417Geometry(int textLength, int ecLevel, int rows, int columns);

    // The human-readable text of a data text: escapes dropped, "\\" shown as one backslash.
    static QString displayText(const QString &text);
    // The special text of a label from before merge fields had their own record: "$KEY"
    // becomes "%KEY%".
    static QString upgradeSpecialText(const QString &oldText);

private slots:
    void redrawSlot();

private:
    // Read as a record of a label file, the barcode is drawn only once every record of
    // the file has read and been measured.
    bool readRecord(QDataStream &in, int version) override;
    bool finishLoad() override;
    QSize pixelSize() const { return pixelSize(width(), height()); }
    QSize pixelSize(const Fraction &width, const Fraction &height) const;
    // The sides scale(sx, sy) gives, or false when it would leave the item as it is.
    bool scaledSides(Fraction sx, Fraction sy, Fraction *width, Fraction *height) const;
    // The picture's rectangle as the Qt base would give it for a pixmap of its size.
    QRectF pictureRect() const;
    // Draws the barcode at that size: why it could not be, or nothing when it was.
    QString drawBarcode(const QSize &size, QImage *image);
    // The warning about a data length the type does not take; empty when it takes it.
    QString lengthMismatch() const;
    // Whether the two draw the same picture (what turns or places it aside).
    bool drawsAs(const BarcodeItem &other) const;
    // The library settings of this item, stopping at the first refused one: its code.
    int configure(BCHandle h) const;
    int saveImage(BCHandle h, const QSize &size, QImage *image) const;
    void showPicture(const QImage &picture, bool made);
    void showPlaceholder();
    // Forgets a pending drawing: a render has drawn what it would, or a copy shares a
    // picture already drawn from its settings.
    void cancelRedraw();
    void clampEcLevel();

    int m_barcodeType = 0;
    bool m_valid = true;
    bool m_isNew = true;
    // A change waits to be drawn. The timer only coalesces edits: it is not active inside
    // its own timeout, when the drawing it asks for is still pending.
    bool m_drawPending = false;
    bool m_readingRecord = false; // while readRecord() runs
    QTimer m_redrawTimer;
    QString m_fontFamily;
    int m_fontSize = 6;
    int m_alignment = 0;   // library code: 0 default, 1 left, 2 right, 3 centre
    bool m_showText = false;
    bool m_bold = false;
    bool m_textOnTop = false;
    bool m_checkDigit = false;
    QString m_ratio;
    int m_ecLevel = 0;
    int m_columns = 2;
    int m_rows = 3;
    int m_renderCount = 0;
    QImage m_picture;
    QString m_drawProblem; // why the last render failed
};
