// The view side of the main window: rulers, scroll bars, the canvas size and colours,
// the label length that follows the content, zoom and scaling of the selection.
#include "mainwindow.h"

#include "config.h"
#include "displayview.h"
#include "generalmenu.h"
#include "rounding.h"
#include "ruler.h"
#include "scene.h"

#include <QScrollBar>
#include <utility>

namespace {
constexpr double mmPerInch = 25.4;
}

QSize MainWindow::canvasSize() const
{
    return Config::instance()->canvasSize();
}

void MainWindow::updateRulerScale()
{
    const Config *config = Config::instance();
    const QSizeF dpi = config->printerDpi();
    const QSize canvas = config->canvasSize();
    double width = canvas.width() / dpi.width();
    double height = canvas.height() / dpi.height();
    if (config->units() == 1) {
        width *= mmPerInch;
        height *= mmPerInch;
    }
    m_horizontalRuler->setDocumentSize(width);
    m_verticalRuler->setDocumentSize(height);
}

// Gives the rulers the length the view spans, taking one pixel as one dot at zoom 1. A view 1200
// pixels wide at 300 dpi and zoom 2 spans 2 inches. The zoom must not be 0.
void MainWindow::updateRulerSize(double zoom)
{
    const Config *config = Config::instance();
    const QSizeF dpi = config->printerDpi();
    double width = m_view->width() / dpi.width() / zoom;
    double height = m_view->height() / dpi.height() / zoom;
    if (config->units() == 1) {
        width *= mmPerInch;
        height *= mmPerInch;
    }
    m_horizontalRuler->setSize(width);
    m_verticalRuler->setSize(height);
}

void MainWindow::updateRulerOffset()
{
    // The label's origin in view coordinates; it turns negative once the view is scrolled past it.
    const QPoint origin = m_view->mapFromScene(QPointF(0, 0));
    m_horizontalRuler->translateRuler(origin);
    m_verticalRuler->translateRuler(origin);
}

void MainWindow::updateRulerSelection()
{
    // In pixels from the label's origin, worked out in floating point: an item far out
    // (or a large zoom) gives a number beyond int, which the rulers take as their
    // farthest and show nowhere.
    const QRectF r = m_scene->selectionRect();
    const QTransform t = m_view->viewportTransform();
    const QPointF o = t.map(QPointF(0, 0));
    const auto pixels = [&](const QPointF &scene) {
        const QPointF p = t.map(scene) - o;
        return QPoint(roundHalfUp(p.x()), roundHalfUp(p.y()));
    };
    QPoint a = pixels(r.topLeft());
    QPoint b = pixels(r.topLeft() + QPointF(r.width(), r.height()));
    // Each ruler needs its start before its end on its own axis, so the corners are ordered twice.
    // For (30,10) and (5,40) the horizontal ruler gets them swapped, the vertical one as they are.
    QPoint ha = a, hb = b;
    if (ha.x() > hb.x())
        std::swap(ha, hb);
    m_horizontalRuler->setSelectionStart(ha);
    m_horizontalRuler->setSelectionEnd(hb);
    if (a.y() > b.y())
        std::swap(a, b);
    m_verticalRuler->setSelectionStart(a);
    m_verticalRuler->setSelectionEnd(b);
}

void MainWindow::updateView()
{
    const QRectF rect = m_scene->sceneRect();
    if (rect.x() < 0 || rect.y() < 0)
        normalizeSceneRect();
    m_scene->update();
}

// Takes back the part of the scene rectangle left of or above the origin once the selection no
// longer reaches into it. Each axis is decided separately.
void MainWindow::normalizeSceneRect()
{
    QRectF rect = m_scene->sceneRect();
    if (rect.x() >= 0 && rect.y() >= 0)
        return;
    const QRectF s = m_scene->selectionRect();
    // setLeft moves the edge alone: a rectangle from -20 with width 120 becomes one from 0 with
    // width 100, its right side unmoved.
    if (rect.x() < 0 && s.x() >= 0)
        rect.setLeft(0);
    if (rect.y() < 0 && s.y() >= 0)
        rect.setTop(0);
    if (rect.x() == 0 || rect.y() == 0)
        m_scene->setSceneRect(rect);
}

