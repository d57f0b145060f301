#include "cupsjob.h"

#include "rounding.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>

#include <cups/cups.h>
#include <cups/raster.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace kelvane::platform {
namespace {

constexpr const char *CupsRaster = "application/vnd.cups-raster";
constexpr const char *PwgRaster = "image/pwg-raster";

struct DestDeleter
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
using DestPtr = std::unique_ptr<cups_dest_t, DestDeleter>;

DestPtr namedDest(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    return DestPtr(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : utf8.constData(),
                                    nullptr));
}

QStringList documentFormats(cups_dest_t *dest, cups_dinfo_t *info)
{
    QStringList formats;
    if (ipp_attribute_t *attr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format")) {
        for (int i = 0; i < ippGetCount(attr); ++i)
            formats << QString::fromUtf8(ippGetString(attr, i, nullptr));
    }
    return formats;
}

// A queue as a document needs it: the destination, its details and the raster format
// it takes.
struct Destination
{
    DestPtr dest;
    cups_dinfo_t *info = nullptr;
    QByteArray format;
    ~Destination()
    {
        if (info)
            cupsFreeDestInfo(info);
    }
};

// Looking a queue up takes two requests to the scheduler; a run prints one document per
// label, so a lookup is kept for a few seconds (per thread, as libcups keeps its state).
std::shared_ptr<Destination> findDestination(const QString &name)
{
    constexpr qint64 KeptMs = 5000;
    struct Entry
    {
        std::shared_ptr<Destination> destination;
        QElapsedTimer age;
    };
    thread_local QHash<QString, Entry> cache;
    auto it = cache.find(name);
    if (it != cache.end() && it->age.elapsed() < KeptMs)
        return it->destination;
    auto destination = std::make_shared<Destination>();
    destination->dest = namedDest(name);
    if (!destination->dest) {
        cache.remove(name);
        return nullptr;
    }
    destination->info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination->dest.get());
    const QStringList formats =
        destination->info ? documentFormats(destination->dest.get(), destination->info) : QStringList();
    destination->format =
        !formats.contains(QLatin1String(CupsRaster)) && formats.contains(QLatin1String(PwgRaster))
        ? PwgRaster
        : CupsRaster;
    Entry entry{destination, {}};
    entry.age.start();
    cache.insert(name, entry);
    return destination;
}

void copyString(char *field, const QByteArray &text)
{
    const size_t n = std::min<size_t>(size_t(text.size()), 63);
    std::memcpy(field, text.constData(), n);
    field[n] = '\0';
}

// The connection documents go over, one per thread, kept from one document to the next
// (a run prints many); libcups reconnects it when the scheduler has closed it meanwhile.
thread_local http_t *documentConnection = nullptr;

http_t *schedulerConnection()
{
    if (!documentConnection)
        documentConnection = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                          cupsEncryption(), 1, 30000, nullptr);
    return documentConnection;
}

// Drops the connection with whatever request was half sent on it.
void dropSchedulerConnection()
{
    httpClose(documentConnection);
    documentConnection = nullptr;
}

// An 8 x 8 block of bits, row i in byte 7 - i of the word (row 0 in the high byte) and
// column j in bit 7 - j of its byte, mirrored about its diagonal: row i becomes column i.
quint64 transposeBits(quint64 x)
{
    x = (x & 0xAA55AA55AA55AA55ull) | ((x & 0x00AA00AA00AA00AAull) << 7)
        | ((x >> 7) & 0x00AA00AA00AA00AAull);
    x = (x & 0xCCCC3333CCCC3333ull) | ((x & 0x0000CCCC0000CCCCull) << 14)
        | ((x >> 14) & 0x0000CCCC0000CCCCull);
    x = (x & 0xF0F0F0F00F0F0F0Full) | ((x & 0x00000000F0F0F0F0ull) << 28)
        | ((x >> 28) & 0x00000000F0F0F0F0ull);
    return x;
}

