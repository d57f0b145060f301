#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>
#include <QStringList>

// Width of a string in dots: its advance plus whatever its first and last glyph overhang
// to the left and right. 0 for an empty string.
int textWidth(const QFont &font, const QString &s);
int textWidth(const QFontMetrics &metrics, const QString &s);

// The text of a text item laid out in printer dots: lines of horizontal text, or a column
// of characters one per cell for vertical text, measured with font metrics, the working
// font fitted to a fixed box, and the whole rendered without antialiasing into a one-bit
// mask (bit set = glyph).
//
// Layout is lazy: setters only raise the pending flags; fitFont, updateContentSize and
// renderText do the work when the owner asks for it.
class TextLayout
{
public:
    static constexpr int MinPixelSize = 25;
    static constexpr int MaxPixelSize = 3000;
    static constexpr int MinExtent = 15; // smallest width (and vertical height) of a text

    // The base font's pixel size must be set; the working font starts as a copy of it.
    explicit TextLayout(const QFont &baseFont);

    // Content ---------------------------------------------------------------------------
    const QString &text() const { return m_text; }
    bool setText(const QString &text);
    bool isVertical() const { return m_vertical; }
    bool setVertical(bool vertical);
    Qt::Alignment alignment() const { return m_alignment; }
    bool setAlignment(Qt::Alignment alignment);

    // The requested font (family, style, size) and the working font (the base font with
    // the fitted pixel size, within MinPixelSize..MaxPixelSize) that measures and draws.
    const QFont &baseFont() const { return m_baseFont; }
    const QFont &font() const { return m_font; }
    const QFontMetrics &metrics() const { return m_metrics; }
    int pixelSize() const { return m_font.pixelSize(); }
    bool setFont(const QFont &font);
    bool setPixelSize(int pixelSize);

    // The fixed box inside the item's border, in dots; 0 or less is automatic.
    int fixedWidth() const { return m_fixedWidth; }
    int fixedHeight() const { return m_fixedHeight; }
    bool hasFixedSize() const { return m_fixedWidth > 0 || m_fixedHeight > 0; }
    bool setFixedSize(int width, int height);

    // Nothing is laid out longer than this many dots (the longest label); 0 = no limit.
    int lengthLimit() const { return m_lengthLimit; }
    void setLengthLimit(int dots);

    // Pending work -------------------------------------------------------------------------
    bool isFitPending() const { return m_fitPending; }
    bool isSizeDirty() const { return m_sizeDirty; }
    bool isRenderPending() const { return m_renderPending; }
    void markSizeDirty() { m_sizeDirty = true; }
    void markRenderPending() { m_renderPending = true; }
    void markFitPending() { m_fitPending = hasFixedSize(); }

    // Measures (working font unless a font is given) ---------------------------------------
    int lineCount() const;
    QString line(int index) const;
    int lineStep() const;
    int cellHeight() const;
    int cellHeight(const QFont &font) const;
    int glyphTop() const;
    int contentWidth() const;
    int minimumWidth() const { return qMax(contentWidth(), int(MinExtent)); }
    int contentHeight() const;
    int contentHeight(const QFont &font) const;
    QString widestLine() const;
    int verticalOffset(int index) const;

    // Layout --------------------------------------------------------------------------------
    // The mask size from the content and the fixed box; true when it changed.
    bool updateContentSize();
    int maskWidth() const { return m_maskWidth; }
    int maskHeight() const { return m_maskHeight; }

    // Fits the working font to the fixed box when a fit is pending; true when the size
    // changed.
    bool fitFont();
    int pixelSizeForHeight(int height) const;
    int pixelSizeForWidth(int width) const;
    int pixelSizeForBox(int width, int height) const;
    // Measuring passes made by the last search (benchmarks and tests watch it).
    int lastFitPasses() const { return m_fitPasses; }

    // Renders the mask when a render is pending (or when forced). False when the mask
    // could not be allocated; the old mask then stays.
    bool renderText();
    // The mask: one bit a dot, clear where no glyph is and the ink colour where one is.
    const QImage &mask() const { return m_mask; }
    // The colour of the glyphs in the mask's colour table (opaque black at first). A mask
    // shared with a copy is copied by the change.
    void setInk(QRgb ink);
    QRgb ink() const { return m_ink; }
    // Takes the drawn mask of a layout that is alike (text, fonts, box, alignment, mask
    // size), sharing it, when this one is waiting to draw its own.
    void shareMask(const TextLayout &other);

    // Caret positions (mask coordinates) --------------------------------------------------
    int xForColumn(const QString &line, int column, int lineWidth = -1) const;
    QPoint caretPoint(int index) const;
    int indexAt(const QPoint &point) const;

private:
    enum class Axis { Height, Width, Box };
    int search(Axis axis, int targetWidth, int targetHeight) const;
    void fontChanged();
    void contentChanged();
    // Draws the pieces that reach into rows firstRow..lastRow of the mask.
    void renderPieces(class QPainter &painter, int firstRow, int lastRow) const;
    const QStringList &pieces() const;

    QString m_text;
    bool m_vertical = false;
    Qt::Alignment m_alignment = Qt::AlignTop;
    QFont m_baseFont;
    QFont m_font;
    QFontMetrics m_metrics;
    int m_fixedWidth = -1;
    int m_fixedHeight = -1;
    int m_lengthLimit = 0;

    bool m_fitPending = false;
    bool m_sizeDirty = true;
    bool m_renderPending = true;

    int m_maskWidth = 1;
    int m_maskHeight = 1;
    QImage m_mask;
    QRgb m_ink = qRgba(0, 0, 0, 255);

    // Caches, renewed on demand.
    mutable QStringList m_pieces; // lines, or the characters of vertical text
    mutable bool m_piecesValid = false;
    mutable int m_widestIndex = -1; // -1: width cache invalid
    mutable int m_widestWidth = 0;
    mutable int m_cellHeight = -1; // -1: cell cache invalid
    mutable int m_glyphTop = 0;
    mutable int m_fitPasses = 0;
};
