#include "textitem.h"

#include "config.h"
#include "history.h"
#include "mainwindowbridge.h"
#include "onebit.h"
#include "rounding.h"
#include "scene.h"
#include "textitemchild.h"
#include "textitemprivate.h"
#include "textstate.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>
#include <memory>

namespace {
// The widest border a text item draws, in dots; the menu offers a handful of dots.
constexpr int MaxBorderWidth = 1000;

// Whether the painter sets the item's dots one to one on its device, however moved or
// turned (a page), rather than scaled (a preview).
bool drawsDotForDot(const QPainter *painter)
{
    return std::abs(std::abs(painter->deviceTransform().determinant()) - 1.0) < 1e-9;
}
} // namespace

// Free functions ------------------------------------------------------------------------------

int pointsToPixels(int points)
{
    const int px = roundHalfUp(points / 72.0 * Config::instance()->printerDpi().height());
    if (px <= 24)
        return TextLayout::MinPixelSize;
    return qMin(px, int(TextLayout::MaxPixelSize));
}

int leastFontSize()
{
    return roundHalfUp(72.0 * TextLayout::MinPixelSize / Config::instance()->printerDpi().height());
}

Qt::Alignment alignmentFlags(int code)
{
    switch (code) {
    case 1:
        return Qt::AlignTop | Qt::AlignRight;
    case 2:
        return Qt::AlignTop | Qt::AlignHCenter;
    case 3:
        return Qt::AlignTop | Qt::AlignLeft;
    default:
        return Qt::AlignTop;
    }
}

int alignmentCode(Qt::Alignment flags)
{
    if (flags & Qt::AlignHCenter)
        return 2;
    if (flags & Qt::AlignLeft)
        return 3;
    if (flags & Qt::AlignRight)
        return 1;
    return 0;
}

namespace textitem {

int longestLabelDots()
{
    // The longest label in dots along the feed: no text is laid out or scaled beyond it.
    const Config *config = Config::instance();
    return roundHalfUp(config->printerDpiY() * config->maxLabelLength());
}

bool isFixedBox(double inches)
{
    return inches > 0.0 || std::isnan(inches);
}

} // namespace textitem

using textitem::isFixedBox;

// Construction ----------------------------------------------------------------------------------

TextItem::TextItem()
    : QGraphicsRectItem()
    , MergeItem(this)
    , m_dpiAtCreation(int(Config::instance()->printerDpi().height()))
    , m_child(nullptr)
{
    m_child = new TextItemChild(this);
    QPen p = pen();
    p.setWidth(21);
    setPen(p);
    setFlag(ItemAcceptsInputMethod);
}

TextItem::~TextItem()
{
    delete m_child;
}

QRectF TextItem::boundingRect() const
{
    return selectionRect(QGraphicsRectItem::boundingRect());
}

void TextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QStyleOptionGraphicsItem framed = frameOption(option);
    if (!blackOnWhite()) {
        QGraphicsRectItem::paint(painter, &framed, widget);
        return;
    }
    // Drawn for output: the box as the item holds it, in the print's colours, whatever the
    // canvas shows of it (the grey of an empty box follows the edit and selection).
    QPen border = pen();
    border.setColor(m_inverse ? backgroundColor() : foregroundColor());
    painter->setBrush(backgroundBrush());
    const bool hairline = border.style() != Qt::NoPen && border.widthF() <= 1.0;
    if (!hairline || !drawsDotForDot(painter)) {
        painter->setPen(border);
        painter->drawRect(rect());
        return;
    }
    // A border of a dot or less goes through Qt's hairline drawing, which starts its
    // dashes and ends its lines where the part of the page being drawn cuts them: a page
    // drawn in bands would differ from the page drawn whole. It is filled instead as the
    // outline of a line one dot wide, as wider borders are, whatever part is drawn; the
    // same dots as the hairline's where it is solid, its dashes as long (without caps).
    painter->setPen(Qt::NoPen);
    painter->drawRect(rect());
    border.setWidth(1);
    border.setCapStyle(Qt::FlatCap);
    QPainterPath outline;
    outline.addRect(rect());
    painter->fillPath(QPainterPathStroker(border).createStroke(outline), border.brush());
}

// CanvasItem -------------------------------------------------------------------------------------

QPointF TextItem::localCenter() const
{
    const QRectF r = QGraphicsRectItem::boundingRect();
    return QPointF(r.x() + r.width() * 0.5, r.y() + r.height() * 0.5);
}

