#pragma once

#include "recordoffsets.h"
#include "sourcebounds.h"
#include "tablemodel.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

#include <atomic>
#include <memory>

// The table over a comma-separated text file. Opening makes one pass over the file and
// records where each record starts; a cell is read by seeking to its record and
// splitting that record into fields. The fields of the record read last stay cached,
// so the cells of one row cost one read and one split.
//
// Bytes become characters field by field: UTF-8 where a field's bytes are valid UTF-8,
// else Latin-1. A file that starts with a UTF-16 byte-order mark is read as UTF-16.
//
// The column count is the largest number of fields (trailing empty ones not counted)
// of any record read since the open: the header record at first, growing as wider
// records are read. Views are not told when it grows.
//
// The index pass holds the file to the source bounds (sourcebounds.h): its records, the
// fields of each and the length of each line. So the model never holds more than the
// index of at most that many records and one line split into fields.
class CsvTableModel : public TableModel
{
public:
    // A box the model would show: "CSV File Open" or "CSV File Parse".
    struct Warning
    {
        QString title;
        QString text;
    };

    explicit CsvTableModel(int headerRows);
    ~CsvTableModel() override;

    // A missing file: false, no message, the model keeps what it held. A file that
    // cannot be opened: the "CSV File Open" warning, the model is left empty. A file past
    // a bound: false, no message, the model is left empty and boundPassed() says which.
    bool open(const QString &name) override;
    int sourceRowCount() const override;
    int sourceColumnCount() const override;
    QString cellText(int row, int column) const override;

    // openFile() away from the window's thread: the boxes it would show wait in
    // warnings() for the caller to show, and raising *cancel (when given) stops it, with
    // false and the model left empty.
    bool openFileQuietly(const QString &name, const std::atomic_bool *cancel);
    QList<Warning> warnings() const { return pendingWarnings; }

    // The bounds that the opens from now on hold the file to (the product's by default).
    void setBounds(const kelvane::SourceBounds &bounds) { limits = bounds; }
    const kelvane::SourceBounds &bounds() const { return limits; }
    // The bound the last open stopped at, None when it passed none.
    kelvane::Bound boundPassed() const { return passed; }

    // Memory held by the record index, in bytes.
    qint64 indexMemoryBytes() const { return offsets.memoryBytes(); }

private:
    bool indexRecords();
    // The most fields that the record between the two positions splits into.
    static qint64 fieldsOf(QFile &data, qint64 start, qint64 end);
    bool parseRecord(int row) const;
    void reset();
    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    // The file the records are read from: the file itself, or the UTF-8 copy of a file
    // in UTF-16.
    QFile &source() const;
    void warn(const QString &title, const QString &text) const;
    void warnUnopened(int error) const;
    void warnUnreadable() const;

    RecordOffsets offsets;
    int recordCount = 0;
    mutable int columns = 0;
    mutable int parsedRecord = -1;
    bool opened = false;
    mutable QStringList fields;
    mutable QFile file;
    std::unique_ptr<QTemporaryFile> utf8Copy;
    mutable QByteArray recordBuffer;
    kelvane::SourceBounds limits;
    kelvane::Bound passed = kelvane::Bound::None;
    // While an open runs quietly: its cancel flag, and the boxes it did not show.
    bool quiet = false;
    const std::atomic_bool *cancel = nullptr;
    mutable QList<Warning> pendingWarnings;
};
