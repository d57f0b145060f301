#pragma once

#include "sorbelexport.h"

#include <QAbstractTableModel>
#include <QBitArray>
#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace kelvane {
struct SourceBounds;
enum class Bound;
namespace odbc {
class ResultReader;
}
} // namespace kelvane

// A read-only copy of a whole table, needing no database connection: every cell's text
// in UTF-8, the column names and the column types. data() gives each cell back as a value
// of its column's type (a date column gives QDate), so it shows and converts like the SQL
// model it was copied from.
class SORBEL_EXPORT ODBCTableSnapshot : public QAbstractTableModel
{
public:
    // Why a fill gave no table.
    enum class Failure {
        None,
        Stopped,    // the stop flag was raised
        Bound,      // the table passed a bound: boundPassed() says which
        Unreadable, // the driver could not give a row or a cell: error() says why
    };

    explicit ODBCTableSnapshot(QObject *parent = nullptr);
    ~ODBCTableSnapshot() override;

    // Reads the rows of the statement that `rows` has run into the snapshot, replacing what
    // it held, within the bounds: the columns, the rows, each cell and all the cells.
    // Raising `stop` gives the read up, inside a long cell too; `progress`, when given,
    // hears the bytes of text held so far after each piece of a cell. False, with the
    // snapshot empty and failure() saying why, when it ends without the whole table.
    bool fill(kelvane::odbc::ResultReader &rows, const kelvane::SourceBounds &bounds,
              const std::atomic_bool *stop = nullptr, const std::function<void(qint64)> &progress = {});

    Failure failure() const { return m_failure; }
    kelvane::Bound boundPassed() const { return m_bound; }
    QString error() const { return m_error; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The column names, in order.
    QStringList columnNames() const { return m_columnNames; }
    // The cell as text ("" for NULL or outside the table).
    QString text(int row, int column) const;
    bool isNull(int row, int column) const;
    // Bytes held for the cells (text, offsets and NULL flags).
    qsizetype cellBytes() const;

private:
    qsizetype cellIndex(int row, int column) const;
    void clearCells();
    bool failed(Failure failure);
    void appendText(QByteArrayView piece);

    QStringList m_columnNames;
    QList<QMetaType> m_columnTypes;
    int m_rows = 0;
    // Every cell's text in UTF-8, one after the other, in blocks of BlockBytes (a cell
    // may run from the end of one into the next), so that the text never moves as it
    // grows. The text stays below 4 GB (the table bound is lower), so that 32-bit ends
    // reach all of it.
    std::vector<QByteArray> m_blocks;
    qint64 m_textBytes = 0;
    QList<quint32> m_ends; // end of each cell in the text, row by row
    QBitArray m_nulls;
    Failure m_failure = Failure::None;
    kelvane::Bound m_bound{}; // None
    QString m_error;
};
