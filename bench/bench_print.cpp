// The print path against the plainest Qt + libzint loop (the reference raster harness,
// built beside this program when the build has it, and run in the same run; without it
// the ref_ and ratio figures are left out).
//
//   build-bench/bin/bench_print                       (Google Benchmark cases)
//   build-bench/bin/bench_print --memory N [W H]      (peak memory of N labels, one line;
//                                                      W x H mm, 4 x 6 in by default, or
//                                                      "barcodes O": BM_PrintBarcodes' label
//                                                      in orientation O, or "pictures logo"
//                                                      or "pictures filled": a label of
//                                                      BM_PrintPictures)
//   build-bench/bin/bench_print --digest N [W H]      (a digest of the pages of N labels)
//
// The label: two text lines, a Code 128 and a Data Matrix, merged from a 3-column CSV
// (name, department, serial), rendered at the printer's resolution into the page image,
// packed to one bit per dot and handed on as raster rows.
//
// BM_Print/<label>: one core, label after label (labels_per_s; ref_labels_per_s is the
//   reference harness on the same label size and resolution, ratio ours over it).
// BM_PrintBarcodes/<orientation>: one core, label after label, a 4 x 6 in label of
//   barcodes alone: 12 Code 128, three at each quarter turn, and 4 Data Matrix, merged
//   from the serial numbers, in each of the label's four orientations.
// BM_PrintPictures/<label>: one core, label after label, a 4 x 6 in label of pictures drawn
//   by dot centres: "logo", a black logo on clear (600 x 450) scaled 1.375 and a copy of it
//   turned 33 degrees about its centre; "filled", a black-and-white picture (600 x 900)
//   scaled 2 over the whole label (labels_per_s, ms_per_label; the CPU column is processor
//   time a label).
// BM_PrintPool/<label>/<workers>: workers render pages ahead, each over its own copy of
//   the label; the pages are handed on in their order on the calling thread.
// BM_CupsRun: 1,000 labels into a private CUPS scheduler's capture queue, end to end
//   (labels_per_s, until the backend has taken every job; handed_per_s until the last
//   was handed to CUPS; first_page_ms is the time to the first page handed to CUPS;
//   render_ms and spool_ms split the time between making pages and writing them to CUPS,
//   and queue_wait_ms is the part of spool_ms spent waiting for room in the scheduler,
//   which holds 500 active jobs as a stock one does).

#include "barcodeitem.h"
#include "canvasitem.h"
#include "config.h"
#include "csvtablemodel.h"
#include "cupsjob.h"
#include "linearstate.h"
#include "pagerender.h"
#include "pixmapitem.h"
#include "privatecupsd.h"
#include "privatehome.h"
#include "rounding.h"
#include "scene.h"
#include "textitem.h"
#include "textstate.h"
#include "twodstate.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <unistd.h>
#include <mutex>
#include <sys/resource.h>

namespace {

constexpr unsigned AllBits = 0xFFFFFFFFu;
constexpr int CsvRows = 20000;

struct LabelSize
{
    double widthMm;
    double heightMm;
    int dpi;
};
constexpr LabelSize FourBySix{101.6, 152.4, 300};
constexpr LabelSize SmallLabel{62, 29, 300};

QString csvFile()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + QStringLiteral("/kelvane-bench-print.csv");
        if (QFileInfo::exists(p))
            return p;
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(p));
        f.write("Name,Dept,Serial\n");
        for (int i = 0; i < CsvRows; ++i)
            f.write(QString("Person %1,Department: Dept%2  Lot %3,SN%4X\n")
                        .arg(i, 6, 10, QChar('0'))
                        .arg(i % 17)
                        .arg(i * 7)
                        .arg(i, 7, 10, QChar('0'))
                        .toUtf8());
        return p;
    }();
    return path;
}

Fraction inches(double value)
{
    return Fraction(quint64(roundHalfUp(value * 10000)), 10000);
}

