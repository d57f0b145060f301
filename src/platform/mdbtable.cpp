#include "mdbtable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

#include <sys/resource.h>

namespace mdb {

namespace {

// Whether the reader may be given a kernel limit on its memory: not under
// AddressSanitizer, which reserves terabytes of address space as it starts.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool KernelLimits = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool KernelLimits = false;
#else
constexpr bool KernelLimits = true;
#endif
#else
constexpr bool KernelLimits = true;
#endif

constexpr quint32 Magic = 0x4B4D4442; // "KMDB"
constexpr quint32 EndMark = 0x454E4421; // "END!"

// The answer's own encoding: every length is checked against the bytes left before
// anything is allocated, so a garbled answer cannot ask for gigabytes.
enum Tag : quint8 { Null, Int, Double, Bool, Text, Date, Time, DateTime };

FirstTable failed(FirstTableFailure kind, const QString &why)
{
    FirstTable result;
    result.failure = kind;
    result.error = why;
    return result;
}

FirstTable damaged()
{
    return failed(FirstTableFailure::Database, QStringLiteral("the file is damaged"));
}

void writeText(QDataStream &s, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    s << quint32(utf8.size());
    s.writeRawData(utf8.constData(), int(utf8.size()));
}

void writeCell(QDataStream &s, const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: s << quint8(Int) << qint32(v.toInt()); break;
    case QMetaType::Double: s << quint8(Double) << v.toDouble(); break;
    case QMetaType::Bool: s << quint8(Bool) << quint8(v.toBool()); break;
    case QMetaType::QString: s << quint8(Text); writeText(s, v.toString()); break;
    case QMetaType::QDate: s << quint8(Date) << qint64(v.toDate().toJulianDay()); break;
    case QMetaType::QTime: s << quint8(Time) << qint32(v.toTime().msecsSinceStartOfDay()); break;
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        s << quint8(DateTime) << qint64(t.date().toJulianDay()) << qint32(t.time().msecsSinceStartOfDay());
        break;
    }
    default: s << quint8(Null); break;
    }
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes), m_in(bytes) {}

    bool ok() const { return m_in.status() == QDataStream::Ok; }
    qint64 left() const { return m_bytes.size() - m_in.device()->pos(); }

    template<typename T> T number()
    {
        T v{};
        m_in >> v;
        return v;
    }

    QString text()
    {
        const quint32 size = number<quint32>();
        if (!ok() || size > left()) {
            m_in.setStatus(QDataStream::ReadCorruptData);
            return QString();
        }
        QByteArray utf8(qsizetype(size), Qt::Uninitialized);
        m_in.readRawData(utf8.data(), int(size));
        return QString::fromUtf8(utf8);
    }

    QVariant cell()
    {
        switch (number<quint8>()) {
        case Null: return QVariant();
        case Int: return number<qint32>();
        case Double: return number<double>();
        case Bool: return number<quint8>() != 0;
        case Text: return text();
        case Date: return QDate::fromJulianDay(number<qint64>());
        case Time: return QTime::fromMSecsSinceStartOfDay(number<qint32>());
        case DateTime: {
            const QDate date = QDate::fromJulianDay(number<qint64>());
            return QDateTime(date, QTime::fromMSecsSinceStartOfDay(number<qint32>()));
        }
        default:
            m_in.setStatus(QDataStream::ReadCorruptData);
            return QVariant();
        }
    }

private:
    const QByteArray &m_bytes;
    QDataStream m_in;
};

} // namespace

void writeFirstTable(const QString &fileName, QIODevice *out)
{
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
    QDataStream s(out);
    s << Magic << qint32(result.failure);
    writeText(s, result.error);
    writeText(s, result.tableName);
    if (result.failure == FirstTableFailure::None) {
        const MdbTable &t = result.table;
        s << qint32(t.columns.size());
        for (const QString &column : t.columns)
            writeText(s, column);
        s << qint32(t.rows);
        for (const QVariant &cell : t.cells)
            writeCell(s, cell);
    }
    s << EndMark;
}

qint64 processMemory(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return 0;
    qint64 kilobytes = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:") || line.startsWith("VmSwap:"))
            kilobytes += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return kilobytes * 1024;
}

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kelvane-mdbread");
}

FirstTable readFirstTable(const QString &fileName, const std::atomic_bool *cancel, const ReaderBounds &bounds)
{
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (KernelLimits) {
        const rlim_t most = rlim_t(bounds.memoryBytes + bounds.memoryBytes / 4);
        reader.setChildProcessModifier([most] {
            const rlimit limit{most, most};
            setrlimit(RLIMIT_DATA, &limit);
        });
    }
    reader.start(readerProgram(), {fileName}, QIODevice::ReadOnly);
    if (!reader.waitForStarted())
        return failed(FirstTableFailure::Database,
                      QStringLiteral("the Access reader %1 cannot be started").arg(readerProgram()));
    const QDeadlineTimer deadline(bounds.milliseconds);
    const auto stop = [&reader](FirstTableFailure why, const QString &text) {
        reader.kill();
        reader.waitForFinished();
        return failed(why, text);
    };
    for (;;) {
        if (cancel && *cancel)
            return stop(FirstTableFailure::Select, QStringLiteral("cancelled"));
        if (reader.waitForFinished(50) || reader.state() == QProcess::NotRunning)
            break;
        if (processMemory(reader.processId()) > bounds.memoryBytes)
            return stop(FirstTableFailure::Memory,
                        QStringLiteral("the reader took more than %1 MB").arg(bounds.memoryBytes >> 20));
        if (deadline.hasExpired())
            return stop(FirstTableFailure::Time,
                        QStringLiteral("the reader took longer than %1 ms").arg(bounds.milliseconds));
    }
    return parseFirstTable(reader.readAllStandardOutput());
}

FirstTable parseFirstTable(const QByteArray &bytes)
{
    // Only a whole answer counts: a reader that crashed on a damaged file leaves none.
    Reader in(bytes);
    FirstTable result;
    const quint32 magic = in.number<quint32>();
    const qint32 failure = in.number<qint32>();
    if (!in.ok() || magic != Magic || failure < 0
        || failure > int(FirstTableFailure::Select))
        return damaged();
    result.failure = FirstTableFailure(failure);
    result.error = in.text();
    result.tableName = in.text();
    if (result.failure == FirstTableFailure::None) {
        // Every column name and cell takes at least a byte of the answer.
        const qint32 columns = in.number<qint32>();
        if (!in.ok() || columns < 0 || columns > in.left())
            return damaged();
        for (qint32 c = 0; c < columns && in.ok(); ++c)
            result.table.columns << in.text();
        const qint32 rows = in.number<qint32>();
        const qint64 cells = qint64(rows) * columns;
        if (!in.ok() || rows < 0 || cells > in.left())
            return damaged();
        result.table.name = result.tableName;
        result.table.rows = rows;
        result.table.cells.reserve(size_t(cells));
        for (qint64 i = 0; i < cells && in.ok(); ++i)
            result.table.cells.push_back(in.cell());
    }
    if (in.number<quint32>() != EndMark || !in.ok())
        return damaged();
    return result;
}

} // namespace mdb
