#pragma once

#include <QGraphicsView>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class Scene;

// One print tile: an empty view placed in the label's scene at the tile's rectangle,
// transparent while the user edits. While its page renders it is opaque and paints a
// white page under the label, whatever the widget theme.
class PrintView : public QGraphicsView
{
public:
    PrintView();
};

// The input of the tile walk, in printer dots.
struct TileParameters
{
    int width = 0;           // label width, across the print head
    int length = 0;          // label length, along the feed
    double dpi = 300;        // vertical resolution
    double maxLabelLength = 0; // inches
    int overlap = 18;
    int printerType = 1;
    int orientation = 0;
    // The printer types whose long labels are cut into even tiles.
    QList<int> evenTileTypes = {1, 64};
};

// Cuts the label on the canvas into print tiles, each no longer than the printer takes,
// consecutive tiles sharing the overlap, and keeps one PrintView per tile in the scene,
// in print order. The tiles follow every change of the canvas size or the printer type.
class PrintViews : public QObject
{
    Q_OBJECT

public:
    explicit PrintViews(Scene *scene);
    ~PrintViews() override;

    QList<PrintView *> views() const { return m_views; }

    // The tiles' rectangles in scene dots, in print order (empty for an orientation
    // outside 0..3, whose views get no rectangle).
    static QList<QRect> tiles(const TileParameters &p);
    // The tiles as (start along the length, length) pairs.
    static QList<QPair<int, int>> tileSpans(const TileParameters &p);

public slots:
    void canvasSizeChanged(QSize size);
    void printerTypeChanged();

private:
    void rebuild();

    Scene *m_scene;
    QList<PrintView *> m_views;
};
