/*
 * Serves a table held wholly in memory to Qt's views. open() gets the table from readFirstTable as
 * a separate result and moves it in only on success; the other methods just read that copy.
 */
#include "accesstablemodel.h"

AccessTableModel::AccessTableModel() = default;
AccessTableModel::~AccessTableModel() = default;

bool AccessTableModel::open(const QString &fileName, const std::atomic_bool *cancel,
                            const mdb::ReaderBounds &bounds, const kelvane::SourceBounds &sourceBounds)
{
    mdb::FirstTable read = mdb::readFirstTable(fileName, cancel, bounds, sourceBounds);
    if (read.failure != mdb::FirstTableFailure::None) {
        // A failed open takes over only the table name, for messages; the rows, columns and file
        // name of an earlier open stay.
        m_failure = read.failure;
        m_error = read.error;
        m_limit = read.limit;
        m_table.name = read.tableName;
        return false;
    }
    // Views drop their old indexes on the reset, so the table may change only between these two
    // calls.
    beginResetModel();
    m_table = std::move(read.table);
    m_fileName = fileName;
    endResetModel();
    m_failure = Failure::None;
    m_error = QStringLiteral("ok");
    return true;
}

QString AccessTableModel::selectStatement() const
{
    return QStringLiteral("SELECT * FROM \"%1\"").arg(m_table.name);
}

int AccessTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no child rows.
    return parent.isValid() ? 0 : m_table.rows;
}

int AccessTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.columns.size());
}

QVariant AccessTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_table.cell(index.row(), index.column());
}

QVariant AccessTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < m_table.columns.size() ? QVariant(m_table.columns.at(section)) : QVariant();
}
