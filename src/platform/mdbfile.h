#pragma once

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

// One table read whole.
struct MdbTable
{
    QString name;
    QStringList columns;
    int rows = 0;
    std::vector<QVariant> cells; // row by row, columns.size() cells per row

    const QVariant &cell(int row, int column) const;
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

    // Reads every row of a table; false with errorString() saying why, or when progress
    // stopped it ("cancelled").
    bool readTable(const QString &name, MdbTable *out, const Progress &progress = {});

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
};

} // namespace mdb
