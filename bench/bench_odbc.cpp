// Loading a 100,000-row, 6-column table from a SQLite ODBC source: through Sorbel into
// the snapshot a merge table is shown from, against the same rows read with a plain
// QSqlQuery on a connection of the same driver.
//
//   build-bench/bin/bench_odbc
//
// The database is made once in the temporary folder and reused while it holds the rows.
// Counters: snapshot_bytes (what the snapshot holds for its cells), text_bytes (the
// cells' text in UTF-8 and in UTF-16), heap_bytes (the heap the snapshot took).

#include "odbctablemodel.h"
#include "privatehome.h"
#include "odbctablesnapshot.h"
#include "sorbel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

constexpr int Rows = 100000;

QString driverLibrary()
{
    for (const QString &arch : QDir("/usr/lib").entryList({"*-linux-gnu"}, QDir::Dirs)) {
        const QString path = "/usr/lib/" + arch + "/odbc/libsqlite3odbc.so";
        if (QFile::exists(path))
            return path;
    }
    qFatal("the SQLite ODBC driver (package libsqliteodbc) is not installed");
    return QString();
}

QString databaseFile()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + "/kelvane-bench-odbc.db";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
            db.setDatabaseName(p);
            if (!db.open())
                qFatal("cannot open %s", qPrintable(p));
            QSqlQuery q(db);
            q.exec("CREATE TABLE Wide (id INTEGER, customer TEXT, amount REAL, street TEXT, code INTEGER, city TEXT)");
            db.transaction();
            q.prepare("INSERT INTO Wide VALUES (?, ?, ?, ?, ?, ?)");
            for (int r = 0; r < Rows; ++r) {
                q.addBindValue(r);
                q.addBindValue(QStringLiteral("Customer %1").arg(r * 7919 % 100000));
                q.addBindValue(r * 1.25);
                q.addBindValue(QStringLiteral("%1 Harbour Street").arg(r % 977));
                q.addBindValue(r % 100);
                q.addBindValue(QStringLiteral("City %1").arg(r % 53));
                if (!q.exec())
                    qFatal("%s", qPrintable(q.lastError().text()));
            }
            db.commit();
        }
        QSqlDatabase::removeDatabase("make");
        return p;
    }();
    return path;
}

QString connectionString()
{
    return "DRIVER=" + driverLibrary() + ";DATABASE=" + databaseFile() + ";";
}

// Heap in use, the blocks that malloc maps on their own included.
size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

Sorbel *makeSorbel()
{
    auto *sorbel = new Sorbel;
    sorbel->setConnectionString(connectionString());
    sorbel->setTablename("Wide");
    return sorbel;
}

void BM_PlainQSqlQuery(benchmark::State &state)
{
    const QString name = "plain";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", name);
        db.setDatabaseName(connectionString());
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        for (auto _ : state) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec("SELECT * FROM Wide");
            qint64 rows = 0, chars = 0;
            while (query.next()) {
                for (int c = 0; c < 6; ++c)
                    chars += query.value(c).toString().size();
                ++rows;
            }
            if (rows != Rows)
                state.SkipWithError("wrong row count");
            benchmark::DoNotOptimize(chars);
        }
    }
    QSqlDatabase::removeDatabase(name);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// Opening the connection is part of Sorbel's load; for a fair comparison the plain
// read above holds its connection open, and this one opens and closes one each time.
void BM_SorbelSnapshot(benchmark::State &state)
{
    Sorbel *sorbel = makeSorbel();
    qint64 cellBytes = 0, heapBytes = 0, utf8 = 0, utf16 = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        ODBCTableSnapshot *snapshot = sorbel->getTableSnapshot(QThread::currentThread());
        if (!snapshot || snapshot->rowCount() != Rows) {
            state.SkipWithError(qPrintable(sorbel->lastError()));
            break;
        }
        heapBytes = qint64(heapInUse()) - qint64(before);
        cellBytes = snapshot->cellBytes();
        state.PauseTiming();
        utf8 = utf16 = 0;
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < 6; ++c) {
                const QString text = snapshot->text(r, c);
                utf16 += 2 * text.size();
                utf8 += text.toUtf8().size();
            }
        }
        delete snapshot;
        state.ResumeTiming();
    }
    delete sorbel;
    state.counters["snapshot_bytes"] = double(cellBytes);
    state.counters["heap_bytes"] = double(heapBytes);
    state.counters["text_utf8_bytes"] = double(utf8);
    state.counters["text_utf16_bytes"] = double(utf16);
    state.SetItemsProcessed(state.iterations() * Rows);
}

// The SQL model road: the whole table fetched into an ODBCTableModel.
void BM_SorbelGetTableData(benchmark::State &state)
{
    Sorbel *sorbel = makeSorbel();
    for (auto _ : state) {
        ODBCTableModel *model = sorbel->getTableData();
        if (!model || model->rowCount() != Rows) {
            state.SkipWithError(qPrintable(sorbel->lastError()));
            break;
        }
        delete model;
        sorbel->close();
    }
    delete sorbel;
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK(BM_PlainQSqlQuery)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SorbelSnapshot)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SorbelGetTableData)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    const kelvane::test::PrivateHome home; // the database goes to a temporary folder of its own
    QCoreApplication app(argc, argv);
    databaseFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
