// The merge page's loads.
//
//   build-bench/bin/bench_merge
//
// BM_CsvFirstRows: a CSV of 1,000,000 records opened on the merge page until its table
// window has painted its first rows (goal: under 200 ms).
// BM_XlsxOpen: a workbook of 100,000 rows x 8 columns (text, numbers, dates, a formula
// result) opened and indexed on one core (goal: under 1 s); the counter openpyxl_s is the
// time python3-openpyxl in read-only mode takes to read every row of the same file, and
// ratio that time over ours.
//
// The files are generated once into the temporary folder and reused.

#include "mergemenu.h"
#include "privatehome.h"
#include "xltablemodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

constexpr int CsvRows = 1000000;
constexpr int XlsxRows = 100000;
constexpr int XlsxColumns = 8; // as bench_merge_writexlsx writes them

QString csvFile()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + QStringLiteral("/kelvane-bench-merge.csv");
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(p));
        f.write("Id,Name,City,Amount,Note\n");
        QByteArray chunk;
        for (int r = 0; r < CsvRows; ++r) {
            chunk += QByteArray::number(r) + ",Name " + QByteArray::number(r * 7 % 100003)
                   + ",\"Lyon, FR\"," + QByteArray::number(r % 10000 / 100.0, 'f', 2) + ",plain text\n";
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        f.write(chunk);
        return p;
    }();
    return path;
}

// libxlsxwriter and QuaZip each bring a zip writer with the same symbols, so the workbook
// is written by a program of its own (bench_merge_writexlsx).
QString xlsxFile()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + QStringLiteral("/kelvane-bench-merge.xlsx");
        const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_merge_writexlsx");
        if (QProcess::execute(writer, {p, QString::number(XlsxRows)}) != 0)
            qFatal("cannot write %s", qPrintable(p));
        return p;
    }();
    return path;
}

void BM_CsvFirstRows(benchmark::State &state)
{
    const QString path = csvFile();
    for (auto _ : state) {
        MergeMenu page;
        if (!page.openDataSource(path, MergeMenu::CsvHeaders) || page.tableModel()->rowCount() != CsvRows)
            state.SkipWithError("open failed");
        QTableView *view = page.tableView();
        view->show();
        benchmark::DoNotOptimize(view->grab());
        view->hide();
    }
}
BENCHMARK(BM_CsvFirstRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Seconds python3-openpyxl (read-only) takes to read every row of the file.
double openpyxlSeconds(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, time, openpyxl\n"
                                 "t = time.perf_counter()\n"
                                 "book = openpyxl.load_workbook(sys.argv[1], read_only=True)\n"
                                 "rows = sum(1 for _ in book.active.iter_rows(values_only=True))\n"
                                 "print(time.perf_counter() - t, rows)\n"),
                  path});
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return -1;
    const QList<QByteArray> out = python.readAllStandardOutput().trimmed().split(' ');
    return out.size() == 2 && out.at(1).toInt() == XlsxRows + 1 ? out.at(0).toDouble() : -1;
}

void BM_XlsxOpen(benchmark::State &state)
{
    const QString path = xlsxFile();
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        XlTableModel model(1, true);
        if (!model.openFile(path) || model.rowCount() != XlsxRows || model.columnCount() != XlsxColumns)
            state.SkipWithError("open failed");
        seconds += timer.nsecsElapsed() / 1e9;
    }
    const double ours = seconds / double(state.iterations());
    const double python = openpyxlSeconds(path);
    state.counters["openpyxl_s"] = python;
    state.counters["ratio"] = python > 0 ? python / ours : 0;
    state.counters["file_MB"] = QFileInfo(path).size() / 1e6;
}
BENCHMARK(BM_XlsxOpen)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    const kelvane::test::PrivateHome home; // the files go to a temporary folder of its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