// What a label holds: two text lines, a Code 128 and a Data Matrix; or barcodes alone; or
// pictures scaled and turned (BM_PrintPictures).
enum class Content { TextAndCodes, Barcodes, Logos, FilledPicture };

// The label on a scene of its own (one per thread that renders), merged from its CSV.
class Label
{
public:
    explicit Label(const LabelSize &size, Content content = Content::TextAndCodes, int orientation = 2)
        : m_table(1), m_orientation(orientation)
    {
        const double mm = size.dpi / 25.4;
        m_canvas = QSize(roundHalfUp(size.widthMm * mm), roundHalfUp(size.heightMm * mm));
        if (content == Content::Barcodes)
            addBarcodes(mm);
        else if (content == Content::Logos)
            addLogos();
        else if (content == Content::FilledPicture)
            addFilledPicture();
        else
            addTextAndCodes(size, mm);

        // White under the label, as the print views give it in the program.
        m_scene.setBackgroundBrush(Qt::white);
        m_scene.setPrintMode(true);
        if (!m_table.open(csvFile()))
            qFatal("cannot open the CSV");
    }

    // Merges the row for label i and renders it to one bit per dot, as the printer
    // object does (band by band).
    QImage page(int i)
    {
        merge(i);
        return renderMono();
    }

    QImage renderMono()
    {
        const QRect view(QPoint(0, 0), m_canvas);
        return renderMonoPage(&m_scene, view, m_canvas, pageFlags(m_orientation, view, m_canvas), options());
    }

    void merge(int i)
    {
        const int row = i % m_table.sourceRowCount();
        m_scene.mergeAll(QStringLiteral("Name"), m_table.cellText(row, 0));
        m_scene.mergeAll(QStringLiteral("Dept"), m_table.cellText(row, 1));
        m_scene.mergeAll(QStringLiteral("Serial"), m_table.cellText(row, 2));
    }

    // The page at 32 bits, whole (what the banded rendering avoids).
    QImage render()
    {
        const QRect view(QPoint(0, 0), m_canvas);
        return renderPage(&m_scene, view, m_canvas, pageFlags(m_orientation, view, m_canvas), options());
    }

    PageRenderOptions options() const
    {
        PageRenderOptions o;
        o.printerType = 8;
        o.orientation = m_orientation;
        o.maxLabelLength = 45;
        o.dpiY = 300;
        return o;
    }

    QSize canvas() const { return m_canvas; }

private:
    void addTextAndCodes(const LabelSize &size, double mm)
    {
        const double inch = 1.0 / 25.4;
        addText(QStringLiteral("Name"), 4 * mm, true, QPointF(2 * mm, 1 * mm));
        addText(QStringLiteral("Dept"), 2.5 * mm, false, QPointF(2 * mm, 8 * mm));
        addCode128(inches(0.55 * size.widthMm * inch), inches((size.heightMm - 15) * inch), 0,
                   QPointF(2 * mm, 13 * mm));
        const double side = std::min(size.heightMm - 14, size.widthMm * 0.4);
        addDataMatrix(inches(side * inch), QPointF(m_canvas.width() - 2 * mm - side * mm, 12 * mm));
    }

    // 12 Code 128 of 1.1 x 0.45 in, in four columns of three, the columns at 0, 90, 180 and
    // 270 degrees (about their centres), and a row of 4 Data Matrix below them.
    void addBarcodes(double mm)
    {
        for (int i = 0; i < 12; ++i)
            addCode128(Fraction(11, 10), Fraction(9, 20), 90.0 * (i / 3),
                       QPointF((2 + 25 * (i / 3)) * mm, (16 + 34 * (i % 3)) * mm));
        for (int i = 0; i < 4; ++i)
            addDataMatrix(Fraction(7, 10), QPointF((4 + 25 * i) * mm, 124 * mm));
    }

