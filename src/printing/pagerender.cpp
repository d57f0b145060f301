// Rendering the label into page images, one per print view, at the printer's resolution.
#include "pagerender.h"

#include "config.h"
#include "cupsjob.h"
#include "printer.h"
#include "printviews.h"
#include "rounding.h"
#include "scene.h"
#include "waitscope.h"

#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr int TileSize = 3000;
// Canvases above this many dots show the "printing" picture while they render.
constexpr qint64 MessageThreshold = 5760000;

#if defined(__SSE2__) && defined(__GNUC__) && defined(__x86_64__)
bool hasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The first pixels of a row as packRow() packs them, 32 at a time on processors with
// AVX2: the pixels done, or -1 when one of them is neither black nor white.
__attribute__((target("avx2"))) int packRowAvx2(const quint32 *src, uchar *dst, int width,
                                                  const uchar *mirrored)
{
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i zero = _mm256_setzero_si256();
    // The narrowing packs work within each half of the register; this puts the four
    // bytes of each group of pixels back in pixel order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    __m256i pure = _mm256_set1_epi32(-1);
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const auto *p = reinterpret_cast<const __m256i *>(src + x);
        const __m256i a = _mm256_and_si256(_mm256_loadu_si256(p), rgb);
        const __m256i b = _mm256_and_si256(_mm256_loadu_si256(p + 1), rgb);
        const __m256i c = _mm256_and_si256(_mm256_loadu_si256(p + 2), rgb);
        const __m256i d = _mm256_and_si256(_mm256_loadu_si256(p + 3), rgb);
        const __m256i ka = _mm256_cmpeq_epi32(a, zero), kb = _mm256_cmpeq_epi32(b, zero);
        const __m256i kc = _mm256_cmpeq_epi32(c, zero), kd = _mm256_cmpeq_epi32(d, zero);
        pure = _mm256_and_si256(pure, _mm256_and_si256(_mm256_or_si256(ka, _mm256_cmpeq_epi32(a, rgb)),
                                                       _mm256_or_si256(kb, _mm256_cmpeq_epi32(b, rgb))));
        pure = _mm256_and_si256(pure, _mm256_and_si256(_mm256_or_si256(kc, _mm256_cmpeq_epi32(c, rgb)),
                                                       _mm256_or_si256(kd, _mm256_cmpeq_epi32(d, rgb))));
        const __m256i bytes = _mm256_permutevar8x32_epi32(
            _mm256_packs_epi16(_mm256_packs_epi32(ka, kb), _mm256_packs_epi32(kc, kd)), order);
        const auto bits = unsigned(_mm256_movemask_epi8(bytes));
        uchar *out = dst + (x >> 3);
        out[0] = mirrored[bits & 0xFF];
        out[1] = mirrored[(bits >> 8) & 0xFF];
        out[2] = mirrored[(bits >> 16) & 0xFF];
        out[3] = mirrored[bits >> 24];
    }
    return _mm256_movemask_epi8(pure) == -1 ? x : -1;
}
#elif defined(__SSE2__)
bool hasAvx2()
{
    return false;
}

int packRowAvx2(const quint32 *, uchar *, int, const uchar *)
{
    return 0;
}
#endif

