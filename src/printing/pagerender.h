#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include "spoolerjob.h"

class QGraphicsScene;

// Where a page stands in the print: first (printed first), last (carries the driver's
// mode) and whether it goes to the driver in landscape.
struct PageFlags
{
    bool firstPage = true;
    bool lastPage = true;
    bool rotated = false;
};

// The flags of the page rendered from a view's rectangle on a canvas, by orientation.
PageFlags pageFlags(int orientation, const QRect &view, const QSize &canvas);

struct PageRenderOptions
{
    int printerType = 1;
    int orientation = 0;
    double maxLabelLength = 0; // inches
    double dpiY = 300;

    // The printer and label of the settings object.
    static PageRenderOptions current();
};

// How the pages go onto the paper so that a label of several pages leaves the printer in
// one piece: the pages follow one another from the label's first view (its bottom in
// orientation 0, its left end in 1, its top in 2, its right end in 3), and each page is
// turned so that it too leaves the printer from that end first.
kelvane::platform::PageTurn pageTurn(const PageRenderOptions &options);

// The scene's rectangle `view` as a 32-bit page image at one dot per scene unit: a white
// page, antialiasing off, turned upside down on printer type 64 in orientation 0, and on
// printer type 1 the first page 12 white dots longer when the printer takes it, the white
// dots at the edge that leaves the printer first.
QImage renderPage(QGraphicsScene *scene, const QRect &view, const QSize &canvas,
                  const PageFlags &flags, const PageRenderOptions &options);

// The page as renderPage() makes it, at one bit per dot as monoImage() gives it, made
// band by band so that the 32-bit rendering stays small (it never holds the whole page);
// a page with grey, and the turned page of printer type 64, are rendered whole and
// dithered as monoImage() does, so the bits are the same either way.
QImage renderMonoPage(QGraphicsScene *scene, const QRect &view, const QSize &canvas,
                      const PageFlags &flags, const PageRenderOptions &options);

// The rows of the bands renderMonoPage() draws a page of that width in: pure black and
// white pages in bands of about a megabyte of 32-bit dots, pages with grey and the turned
// pages of printer type 64 in bands of pageTileRows() rows.
int monoBandRows(const QSize &page);
int pageTileRows();

// The page at one bit per dot (index 0 white, 1 black). A page of pure black and white
// is packed directly; a page with grey goes through Qt's dithering, in tiles of 3000 x
// 3000 dots; the bits are those of Qt's conversion either way.
QImage monoImage(const QImage &page);