    // A logo, black on clear, scaled 1.375, and a copy of it turned 33 degrees.
    void addLogos()
    {
        QImage logo(400, 300, QImage::Format_ARGB32);
        logo.fill(Qt::transparent);
        {
            QPainter p(&logo);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(Qt::black, 6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRect(12, 12, 276, 276));
            p.setBrush(Qt::black);
            p.drawRect(QRect(80, 110, 140, 80));
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(90);
            font.setBold(true);
            font.setStyleStrategy(QFont::NoAntialias);
            p.setFont(font);
            p.drawText(QRect(190, 60, 210, 200), Qt::AlignCenter, QStringLiteral("KV"));
        }
        logo = logo.scaled(600, 450);
        const QPixmap source = QPixmap::fromImage(logo);
        for (const double degrees : {0.0, 33.0}) {
            auto *item = new PixmapItem;
            item->setSourceImage(source);
            item->scale(Fraction(11, 8), Fraction(11, 8));
            if (degrees != 0.0)
                item->setRotation(degrees);
            item->setPos(degrees == 0.0 ? QPointF(40, 40) : QPointF(180, 990));
            m_scene.addCanvasItem(item);
        }
    }

    // A black-and-white picture scaled 2 over the whole label.
    void addFilledPicture()
    {
        QImage picture(m_canvas / 2, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter p(&picture);
            QRandomGenerator random(5);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (int i = 0; i < 300; ++i)
                p.drawRect(random.bounded(picture.width()), random.bounded(picture.height()),
                           1 + random.bounded(40), 1 + random.bounded(40));
            p.setPen(Qt::black);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(14);
            font.setStyleStrategy(QFont::NoAntialias);
            p.setFont(font);
            for (int y = 20; y < picture.height(); y += 40)
                p.drawText(10, y, QStringLiteral("Lot %1 - 0123456789 ABCDEFGHIJ").arg(y));
        }
        auto *item = new PixmapItem;
        item->setSourceImage(QPixmap::fromImage(picture));
        item->scale(Fraction(2, 1), Fraction(2, 1));
        m_scene.addCanvasItem(item);
    }

    // Barcodes merged from the serial numbers, sizes in inches.
    void addCode128(const Fraction &width, const Fraction &height, double degrees, const QPointF &pos)
    {
        auto *code = new BarcodeItem;
        LinearState linear;
        linear.type = 20;
        linear.data = QStringLiteral("SN0000000X");
        linear.showText = false;
        code->setLinearState(&linear, AllBits);
        code->setMergeKey(QStringLiteral("Serial"));
        code->scale(width / code->width(), height / code->height());
        if (degrees != 0.0)
            code->setRotation(degrees);
        code->setPos(pos);
        m_scene.addCanvasItem(code);
    }

    void addDataMatrix(const Fraction &side, const QPointF &pos)
    {
        auto *matrix = new BarcodeItem;
        TwoDState twoD;
        twoD.type = 71;
        twoD.data = QStringLiteral("SN0000000X");
        twoD.ecLevel = 1;
        matrix->setTwoDState(&twoD, AllBits);
        matrix->setMergeKey(QStringLiteral("Serial"));
        matrix->scale(side / matrix->width(), side / matrix->height());
        matrix->setPos(pos);
        m_scene.addCanvasItem(matrix);
    }

    void addText(const QString &key, double pixelHeight, bool bold, const QPointF &pos)
    {
        auto *text = new TextItem;
        TextState state;
        state.mergeKey = key;
        state.fontFamily = QStringLiteral("DejaVu Sans");
        state.fontSize = std::max(1, roundHalfUp(pixelHeight * 72.0 / 300.0));
        state.bold = bold;
        text->applyState(&state, AllBits & ~(TextState::WidthBit | TextState::HeightBit));
        text->setText(key);
        text->setPos(pos);
        m_scene.addCanvasItem(text);
    }

    Scene m_scene;
    CsvTableModel m_table;
    QSize m_canvas;
    int m_orientation;
};

// What the spooler is handed: the raster rows, summed so nothing is optimised away.
quint64 handOn(const QImage &mono)
{
    quint64 sum = 0;
    for (int y = 0; y < mono.height(); y += 16)
        sum += mono.constScanLine(y)[mono.bytesPerLine() / 2];
    return sum;
}

