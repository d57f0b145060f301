#pragma once

#include "recordoffsets.h"
#include "tablemodel.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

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
class CsvTableModel : public TableModel
{
public:
    explicit CsvTableModel(int headerRows);
    ~CsvTableModel() override;

    // A missing file: false, no message, the model keeps what it held. A file that
    // cannot be opened: the "CSV File Open" warning, the model is left empty.
    bool open(const QString &name) override;
    int sourceRowCount() const override;
    int sourceColumnCount() const override;
    QString cellText(int row, int column) const override;

    // Memory held by the record index, in bytes.
    qint64 indexMemoryBytes() const { return offsets.memoryBytes(); }

private:
    bool indexRecords();
    bool parseRecord(int row) const;
    void reset();
    // The file the records are read from: the file itself, or the UTF-8 copy of a file
    // in UTF-16.
    QFile &source() const;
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
};