QSizeF TextItem::size() const
{
    const QRectF r = QGraphicsRectItem::boundingRect();
    const QSizeF dpi = printerDpi();
    return QSizeF(r.width() / dpi.width(), r.height() / dpi.height());
}

void TextItem::setRotation(double degrees)
{
    CanvasItem::setRotation(degrees);
    resetTransform();
    if (rotationAngle() != 0.0) {
        // About the box centre, which follows the box.
        const QPointF c = localCenter();
        setTransform(QTransform().translate(c.x(), c.y()).rotate(rotationAngle()).translate(-c.x(), -c.y()));
    }
}

bool TextItem::isEditing() const
{
    return m_child->isEditing();
}

bool TextItem::usesSmartText() const
{
    return m_anchor || isFixedBox(m_boxWidth) || isFixedBox(m_boxHeight) || m_child->isVertical();
}

bool TextItem::isScalableX() const
{
    return !isFixedBox(m_boxWidth) && !text().isEmpty();
}

bool TextItem::isScalableY() const
{
    return !isFixedBox(m_boxHeight) && !text().isEmpty();
}

QString TextItem::text() const
{
    return m_child->text();
}

void TextItem::setText(const QString &text)
{
    m_child->setText(text);
    refresh();
}

void TextItem::setMergeKey(const QString &key)
{
    if (isEditing() && !key.isEmpty() && key != MergeKeys::Special)
        stopEditing();
    const bool becomesSpecial = isEditing() && key == MergeKeys::Special && !isSpecial();
    MergeItem::setMergeKey(key);
    if (becomesSpecial) {
        // The typed text is now the template, and the editor goes on showing it rather
        // than its expansion.
        m_child->setText(specialText());
        m_textBeforeEdit = specialText();
    }
}

void TextItem::setFactors(const Fraction &width, const Fraction &height)
{
    setWidthHeight(width, height);
}

// Sizes ------------------------------------------------------------------------------------------

void TextItem::setSize(const QSizeF &inches)
{
    // A fixed box is a size in inches: after a change of resolution it has other dots.
    if (isFixedBox(m_boxWidth) || isFixedBox(m_boxHeight)) {
        applyBoxRule();
        refresh();
    }
    const QSizeF dpi = printerDpi();
    const int w = roundHalfUp(inches.width() * dpi.width());
    const int h = roundHalfUp(inches.height() * dpi.height());
    if (w <= 0 || h <= 0)
        return;
    const QRectF b = QGraphicsRectItem::boundingRect();
    int bw = roundHalfUp(b.width());
    int bh = roundHalfUp(b.height());
    if (bw < 1)
        bw = w;
    if (bh < 1)
        bh = h;
    const Fraction fx{quint64(w), quint64(bw)};
    const Fraction fy{quint64(h), quint64(bh)};
    if (!text().isEmpty()) {
        if (bw != w || bh != h)
            scale(fx, fy);
    } else if (!m_child->isVertical()) {
        if (bh != h)
            scale(Fraction(), fy);
    } else if (bw != w) {
        scale(fx, Fraction());
    }
}

void TextItem::scale(Fraction sx, Fraction sy)
{
    if (text().isEmpty())
        return;
    const bool fixedW = isFixedBox(m_boxWidth);
    const bool fixedH = isFixedBox(m_boxHeight);
    const double fx = fixedW ? 1.0 : sx.value();
    const double fy = fixedH ? 1.0 : sy.value();
    const double m = 2.0 * qMax(0, m_inset);
    const QRectF b = QGraphicsRectItem::boundingRect();
    const double tw = fx * b.width() - m;
    const double th = fy * b.height() - m;
    const int limit = textitem::longestLabelDots();
    if (!(tw > 0.0) || !(th > 0.0) || tw > limit || th > limit)
        return;

    const bool changeX = !fixedW && sx.value() > 0.0 && sx.value() != 1.0;
    const bool changeY = !fixedH && sy.value() > 0.0 && sy.value() != 1.0;
    if (!changeX && !changeY)
        return;
    const Fraction newWidth = changeX ? width() * sx : width();
    const Fraction newHeight = changeY ? height() * sy : height();

    if (!fixedW && !fixedH) {
        // A large enlargement renders the glyphs again at a larger size instead of
        // magnifying the mask: a power of two near the new factors.
        const double a = newWidth.value();
        const double c = newHeight.value();
        double k = 1.0;
        if (a > 0.0 && c > 0.0) {
            for (int i = 0; i < 16 && a >= 1.5 * k && c >= 1.5 * k; ++i)
                k *= 2.0;
            for (int i = 0; i < 16 && a <= k / 2.0 && c <= k / 2.0; ++i)
                k /= 2.0;
        }
        if (k != 1.0) {
            QFont f = m_child->baseFont();
            f.setPixelSize(qMax(int(TextLayout::MinPixelSize), roundHalfUp(k * f.pixelSize())));
            m_child->setFont(f);
            refresh();
        }
    }
    setFactors(newWidth, newHeight);
    m_child->fitToSize(tw, th);
    refresh();
}

