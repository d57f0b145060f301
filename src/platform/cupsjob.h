#pragma once

#include "spoolerjob.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace kelvane::platform {

// What the spooler tells of one printer queue.
struct CupsPrinterInfo
{
    bool found = false;
    QString makeAndModel;
    // The queue's default media in tenths of a millimetre (0 x 0 when it names none).
    QSize defaultMedia;
    // The document formats the queue takes.
    QStringList documentFormats;
};

// Looks a queue up by name ("" for the default queue); found is false when the spooler
// does not know it or cannot be reached.
CupsPrinterInfo cupsPrinterInfo(const QString &name);

// A print document sent to a CUPS queue as raster pages of one bit per dot (black = 1):
// CUPS raster for a driver queue, PWG raster for a queue that takes only that. Every page
// goes in the paper's own orientation, as the print head writes it: a landscape page is
// turned a quarter turn counter-clockwise before its rows are written (its left edge
// becomes the last row), and the header's Orientation is always 0. The page settings
// travel in each page's raster header: cupsWidth and cupsHeight are the paper's width
// and length in dots at HWResolution[0] and [1], PageSize the paper in points, NumCopies
// the copies; the driver's mode and flag in cupsInteger[0] and [1] and the two command
// texts in cupsString[0] and [1]. Each document is one CUPS job; a document that fails
// or is aborted is cancelled at the spooler.
class CupsJob : public SpoolerJob
{
public:
    // The queue is looked up at once; isOpen() tells whether it was found.
    explicit CupsJob(const QString &printerName);
    ~CupsJob() override;

    bool isOpen() const;
    QString formatName() const;
    // The spooler's number of the last document started (0 before any).
    int lastJobId() const;

    bool reset(const SpoolerPageSetup &setup) override;
    bool startDoc(const QString &title) override;
    bool startPage(int width, int height) override;
    bool blit(int x, int y, const QImage &tile) override;
    bool endPage() override;
    bool endDoc() override;
    void abort() override;
    QString errorString() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Turns a one-bit page of width x height dots (rows of srcBytesPerLine bytes, most
// significant bit first) a quarter turn counter-clockwise into dst, a page of height x
// width dots with rows of dstBytesPerLine bytes: dot (x, y) goes to (y, width - 1 - x).
// The bits that pad dst's rows are left clear.
void turnMonoCounterClockwise(const uchar *src, int srcBytesPerLine, int width, int height,
                              uchar *dst, int dstBytesPerLine);

// Places a one-bit tile into a one-bit page buffer (rows of bytesPerLine bytes, most
// significant bit first, 1 = black) at (x, y), clipped to width x height. A tile whose
// colour index 1 is the lighter colour is inverted on the way.
void blitMono(uchar *page, int bytesPerLine, int width, int height, int x, int y,
              const QImage &tile);

} // namespace kelvane::platform
