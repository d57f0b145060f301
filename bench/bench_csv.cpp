// Opening and reading a large merge CSV: 1,000,000 records, about 100 MB, with quoted
// fields holding separators, doubled quotes and line feeds.
//
//   build-bench/bin/bench_csv
//
// The file is generated into the run's own temporary folder, which goes with the run.

#include "csvtablemodel.h"
#include "privatehome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Rows = 1000000;
constexpr int RowBytes = 100; // every record is padded to this length

QString benchFile()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + "/kelvane-bench-rows.csv";
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(p));
        QByteArray header("Id,Name,\"City, Country\",Note,Amount,Padding");
        header += QByteArray(RowBytes - 1 - header.size(), 'x') + '\n';
        f.write(header);
        QRandomGenerator rng(7);
        QByteArray chunk;
        for (int r = 0; r < Rows; ++r) {
            QByteArray row = QByteArray::number(r) + ",Name " + QByteArray::number(rng.bounded(100000));
            switch (r % 4) {
            case 0: row += ",\"Lyon, FR\",\"said \"\"hi\"\"\""; break;
            case 1: row += ",Oslo,\"two\nlines\""; break;
            case 2: row += ",\"Bern, CH\",plain\\,escaped"; break;
            default: row += ",Graz,"; break;
            }
            row += ',' + QByteArray::number(rng.bounded(1000000) / 100.0, 'f', 2) + ',';
            row += QByteArray(RowBytes - 1 - row.size(), 'p') + '\n';
            chunk += row;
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

void BM_OpenAndIndex(benchmark::State &state)
{
    const QString path = benchFile();
    const qint64 bytes = QFileInfo(path).size();
    qint64 indexBytes = 0;
    for (auto _ : state) {
        CsvTableModel model(1);
        if (!model.openFile(path) || model.rowCount() != Rows)
            state.SkipWithError("open failed");
        indexBytes = model.indexMemoryBytes();
        benchmark::DoNotOptimize(indexBytes);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["index_bytes_per_row"] = double(indexBytes) / Rows;
    state.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RandomRowRead(benchmark::State &state)
{
    static std::unique_ptr<CsvTableModel> model;
    if (!model) {
        model = std::make_unique<CsvTableModel>(1);
        model->openFile(benchFile());
    }
    QRandomGenerator rng(99);
    qint64 chars = 0;
    for (auto _ : state) {
        const int row = int(rng.bounded(Rows));
        // A whole row: the first cell reads and splits the record, the rest are cached.
        for (int c = 0; c < 6; ++c)
            chars += model->text(row, c).size();
    }
    benchmark::DoNotOptimize(chars);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomRowRead)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    const kelvane::test::PrivateHome home; // a temporary folder of its own for the file
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