// Packs one row of pure black and white pixels, 8 to a byte (black = 1, first pixel in
// the high bit); false as soon as a pixel is neither.
bool packRow(const quint32 *src, uchar *dst, int width)
{
    int x = 0;
#ifdef __SSE2__
    // Sixteen pixels at a time: the black masks narrowed to bytes give 16 bits (pixel k in
    // bit k), each byte then mirrored so that the first pixel is its high bit. Purity is
    // checked once for the row.
    const std::array<uchar, 256> &mirrored = kelvane::platform::mirroredBytes();
    if (hasAvx2()) {
        x = packRowAvx2(src, dst, width, mirrored.data());
        if (x < 0)
            return false;
    }
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i zero = _mm_setzero_si128();
    __m128i pure = _mm_set1_epi32(-1);
    for (; x + 16 <= width; x += 16) {
        const auto *p = reinterpret_cast<const __m128i *>(src + x);
        const __m128i a = _mm_and_si128(_mm_loadu_si128(p), rgb);
        const __m128i b = _mm_and_si128(_mm_loadu_si128(p + 1), rgb);
        const __m128i c = _mm_and_si128(_mm_loadu_si128(p + 2), rgb);
        const __m128i d = _mm_and_si128(_mm_loadu_si128(p + 3), rgb);
        const __m128i ka = _mm_cmpeq_epi32(a, zero), kb = _mm_cmpeq_epi32(b, zero);
        const __m128i kc = _mm_cmpeq_epi32(c, zero), kd = _mm_cmpeq_epi32(d, zero);
        pure = _mm_and_si128(pure, _mm_and_si128(_mm_or_si128(ka, _mm_cmpeq_epi32(a, rgb)),
                                                 _mm_or_si128(kb, _mm_cmpeq_epi32(b, rgb))));
        pure = _mm_and_si128(pure, _mm_and_si128(_mm_or_si128(kc, _mm_cmpeq_epi32(c, rgb)),
                                                 _mm_or_si128(kd, _mm_cmpeq_epi32(d, rgb))));
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(ka, kb), _mm_packs_epi32(kc, kd));
        const int bits = _mm_movemask_epi8(bytes);
        dst[x >> 3] = mirrored[size_t(bits & 0xFF)];
        dst[(x >> 3) + 1] = mirrored[size_t(bits >> 8)];
    }
    if (_mm_movemask_epi8(pure) != 0xFFFF)
        return false;
#endif
    for (; x < width; x += 8) {
        uchar byte = 0;
        const int n = std::min(8, width - x);
        for (int k = 0; k < n; ++k) {
            const quint32 p = src[x + k] & 0x00FFFFFF;
            if (p == 0)
                byte |= uchar(0x80 >> k);
            else if (p != 0x00FFFFFF)
                return false;
        }
        dst[x >> 3] = byte;
    }
    return true;
}

} // namespace

QImage monoImage(const QImage &page)
{
    if (page.format() == QImage::Format_Mono)
        return page;
    const QImage rgb = page.format() == QImage::Format_RGB32 || page.format() == QImage::Format_ARGB32
        ? page
        : page.convertToFormat(QImage::Format_RGB32);
    QImage mono(rgb.size(), QImage::Format_Mono);
    mono.setColorTable({White, Black});
    bool pure = true;
    for (int y = 0; y < rgb.height() && pure; ++y)
        pure = packRow(reinterpret_cast<const quint32 *>(rgb.constScanLine(y)), mono.scanLine(y),
                       rgb.width());
    if (pure)
        return mono;
    // Grey (pictures): Qt's dithering, tile by tile as the page goes to the printer.
    for (int y = 0; y < rgb.height(); y += TileSize) {
        for (int x = 0; x < rgb.width(); x += TileSize) {
            const QRect tile(x, y, std::min(TileSize, rgb.width() - x), std::min(TileSize, rgb.height() - y));
            const QImage part = rgb.copy(tile).convertToFormat(QImage::Format_Mono, Qt::MonoOnly);
            kelvane::platform::blitMono(mono.bits(), int(mono.bytesPerLine()), mono.width(),
                                        mono.height(), x, y, part);
        }
    }
    return mono;
}

PageFlags pageFlags(int orientation, const QRect &view, const QSize &canvas)
{
    const int left = view.x(), top = view.y(), w = view.width(), h = view.height();
    const int cw = canvas.width(), ch = canvas.height();
    switch (orientation) {
    case 0: return {top + h >= ch, top <= 0, false};
    case 1: return {left <= 0, left + w >= cw, true};
    case 2: return {top <= 0, top + h >= ch, false};
    case 3: return {left + w >= cw, left <= 0, true};
    default: return {true, true, false};
    }
}

