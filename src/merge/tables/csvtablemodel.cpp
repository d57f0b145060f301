#include "csvtablemodel.h"

#include "csvscanner.h"
#include "messages.h"

#include <QFileInfo>
#include <QObject>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unistd.h>

namespace {

// Bytes read at a time by the index pass.
constexpr qint64 IndexBlock = qint64(1) << 20;

// Keep the record buffer between reads unless a huge record blew it up.
constexpr qsizetype KeptBufferBytes = qsizetype(1) << 20;

bool readAt(int fd, qint64 position, char *buffer, qint64 length)
{
    while (length > 0) {
        const ssize_t n = ::pread(fd, buffer, size_t(length), off_t(position));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        position += n;
        length -= n;
    }
    return true;
}

bool startsWithByteOrderMark(const QByteArray &bytes)
{
    return bytes.size() >= 3 && bytes.startsWith("\xEF\xBB\xBF");
}

// The encoding that a file's UTF-16 byte-order mark names, if it starts with one.
std::optional<QStringConverter::Encoding> utf16Mark(QFile &file)
{
    char mark[2];
    if (!file.seek(0) || file.read(mark, 2) != 2)
        return std::nullopt;
    if (mark[0] == '\xFF' && mark[1] == '\xFE')
        return QStringConverter::Utf16LE;
    if (mark[0] == '\xFE' && mark[1] == '\xFF')
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Writes the text of a UTF-16 file after its mark into `copy` as UTF-8, a block at a
// time; false when the file cannot be read or the copy written, or once `stopped` says so.
template <typename Stopped>
bool copyAsUtf8(QFile &file, QStringConverter::Encoding encoding, QFile &copy, Stopped stopped)
{
    // Both converters keep their state between blocks: a character of two units may
    // stand across a block's end.
    QStringDecoder decoder(encoding);
    QStringEncoder encoder(QStringConverter::Utf8);
    QByteArray block(IndexBlock, Qt::Uninitialized);
    if (!file.seek(2))
        return false;
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0 || stopped())
            return false;
        const QString text = decoder.decode(QByteArrayView(block.constData(), n));
        const QByteArray utf8 = encoder.encode(text);
        if (copy.write(utf8) != utf8.size())
            return false;
        if (n == 0)
            return copy.flush();
    }
}

} // namespace

CsvTableModel::CsvTableModel(int headerRows) : TableModel(headerRows) {}

CsvTableModel::~CsvTableModel()
{
    if (file.isOpen())
        file.close();
}

QFile &CsvTableModel::source() const
{
    return utf8Copy ? *utf8Copy : file;
}

void CsvTableModel::reset()
{
    offsets.clear();
    recordCount = 0;
    columns = 0;
    parsedRecord = -1;
    fields.clear();
    headerNames.clear();
    if (file.isOpen())
        file.close();
    utf8Copy.reset();
    opened = false;
}

bool CsvTableModel::open(const QString &name)
{
    if (!QFile::exists(name))
        return false;

    reset();
    passed = kelvane::Bound::None;
    file.setFileName(name);
    // Only a plain file is opened: a folder cannot be read, and a pipe or a device
    // would block the program while it waits for data.
    const bool plain = QFileInfo(name).isFile();
    if (!plain || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        warnUnopened(plain ? int(file.error()) : int(QFileDevice::OpenError));
        return false;
    }
    // A file in UTF-16 (it starts with the mark) is read from a UTF-8 copy of its text,
    // so that records, fields and quotes are found by the same bytes as in any other.
    if (const auto encoding = utf16Mark(file)) {
        utf8Copy = std::make_unique<QTemporaryFile>();
        if (!utf8Copy->open() || !copyAsUtf8(file, *encoding, *utf8Copy, [this] { return cancelled(); })) {
            const int error = int(file.error() != QFileDevice::NoError ? file.error() : utf8Copy->error());
            const bool stopped = cancelled();
            reset();
            if (!stopped)
                warnUnopened(error);
            return false;
        }
    }
    opened = indexRecords();
    if (!opened)
        reset();
    return opened;
}

qint64 CsvTableModel::fieldsOf(QFile &data, qint64 start, qint64 end)
{
    csv::FieldCounter counter;
    QByteArray block(qsizetype(std::min(end - start, IndexBlock)), Qt::Uninitialized);
    for (qint64 at = start; at < end;) {
        const qint64 n = std::min<qint64>(end - at, block.size());
        if (!readAt(data.handle(), at, block.data(), n))
            break; // the read of the record itself will say so
        counter.feed(block.constData(), qsizetype(n));
        at += n;
    }
    return counter.fields();
}

