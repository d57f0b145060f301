#include "odbctablesnapshot.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>

#include <limits>

ODBCTableSnapshot::ODBCTableSnapshot(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ODBCTableSnapshot::~ODBCTableSnapshot() = default;

bool ODBCTableSnapshot::fill(QSqlQuery &query, const std::atomic_bool *stop)
{
    beginResetModel();
    clearCells();

    const QSqlRecord record = query.record();
    const int columns = record.count();
    for (int c = 0; c < columns; ++c) {
        m_columnNames.append(record.fieldName(c));
        m_columnTypes.append(record.field(c).metaType());
    }

    // NULL flags grow in steps; the text and the cell ends grow as lists do and are
    // trimmed to their size at the end. Each cell is encoded straight into the buffer.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    auto append = [&](QStringView cell) {
        const qsizetype start = m_text.size();
        m_text.resize(start + utf8.requiredSpace(cell.size()));
        char *end = utf8.appendToBuffer(m_text.data() + start, cell);
        m_text.truncate(end - m_text.constData());
    };
    const auto stopRaised = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    qsizetype cells = 0;
    while (columns > 0 && !stopRaised() && query.next()) {
        if (m_nulls.size() < cells + columns)
            m_nulls.resize(std::max<qsizetype>(1024, 2 * (cells + columns)));
        for (int c = 0; c < columns; ++c, ++cells) {
            const QVariant value = query.value(c);
            if (value.isNull())
                m_nulls.setBit(cells);
            else if (value.typeId() == QMetaType::QString)
                append(*static_cast<const QString *>(value.constData()));
            else
                append(value.toString());
            Q_ASSERT(m_text.size() <= std::numeric_limits<quint32>::max());
            m_ends.append(quint32(m_text.size()));
        }
        ++m_rows;
    }
    const bool stopped = stopRaised();
    if (stopped)
        clearCells();
    else
        m_nulls.resize(cells);
    m_text.squeeze();
    m_ends.squeeze();
    endResetModel();
    return !stopped;
}

void ODBCTableSnapshot::clearCells()
{
    m_columnNames.clear();
    m_columnTypes.clear();
    m_rows = 0;
    m_text.clear();
    m_ends.clear();
    m_nulls.clear();
}

int ODBCTableSnapshot::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int ODBCTableSnapshot::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnNames.size());
}

qsizetype ODBCTableSnapshot::cellIndex(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columnNames.size())
        return -1;
    return qsizetype(row) * m_columnNames.size() + column;
}

QString ODBCTableSnapshot::text(int row, int column) const
{
    const qsizetype cell = cellIndex(row, column);
    if (cell < 0)
        return QString();
    const qsizetype begin = cell == 0 ? 0 : m_ends.at(cell - 1);
    return QString::fromUtf8(m_text.constData() + begin, m_ends.at(cell) - begin);
}

bool ODBCTableSnapshot::isNull(int row, int column) const
{
    const qsizetype cell = cellIndex(row, column);
    return cell >= 0 && m_nulls.testBit(cell);
}

QVariant ODBCTableSnapshot::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    const qsizetype cell = cellIndex(index.row(), index.column());
    if (cell < 0)
        return QVariant();
    if (m_nulls.testBit(cell))
        return QVariant(); // as the ODBC driver gives a NULL
    const QMetaType type = m_columnTypes.at(index.column());
    QVariant value(text(index.row(), index.column()));
    // A cell goes back to its column's type (a date column gives a QDate, shown in the
    // locale's short format); text the type does not take stays text.
    if (type.isValid() && type.id() != QMetaType::QString) {
        QVariant converted = value;
        if (converted.convert(type))
            return converted;
    }
    return value;
}

QVariant ODBCTableSnapshot::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_columnNames.size())
        return m_columnNames.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

qsizetype ODBCTableSnapshot::cellBytes() const
{
    return m_text.capacity() + m_ends.capacity() * qsizetype(sizeof(quint32))
           + (m_nulls.size() + 7) / 8;
}
