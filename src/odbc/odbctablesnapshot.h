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

class QSqlQuery;

// A read-only copy of a whole table, needing no database connection: every cell's text
// in one UTF-8 buffer, the column names and the column types. data() gives each cell back as
// a value of its column's type (a date column gives QDate), so it shows and converts
// like the SQL model it was copied from.
class SORBEL_EXPORT ODBCTableSnapshot : public QAbstractTableModel
{
public:
    explicit ODBCTableSnapshot(QObject *parent = nullptr);
    ~ODBCTableSnapshot() override;

    // Reads the rest of an active query (from its current position on) into the
    // snapshot, replacing what it held; the column names come from the query's record.
    // False, with the snapshot empty, when `stop` was raised before the last row.
    bool fill(QSqlQuery &query, const std::atomic_bool *stop = nullptr);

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

    QStringList m_columnNames;
    QList<QMetaType> m_columnTypes;
    int m_rows = 0;
    QByteArray m_text;         // every cell's text in UTF-8, one after the other
    QList<quint32> m_ends;     // end of each cell in m_text, row by row
    QBitArray m_nulls;
};