// The reference harness, built beside this program when the build had it.
QString referenceHarness()
{
    return QCoreApplication::applicationDirPath() + "/raster_harness";
}

// The reference harness on the same label, its labels per second; 0 without it.
double referenceLabelsPerSecond(const LabelSize &size, int n)
{
    if (!QFile::exists(referenceHarness()))
        return 0.0;
    QProcess harness;
    harness.start(referenceHarness(),
                  {QString::number(size.widthMm), QString::number(size.heightMm),
                   QString::number(size.dpi), QString::number(n)});
    harness.waitForFinished(600000);
    const QString out = QString::fromLocal8Bit(harness.readAllStandardOutput());
    const QRegularExpressionMatch m = QRegularExpression(" ([0-9.]+) labels/s").match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

void setUpConfig(int orientation = 2)
{
    Config *c = Config::instance();
    c->setPrinterType(8);
    c->setOrientation(orientation);
}

void report(benchmark::State &state, const LabelSize &size, double labelsPerSecond, int referenceN)
{
    state.counters["labels_per_s"] = labelsPerSecond;
    const double reference = referenceLabelsPerSecond(size, referenceN);
    if (reference > 0) {
        state.counters["ref_labels_per_s"] = reference;
        state.counters["ratio"] = labelsPerSecond / reference;
    }
}

void BM_Print(benchmark::State &state, LabelSize size)
{
    setUpConfig();
    Label label(size);
    quint64 sum = 0;
    int i = 0;
    label.page(0); // fonts and caches warm
    QElapsedTimer timer;
    timer.start();
    qint64 mergeNs = 0, renderNs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        label.merge(i++);
        mergeNs += t.nsecsElapsed();
        t.restart();
        sum += handOn(label.renderMono());
        renderNs += t.nsecsElapsed();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(sum);
    report(state, size, i / seconds, std::max(i, 200));
    // Where the time goes: merging the row into the items, rendering and packing.
    state.counters["merge_ms"] = mergeNs / 1e6 / i;
    state.counters["render_pack_ms"] = renderNs / 1e6 / i;
}

// The label's pages made and handed on one after another, on one core.
void labelAfterLabel(benchmark::State &state, Label &label)
{
    quint64 sum = handOn(label.page(0)); // caches warm
    int i = 1;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        sum += handOn(label.page(i++));
    const double seconds = timer.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(sum);
    state.counters["labels_per_s"] = (i - 1) / seconds;
    state.counters["ms_per_label"] = seconds * 1e3 / (i - 1);
}

void BM_PrintBarcodes(benchmark::State &state)
{
    const int orientation = int(state.range(0));
    setUpConfig(orientation);
    Label label(FourBySix, Content::Barcodes, orientation);
    labelAfterLabel(state, label);
    setUpConfig();
}

void BM_PrintPictures(benchmark::State &state, Content content)
{
    setUpConfig();
    Label label(FourBySix, content);
    labelAfterLabel(state, label);
}

// Workers render pages ahead over their own labels, a run of consecutive labels at a
// time (small labels in longer runs, so that handing pages over costs little beside
// making them); the pages are handed on in label order.
class PagePool
{
public:
    PagePool(const LabelSize &size, int workers, int ahead)
        : m_ahead(ahead)
    {
        const double dots = size.widthMm * size.heightMm * (size.dpi / 25.4) * (size.dpi / 25.4);
        m_chunk = std::clamp(int(4e6 / dots), 1, 32);
        // QThreads: the label's items keep timers of their own.
        for (int w = 0; w < workers; ++w) {
            m_threads.emplace_back(QThread::create([this, size, w, workers] { work(size, w, workers); }));
            m_threads.back()->start();
        }
    }

    // The page of the next label, in label order.
    QImage next()
    {
        if (m_current.empty()) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_ready.count(m_taken); });
            m_current = std::move(m_ready[m_taken]);
            m_ready.erase(m_taken);
            ++m_taken;
            m_changed.notify_all();
            std::reverse(m_current.begin(), m_current.end());
        }
        QImage page = std::move(m_current.back());
        m_current.pop_back();
        return page;
    }