// Box, border and appearance ---------------------------------------------------------------------

void TextItem::setBorder(int width, int style)
{
    const QColor colour = m_inverse ? backgroundColor() : foregroundColor();
    width = qMin(width, MaxBorderWidth); // far beyond the menu's widths; keeps margins in range
    m_borderWidth = width;
    if (style > Qt::DashDotDotLine)
        style = Qt::SolidLine; // not a style any writer produces
    else if (style < Qt::NoPen)
        style = Qt::NoPen; // a style of 0 or less draws no line
    if (style <= 0 || width < 0)
        width = 0;
    const int oldWidth = pen().width();
    setPen(QPen(QBrush(colour, Qt::SolidPattern), width, Qt::PenStyle(style), Qt::SquareCap,
                Qt::SvgMiterJoin));
    const int newWidth = pen().width();
    // A new item has no inset yet (-1): its first border places the child even when the
    // width is that of the initial pen.
    if (newWidth == oldWidth && m_inset >= 0)
        return;
    const int inset = newWidth > 0 ? newWidth + 2 : newWidth;
    if (inset == m_inset)
        return;
    m_inset = inset;
    m_geometryPending = true;
    m_child->setPos(m_inset, m_inset);
    if (isFixedBox(m_boxWidth) || isFixedBox(m_boxHeight))
        applyBoxRule();
}

void TextItem::applyBoxRule()
{
    const QSize canvas = canvasSize();
    const QSizeF dpi = printerDpi();
    const int margin = 2 * qMax(0, m_inset);
    // A box no wider (higher) than its border's margins leaves the child 0 dots or less:
    // that axis of the text is laid out at its natural extent.
    const auto rule = [margin](double box, int canvasDots, double dotsPerInch) {
        if (std::isnan(box))
            return canvasDots - margin;
        if (box > 0.0)
            return roundHalfUp(box * dotsPerInch - margin);
        return -1;
    };
    const int w = rule(m_boxWidth, canvas.width(), dpi.width());
    const int h = rule(m_boxHeight, canvas.height(), dpi.height());
    m_child->m_layout.setFixedSize(w, h);
}

bool TextItem::setBoxSize(double width, double height)
{
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    if (same(width, m_boxWidth) && same(height, m_boxHeight))
        return false;
    m_boxWidth = width;
    m_boxHeight = height;
    // A fixed axis is never scaled.
    const bool fixedW = isFixedBox(width);
    const bool fixedH = isFixedBox(height);
    if (fixedW || fixedH) {
        const Fraction w = fixedW ? Fraction() : this->width();
        const Fraction h = fixedH ? Fraction() : this->height();
        setFactors(w, h);
        m_child->setScale(w.value(), h.value());
    }
    applyBoxRule();
    return true;
}

bool TextItem::setAppearance(Qt::Alignment alignment, bool inverse, bool opaque)
{
    if (alignment == m_child->alignment() && inverse == m_inverse && opaque == m_opaque)
        return false;
    m_child->m_layout.setAlignment(alignment);
    m_inverse = inverse;
    m_opaque = opaque;
    m_child->m_layout.markRenderPending();
    updateColors();
    return true;
}

// Refresh and geometry ----------------------------------------------------------------------------

void TextItem::refresh()
{
    TextLayout &layout = m_child->m_layout;
    layout.setLengthLimit(textitem::longestLabelDots());
    if (layout.isFitPending())
        layout.fitFont();
    if (m_geometryPending || m_child->m_geometryChanged || layout.isSizeDirty())
        updateGeometry();
    // On the label the glyphs are drawn now, within the edit that changed them (one that
    // cannot draw them fails); a copy off the label draws them once it is shown.
    if (layout.isRenderPending() && scene())
        m_child->renderText();
    if (layout.isRenderPending() || m_child->m_displayPending)
        m_child->update();
}

bool TextItem::isDrawPending() const
{
    const TextLayout &layout = m_child->m_layout;
    return layout.isFitPending() || layout.isSizeDirty() || m_geometryPending || m_child->m_geometryChanged
           || (layout.isRenderPending() && scene());
}

// Memory -----------------------------------------------------------------------------------------

