#include "mdbtable.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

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

// The answer: the magic, the failure (and the bound a Bound failure passed), the error,
// the table's name, then for a table read its columns, its rows and its cells as the
// table packs them (mdbcells.cpp), and the end mark. Every length is checked against the
// bytes left before anything is allocated, so a garbled answer cannot ask for gigabytes.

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

// A table past a bound: why, as the message that names the file gives it.
FirstTable failedBound(kelvane::Bound bound, const kelvane::SourceBounds &bounds, const QString &table = QString())
{
    FirstTable result = failed(FirstTableFailure::Bound, kelvane::boundText(bound, accessBounds(bounds)));
    result.bound = bound;
    result.tableName = table;
    return result;
}

void writeText(QDataStream &s, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    s << quint32(utf8.size());
    s.writeRawData(utf8.constData(), int(utf8.size()));
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes), m_in(bytes) {}

    bool ok() const { return m_in.status() == QDataStream::Ok; }
    qint64 position() const { return m_in.device()->pos(); }
    qint64 left() const { return m_bytes.size() - position(); }
    void skipTo(qint64 position)
    {
        if (!m_in.device()->seek(position))
            m_in.setStatus(QDataStream::ReadCorruptData);
    }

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

private:
    const QByteArray &m_bytes;
    QDataStream m_in;
};

// The reader's standard error: a pipe of our own, from which the first
// KeptReaderOutput bytes are taken as they come. Then it is closed, so that the reader's
// further writes fail at once and cost neither process anything.
class ReaderErrors
{
public:
    ReaderErrors()
    {
        if (pipe2(m_ends, O_CLOEXEC) != 0 || fcntl(m_ends[0], F_SETFL, O_NONBLOCK) != 0)
            closeEnds();
    }
    ~ReaderErrors() { closeEnds(); }
    ReaderErrors(const ReaderErrors &) = delete;
    ReaderErrors &operator=(const ReaderErrors &) = delete;

    int writeEnd() const { return m_ends[1]; }
    // The reader has its own copy of the write end.
    void started() { closeEnd(1); }

    void take()
    {
        while (m_ends[0] >= 0) {
            // One byte more than is kept tells whether more came.
            char buffer[KeptReaderOutput + 1];
            const ssize_t n = read(m_ends[0], buffer, size_t(KeptReaderOutput + 1 - m_kept.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN)
                return;
            if (n > 0)
                m_kept.append(buffer, qsizetype(n));
            if (n <= 0 || m_kept.size() > KeptReaderOutput) {
                m_cut = m_kept.size() > KeptReaderOutput;
                m_kept.truncate(KeptReaderOutput);
                closeEnd(0);
            }
        }
    }
    const QByteArray &kept() const { return m_kept; }
    bool cut() const { return m_cut; }

private:
    void closeEnd(int end)
    {
        if (m_ends[end] >= 0)
            close(m_ends[end]);
        m_ends[end] = -1;
    }
    void closeEnds()
    {
        closeEnd(0);
        closeEnd(1);
    }

    int m_ends[2] = {-1, -1};
    QByteArray m_kept;
    bool m_cut = false;
};

} // namespace

void writeFirstTable(const QString &fileName, QIODevice *out, const kelvane::SourceBounds &bounds)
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
        } else if (!file.readTable(result.tableName, &result.table, {}, bounds)) {
            result.bound = file.boundPassed();
            result.failure = result.bound != kelvane::Bound::None ? FirstTableFailure::Bound : FirstTableFailure::Select;
            result.error = file.errorString();
        }
    }
    QDataStream s(out);
    s << Magic << qint32(result.failure);
    if (result.failure == FirstTableFailure::Bound)
        s << qint32(result.bound);
    writeText(s, result.error);
    writeText(s, result.tableName);
    if (result.failure == FirstTableFailure::None) {
        const MdbTable &t = result.table;
        s << qint32(t.columns.size());
        for (const QString &column : t.columns)
            writeText(s, column);
        s << qint32(t.rows);
        s.writeRawData(t.packed().constData(), int(t.packed().size()));
    }
    s << EndMark;
}