private:
    void work(const LabelSize &size, int worker, int workers)
    {
        Label label(size);
        for (int c = worker;; c += workers) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return c < m_taken + m_ahead; });
            }
            std::vector<QImage> pages;
            for (int k = 0; k < m_chunk; ++k)
                pages.push_back(label.page(c * m_chunk + k));
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ready[c] = std::move(pages);
            m_changed.notify_all();
        }
    }

    const int m_ahead; // runs made ahead of the reader
    int m_chunk = 1;   // labels per run
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<int, std::vector<QImage>> m_ready;
    std::vector<QImage> m_current;
    int m_taken = 0;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

void BM_PrintPool(benchmark::State &state, LabelSize size)
{
    setUpConfig();
    const int workers = int(state.range(0));
    // Threads that made pages never end while the program runs: Qt 6.4 frees a thread's
    // FreeType faces at its end while other threads still use them. One pool per label
    // size and worker count serves every run of the case.
    static std::map<std::pair<double, int>, PagePool *> pools;
    PagePool *&slot = pools[{size.widthMm, workers}];
    if (!slot)
        slot = new PagePool(size, workers, 2 * workers);
    PagePool &pool = *slot;
    quint64 sum = handOn(pool.next());
    int n = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        sum += handOn(pool.next());
        ++n;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(sum);
    report(state, size, n / seconds, std::max(n, 200));
    state.counters["workers"] = workers;
}

// Opens the label's job, waiting while the scheduler has no room for it (a stock one
// holds 500 active jobs) as a run does: asked again soon at first, then once a second.
// The time spent waiting is added to waitNs.
bool startDocWhenRoom(kelvane::platform::CupsJob &job, qint64 &waitNs)
{
    int pauseMs = 50;
    while (!job.startDoc(QStringLiteral("bench"))) {
        if (!job.busy() || job.queueStopped())
            return false;
        QElapsedTimer waited;
        waited.start();
        QThread::msleep(pauseMs);
        waitNs += waited.nsecsElapsed();
        pauseMs = std::min(2 * pauseMs, 1000);
    }
    return true;
}

void BM_CupsRun(benchmark::State &state)
{
    setUpConfig();
    kelvane::test::PrivateCupsd cupsd;
    const QString queue = QStringLiteral("Korvel-Bench");
    if (!cupsd.start() || !cupsd.addRasterQueue(queue)) {
        state.SkipWithError(qPrintable("no private cupsd: " + cupsd.error()));
        return;
    }
    constexpr int Labels = 1000;
    for (auto _ : state) {
        Label label(FourBySix);
        QElapsedTimer total;
        total.start();
        qint64 renderNs = 0, spoolNs = 0, lookupNs = 0, firstPageNs = 0, waitNs = 0;
        kelvane::platform::SpoolerPageSetup setup;
        setup.paperWidth = 1016;
        setup.paperLength = 1524;
        for (int i = 0; i < Labels; ++i) {
            QElapsedTimer t;
            t.start();
            const QImage page = label.page(i);
            renderNs += t.nsecsElapsed();
            t.restart();
            // One CUPS job per label, as a run prints them.
            kelvane::platform::CupsJob job(queue);
            lookupNs += t.nsecsElapsed();
            if (!job.reset(setup) || !startDocWhenRoom(job, waitNs) ||
                !job.startPage(page.width(), page.height()) || !job.blit(0, 0, page) ||
                !job.endPage() || !job.endDoc()) {
                state.SkipWithError(qPrintable(job.errorString()));
                return;
            }
            spoolNs += t.nsecsElapsed();
            if (i == 0)
                firstPageNs = total.nsecsElapsed();
        }
        const double handedSeconds = total.nsecsElapsed() / 1e9;
        const int captured = int(cupsd.capturedJobs(Labels, 120000).size());
        const double seconds = total.nsecsElapsed() / 1e9;
        state.counters["labels_per_s"] = captured / seconds;
        state.counters["handed_per_s"] = Labels / handedSeconds;
        state.counters["first_page_ms"] = firstPageNs / 1e6;
        state.counters["render_ms"] = renderNs / 1e6;
        state.counters["spool_ms"] = spoolNs / 1e6;
        state.counters["queue_wait_ms"] = waitNs / 1e6;
        state.counters["queue_lookup_ms"] = lookupNs / 1e6;
        state.counters["captured"] = captured;
        state.counters["until_captured_s"] = total.nsecsElapsed() / 1e9;
    }
}