void MainWindow::canvasSizeChangedSlot(const QSize &size)
{
    m_scene->setSceneRect(0, 0, size.width(), size.height());
    m_scene->setBackgroundPixmap(Config::instance()->updateBackground());
    m_scene->update();
    updateRulerScale();
    if (!m_currentItem)
        updateDimMenu(nullptr);
}

void MainWindow::colorsChangedSlot()
{
    const Config *config = Config::instance();
    m_scene->setBackgroundPixmap(config->updateBackground());
    m_scene->setColors(config->labelColor(), config->ribbonColor());
}

// Switching it off leaves the label at the length it last had.
void MainWindow::dynamicLengthChangedSlot(bool on)
{
    if (on)
        updateDynamicLength();
}

// Fits the label to its content: the far edge of the items plus the leading margin again. Items
// starting at 30 and 200 long give 230 + 30 = 260 dots. A negative margin is not added.
void MainWindow::updateDynamicLength()
{
    Config *config = Config::instance();
    if (!config->dynamicLength())
        return;
    QSize size = config->canvasSize();
    const QRectF r = m_scene->itemsRect();
    const double d = config->printerDpiY();
    const double limit = config->maxLabelLength() * d;
    const bool alongX = !config->isWidthHorizontal();
    double length = alongX ? r.x() + r.width() : r.y() + r.height();
    const double margin = alongX ? r.x() : r.y();
    if (margin >= 0)
        length += margin; // the leading margin again at the far end
    // Without content to measure, the label gets 4 inches, still subject to the limit below.
    if (length <= 0)
        length = 4 * d;
    const int dots = roundHalfUp(std::min(length, limit));
    const QSize old = size;
    if (alongX)
        size.setWidth(dots);
    else
        size.setHeight(dots);
    // Config is left alone when the rounded length is unchanged, so repeated calls cause no
    // further updates.
    if (size != old)
        config->setUserCanvasSize(size);
}

void MainWindow::zoomInSlot()
{
    m_view->zoomIn();
    restoreFocusSlot();
}

void MainWindow::zoomOutSlot()
{
    m_view->zoomOut();
    restoreFocusSlot();
}

void MainWindow::zoomFitSlot()
{
    // The length is settled first, since canvasSize() below must return the new size.
    if (Config::instance()->dynamicLength())
        updateDynamicLength();
    m_view->zoomFit(canvasSize());
    restoreFocusSlot();
}

void MainWindow::on_unitsButton_toggled(bool checked)
{
    Config::instance()->setUnits(checked ? 1 : 0);
}

// The increment is the shrinking factor, so enlarging uses its inverse: with 9/10 the step is
// 10/9, and one step each way multiplies to exactly 1.
void MainWindow::enlargeItemsSlot()
{
    scaleSelection(Config::instance()->scaleIncrement().inverse());
    restoreFocusSlot();
}

void MainWindow::shrinkItemsSlot()
{
    scaleSelection(Config::instance()->scaleIncrement());
    restoreFocusSlot();
}

void MainWindow::scaleSelection(Fraction step)
{
    // The axis is a pair of bits: 1 applies the step to the first factor, 2 to the second, 3 to
    // both. A factor left out is 1/1, which changes nothing.
    const int axis = m_generalMenu->scaleAxis();
    const Fraction one(1, 1);
    m_scene->scaleSelected(axis & 1 ? step : one, axis & 2 ? step : one);
}

void MainWindow::centerItemX()
{
    const QList<QGraphicsItem *> selected = selectedItems();
    if (!selected.isEmpty()) {
        // The -1.0 fills the place of the direction that is not being centred; centerItemY passes
        // it the other way round.
        m_scene->centerItems(canvasSize().width(), -1.0);
        selected.first()->ensureVisible(QRectF(), 50, 50);
    }
    restoreFocusSlot();
}

void MainWindow::centerItemY()
{
    const QList<QGraphicsItem *> selected = selectedItems();
    if (!selected.isEmpty()) {
        m_scene->centerItems(-1.0, canvasSize().height());
        selected.first()->ensureVisible(QRectF(), 50, 50);
    }
    restoreFocusSlot();
}
