#include "displayview.h"

#include "config.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace {
constexpr int notch = 120; // wheel angle units of one notch
}

DisplayView::DisplayView(QWidget *parent)
    : QGraphicsView(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::ArrowCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                   | QPainter::SmoothPixmapTransform);
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DisplayView::setZoom(Fraction zoom)
{
    m_zoom = zoom;
    const double v = zoom.value();
    const QTransform t = transform();
    if (t.m11() != v || t.m22() != v)
        setTransform(QTransform::fromScale(v, v));
    emit zoomSignal(v);
}

void DisplayView::zoomIn()
{
    if (m_zoom.value() < 100.0)
        setZoom(m_zoom * Config::instance()->zoomIncrement().inverse());
}

void DisplayView::zoomOut()
{
    if (m_zoom.value() > 0.01)
        setZoom(m_zoom * Config::instance()->zoomIncrement());
}

void DisplayView::zoomFit(QSize canvas)
{
    const QSize v = maximumViewportSize();
    if (canvas.width() <= 0 || canvas.height() <= 0 || v.width() <= 0 || v.height() <= 0)
        return;
    const double f = std::min(double(v.width()) / canvas.width(),
                              double(v.height()) / canvas.height());
    if (f == m_zoom.value())
        return;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // The smallest power of ten from 100 up that gives three significant digits; sizes
    // in int keep f above 1e-10, so d stays far below the 64-bit range.
    quint64 d = 100;
    while (f * d < 100.0)
        d *= 10;
    const quint64 n = quint64(f * d);
    setZoom(Fraction(QStringLiteral("%1/%2").arg(n).arg(d)));
}

void DisplayView::wheelEvent(QWheelEvent *event)
{
    // The event's one delta is its larger turn, so a tilted wheel or a sideways swipe
    // zooms as well.
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    if ((delta > 0 && m_wheelRemainder < 0) || (delta < 0 && m_wheelRemainder > 0))
        m_wheelRemainder = 0; // a turn the other way starts afresh
    m_wheelRemainder += delta;
    const int steps = m_wheelRemainder / notch;
    m_wheelRemainder -= steps * notch;
    for (int i = 0; i < steps; ++i)
        zoomIn();
    for (int i = 0; i < -steps; ++i)
        zoomOut();
    // The wheel zooms; it never scrolls the view.
    event->accept();
}

void DisplayView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    const QSize v = maximumViewportSize();
    if (v != m_viewportSize) {
        m_viewportSize = v;
        zoomFit(Config::instance()->canvasSize());
    }
}