namespace {

// A Pelix's first page is 12 white dots longer, when the printer takes it: rows on a
// page that runs along the feed as drawn, columns on a page turned a quarter.
int marginOf(const QRect &view, const PageFlags &flags, const PageRenderOptions &options)
{
    if (options.printerType != 1 || !flags.firstPage)
        return 0;
    const int maxDots = roundHalfUp(options.maxLabelLength * options.dpiY);
    return (flags.rotated ? view.width() : view.height()) + 12 <= maxDots ? 12 : 0;
}

// Where the label's rectangle starts on its page. The margin goes at the edge that leaves
// the printer first once the page is turned onto the paper, so the first page's label rows
// end where the second page's begin, and a single page leads with its white rows.
QPoint labelOrigin(const PageFlags &flags, const PageRenderOptions &options, int margin)
{
    using kelvane::platform::PageTurn;
    const PageTurn turn = pageTurn(options);
    if (flags.rotated)
        return QPoint(turn == PageTurn::Clockwise ? margin : 0, 0);
    return QPoint(0, turn == PageTurn::None ? margin : 0);
}

// The page's size and where the label stands on it.
struct PageLayout
{
    QSize size;
    QPoint origin;
};

PageLayout pageLayout(const QRect &view, const PageFlags &flags, const PageRenderOptions &options)
{
    const int margin = marginOf(view, flags, options);
    const QSize size = flags.rotated ? QSize(view.width() + margin, view.height())
                                     : QSize(view.width(), view.height() + margin);
    return {size, labelOrigin(flags, options, margin)};
}

// A Vonta prints labels of orientation 0 turned (not in the older release).
bool turnsUpsideDown(const PageRenderOptions &options)
{
#ifdef KELVANE_REMOTE
    return false;
#else
    return options.printerType == 64 && options.orientation == 0;
#endif
}

bool isWhite(const QBrush &brush)
{
    return brush.style() == Qt::SolidPattern && brush.color() == Qt::white;
}

void preparePainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The white column beyond the canvas (it shows only on a widened page).
void paintCanvasEdge(QPainter &painter, const QSize &canvas, int h)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.drawRect(QRect(canvas.width(), 0, 12, h));
}

// A band of about this many bytes stays in the processor's cache while it is rendered
// and packed.
constexpr int BandBytes = 1 << 20;

// Qt draws nothing of a picture placed past its clip's last row, even where the place
// rounds to that row: a band ending there would lose the picture's first row, which the
// next band, starting below it, leaves out as well. So a band that the page goes on
// after is drawn one row deeper, and that row left to the next band.
int seamRows(int end, int pageRows)
{
    return end < pageRows ? 1 : 0;
}

// Qt puts a picture at half a dot on the nearest dot away from zero: down where the page
// or band starts above it, up where it starts below its top, so its rows would come one
// dot apart at a seam or a band's end. The scene is drawn a hair down and right, which
// breaks every such tie the same way, wherever the page starts.
constexpr double HalfTie = 1.0 / 4096;

} // namespace

kelvane::platform::PageTurn pageTurn(const PageRenderOptions &options)
{
    using kelvane::platform::PageTurn;
    // Each page leaves the printer from the end where the pages start: the bottom in
    // orientation 0 (a Vonta's page is drawn upside down already), the left in 1, the top
    // in 2 and the right in 3.
    switch (options.orientation) {
    case 0: return turnsUpsideDown(options) ? PageTurn::None : PageTurn::HalfTurn;
    case 1: return PageTurn::Clockwise;
    case 3: return PageTurn::CounterClockwise;
    default: return PageTurn::None;
    }
}

PageRenderOptions PageRenderOptions::current()
{
    const Config *c = Config::instance();
    PageRenderOptions options;
    options.printerType = c->printerType();
    options.orientation = c->orientation();
    options.maxLabelLength = c->maxLabelLength();
    options.dpiY = c->printerDpiY();
    return options;
}