// The label of the modes that take a count: 4 x 6 in, or the size given in millimetres
// (arguments 3 and 4), or ("barcodes" and an orientation) the label of BM_PrintBarcodes,
// or ("pictures" and "logo" or "filled") a label of BM_PrintPictures.
std::unique_ptr<Label> labelOfArguments(int argc, char **argv)
{
    const QByteArray kind = argc == 5 ? QByteArray(argv[3]) : QByteArray();
    const bool barcodes = kind == "barcodes", pictures = kind == "pictures";
    const int orientation = barcodes ? atoi(argv[4]) : 2;
    setUpConfig(orientation);
    const LabelSize size = argc == 5 && !barcodes && !pictures ? LabelSize{atof(argv[3]), atof(argv[4]), 300} : FourBySix;
    const Content content = barcodes ? Content::Barcodes
        : pictures                   ? (QByteArray(argv[4]) == "logo" ? Content::Logos : Content::FilledPicture)
                                     : Content::TextAndCodes;
    return std::make_unique<Label>(size, content, orientation);
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

BENCHMARK_CAPTURE(BM_Print, four_by_six, FourBySix)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_Print, label_62x29mm, SmallLabel)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PrintBarcodes)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_PrintPictures, logo, Content::Logos)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_PrintPictures, filled, Content::FilledPicture)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(BM_PrintPool, four_by_six, FourBySix)
    ->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_PrintPool, label_62x29mm, SmallLabel)
    ->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
BENCHMARK(BM_CupsRun)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    kelvane::test::PrivateHome home; // settings and shell folder of its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if ((argc == 3 || argc == 5) && QByteArray(argv[1]) == "--memory") {
        // Peak memory of a run of N labels (render, pack, hand on), for comparing runs;
        // 4 x 6 in, or the label size given in millimetres, or ("barcodes" and an
        // orientation) the label of BM_PrintBarcodes.
        const std::unique_ptr<Label> label = labelOfArguments(argc, argv);
        const int n = QByteArray(argv[2]).toInt();
        quint64 sum = 0;
        for (int i = 0; i < n; ++i)
            sum += handOn(label->page(i));
        printf("labels %d peak_kb %ld [%llu]\n", n, peakKilobytes(), (unsigned long long)sum);
        return 0;
    }
    if ((argc == 3 || argc == 5) && QByteArray(argv[1]) == "--digest") {
        // A digest of the pages of N labels, to check that a change of the print path
        // leaves every printed bit as it was; the label as for --memory.
        const std::unique_ptr<Label> label = labelOfArguments(argc, argv);
        QCryptographicHash digest(QCryptographicHash::Sha1);
        const int n = QByteArray(argv[2]).toInt();
        for (int i = 0; i < n; ++i) {
            const QImage page = label->page(i);
            for (int y = 0; y < page.height(); ++y)
                digest.addData(QByteArrayView(page.constScanLine(y), (page.width() + 7) / 8));
        }
        printf("labels %d sha1 %s\n", n, digest.result().toHex().constData());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (!QFile::exists(referenceHarness()))
        printf("bench_print: no reference raster harness was built (KELVANE_SHARED_DIR holds none); "
               "running without the side-by-side figures\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Without the workers' teardown (see BM_PrintPool), but not without the private home's.
    fflush(stdout);
    home.remove();
    _exit(0);
}
