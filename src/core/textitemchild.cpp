#include "textitemchild.h"

#include "config.h"
#include "mainwindowbridge.h"
#include "messages.h"
#include "onebit.h"
#include "rounding.h"
#include "scene.h"
#include "textitem.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

// The application font with its size in printer dots.
QFont initialFont()
{
    QFont f = QGuiApplication::font();
    if (f.pixelSize() <= 0)
        f.setPixelSize(pointsToPixels(f.pointSize() > 0 ? f.pointSize() : 9));
    return f;
}

} // namespace

TextItemChild::TextItemChild(TextItem *parent)
    : QObject()
    , QGraphicsPixmapItem(parent)
    , m_parent(parent)
    , m_layout(initialFont())
{
    setZValue(-0.0001);
    setCacheMode(NoCache);
    setShapeMode(BoundingRectShape);
    connectToMainWindow(this, SIGNAL(ensureVisibleSignal(QRectF)), SLOT(ensureVisibleSlot(QRectF)));
    connect(&m_timer, &QTimer::timeout, this, &TextItemChild::timerSlot);
    m_timer.setSingleShot(true);
    setFlag(ItemAcceptsInputMethod);
    m_clickTime.start();
}

TextItemChild::~TextItemChild()
{
    disconnectFromMainWindow(this, SIGNAL(ensureVisibleSignal(QRectF)), SLOT(ensureVisibleSlot(QRectF)));
}

QRectF TextItemChild::boundingRect() const
{
    return QRectF(0, 0, qMax(m_shown.width(), m_layout.maskWidth()), qMax(m_shown.height(), m_layout.maskHeight()));
}

QPainterPath TextItemChild::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void TextItemChild::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // Mouse positions wait for the paint, when the layout is current.
    if (m_pressPoint.x() >= 0) {
        placeCaret(m_pressPoint);
        m_pressPoint = QPoint(-1, -1);
    }
    if (m_dragPoint.x() >= 0) {
        dragCaret(m_dragPoint);
        m_dragPoint = QPoint(-1, -1);
    }
    renderText();
    if (m_displayPending)
        updateDisplay();
    // Unsmoothed at the origin, as the Qt base draws its pixmap; a print puts the glyphs'
    // dots where the pixmap of their 32-bit form put them.
    Q_UNUSED(option);
    Q_UNUSED(widget);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (CanvasItem::blackOnWhite())
        drawOneBitPicture(painter, m_layout.mask(), OneBitCover::SetDotsOnly); // the glyphs alone, no caret
    else
        painter->drawImage(QPointF(0, 0), m_shown);
}

// Layout ------------------------------------------------------------------------------------

void TextItemChild::setText(const QString &text)
{
    const bool wasEmpty = m_layout.text().isEmpty();
    if (!m_layout.setText(text))
        return;
    clampIndices();
    if (wasEmpty != text.isEmpty() && !isEditing())
        m_parent->updateColors(); // the empty-text marker
}

bool TextItemChild::setFont(const QFont &font)
{
    return m_layout.setFont(font);
}

bool TextItemChild::setPixelSize(int pixelSize)
{
    return m_layout.setPixelSize(pixelSize);
}

void TextItemChild::setColors(const QColor &ink, const QColor &box)
{
    m_inkColor = ink;
    m_boxColor = box;
    if (m_inkColor.rgba() != m_layout.ink()) {
        // The shown picture lets go of the mask first, so that the new colour does not
        // copy it.
        m_shown = QImage();
        m_layout.setInk(m_inkColor.rgba());
        m_displayPending = true;
    }
    update();
}

double TextItemChild::scaleX() const
{
    return transform().m11();
}

double TextItemChild::scaleY() const
{
    return transform().m22();
}

void TextItemChild::setScale(double sx, double sy)
{
    if (scaleX() == sx && scaleY() == sy)
        return;
    m_geometryChanged = true;
    // The caret's width depends on the scale along the text.
    const bool alongAutomatic = isVertical() ? fixedHeight() < 1 : fixedWidth() < 1;
    if (isEditing() && !hasSelection() && alongAutomatic)
        m_displayPending = true;
    if (sx == 1.0 && sy == 1.0)
        resetTransform();
    else
        setTransform(QTransform::fromScale(sx, sy));
}

QSizeF TextItemChild::displaySize() const
{
    const double w = fixedWidth() < 1 ? m_layout.maskWidth() * m_parent->width().value()
                                       : m_layout.maskWidth();
    const double h = fixedHeight() < 1 ? m_layout.maskHeight() * m_parent->height().value()
                                        : m_layout.maskHeight();
    return QSizeF(w, h);
}

void TextItemChild::fitToSize(double tw, double th)
{
    setPixelSize(m_layout.pixelSizeForBox(int(tw), int(th)));
    // A fixed side keeps the font fitted to it: fit it now, before the factors are taken,
    // so that the automatic side is stretched to its target from the mask that is shown
    // (fitted only afterwards, a narrower target would come back at its old size).
    if (m_layout.isFitPending())
        m_layout.fitFont();
    if (m_layout.isSizeDirty())
        m_layout.updateContentSize();
    Fraction fw = m_parent->width();
    Fraction fh = m_parent->height();
    if (fixedWidth() < 1)
        fw = Fraction(quint64(qMax(1, roundHalfUp(tw))), quint64(m_layout.maskWidth()));
    if (fixedHeight() < 1)
        fh = Fraction(quint64(qMax(1, roundHalfUp(th))), quint64(m_layout.maskHeight()));
    m_parent->setFactors(fw, fh);
    setScale(fw.value(), fh.value());
    m_layout.markSizeDirty();
}


bool TextItemChild::renderText()
{
    if (!m_layout.isRenderPending())
        return true;
    // The shown picture lets go of the mask, which is drawn anew in its place.
    m_shown = QImage();
    m_displayPending = true;
    if (!m_layout.renderText()) {
        // Whoever asked for the edit learns that it failed.
        if (auto *label = qobject_cast<Scene *>(scene()))
            label->countFailure();
        showCritical(nullptr, tr("Error"),
            tr("%1x%2 pixmap allocation failed").arg(m_layout.maskWidth()).arg(m_layout.maskHeight()));
        return false;
    }
    m_displayPending = true;
    return true;
}

// Mouse events belong to the text item; the child only passes them on.

void TextItemChild::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_parent->mousePressEvent(event);
}

void TextItemChild::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    m_parent->mouseMoveEvent(event);
}

void TextItemChild::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_parent->mouseReleaseEvent(event);
}

void TextItemChild::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    m_parent->mouseDoubleClickEvent(event);
}

void TextItemChild::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    m_parent->contextMenuEvent(event);
}

void TextItemChild::timerSlot()
{
    showCaret();
}