bool CsvTableModel::openFileQuietly(const QString &name, const std::atomic_bool *cancelFlag)
{
    pendingWarnings.clear();
    quiet = true;
    cancel = cancelFlag;
    const bool result = openFile(name);
    quiet = false;
    cancel = nullptr;
    return result;
}

void CsvTableModel::warn(const QString &title, const QString &text) const
{
    if (quiet)
        pendingWarnings.append({title, text});
    else
        showWarning(nullptr, title, text);
}

void CsvTableModel::warnUnopened(int error) const
{
    warn(QObject::tr("CSV File Open"),
         QObject::tr("Could not open file \"%1\" (%2).").arg(file.fileName(), QString::number(error)));
}

bool CsvTableModel::indexRecords()
{
    QFile &data = source();
    offsets.clear();
    recordCount = 0;
    data.seek(0);
    offsets.append(0);

    // A record past a bound stops the pass: more records than a table may have, a line
    // longer than a line may be, or more fields on one line than a table has columns.
    // Only a line longer than the bound on columns can hold more fields: its fields are
    // counted then, from the file.
    const auto within = [this, &data](qint64 start, qint64 end) {
        if (offsets.size() - 1 > limits.rows)
            passed = kelvane::Bound::Rows;
        else if (end - start > limits.cellBytes)
            passed = kelvane::Bound::Line;
        else if (end - start > limits.columns && fieldsOf(data, start, end) > limits.columns)
            passed = kelvane::Bound::Columns;
        return passed == kelvane::Bound::None;
    };

    csv::RecordScanner scanner;
    // Small files (the program's own tables) need no large block.
    const qint64 blockSize = qBound(qint64(4096), data.size(), IndexBlock);
    QByteArray block(blockSize, Qt::Uninitialized);
    qint64 position = 0;
    for (;;) {
        if (cancelled())
            return false;
        const qint64 n = data.read(block.data(), blockSize);
        if (n < 0) {
            warnUnreadable();
            break;
        }
        if (n == 0)
            break;
        const bool more = scanner.scan(block.constData(), n, position, [&](qint64 p) {
            const qint64 start = offsets.last();
            offsets.append(p);
            return within(start, p);
        });
        position += n;
        // The line under way may be too long before it ends.
        if (!more || position - offsets.last() > limits.cellBytes) {
            if (more)
                passed = kelvane::Bound::Line;
            return false;
        }
    }
    if (position > offsets.last()) {
        const qint64 start = offsets.last();
        offsets.append(position); // a last record without a line feed
        if (!within(start, position))
            return false;
    }
    recordCount = int(offsets.size() - 1);

    parseRecord(0); // sets the column count from the header record
    return true;
}

int CsvTableModel::sourceRowCount() const
{
    return recordCount;
}

int CsvTableModel::sourceColumnCount() const
{
    return columns;
}

QString CsvTableModel::cellText(int row, int column) const
{
    if (!parseRecord(row) || column < 0 || column >= fields.size())
        return QString();
    return fields.at(column);
}

void CsvTableModel::warnUnreadable() const
{
    warn(QObject::tr("CSV File Parse"),
         QObject::tr("Could not read file \"%1\" (%2).").arg(file.fileName(), QString::number(int(source().error()))));
}

bool CsvTableModel::parseRecord(int row) const
{
    if (row < 0 || row >= recordCount)
        return false;
    if (row == parsedRecord)
        return true;

    const qint64 start = offsets.at(row);
    const qint64 length = offsets.at(qint64(row) + 1) - start;
    recordBuffer.resize(qsizetype(length));
    // One positioned read; the file device's own seek and read only when that falls
    // short, so that the warning carries the device's error.
    QFile &data = source();
    const bool whole = readAt(data.handle(), start, recordBuffer.data(), length)
        || (data.seek(start) && data.read(recordBuffer.data(), length) == length);
    if (!whole) {
        // The file changed or failed under us: keep the record held before.
        warnUnreadable();
        return false;
    }

    qsizetype skip = 0;
    if (row == 0 && startsWithByteOrderMark(recordBuffer))
        skip = 3; // the UTF-8 byte-order mark is no part of the first cell
    // The index pass saw no more fields on the line; a file changed since may have more.
    const int counted = csv::splitRecord(recordBuffer.constData() + skip, recordBuffer.size() - skip,
                                         fields, limits.columns);
    if (recordBuffer.capacity() > KeptBufferBytes)
        recordBuffer = QByteArray();
    parsedRecord = row;
    if (counted > columns)
        columns = counted;
    return true;
}
