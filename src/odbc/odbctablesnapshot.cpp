/*
 * Copies a query's result into compact memory and serves it as a read-only table. fill() pulls the
 * cells row by row through a sink that appends their UTF-8 bytes to fixed-size blocks, then
 * records where each cell ends and whether it was NULL. Cells are numbered in that same order, so
 * one index finds a cell's end, its flag and, through the previous end, its start. The text
 * becomes a typed value only when data() is asked for it.
 */
#include "odbctablesnapshot.h"

#include "odbcresult.h"
#include "sourcebounds.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

// Each block but the last is filled to exactly this size, which lets text() find a byte by
// division: byte 20,000,000 lies in block 1 at offset 3,222,784.
constexpr qsizetype BlockBytes = qsizetype(16) << 20;

} // namespace

ODBCTableSnapshot::ODBCTableSnapshot(QObject *parent)
    : QAbstractTableModel(parent)
{
}

ODBCTableSnapshot::~ODBCTableSnapshot() = default;

// Returns false so that fill() can pass the result on. The bound and the error text survive the
// clearing, for the caller to read.
bool ODBCTableSnapshot::failed(Failure failure)
{
    clearCells();
    m_failure = failure;
    return false;
}

void ODBCTableSnapshot::appendText(QByteArrayView piece)
{
    // A piece that crosses a block's end is split: with 10 bytes free, a piece of 25 puts 10 here
    // and 15 in a new block.
    while (!piece.isEmpty()) {
        if (m_blocks.empty() || m_blocks.back().size() == BlockBytes)
            m_blocks.emplace_back();
        QByteArray &block = m_blocks.back();
        const qsizetype taken = std::min(piece.size(), BlockBytes - block.size());
        // A block grows by doubling, to exactly BlockBytes at most.
        if (block.capacity() < block.size() + taken)
            block.reserve(std::min(BlockBytes, std::max(2 * block.capacity(), block.size() + taken)));
        block.append(piece.first(taken));
        piece = piece.sliced(taken);
        m_textBytes += taken;
    }
}

bool ODBCTableSnapshot::fill(kelvane::odbc::ResultReader &rows, const kelvane::SourceBounds &bounds,
                             const std::atomic_bool *stop, const std::function<void(qint64)> &progress)
{
    using Cell = kelvane::odbc::ResultReader::Cell;
    // A reset once begun must be ended, so each return below goes through done().
    beginResetModel();
    clearCells();
    m_failure = Failure::None;
    m_bound = kelvane::Bound::None;
    m_error.clear();
    const auto pastBound = [this](kelvane::Bound bound) {
        m_bound = bound;
        return failed(Failure::Bound);
    };
    const auto done = [this](bool filled) {
        endResetModel();
        return filled;
    };

    const int columns = rows.columnCount();
    if (columns > bounds.columns)
        return done(pastBound(kelvane::Bound::Columns));
    for (const kelvane::odbc::ResultReader::Column &column : rows.columns()) {
        m_columnNames.append(column.name);
        m_columnTypes.append(column.type);
    }

    // What the cells may take: their text, an end each and a NULL flag each, within the
    // table bound and always within what 32-bit ends reach.
    const qint64 budget = std::min<qint64>(bounds.tableBytes, std::numeric_limits<quint32>::max());
    qsizetype cells = 0;
    const auto sink = [&](QByteArrayView piece) {
        // Tested before the append, counting 4 bytes for the end of each cell up to the current
        // one, so a piece that goes over is not stored. With a budget of 100, 8 cells finished and
        // 60 bytes held, a piece of 4 fits (60 + 4 + 36 = 100) and one of 5 is refused.
        if (m_textBytes + piece.size() + 4 * qint64(cells + 1) > budget)
            return false;
        appendText(piece);
        if (progress)
            progress(m_textBytes);
        return true;
    };
    // A result without columns skips the loop and succeeds as an empty table.
    while (columns > 0) {
        if (stop && stop->load(std::memory_order_relaxed))
            return done(failed(Failure::Stopped));
        // False means either the end of the rows or an error; only the error text tells them
        // apart.
        if (!rows.next()) {
            if (rows.error().isEmpty())
                break;
            // Built before failed() runs, because that sets m_rows back to 0.
            m_error = QCoreApplication::translate("Sorbel", "row %1 cannot be read: %2").arg(m_rows + 1).arg(rows.error());
            return done(failed(Failure::Unreadable));
        }
        // Tested only once another row has been found, so a table of exactly bounds.rows rows
        // passes.
        if (m_rows >= bounds.rows)
            return done(pastBound(kelvane::Bound::Rows));
        // Grown ahead of need; new bits are false, so only a NULL has to set one. With 3 columns
        // the first row makes 1024 bits, and row 342, which needs 1026, makes 2052.
        if (m_nulls.size() < cells + columns)
            m_nulls.resize(std::max<qsizetype>(1024, 2 * (cells + columns)));
        for (int c = 0; c < columns; ++c, ++cells) {
            switch (rows.read(c, sink, bounds.cellBytes, stop)) {
            case Cell::Value:
                break;
            case Cell::Null:
                m_nulls.setBit(cells);
                break;
            case Cell::TooLong:
                return done(pastBound(kelvane::Bound::Cell));
            case Cell::Refused:
                return done(pastBound(kelvane::Bound::Memory));
            case Cell::Stopped:
                return done(failed(Failure::Stopped));
            case Cell::Failed:
                m_error = QCoreApplication::translate("Sorbel", "the cell of row %1, column \"%2\" cannot be read: %3")
                              .arg(m_rows + 1)
                              .arg(m_columnNames.at(c), rows.error());
                return done(failed(Failure::Unreadable));
            }
            // Checked in every build: the ends must never wrap.
            if (m_textBytes > qint64(std::numeric_limits<quint32>::max()))
                return done(pastBound(kelvane::Bound::Memory));
            // An empty or NULL cell may send the sink nothing, so the room for its end is tested
            // here as well.
            if (4 * qint64(cells + 1) + m_textBytes > budget)
                return done(pastBound(kelvane::Bound::Memory));
            // Added for a NULL too, repeating the previous end, so that ends and flags share one
            // numbering. The cells "ab", NULL, "cde" give 2, 2, 5.
            m_ends.append(quint32(m_textBytes));
        }
        ++m_rows;
    }
    // Cuts off the spare flags that the growth above left.
    m_nulls.resize(cells);
    for (QByteArray &block : m_blocks)
        block.squeeze();
    m_ends.squeeze();
    return done(true);
}