QStringList readerArguments(const QString &fileName, const kelvane::SourceBounds &bounds)
{
    return {fileName, QString::number(bounds.columns), QString::number(bounds.rows),
            QString::number(bounds.cellBytes), QString::number(bounds.tableBytes)};
}

kelvane::SourceBounds boundsFromArguments(const QStringList &arguments)
{
    kelvane::SourceBounds bounds;
    if (arguments.size() == 5) {
        bounds.columns = arguments.at(1).toInt();
        bounds.rows = arguments.at(2).toInt();
        bounds.cellBytes = arguments.at(3).toLongLong();
        bounds.tableBytes = arguments.at(4).toLongLong();
    }
    return bounds;
}

ReaderBounds ReaderBounds::forFile(qint64 fileBytes) const
{
    const qint64 bytes = std::clamp<qint64>(fileBytes, 0, qint64(1) << 40);
    ReaderBounds sized = *this;
    sized.memoryBytes = std::min(memoryBytes, (qint64(256) << 20) + 64 * bytes);
    sized.workMilliseconds = int(std::min<qint64>(workMilliseconds, 10000 + bytes * 2000 / (qint64(1) << 20)));
    return sized;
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

qint64 processWork(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // After the program's name (in parentheses, which it may hold too) come the state
    // and ten other fields, then the time in user and in system mode, in clock ticks.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
    if (fields.size() < 13)
        return 0;
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    return ticks * 1000 / std::max<long>(1, sysconf(_SC_CLK_TCK));
}

QString readerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/kelvane-mdbread");
}

FirstTable readFirstTable(const QString &fileName, const std::atomic_bool *cancel, const ReaderBounds &given,
                          const kelvane::SourceBounds &sourceBounds)
{
    const ReaderBounds bounds = given.forFile(QFileInfo(fileName).size());
    ReaderErrors errors;
    QProcess reader;
    // Its standard error is the pipe, set up here rather than by QProcess, which would
    // read all of it.
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const rlim_t most = rlim_t(bounds.memoryBytes + bounds.memoryBytes / 4);
    reader.setChildProcessModifier([most, errorsEnd = errors.writeEnd()] {
        if (KernelLimits) {
            const rlimit limit{most, most};
            setrlimit(RLIMIT_DATA, &limit);
        }
        if (errorsEnd >= 0)
            dup2(errorsEnd, STDERR_FILENO);
        // Its writes to standard error after the program has stopped listening fail,
        // instead of ending it.
        signal(SIGPIPE, SIG_IGN);
    });
    reader.start(readerProgram(), readerArguments(fileName, sourceBounds), QIODevice::ReadOnly);
    errors.started();
    if (!reader.waitForStarted())
        return failed(FirstTableFailure::Database,
                      QStringLiteral("the Access reader %1 cannot be started").arg(readerProgram()));
    const QDeadlineTimer deadline(bounds.milliseconds);
    const auto end = [&](FirstTable result) {
        if (reader.state() != QProcess::NotRunning) {
            reader.kill();
            reader.waitForFinished();
        }
        errors.take();
        if (!errors.kept().isEmpty()) {
            QString text = QFileInfo(readerProgram()).fileName() + QStringLiteral(": ")
                + QString::fromLocal8Bit(errors.kept()).trimmed();
            if (errors.cut())
                text += QStringLiteral("\n[the rest left out]");
            qWarning().noquote() << text;
        }
        result.readerOutput = errors.kept();
        result.readerOutputCut = errors.cut();
        return result;
    };
    const auto passed = [](FirstTableFailure kind, qint64 limit, const QString &why) {
        FirstTable result = failed(kind, why);
        result.limit = limit;
        return result;
    };
    // The answer is taken as it comes, so that it is never held twice, and no more of it
    // than the table may take.
    QByteArray answer;
    const auto take = [&answer, &reader] {
        const qint64 more = reader.bytesAvailable();
        if (more <= 0)
            return;
        const qsizetype size = answer.size();
        const qsizetype needed = size + qsizetype(more);
        if (needed > answer.capacity()) // grows by at most 64 MB at a time
            answer.reserve(std::max(needed, std::min(2 * answer.capacity(), answer.capacity() + (qsizetype(64) << 20))));
        answer.resize(needed);
        answer.resize(size + qsizetype(std::max<qint64>(0, reader.read(answer.data() + size, more))));
    };
    for (;;) {
        if (cancel && *cancel)
            return end(failed(FirstTableFailure::Select, QStringLiteral("cancelled")));
        const bool finished = reader.waitForFinished(50) || reader.state() == QProcess::NotRunning;
        take();
        errors.take();
        if (answer.size() > sourceBounds.tableBytes)
            return end(failedBound(kelvane::Bound::Memory, sourceBounds));
        if (finished)
            break;
        if (processMemory(reader.processId()) > bounds.memoryBytes)
            return end(passed(FirstTableFailure::Memory, bounds.memoryBytes,
                              QStringLiteral("the reader took more than %1 MB").arg(bounds.memoryBytes >> 20)));
        if (processWork(reader.processId()) > bounds.workMilliseconds)
            return end(passed(FirstTableFailure::Time, bounds.workMilliseconds,
                              QStringLiteral("the reader took more than %1 ms of processor time")
                                  .arg(bounds.workMilliseconds)));
        if (deadline.hasExpired())
            return end(passed(FirstTableFailure::Time, bounds.milliseconds,
                              QStringLiteral("the reader took longer than %1 ms").arg(bounds.milliseconds)));
    }
    answer.squeeze();
    return end(parseFirstTable(answer, sourceBounds));
}