namespace {

// Draws the page, or the part of it from `from` on that the image covers, exactly as the
// whole page would have it there.
void paintPage(QImage &image, const QPoint &from, QGraphicsScene *scene, const QRect &view,
               const QSize &canvas, const PageLayout &layout, const PageRenderOptions &options)
{
    const int w = view.width(), h = view.height();
    // A scene with a white background paints the whole page itself; any other page (the
    // margin beside the scene's rectangle), or a part of one, starts white here.
    if (!isWhite(scene->backgroundBrush()) || layout.size != QSize(w, h) || image.size() != layout.size)
        image.fill(White);
    QPainter painter(&image);
    preparePainter(painter);
    painter.translate(-from);
    if (turnsUpsideDown(options)) {
        painter.translate(layout.size.width() / 2.0, layout.size.height() / 2.0);
        painter.rotate(180);
        painter.translate(-layout.size.width() / 2.0, -layout.size.height() / 2.0);
    }
    painter.translate(layout.origin);
    painter.translate(HalfTie, HalfTie);
    scene->render(&painter, QRectF(0, 0, w, h), QRectF(view), Qt::KeepAspectRatio);
    painter.translate(-HalfTie, -HalfTie);
    paintCanvasEdge(painter, canvas, h);
}

// The page at one bit a dot, drawn a band of a tile's rows at a time in 32 bits (a page
// turned upside down, or one with grey), each tile of the band packed when it is pure
// black and white and put through Qt's dithering when it holds grey, which gives pure
// dots the same bits. So a page of any length costs one band of 32 bits, not the whole
// page, and its bits are those of monoImage() on the whole page. Null when there is no
// memory for the page.
QImage tiledMonoPage(QGraphicsScene *scene, const QRect &view, const QSize &canvas, const PageLayout &layout,
                     const PageRenderOptions &options)
{
    const QSize size = layout.size;
    QImage mono(size, QImage::Format_Mono);
    QImage buffer(size.width(), std::min(TileSize, size.height()) + 1, QImage::Format_RGB32);
    if (mono.isNull() || buffer.isNull())
        return QImage();
    mono.setColorTable({White, Black});
    for (int y = 0; y < size.height(); y += TileSize) {
        const int rows = std::min(TileSize, size.height() - y);
        QImage band(buffer.bits(), size.width(), rows + seamRows(y + rows, size.height()),
                    int(buffer.bytesPerLine()), QImage::Format_RGB32);
        paintPage(band, QPoint(0, y), scene, view, canvas, layout, options);
        for (int x = 0; x < size.width(); x += TileSize) {
            const QRect tile(x, 0, std::min(TileSize, size.width() - x), rows);
            bool pure = true;
            for (int r = 0; r < rows && pure; ++r)
                pure = packRow(reinterpret_cast<const quint32 *>(band.constScanLine(r)) + x,
                               mono.scanLine(y + r) + x / 8, tile.width());
            if (!pure)
                kelvane::platform::blitMono(mono.bits(), int(mono.bytesPerLine()), mono.width(), mono.height(), x,
                                            y, band.copy(tile).convertToFormat(QImage::Format_Mono, Qt::MonoOnly));
        }
    }
    return mono;
}

} // namespace

QImage renderPage(QGraphicsScene *scene, const QRect &view, const QSize &canvas,
                  const PageFlags &flags, const PageRenderOptions &options)
{
    const PageLayout layout = pageLayout(view, flags, options);
    QImage image(layout.size, QImage::Format_RGB32);
    if (!image.isNull())
        paintPage(image, QPoint(), scene, view, canvas, layout, options);
    return image;
}

int monoBandRows(const QSize &page)
{
    return std::min(std::max(16, BandBytes / std::max(4 * page.width(), 1)), page.height());
}

int pageTileRows()
{
    return TileSize;
}