// Paper in tenths of a millimetre as whole points.
unsigned points(int tenths)
{
    return unsigned(roundHalfUp(std::max(tenths, 0) * 72.0 / 254.0));
}

bool isLightIndexOne(const QImage &tile)
{
    const QList<QRgb> table = tile.colorTable();
    if (table.size() < 2)
        return false;
    return qGray(table[1]) > qGray(table[0]);
}

} // namespace

CupsPrinterInfo cupsPrinterInfo(const QString &name)
{
    CupsPrinterInfo result;
    DestPtr dest = namedDest(name);
    if (!dest)
        return result;
    result.found = true;
    if (const char *model = cupsGetOption("printer-make-and-model", dest->num_options, dest->options))
        result.makeAndModel = QString::fromUtf8(model);
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get())) {
        // The queue's own default ("media-default"), else the one libcups picks.
        cups_size_t size;
        ipp_attribute_t *media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info, "media");
        const char *name = media ? ippGetString(media, 0, nullptr) : nullptr;
        if ((name && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest.get(), info, name, 0, &size))
            || cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info, 0, &size))
            result.defaultMedia = QSize(size.width / 10, size.length / 10);
        result.documentFormats = documentFormats(dest.get(), info);
        cupsFreeDestInfo(info);
    }
    return result;
}

namespace {

// Dot (x, y) of src goes to (y, x) of dst. Rows follow one another stride bytes apart in
// either page, so a negative stride walks a page bottom up; dst's row padding is left
// clear.
void transposeMono(const uchar *src, ptrdiff_t srcStride, int width, int height, uchar *dst,
                   ptrdiff_t dstStride)
{
    // Eight source rows of one byte column at a time: the block mirrored about its
    // diagonal holds, in its byte j, source column 8k + j down those rows, which is one
    // byte of dst's row 8k + j.
    const int columnBytes = (width + 7) / 8;
    for (int top = 0; top < height; top += 8) {
        const int rows = std::min(8, height - top);
        const ptrdiff_t dstByte = top / 8;
        for (int k = 0; k < columnBytes; ++k) {
            const uchar *column = src + top * srcStride + k;
            quint64 block = 0;
            for (int i = 0; i < 8; ++i)
                block = (block << 8) | (i < rows ? column[i * srcStride] : 0u);
            block = transposeBits(block);
            const int columns = std::min(8, width - 8 * k);
            for (int j = 0; j < columns; ++j)
                dst[(8 * k + j) * dstStride + dstByte] = uchar(block >> (8 * (7 - j)));
        }
    }
}

// Row y of src, right to left, as row y of dst; the bits that pad dst's row are clear.
void mirrorRow(const uchar *src, int width, uchar *dst)
{
    const std::array<uchar, 256> &mirrored = mirroredBytes();
    const int bytes = (width + 7) / 8;
    const int pad = bytes * 8 - width;
    // The row's bytes in the opposite order, each mirrored, puts source bit w - 1 - i at
    // bit i + pad: the row then moves pad bits towards its start.
    for (int b = 0; b < bytes; ++b) {
        const unsigned here = mirrored[src[bytes - 1 - b]];
        const unsigned next = b + 1 < bytes ? mirrored[src[bytes - 2 - b]] : 0u;
        dst[b] = pad ? uchar((here << pad) | (next >> (8 - pad))) : uchar(here);
    }
}

} // namespace

const std::array<uchar, 256> &mirroredBytes()
{
    static const auto table = [] {
        std::array<uchar, 256> t{};
        for (int v = 0; v < 256; ++v)
            for (int b = 0; b < 8; ++b)
                if (v & (1 << b))
                    t[size_t(v)] |= uchar(0x80 >> b);
        return t;
    }();
    return table;
}

QSize turnedSize(int width, int height, PageTurn turn)
{
    const bool quarter = turn == PageTurn::Clockwise || turn == PageTurn::CounterClockwise;
    return quarter ? QSize(height, width) : QSize(width, height);
}