FirstTable parseFirstTable(const QByteArray &bytes, const kelvane::SourceBounds &bounds)
{
    // Only a whole answer counts: a reader that crashed on a damaged file leaves none.
    Reader in(bytes);
    FirstTable result;
    const quint32 magic = in.number<quint32>();
    const qint32 failure = in.number<qint32>();
    // Memory and Time are told by the program, never by the reader.
    if (!in.ok() || magic != Magic || failure < 0 || failure > int(FirstTableFailure::Bound)
        || failure == int(FirstTableFailure::Memory) || failure == int(FirstTableFailure::Time))
        return damaged();
    result.failure = FirstTableFailure(failure);
    if (result.failure == FirstTableFailure::Bound) {
        const qint32 bound = in.number<qint32>();
        if (!in.ok() || bound <= int(kelvane::Bound::None) || bound > int(kelvane::Bound::Memory))
            return damaged();
        result.bound = kelvane::Bound(bound);
    }
    result.error = in.text();
    result.tableName = in.text();
    if (result.failure == FirstTableFailure::None) {
        // Every column name and cell takes at least a byte of the answer.
        const qint32 columns = in.number<qint32>();
        if (!in.ok() || columns < 0 || columns > in.left())
            return damaged();
        if (columns > bounds.columns)
            return failedBound(kelvane::Bound::Columns, bounds, result.tableName);
        for (qint32 c = 0; c < columns && in.ok(); ++c)
            result.table.columns << in.text();
        const qint32 rows = in.number<qint32>();
        const qint64 cells = qint64(rows) * columns;
        if (!in.ok() || rows < 0 || cells > in.left())
            return damaged();
        if (rows > bounds.rows)
            return failedBound(kelvane::Bound::Rows, bounds, result.tableName);
        if (bytes.size() + 4 * cells > bounds.tableBytes)
            return failedBound(kelvane::Bound::Memory, bounds, result.tableName);
        result.table.name = result.tableName;
        result.table.rows = rows;
        const qsizetype end = result.table.setPacked(bytes, qsizetype(in.position()), cells);
        if (end < 0)
            return damaged();
        in.skipTo(end);
    }
    if (in.number<quint32>() != EndMark || !in.ok())
        return damaged();
    if (result.failure == FirstTableFailure::Bound)
        return failedBound(result.bound, bounds, result.tableName);
    return result;
}

} // namespace mdb
