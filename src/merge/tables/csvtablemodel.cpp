#include "csvtablemodel.h"

#include "csvscanner.h"
#include "messages.h"

#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace {

// Bytes read at a time by the index pass.
constexpr qint64 IndexBlock = qint64(1) << 20;

// A record longer than this is refused as unreadable rather than loaded whole.
constexpr qint64 MaxRecordBytes = qint64(256) << 20;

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

} // namespace

CsvTableModel::CsvTableModel(int headerRows) : TableModel(headerRows) {}

CsvTableModel::~CsvTableModel()
{
    if (file.isOpen())
        file.close();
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
    opened = false;
}

bool CsvTableModel::open(const QString &name)
{
    if (!QFile::exists(name))
        return false;

    reset();
    file.setFileName(name);
    // Only a plain file is opened: a folder cannot be read, and a pipe or a device
    // would block the program while it waits for data.
    const bool plain = QFileInfo(name).isFile();
    if (!plain || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const int error = plain ? int(file.error()) : int(QFileDevice::OpenError);
        showWarning(nullptr, QObject::tr("CSV File Open"),
                    QObject::tr("Could not open file \"%1\" (%2).")
                        .arg(file.fileName(), QString::number(error)));
        return false;
    }
    opened = indexRecords();
    return opened;
}

bool CsvTableModel::indexRecords()
{
    offsets.clear();
    recordCount = 0;
    file.seek(0);
    offsets.append(0);

    csv::RecordScanner scanner;
    // Small files (the program's own tables) need no large block.
    const qint64 blockSize = qBound(qint64(4096), file.size(), IndexBlock);
    QByteArray block(blockSize, Qt::Uninitialized);
    qint64 position = 0;
    bool full = false;
    for (;;) {
        const qint64 n = file.read(block.data(), blockSize);
        if (n < 0) {
            warnUnreadable();
            break;
        }
        if (n == 0)
            break;
        // A table holds at most INT_MAX - 1 records (row numbers are ints); the rest of
        // a larger file is left out.
        const bool more = scanner.scan(block.constData(), n, position, [this, &full](qint64 p) {
            offsets.append(p);
            full = offsets.size() >= qint64(INT_MAX);
            return !full;
        });
        position += n;
        if (!more)
            break;
    }
    if (!full && position > offsets.last())
        offsets.append(position); // a last record without a line feed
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
    showWarning(nullptr, QObject::tr("CSV File Parse"),
                QObject::tr("Could not read file \"%1\" (%2).")
                    .arg(file.fileName(), QString::number(int(file.error()))));
}

bool CsvTableModel::parseRecord(int row) const
{
    if (row < 0 || row >= recordCount)
        return false;
    if (row == parsedRecord)
        return true;

    const qint64 start = offsets.at(row);
    const qint64 length = offsets.at(qint64(row) + 1) - start;
    if (length > MaxRecordBytes) {
        warnUnreadable();
        return false;
    }
    recordBuffer.resize(qsizetype(length));
    // One positioned read; the file device's own seek and read only when that falls
    // short, so that the warning carries the device's error.
    const bool whole = readAt(file.handle(), start, recordBuffer.data(), length)
        || (file.seek(start) && file.read(recordBuffer.data(), length) == length);
    if (!whole) {
        // The file changed or failed under us: keep the record held before.
        warnUnreadable();
        return false;
    }

    qsizetype skip = 0;
    if (row == 0 && startsWithByteOrderMark(recordBuffer))
        skip = 3; // the UTF-8 byte-order mark is no part of the first cell
    const int counted = csv::splitRecord(recordBuffer.constData() + skip, recordBuffer.size() - skip,
                                         fields);
    if (recordBuffer.capacity() > KeptBufferBytes)
        recordBuffer = QByteArray();
    parsedRecord = row;
    if (counted > columns)
        columns = counted;
    return true;
}