CanvasItem::PictureMemory TextItem::pictureMemory() const
{
    const TextLayout &layout = m_child->m_layout;
    return {oneBitBytes(QSize(layout.maskWidth(), layout.maskHeight())), 0};
}

CanvasItem::PictureMemory TextItem::pictureMemoryWithText(const QString &text) const
{
    TextLayout layout = m_child->m_layout;
    layout.setText(text);
    layout.fitFont();
    layout.updateContentSize();
    return {oneBitBytes(QSize(layout.maskWidth(), layout.maskHeight())), 0};
}

CanvasItem::PictureMemory TextItem::pictureMemoryAfter(const std::function<void(TextItem &)> &change) const
{
    const std::unique_ptr<CanvasItem> copy(clone());
    auto &text = static_cast<TextItem &>(*copy);
    change(text);
    text.refresh();
    return text.pictureMemory();
}

CanvasItem::PictureMemory TextItem::scaledPictureMemory(Fraction sx, Fraction sy) const
{
    return pictureMemoryAfter([&](TextItem &text) { text.scale(sx, sy); });
}

CanvasItem::PictureMemory TextItem::resizedPictureMemory(const QSizeF &inches) const
{
    return pictureMemoryAfter([&](TextItem &text) { text.setSize(inches); });
}

CanvasItem::PictureMemory TextItem::pictureMemoryAt(const QSizeF &oldDpi, const QSizeF &newDpi) const
{
    // The glyphs keep their size on the label: the mask grows with the dots of an inch.
    const TextLayout &layout = m_child->m_layout;
    const auto dots = [](int n, double from, double to) {
        return from > 0.0 ? int(std::ceil(n * to / from)) : n;
    };
    return {oneBitBytes(QSize(dots(layout.maskWidth(), oldDpi.width(), newDpi.width()),
                              dots(layout.maskHeight(), oldDpi.height(), newDpi.height()))),
            0};
}

qint64 TextItem::largestPictureBytes()
{
    const int side = textitem::longestLabelDots();
    return oneBitBytes(QSize(side, side));
}

void TextItem::updateGeometry()
{
    TextLayout &layout = m_child->m_layout;
    if (layout.isSizeDirty())
        layout.updateContentSize();
    m_geometryPending = false;
    m_child->m_geometryChanged = false;

    const QPointF oldCenter = localCenter();
    const int p = pen().width();
    const int inset = qMax(0, m_inset);
    const int i = inset > 0 ? inset + 2 : inset;
    const QSizeF d = m_child->displaySize();
    setRect(p / 2, p / 2, d.width() + i, d.height() + i);

    if (!m_anchor) {
        // An item dragged wholly off the left or top edge of the label comes back to it.
        if (!m_loading) {
            QPointF at = pos();
            const QRectF r = rect();
            if (at.x() + r.width() < 0) {
                at.setX(0);
                if (at.y() + r.height() < 0)
                    at.setY(0);
                setPos(at);
            } else if (at.y() + r.height() < 0) {
                at.setY(0);
                setPos(at);
            }
        }
    } else if (oldCenter.x() != 0.0 && oldCenter.y() != 0.0) {
        // The box keeps its centre where it was.
        const QPointF newCenter = localCenter();
        const QPointF delta = oldCenter - newCenter;
        if (delta.x() != 0.0 || delta.y() != 0.0) {
            const bool locked = isLocked();
            if (locked)
                setLocked(false);
            setPos(pos() + delta);
            if (locked)
                setLocked(true);
        }
    }
    setRotation(rotationAngle());
    if (Scene *s = qobject_cast<Scene *>(scene()))
        emit s->dimChangedSignal();
    m_fitTextLength = int(text().size());
}

// Colours ------------------------------------------------------------------------------------------