void ODBCTableSnapshot::clearCells()
{
    m_columnNames.clear();
    m_columnTypes.clear();
    m_rows = 0;
    m_blocks.clear();
    m_textBytes = 0;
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
    // An invalid QModelIndex has row and column -1, so it ends here as well. Inside a table of 3
    // columns, row 2, column 1 is cell 7.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columnNames.size())
        return -1;
    return qsizetype(row) * m_columnNames.size() + column;
}

QString ODBCTableSnapshot::text(int row, int column) const
{
    const qsizetype cell = cellIndex(row, column);
    if (cell < 0)
        return QString();
    const qint64 begin = cell == 0 ? 0 : m_ends.at(cell - 1);
    const qint64 end = m_ends.at(cell);
    const size_t first = size_t(begin / BlockBytes);
    const qsizetype offset = qsizetype(begin % BlockBytes);
    if (end - begin <= BlockBytes - offset) // within one block
        return QString::fromUtf8(m_blocks[first].constData() + offset, qsizetype(end - begin));
    // The bytes are joined before decoding, since a block's end may cut a multi-byte UTF-8
    // character in two. A cell from 16,777,210 to 16,777,230 takes 6 bytes from one block and 14
    // from the next.
    QByteArray bytes;
    bytes.reserve(qsizetype(end - begin));
    for (qint64 at = begin; at < end;) {
        const QByteArray &block = m_blocks[size_t(at / BlockBytes)];
        const qsizetype from = qsizetype(at % BlockBytes);
        const qsizetype n = qsizetype(std::min<qint64>(end - at, block.size() - from));
        bytes.append(block.constData() + from, n);
        at += n;
    }
    return QString::fromUtf8(bytes);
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
        // Converted on a copy, because a failed convert() does not keep the value. In an integer
        // column "42" becomes the number and "n/a" is returned as text.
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
    // Counts what is allocated rather than what is used; the flags are rounded up to whole bytes,
    // so 10 cells take 2.
    qsizetype text = 0;
    for (const QByteArray &block : m_blocks)
        text += block.capacity();
    return text + m_ends.capacity() * qsizetype(sizeof(quint32)) + (m_nulls.size() + 7) / 8;
}
