#pragma once

#include "spoolerjob.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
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
// goes in the paper's own orientation, as the print head writes it, first row first: the
// page is turned onto the paper as the page setup's turn says, and the header's
// Orientation is always 0. The page settings travel in each page's raster header:
// cupsWidth and cupsHeight are the paper's width and length in dots at HWResolution[0]
// and [1], PageSize the paper in points, NumCopies the copies; the driver's mode and flag
// in cupsInteger[0] and [1] and the two command texts in cupsString[0] and [1]. Each
// document is one CUPS job; a document that fails or is aborted is cancelled at the
// spooler. A scheduler that holds as many jobs as it may ("Too many active jobs", a
// quota reached) or says it is busy refuses the job with busy() true.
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
    bool busy() const override;
    bool queueStopped() const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Each byte with its bits in the opposite order.
const std::array<uchar, 256> &mirroredBytes();

// The size of a width x height page once turned.
QSize turnedSize(int width, int height, PageTurn turn);

// Turns a one-bit page of width x height dots (rows of srcBytesPerLine bytes, most
// significant bit first) into dst, a page of turnedSize() with rows of dstBytesPerLine
// bytes: a quarter turn clockwise takes dot (x, y) to (height - 1 - y, x), counter-
// clockwise to (y, width - 1 - x), a half turn to (width - 1 - x, height - 1 - y). The
// bits that pad dst's rows are left clear.
void turnMono(const uchar *src, int srcBytesPerLine, int width, int height, PageTurn turn,
              uchar *dst, int dstBytesPerLine);

// Places a one-bit tile into a one-bit page buffer (rows of bytesPerLine bytes, most
// significant bit first, 1 = black) at (x, y), clipped to width x height. A tile whose
// colour index 1 is the lighter colour is inverted on the way.
void blitMono(uchar *page, int bytesPerLine, int width, int height, int x, int y,
              const QImage &tile);

} // namespace kelvane::platform
