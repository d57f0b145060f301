#include "mdbtable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QProcess>

namespace mdb {

namespace {

constexpr quint32 Magic = 0x4B4D4442; // "KMDB"
constexpr quint32 EndMark = 0x454E4421; // "END!"

void writeHead(QDataStream &s, const FirstTable &t)
{
    s << Magic << qint32(t.failure) << t.error << t.tableName;
}

} // namespace

void writeFirstTable(const QString &fileName, QIODevice *out)
{
    QDataStream s(out);
    FirstTable result;
    MdbFile file;
    if (!file.open(fileName)) {
        result.failure = FirstTableFailure::Database;
        result.error = file.errorString();
    } else {
        for (const QString &name : file.tableNames()) {
            if (!name.isEmpty()) {
                result.tableName = name;
                break;
            }
        }
        if (result.tableName.isEmpty()) {
            result.failure = FirstTableFailure::Select;
            result.error = QStringLiteral("the database holds no table");
        } else if (!file.readTable(result.tableName, &result.table)) {
            result.failure = FirstTableFailure::Select;
            result.error = file.errorString();
        }
    }
    writeHead(s, result);
    if (result.failure == FirstTableFailure::None) {
        const MdbTable &t = result.table;
        s << t.columns << qint32(t.rows);
        for (const QVariant &cell : t.cells)
            s << cell;
    }
    s << EndMark;
}

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kelvane-mdbread");
}

FirstTable readFirstTable(const QString &fileName, const std::atomic_bool *cancel)
{
    FirstTable result;
    const auto fail = [&result](FirstTableFailure kind, const QString &why) {
        result = FirstTable();
        result.failure = kind;
        result.error = why;
        return result;
    };
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(readerProgram(), {fileName}, QIODevice::ReadOnly);
    if (!reader.waitForStarted())
        return fail(FirstTableFailure::Database,
                    QStringLiteral("the Access reader %1 cannot be started").arg(readerProgram()));
    while (reader.state() != QProcess::NotRunning) {
        reader.waitForFinished(50);
        if (cancel && *cancel) {
            reader.kill();
            reader.waitForFinished();
            return fail(FirstTableFailure::Select, QStringLiteral("cancelled"));
        }
    }

    // Only a whole answer counts: a reader that crashed on a damaged file leaves none.
    QDataStream in(reader.readAllStandardOutput());
    quint32 magic = 0;
    qint32 failure = 0;
    in >> magic >> failure >> result.error >> result.tableName;
    qint32 rows = 0;
    if (in.status() == QDataStream::Ok && magic == Magic && failure == 0) {
        in >> result.table.columns >> rows;
        const qint64 cells = qint64(rows) * result.table.columns.size();
        if (rows < 0 || cells > qint64(in.device()->bytesAvailable()))
            return fail(FirstTableFailure::Database, QStringLiteral("the file is damaged"));
        result.table.name = result.tableName;
        result.table.rows = rows;
        result.table.cells.resize(size_t(cells));
        for (QVariant &cell : result.table.cells)
            in >> cell;
    }
    quint32 end = 0;
    in >> end;
    if (in.status() != QDataStream::Ok || magic != Magic || end != EndMark || failure < 0 || failure > 2)
        return fail(FirstTableFailure::Database, QStringLiteral("the file is damaged"));
    result.failure = FirstTableFailure(failure);
    return result;
}

} // namespace mdb
