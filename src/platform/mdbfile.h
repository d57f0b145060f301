#pragma once

#include "sourcebounds.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// Access database files (.mdb of Jet 3 and 4, .accdb of Access 2007 and later), read
// through libmdb. Read-only: a file is never written.
//
// Cells come typed as a database driver gives them: whole numbers as int, money, decimals
// and floating-point numbers as double, yes/no as bool, text, memos and replication ids as
// QString. Date/time values: a column formatted as a date ("Short Date", "Medium Date",
// "Long Date") gives QDate, one formatted as a time ("... Time") QTime; any other gives
// each value as Access's General Date shows it: QDate without a time of day, QTime on day
// 0 (30 December 1899), else QDateTime. Null cells, and binary and OLE objects, are
// invalid QVariants.

namespace mdb {

// The longest text or memo value read: libmdb gives each value through a buffer of this
// size and cuts a longer one there.
constexpr qint64 MaxCellBytes = qint64(256) << 10;

// The source bounds as they hold for an Access table: its cells at most MaxCellBytes.
kelvane::SourceBounds accessBounds(kelvane::SourceBounds bounds);

// One table read whole. Its cells are kept packed, row by row, each as a tag and its
// value in the form that the Access reader process hands them over in (mdbtable.h), and
// are typed again when they are read: a cell costs its value's bytes and a 4-byte start.
struct MdbTable
{
    QString name;
    QStringList columns;
    int rows = 0;

    // The cell, typed; an invalid QVariant for a NULL and outside the table.
    QVariant cell(int row, int column) const;
    qint64 cellCount() const { return qint64(m_starts.size()); }
    // Memory held for the cells, in bytes.
    qint64 memoryBytes() const { return m_packed.size() + 4 * cellCount(); }

    // Adds a cell after the last one.
    void append(const QVariant &value);
    // The cells as they are packed, and back: `count` cells packed in `bytes` from
    // `from` on, kept without a copy. Gives the position after the last cell, or -1 (and
    // no cells) when the bytes do not hold that many whole cells.
    QByteArrayView packed() const { return m_packed; }
    qsizetype setPacked(const QByteArray &bytes, qsizetype from, qint64 count);

private:
    QByteArray m_packed;
    std::vector<quint32> m_starts; // each cell's start in m_packed, which stays below 4 GB
};

// Called while a table is read with the rows read so far and the rows the table declares;
// returning false stops the read.
using Progress = std::function<bool(qint64 done, qint64 total)>;

class MdbFile
{
public:
    MdbFile();
    ~MdbFile();
    MdbFile(const MdbFile &) = delete;
    MdbFile &operator=(const MdbFile &) = delete;

    // Opens a database file and reads its catalogue; false with errorString() saying why.
    // Opening again closes the file held before.
    bool open(const QString &fileName);
    // The same over bytes in memory (the buffer is copied).
    bool openBuffer(const QByteArray &bytes);
    void close();
    bool isOpen() const;

    // The user tables, in catalogue order (system tables left out).
    QStringList tableNames() const;

    // Reads every row of a table, within the source bounds; false with errorString()
    // saying why, when progress stopped it ("cancelled"), or when the table passed a
    // bound (boundPassed() says which). A text or memo value longer than MaxCellBytes (or
    // the bounds' cell, when lower) passes the cell bound.
    bool readTable(const QString &name, MdbTable *out, const Progress &progress = {},
                   const kelvane::SourceBounds &bounds = {});
    kelvane::Bound boundPassed() const { return m_bound; }

    QString errorString() const { return m_error; }

    // An Access date/time value (days since 30 December 1899, the time of day as the
    // fraction, taken without its sign before that day) as a QDateTime; invalid outside
    // the years 100 to 9999.
    static QDateTime dateTimeFromSerial(double serial);

private:
    bool finishOpen(void *handle);

    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_error;
    kelvane::Bound m_bound = kelvane::Bound::None;
};

} // namespace mdb