void turnMono(const uchar *src, int srcBytesPerLine, int width, int height, PageTurn turn,
              uchar *dst, int dstBytesPerLine)
{
    const ptrdiff_t in = srcBytesPerLine, out = dstBytesPerLine;
    switch (turn) {
    case PageTurn::None: {
        const int bytes = (width + 7) / 8;
        const uchar lastByteMask = uchar(0xFF00 >> (width - 8 * (bytes - 1)));
        for (int y = 0; y < height; ++y) {
            uchar *row = dst + y * out;
            std::memcpy(row, src + y * in, size_t(bytes));
            row[bytes - 1] &= lastByteMask;
        }
        break;
    }
    case PageTurn::Clockwise:
        // (x, y) to (height - 1 - y, x): the page read bottom up, then mirrored about its
        // diagonal.
        transposeMono(src + (height - 1) * in, -in, width, height, dst, out);
        break;
    case PageTurn::CounterClockwise:
        // (x, y) to (y, width - 1 - x): mirrored about the diagonal into rows bottom up.
        transposeMono(src, in, width, height, dst + (width - 1) * out, -out);
        break;
    case PageTurn::HalfTurn:
        for (int y = 0; y < height; ++y)
            mirrorRow(src + y * in, width, dst + (height - 1 - y) * out);
        break;
    }
}

void blitMono(uchar *page, int bytesPerLine, int width, int height, int x, int y,
              const QImage &tile)
{
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + tile.width(), width);
    const int y0 = std::max(y, 0);
    const int y1 = std::min(y + tile.height(), height);
    if (x0 >= x1 || y0 >= y1)
        return;
    const bool invert = isLightIndexOne(tile);
    for (int py = y0; py < y1; ++py) {
        const uchar *src = tile.constScanLine(py - y);
        uchar *dst = page + size_t(py) * size_t(bytesPerLine);
        if (x >= 0 && x % 8 == 0 && !invert) {
            // Whole bytes line up: copy them, then the bits of the last byte that the
            // tile covers.
            const int first = x / 8;
            const int bits = x1 - x;
            const int full = bits / 8;
            std::memcpy(dst + first, src, size_t(full));
            if (const int rest = bits % 8) {
                const uchar mask = uchar(0xFF00 >> rest);
                uchar &d = dst[first + full];
                d = uchar((d & ~mask) | (src[full] & mask));
            }
            continue;
        }
        for (int px = x0; px < x1; ++px) {
            const int sx = px - x;
            bool black = (src[sx >> 3] >> (7 - (sx & 7))) & 1;
            if (invert)
                black = !black;
            const uchar bit = uchar(0x80 >> (px & 7));
            if (black)
                dst[px >> 3] |= bit;
            else
                dst[px >> 3] &= uchar(~bit);
        }
    }
}

struct CupsJob::Private
{
    std::shared_ptr<Destination> queue;
    cups_dest_t *dest = nullptr;
    cups_dinfo_t *info = nullptr;
    QByteArray format;
    SpoolerPageSetup setup;
    int jobId = 0;
    int lastJobId = 0;
    bool documentOpen = false;
    cups_raster_t *raster = nullptr;
    // The document goes over a connection of its own, so that an abort can drop the
    // request half sent and still reach the scheduler to cancel the job.
    // (Not owned: see schedulerConnection.)
    http_t *http = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
    std::vector<uchar> page;
    std::vector<uchar> turned; // a turned page in the paper's orientation
    QString error;
    bool busy = false;
    bool stopped = false;

    // A failed step, in the scheduler's words (the step itself when it gave none).
    bool fail(const char *step)
    {
        const QString reason = QString::fromUtf8(cupsLastErrorString());
        error = reason.isEmpty() ? QString::fromLatin1(step) : reason;
        return false;
    }

