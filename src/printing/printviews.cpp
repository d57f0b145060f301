/*
 * Works out how a label is cut into print tiles and puts one view per tile into the scene. rebuild
 * reads the sizes from Config, tileSpans cuts the length into overlapping spans without regard to
 * orientation, and tiles turns those spans into scene rectangles. Span, rectangle and view share
 * one index, which is the print order. Each rebuild discards the old views, so pointers taken from
 * views() do not survive it.
 */
#include "printviews.h"

#include "config.h"
#include "rounding.h"
#include "scene.h"

#include <QGraphicsProxyWidget>

#include <limits>

#include <algorithm>
#include <cmath>

namespace {

int ceilTo12(int v)
{
    return (v + 11) / 12 * 12;
}

int ceilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

} // namespace

PrintView::PrintView()
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCursor(Qt::ArrowCursor);
    // Scroll bars or a frame would take room from the viewport, which has to fill the tile's whole
    // rectangle.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                   | QPainter::SmoothPixmapTransform);
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    // The page under the label is white, not the theme's base colour.
    QPalette white = palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        white.setColor(role, Qt::white);
    setPalette(white);
    viewport()->setPalette(white);
    viewport()->setAutoFillBackground(true);
    setBackgroundBrush(Qt::white);
}

PrintViews::PrintViews(Scene *scene)
    : m_scene(scene)
{
    rebuild();
    Config *config = Config::instance();
    connect(config, &Config::canvasSizeChangedSignal, this, &PrintViews::canvasSizeChanged);
#ifndef KELVANE_REMOTE
    connect(config, &Config::printerTypeChangedSignal, this, &PrintViews::printerTypeChanged);
#endif
}

// The views stay in the scene, which deletes them with itself.
PrintViews::~PrintViews() = default;

void PrintViews::canvasSizeChanged(QSize)
{
    rebuild();
}

void PrintViews::printerTypeChanged()
{
    rebuild();
}

QList<QPair<int, int>> PrintViews::tileSpans(const TileParameters &p)
{
    QList<QPair<int, int>> spans;
    const int L = p.length;
    // A negative overlap would leave parts of the label unprinted.
    const int overlap = std::max(p.overlap, 0);
    int maxTile = roundHalfUp(p.maxLabelLength * p.dpi);
    int excess = 0;
    if (p.evenTileTypes.contains(p.printerType) && L > 30 * p.dpi) {
        const int six = roundHalfUp(6 * p.dpi);
        const int lr = ceilTo12(L);
        // With 300 dpi, an overlap of 18 and a length of 9001, lr is 9012, n is 6, the tile is
        // 1517 rounded up to 1524, and the excess is 6 * 1524 - 5 * 18 - 9001 = 53.
        const int n = ceilDiv(lr, six);
        const int tile = ceilTo12(ceilDiv(lr + (n - 1) * overlap, n));
        maxTile = tile;
        excess = n * tile - (n - 1) * overlap - L;
    }
    // Also keeps the loop below finite: a tile length of 0 would never advance y.
    if (p.width <= 0 || L <= 0 || maxTile <= 0)
        return spans;
    int y = 0;
    for (;;) {
        int len = std::min(L - y, maxTile);
        // The excess is given up in steps of 12, by the first tile up to twice. It is at most 12 *
        // n + 10, so with an overlap shorter than the tile it is used up to 12 or less before the
        // last tile, which just ends at L. The 53 above gives the lengths 1500, 1512, 1512, 1524,
        // 1524 and 1519.
        if (y == 0 && excess > 12) {
            len -= 12;
            excess -= 12;
        }
        if (excess > 12) {
            len -= 12;
            excess -= 12;
        }
        spans.append({y, len});
        const int end = y + len;
        if (end >= L)
            break;
        // An overlap as long as the tile would never get further: such tiles just meet.
        y = end - overlap > y ? end - overlap : end;
    }
    return spans;
}

QList<QRect> PrintViews::tiles(const TileParameters &p)
{
    QList<QRect> rects;
    if (p.orientation < 0 || p.orientation > 3)
        return rects;
    const int L = p.length;
    const int W = p.width;
    for (const auto &[y0, len] : tileSpans(p)) {
        // Orientations 0 and 3 mirror the feed direction: with L = 1000 the first span (0, 600)
        // covers 400 to 1000, at the bottom or the right end.
        switch (p.orientation) {
        case 0: rects.append(QRect(0, L - y0 - len, W, len)); break;
        case 1: rects.append(QRect(y0, 0, len, W)); break;
        case 2: rects.append(QRect(0, y0, W, len)); break;
        default: rects.append(QRect(L - y0 - len, 0, len, W)); break;
        }
    }
    return rects;
}

void PrintViews::rebuild()
{
    const Config *c = Config::instance();
    TileParameters p;
    p.width = c->labelWidthDots();
    p.length = c->labelLengthDots();
    p.dpi = c->printerDpiY();
    p.maxLabelLength = c->maxLabelLength();
    p.overlap = c->tileOverlap();
    p.printerType = c->printerType();
    p.orientation = c->orientation();
#ifdef KELVANE_REMOTE
    p.evenTileTypes = {1};
#endif

    // Deleting an embedded widget also deletes its proxy, which takes the old tile out of the
    // scene.
    while (!m_views.isEmpty())
        delete m_views.takeFirst();

    const QList<QPair<int, int>> spans = tileSpans(p);
    const QList<QRect> rects = tiles(p);
    for (int i = 0; i < spans.size(); ++i) {
        auto *view = new PrintView;
        if (i < rects.size())
            view->setGeometry(rects[i]);
        view->updateGeometry();
        // The proxy takes ownership of the view, which therefore must have no parent.
        QGraphicsProxyWidget *proxy = m_scene->addWidget(view);
        if (i < rects.size()) {
            proxy->setPos(rects[i].topLeft());
            proxy->resize(rects[i].size());
        }
        // The page is drawn under every item of the label, whatever its stacking value.
        proxy->setZValue(std::numeric_limits<qreal>::lowest());
        proxy->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
        proxy->setOpacity(0.0);
        view->update();
        m_views.append(view);
    }
}
