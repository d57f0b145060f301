// Opening binary workbooks (.xls) whose shared-string table holds millions of
// one-character strings, carried over thousands of CONTINUE records: the time grows with
// the strings, so the two sizes side by side show the same strings per second.
//
//   build-rel/bin/bench_xls
//   KELVANE_BENCH_XLS_STRINGS=1000000,3000000,10000000,30000000 build-rel/bin/bench_xls
//
// Counters: stream_MB, the Workbook stream; peak_MB, the most memory the process held
// during the last open (its peak is set back before each open). The files are generated
// into the run's own temporary folder, which goes with the run.

#include "privatehome.h"
#include "spreadsheet.h"
#include "xlsfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <map>

namespace {

// A workbook of `count` one-character strings (xlsfixture.h), written once a run.
QString workbookOf(qint64 count)
{
    static std::map<qint64, QString> written;
    QString &path = written[count];
    if (path.isEmpty())
        path = xlsfixture::writeSharedStrings(
            QDir::tempPath() + QStringLiteral("/kelvane-bench-sst-%1.xls").arg(count), count);
    return path;
}

// The peak of the memory this process holds, in bytes, set back to what it holds now
// when `reset`.
qint64 peakMemory(bool reset)
{
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        return 0;
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

void BM_OpenSharedStrings(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const QString path = workbookOf(count);
    const QString last(QChar(u'a' + int((count - 1) % 26)));
    qint64 peak = 0;
    for (auto _ : state) {
        peakMemory(true);
        xl::Book book(xl::Book::Binary);
        if (!book.load(path)) {
            state.SkipWithError(book.errorMessage());
            break;
        }
        if (book.getSheet(0)->readStr(0, 0) != last)
            state.SkipWithError("the last string reads wrong");
        peak = peakMemory(false);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["stream_MB"] = double(count) * 4 / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    const kelvane::test::PrivateHome home; // a temporary folder of its own for the files
    QList<qint64> counts{1000000, 4000000};
    if (const QByteArray given = qgetenv("KELVANE_BENCH_XLS_STRINGS"); !given.isEmpty()) {
        counts.clear();
        for (const QByteArray &count : given.split(','))
            counts << count.toLongLong();
    }
    auto *bench = benchmark::RegisterBenchmark("BM_OpenSharedStrings", BM_OpenSharedStrings);
    for (const qint64 count : counts)
        bench->Arg(count);
    bench->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