bool TextItem::hasVisibleText() const
{
    for (const QChar c : m_child->text()) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

QBrush TextItem::backgroundBrush() const
{
    if (!hasVisibleText() && !isEditing() && !blackOnWhite()) {
        // An empty box stays visible on the canvas and never prints.
        const QColor f = foregroundColor();
        const QColor b = backgroundColor();
        QColor mean((f.red() + b.red()) / 2, (f.green() + b.green()) / 2, (f.blue() + b.blue()) / 2);
        const auto grey = [](int v) { return v >= 113 && v <= 143; };
        if (grey(mean.red()) && grey(mean.green()) && grey(mean.blue()))
            mean = QColor(Qt::lightGray);
        return QBrush(mean, Qt::SolidPattern);
    }
    if (!m_opaque)
        return QBrush(Qt::NoBrush);
    return QBrush(m_inverse ? foregroundColor() : backgroundColor(), Qt::SolidPattern);
}

void TextItem::updateColors()
{
    if (blackOnWhite() && isEditing()) {
        // Printing ends an edit without recording it.
        m_child->stopEditing();
        m_child->update();
    }
    const QColor ink = m_inverse ? backgroundColor() : foregroundColor();
    const QColor box = m_inverse ? foregroundColor() : backgroundColor();
    if (pen().width() > 0) {
        QPen p = pen();
        p.setColor(ink);
        setPen(p);
    }
    setBrush(backgroundBrush());
    m_child->setColors(ink, box);
}

// The text menu's record ---------------------------------------------------------------------------

void TextItem::textState(TextState *s) const
{
    const QFont &base = m_child->baseFont();
    s->lock = isLocked();
    s->mergeKey = mergeKey();
    s->lineWidth = m_borderWidth;
    s->lineStyle = int(pen().style());
    s->alignment = alignmentCode(m_child->alignment());
    s->inverse = m_inverse;
    s->opaque = m_opaque;
    s->fontFamily = base.family();
    s->fontSize = roundHalfUp(72.0 * base.pixelSize() / qMax(1, m_dpiAtCreation));
    s->bold = base.weight() > QFont::Normal;
    s->italic = base.style() != QFont::StyleNormal;
    s->underline = base.underline();
    s->width = m_boxWidth;
    s->height = m_boxHeight;
    s->anchor = m_anchor;
    s->vertical = m_child->isVertical();
}

void TextItem::applyState(const TextState *s, unsigned mask)
{
    // The typing so far becomes one undo step before the new settings apply.
    recordEditSoFar();
    if (mask & TextState::LockBit)
        setLocked(s->lock);
    if (mask & TextState::MergeKeyBit)
        setMergeKey(s->mergeKey);
    if (mask & (TextState::FontFamilyBit | TextState::FontSizeBit | TextState::BoldBit
                | TextState::ItalicBit | TextState::UnderlineBit)) {
        QFont f = m_child->baseFont();
        if (mask & TextState::FontFamilyBit)
            f.setFamily(s->fontFamily);
        if (mask & TextState::FontSizeBit)
            f.setPixelSize(pointsToPixels(s->fontSize));
        if (mask & TextState::BoldBit)
            f.setWeight(s->bold ? QFont::Bold : QFont::Normal);
        if (mask & TextState::ItalicBit)
            f.setStyle(s->italic ? QFont::StyleItalic : QFont::StyleNormal);
        if (mask & TextState::UnderlineBit)
            f.setUnderline(s->underline);
        m_child->setFont(f);
    }
    if (mask & TextState::AnchorBit)
        m_anchor = s->anchor;
    if (mask & TextState::VerticalBit)
        m_child->m_layout.setVertical(s->vertical);
    if (mask & (TextState::AlignmentBit | TextState::InverseBit | TextState::OpaqueBit)) {
        Qt::Alignment flags = m_child->alignment();
        bool inverse = m_inverse;
        bool opaque = m_opaque;
        if (mask & TextState::AlignmentBit)
            flags = alignmentFlags(s->alignment);
        if (mask & TextState::InverseBit)
            inverse = s->inverse;
        if (mask & TextState::OpaqueBit)
            opaque = s->opaque;
        setAppearance(flags, inverse, opaque);
    }
    if (mask & (TextState::LineStyleBit | TextState::LineWidthBit)) {
        int style = int(pen().style());
        int width = m_borderWidth;
        if (mask & TextState::LineStyleBit)
            style = s->lineStyle;
        if (mask & TextState::LineWidthBit)
            width = s->lineWidth;
        setBorder(width, style);
    }
    if (mask & (TextState::WidthBit | TextState::HeightBit)) {
        double w = m_boxWidth;
        double h = m_boxHeight;
        if (mask & TextState::WidthBit) {
            w = s->width;
            if (w > MaxBoxWidth)
                w = MaxBoxWidth;
        }
        if (mask & TextState::HeightBit) {
            h = s->height;
            if (h > MaxBoxHeight)
                h = MaxBoxHeight;
        }
        if (std::isinf(w))
            w = -1.0;
        if (std::isinf(h))
            h = -1.0;
        setBoxSize(w, h);
    }
    if (mask != TextState::LockBit)
        refresh();
}

ItemState TextItem::itemState() const
{
    TextState s;
    textState(&s);
    return s;
}

void TextItem::applyItemState(const ItemState &state, unsigned mask)
{
    if (const TextState *s = std::get_if<TextState>(&state))
        applyState(s, mask);
}