QImage renderMonoPage(QGraphicsScene *scene, const QRect &view, const QSize &canvas,
                      const PageFlags &flags, const PageRenderOptions &options)
{
    const PageLayout layout = pageLayout(view, flags, options);
    if (turnsUpsideDown(options))
        return tiledMonoPage(scene, view, canvas, layout, options);
    const int w = view.width(), h = view.height();
    const QSize size = layout.size;
    const int left = layout.origin.x(), top = layout.origin.y();
    QImage mono(size, QImage::Format_Mono);
    if (mono.isNull())
        return mono;
    mono.setColorTable({White, Black});
    const int bandRows = monoBandRows(size);
    // One band buffer per thread, kept between pages: a fresh one would cost its pages of
    // memory from the system every time.
    thread_local QImage buffer;
    if (buffer.width() != size.width() || buffer.height() < bandRows + 1)
        buffer = QImage(size.width(), bandRows + 1, QImage::Format_RGB32);
    if (buffer.isNull())
        return QImage();
    const bool fill = !isWhite(scene->backgroundBrush()) || size.width() != w;
    for (int y = 0; y < size.height(); y += bandRows) {
        const int rows = std::min(bandRows, size.height() - y);
        const int drawn = rows + seamRows(y + rows, size.height());
        QImage band(buffer.bits(), size.width(), drawn, int(buffer.bytesPerLine()), QImage::Format_RGB32);
        // The page rows of this band that hold the label's rows.
        const int first = std::max(y, top), last = std::min(y + drawn, top + h);
        if (fill || first > y || last < y + drawn)
            band.fill(White);
        if (first < last) {
            QPainter painter(&band);
            preparePainter(painter);
            painter.translate(HalfTie, HalfTie);
            scene->render(&painter, QRectF(left, first - y, w, last - first),
                          QRectF(view.x(), view.y() + first - top, w, last - first),
                          Qt::IgnoreAspectRatio);
            painter.translate(left - HalfTie, top - y - HalfTie);
            paintCanvasEdge(painter, canvas, h);
        }
        for (int r = 0; r < rows; ++r) {
            if (!packRow(reinterpret_cast<const quint32 *>(band.constScanLine(r)),
                         mono.scanLine(y + r), size.width()))
                // Grey: the whole page through Qt's dithering, as the printer gets it.
                return tiledMonoPage(scene, view, canvas, layout, options);
        }
    }
    return mono;
}

void Printer::renderView(PrintView *view, const QSize &canvas)
{
    const Config *c = Config::instance();
    QGraphicsProxyWidget *proxy = view->graphicsProxyWidget();
    if (proxy)
        proxy->setOpacity(1.0);
    const QRect rect = proxy ? proxy->geometry().toRect() : view->geometry();
    const PageFlags flags = pageFlags(c->orientation(), rect, canvas);
    const PageRenderOptions options = PageRenderOptions::current();
    auto *page = new PrintPage;
    page->firstPage = flags.firstPage;
    page->lastPage = flags.lastPage;
    page->rotated = flags.rotated;
    // One bit per dot, made band by band: a page costs 1/32 of a 32-bit rendering.
    page->image = renderMonoPage(m_source.scene, rect, canvas, flags, options);
    pages.append(page);
    if (proxy)
        proxy->setOpacity(0.0);
}

bool Printer::printScene()
{
    Scene *scene = m_source.scene;
    // One print at a time: a print that waits lets the window's events through.
    if (!scene || m_printing)
        return false;
    m_printing = true;
    const auto done = qScopeGuard([this] { m_printing = false; });
    // The print waits, in its pass of the event loop and for room in the printer queue:
    // nothing from outside changes the label meanwhile.
    const WaitScope wait;
    Config *c = Config::instance();
    {
        // The pages show the items as they stand (a picture still waiting for a burst of
        // edits to end is drawn first), as printed: on white, black on white, without
        // the selection or anything else there only for the canvas.
        const Scene::OutputDrawing output(scene);
        const QSize canvas = c->canvasSize();
        if (qint64(canvas.width()) * canvas.height() > MessageThreshold) {
            printingMessage.show();
            printingMessage.repaint();
            QCoreApplication::processEvents();
        }
        cancelRequested = false;
        const QList<PrintView *> views = m_source.views ? m_source.views() : QList<PrintView *>();
        for (PrintView *view : views) {
            if (cancelRequested)
                break;
            renderView(view, canvas);
        }
    }
    bool printed = false;
    if (cancelRequested)
        clearPages();
    else if (!pages.isEmpty())
        printed = printImages();

    if (labelSizeFromDriver && c->printerType() == savedPrinterType && c->isDesktop()) {
        c->setUserCanvasSize(QSize(savedCanvasWidth, savedCanvasHeight / 2));
        c->setUserCanvasSize(QSize(savedCanvasWidth, savedCanvasHeight));
        labelSizeFromDriver = false;
    }
    printingMessage.hide();
    return printed;
}