    static ssize_t write(void *ctx, unsigned char *buffer, size_t length)
    {
        auto *self = static_cast<Private *>(ctx);
        if (cupsWriteRequestData(self->http, reinterpret_cast<const char *>(buffer), length)
            != HTTP_STATUS_CONTINUE) {
            self->error = QString::fromUtf8(cupsLastErrorString());
            return -1;
        }
        return ssize_t(length);
    }
};

CupsJob::CupsJob(const QString &printerName)
    : d(new Private)
{
    d->queue = findDestination(printerName);
    if (!d->queue) {
        d->fail("cupsGetNamedDest");
        return;
    }
    d->dest = d->queue->dest.get();
    d->info = d->queue->info;
    d->format = d->queue->format;
}

CupsJob::~CupsJob()
{
    abort();
}

bool CupsJob::isOpen() const
{
    return d->dest != nullptr;
}

QString CupsJob::formatName() const
{
    return QString::fromLatin1(d->format);
}

int CupsJob::lastJobId() const
{
    return d->lastJobId;
}

bool CupsJob::reset(const SpoolerPageSetup &setup)
{
    d->setup = setup;
    return true;
}

namespace {

// The scheduler's answers to a new job that mean "not now": it holds as many jobs as it
// may, a quota is reached, or it is busy. Anything else is a refusal.
bool isFull(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TEMPORARY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
        return true;
    default:
        return false;
    }
}

// Whether the destination's queue is stopped, as the scheduler says now.
bool isStopped(http_t *http, cups_dest_t *dest)
{
    const char *uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    if (!http || !uri)
        return false;
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    ipp_t *response = cupsDoRequest(http, request, "/");
    ipp_attribute_t *state = response ? ippFindAttribute(response, "printer-state", IPP_TAG_ENUM) : nullptr;
    const bool stopped = state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
    ippDelete(response);
    return stopped;
}

} // namespace

bool CupsJob::startDoc(const QString &title)
{
    d->busy = false;
    d->stopped = false;
    if (!d->dest)
        return false;
    abort();
    const QByteArray name = title.toUtf8();
    d->http = schedulerConnection();
    if (!d->http)
        return d->fail("httpConnect2");
    int jobId = 0;
    const ipp_status_t created =
        cupsCreateDestJob(d->http, d->dest, d->info, &jobId, name.constData(), 0, nullptr);
    if (created > IPP_STATUS_OK_CONFLICTING) {
        // Nothing was left half sent: the connection stays for the next try.
        d->http = nullptr;
        d->busy = isFull(created);
        const bool failed = d->fail("cupsCreateDestJob");
        d->stopped = d->busy && isStopped(schedulerConnection(), d->dest);
        return failed;
    }
    d->jobId = jobId;
    d->lastJobId = jobId;
    if (cupsStartDestDocument(d->http, d->dest, d->info, jobId, name.constData(),
                              d->format.constData(), 0, nullptr, 1)
        != HTTP_STATUS_CONTINUE)
        return d->fail("cupsStartDestDocument");
    d->documentOpen = true;
    d->raster = cupsRasterOpenIO(&Private::write, d.get(),
                                 d->format == PwgRaster ? CUPS_RASTER_WRITE_PWG : CUPS_RASTER_WRITE);
    if (!d->raster)
        return d->fail("cupsRasterOpenIO");
    return true;
}

bool CupsJob::startPage(int width, int height)
{
    if (!d->raster || width <= 0 || height <= 0) {
        d->error = QStringLiteral("no document for the page");
        return false;
    }
    d->width = width;
    d->height = height;
    d->bytesPerLine = (width + 7) / 8;
    d->page.assign(size_t(d->bytesPerLine) * size_t(height), 0);
    return true;
}

bool CupsJob::blit(int x, int y, const QImage &tile)
{
    if (d->page.empty() || tile.format() != QImage::Format_Mono) {
        d->error = QStringLiteral("not a one-bit tile on a page");
        return false;
    }
    blitMono(d->page.data(), d->bytesPerLine, d->width, d->height, x, y, tile);
    return true;
}

bool CupsJob::endPage()
{
    if (!d->raster || d->page.empty())
        return false;
    const SpoolerPageSetup &s = d->setup;
    // The print head writes the paper's width across and its length along the feed, first
    // row first: the page is turned onto the paper as the setup says.
    const QSize paper = turnedSize(d->width, d->height, s.turn);
    const int width = paper.width(), height = paper.height();
    const int bytesPerLine = (width + 7) / 8;
    uchar *rows = d->page.data();
    if (s.turn != PageTurn::None) {
        d->turned.assign(size_t(bytesPerLine) * size_t(height), 0);
        turnMono(d->page.data(), d->bytesPerLine, d->width, d->height, s.turn, d->turned.data(),
                 bytesPerLine);
        rows = d->turned.data();
    }
    cups_page_header2_t h;
    std::memset(&h, 0, sizeof h);
    std::strcpy(h.MediaClass, "PwgRaster");
    // The paper's width runs across the head at the x resolution, its length along the
    // feed at the y resolution.
    h.HWResolution[0] = unsigned(s.dpiX);
    h.HWResolution[1] = unsigned(s.dpiY);
    // Paper in points, as the driver block gives it in tenths of a millimetre.
    h.PageSize[0] = points(s.paperWidth);
    h.PageSize[1] = points(s.paperLength);
    h.cupsPageSize[0] = float(s.paperWidth * 72.0 / 254.0);
    h.cupsPageSize[1] = float(s.paperLength * 72.0 / 254.0);
    h.Orientation = CUPS_ORIENT_0;
    h.NumCopies = unsigned(std::max(s.copies, 1));
    h.cupsWidth = unsigned(width);
    h.cupsHeight = unsigned(height);
    h.cupsBitsPerColor = 1;
    h.cupsBitsPerPixel = 1;
    h.cupsBytesPerLine = unsigned(bytesPerLine);
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsColorSpace = CUPS_CSPACE_K;
    h.cupsNumColors = 1;
    h.cupsInteger[0] = s.driverMode;
    h.cupsInteger[1] = unsigned(s.driverFlag);
    copyString(h.cupsString[0], s.command1);
    copyString(h.cupsString[1], s.command2);
    if (!cupsRasterWriteHeader2(d->raster, &h))
        return d->fail("cupsRasterWriteHeader2");
    const size_t bytes = size_t(bytesPerLine) * size_t(height);
    if (cupsRasterWritePixels(d->raster, rows, unsigned(bytes)) != bytes)
        return d->fail("cupsRasterWritePixels");
    d->page.clear();
    return true;
}

bool CupsJob::endDoc()
{
    if (!d->documentOpen)
        return false;
    if (d->raster) {
        cupsRasterClose(d->raster);
        d->raster = nullptr;
    }
    d->documentOpen = false;
    const ipp_status_t status = cupsFinishDestDocument(d->http, d->dest, d->info);
    d->http = nullptr; // kept open for the next document
    d->jobId = 0;
    if (status > IPP_STATUS_OK_CONFLICTING)
        return d->fail("cupsFinishDestDocument");
    return true;
}

void CupsJob::abort()
{
    if (d->raster) {
        cupsRasterClose(d->raster);
        d->raster = nullptr;
    }
    // Dropping the connection drops the document half sent; the job is cancelled below.
    d->documentOpen = false;
    if (d->http) {
        dropSchedulerConnection();
        d->http = nullptr;
    }
    if (d->jobId) {
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, d->dest, d->jobId);
        d->jobId = 0;
    }
    d->page.clear();
}

QString CupsJob::errorString() const
{
    return d->error;
}

bool CupsJob::busy() const
{
    return d->busy;
}

bool CupsJob::queueStopped() const
{
    return d->stopped;
}

} // namespace kelvane::platform
