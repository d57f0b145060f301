/*
 * Opens an Access database through libmdb, from a path or from bytes in memory, and reads its
 * tables into packed MdbTable cells. Both ways of opening end in finishOpen(), which loads the
 * catalog and sets how libmdb writes bound values; tableNames() and readTable() depend on that
 * handle. For each fetched row, readTable() converts the bound text or the raw page bytes with
 * cellValue() and appends the result. Failures are returned as false with a message in m_error,
 * and a table reaches the caller only once it has been read completely.
 */
#include "mdbfile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <mdbtools.h>

#include <cmath>

namespace mdb {

namespace {

// Room for one bound value: libmdb cuts a longer one there, so a value that fills it is
// known to be longer than MaxCellBytes.
constexpr size_t BindSize = size_t(MaxCellBytes) + 2;

constexpr qint64 MsPerDay = 86400000;

// How the values of a date/time column are typed, from its Format property.
enum class DateKind { General, Date, Time };

DateKind dateKindOf(const MdbColumn *column)
{
    const char *format = mdb_col_get_prop(column, "Format");
    if (!format)
        return DateKind::General;
    const QString f = QString::fromUtf8(format).trimmed();
    if (f.endsWith(QLatin1String(" Date"), Qt::CaseInsensitive))
        return DateKind::Date;
    if (f.endsWith(QLatin1String(" Time"), Qt::CaseInsensitive))
        return DateKind::Time;
    // With neither ending, dateValue() decides for each value by itself.
    return DateKind::General;
}

QVariant dateValue(double serial, DateKind kind)
{
    const QDateTime when = MdbFile::dateTimeFromSerial(serial);
    if (!when.isValid())
        return QVariant();
    switch (kind) {
    case DateKind::Date: return when.date();
    case DateKind::Time: return when.time();
    case DateKind::General: break;
    }
    // The midnight test comes first, so serial 0 is the date 1899-12-30 and not the time 00:00.
    // Otherwise 0.5 is the time 12:00, 45000 the date 2023-03-15, and 45000.5 both together.
    if (when.time() == QTime(0, 0))
        return when.date();
    if (when.date() == QDate(1899, 12, 30))
        return when.time();
    return when;
}

// libmdb is given the addresses of buffer and length, so a Column must not move or have its buffer
// reallocated once it is bound.
struct Column
{
    MdbColumn *column;
    int type;
    DateKind dateKind;
    QByteArray buffer;
    int length = 0;
};

// Converts one value of the row just fetched, so it must run before the next fetch overwrites the
// buffers. Whatever is empty, unparsable or of an unsupported type becomes a null cell.
QVariant cellValue(MdbHandle *mdb, const Column &c)
{
    if (c.length <= 0 && c.type != MDB_BOOL)
        return QVariant();
    // This wraps the bound buffer without copying it; the branches below return converted values
    // that no longer refer to it.
    const QByteArray text = QByteArray::fromRawData(c.buffer.constData(), qMin(c.length, int(BindSize) - 1));
    bool ok = false;
    switch (c.type) {
    case MDB_BOOL:
        return text != "0" && !text.isEmpty();
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
        const int v = text.toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case MDB_MONEY:
    case MDB_NUMERIC: {
        const double v = text.toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME: {
        // Floating-point values and dates are taken from the page itself, which avoids the
        // rounding of their printed text. The stored length must match the type, and the value
        // must lie inside the page buffer, before it is read.
        const int size = c.type == MDB_FLOAT ? 4 : 8;
        const int start = c.column->cur_value_start;
        if (c.column->cur_value_len != size || start < 0 || start + size > int(sizeof mdb->pg_buf))
            return QVariant();
        if (c.type == MDB_FLOAT)
            return double(mdb_get_single(mdb->pg_buf, start));
        const double v = mdb_get_double(mdb->pg_buf, start);
        if (c.type == MDB_DOUBLE)
            return v;
        return dateValue(v, c.dateKind);
    }
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return QString::fromUtf8(text);
    default:
        return QVariant(); // binary, OLE objects, complex columns
    }
}

} // namespace

struct MdbFile::Handle
{
    MdbHandle *mdb = nullptr;
    QByteArray bytes; // the file for openBuffer, kept while it is open

    // The destructor body runs before the members are destroyed, so libmdb is closed while bytes
    // still exists.
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

MdbFile::MdbFile() = default;
// Defined here because destroying the handle needs the complete Handle type.
MdbFile::~MdbFile() = default;

void MdbFile::close()
{
    m_handle.reset();
}

// finishOpen() drops the handle on failure, so after an open attempt a handle means a readable
// catalog.
bool MdbFile::isOpen() const
{
    return m_handle != nullptr;
}

// Whatever was open is closed first, so a failed attempt leaves no database open.
bool MdbFile::open(const QString &fileName)
{
    close();
    const QFileInfo info(fileName);
    if (!info.exists()) {
        m_error = QStringLiteral("the file does not exist");
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        m_error = QStringLiteral("the file cannot be read");
        return false;
    }
    m_handle = std::make_unique<Handle>();
    return finishOpen(mdb_open(QFile::encodeName(fileName).constData(), MDB_NOFLAGS));
}

bool MdbFile::openBuffer(const QByteArray &bytes)
{
    close();
    m_handle = std::make_unique<Handle>();
    m_handle->bytes = bytes;
    // Gives the handle memory of its own, so libmdb's pointer does not depend on the caller's
    // array.
    m_handle->bytes.detach();
    return finishOpen(mdb_open_buffer(m_handle->bytes.data(), size_t(m_handle->bytes.size()), MDB_NOFLAGS));
}

bool MdbFile::finishOpen(void *opened)
{
    auto *mdb = static_cast<MdbHandle *>(opened);
    // Stored before the checks so that the reset below also closes a database whose catalog cannot
    // be read.
    m_handle->mdb = mdb;
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE)) {
        m_handle.reset();
        m_error = QStringLiteral("the file is not an Access database (.mdb, .accdb) or is damaged");
        return false;
    }
    // This must match the size of the buffers readTable() binds, since libmdb writes up to that
    // many bytes into each.
    mdb_set_bind_size(mdb, BindSize);
    // Makes libmdb write booleans as digits, which cellValue() relies on when it compares with
    // "0".
    mdb_set_boolean_fmt_numbers(mdb);
    m_error = QStringLiteral("ok");
    return true;
}

QStringList MdbFile::tableNames() const
{
    QStringList names;
    if (!m_handle)
        return names;
    MdbHandle *mdb = m_handle->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

// Reads into a local table and moves it to out at the very end, so a failure or cancellation
// leaves out unchanged. When a bound is passed, m_bound tells which one; for other failures it
// stays None.
bool MdbFile::readTable(const QString &name, MdbTable *out, const Progress &progress,
                        const kelvane::SourceBounds &given)
{
    m_bound = kelvane::Bound::None;
    const kelvane::SourceBounds bounds = accessBounds(given);
    const auto pastBound = [this](kelvane::Bound bound) {
        m_bound = bound;
        m_error = QStringLiteral("the table passes a bound");
        return false;
    };
    if (!m_handle) {
        m_error = QStringLiteral("no database is open");
        return false;
    }
    MdbHandle *mdb = m_handle->mdb;
    MdbCatalogEntry *entry = nullptr;
    const QByteArray wanted = name.toUtf8();
    for (unsigned i = 0; i < mdb->num_catalog && !entry; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        // The match is exact, including case, and unlike tableNames() it does not leave out system
        // tables.
        if (e->object_type == MDB_TABLE && wanted == e->object_name)
            entry = e;
    }
    MdbTableDef *table = entry ? mdb_read_table(entry) : nullptr;
    if (!table) {
        m_error = entry ? QStringLiteral("the table is damaged") : QStringLiteral("no such table");
        return false;
    }
    // Frees the definition on every return below; the column pointers kept in columns belong to
    // it.
    const auto freeTable = qScopeGuard([table] { mdb_free_tabledef(table); });
    if (!mdb_read_columns(table) || table->num_cols > MDB_MAX_COLS) {
        m_error = QStringLiteral("the table's columns cannot be read");
        return false;
    }
    if (qint64(table->num_cols) > bounds.columns)
        return pastBound(kelvane::Bound::Columns);

    MdbTable result;
    result.name = name;
    std::vector<Column> columns;
    columns.reserve(table->num_cols);
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        result.columns << QString::fromUtf8(column->name);
        columns.push_back({column, column->col_type,
                           column->col_type == MDB_DATETIME ? dateKindOf(column) : DateKind::General,
                           QByteArray(qsizetype(BindSize), '\0')});
    }
    mdb_rewind_table(table);
    // libmdb counts columns from 1. Binding waits until the vector is filled, so the addresses
    // stay valid through the fetch loop.
    for (unsigned i = 0; i < columns.size(); ++i)
        mdb_bind_column(table, int(i) + 1, columns[i].buffer.data(), &columns[i].length);

    const qint64 declared = table->num_rows;
    // Without a progress callback nothing can cancel the read; with one, a false result does.
    const auto stopped = [&] {
        if (!progress || progress(result.rows, declared))
            return false;
        m_error = QStringLiteral("cancelled");
        return true;
    };
    if (stopped())
        return false;
    while (mdb_fetch_row(table)) {
        // Tested only after another row has arrived, so a table with exactly the permitted number
        // of rows passes.
        if (result.rows >= bounds.rows)
            return pastBound(kelvane::Bound::Rows);
        for (Column &c : columns) {
            const bool text = c.type == MDB_TEXT || c.type == MDB_MEMO || c.type == MDB_REPID;
            // Checked before conversion, so that a text libmdb has cut to the buffer is refused
            // instead of being stored shortened.
            if (text && c.length > bounds.cellBytes)
                return pastBound(kelvane::Bound::Cell);
            result.append(cellValue(mdb, c));
        }
        ++result.rows;
        if (result.memoryBytes() > bounds.tableBytes)
            return pastBound(kelvane::Bound::Memory);
        // Progress is reported every 1024 rows.
        if ((result.rows & 1023) == 0 && stopped())
            return false;
    }
    // Fetching also ends early on unreadable pages, so the count is compared with the one the
    // table declares.
    if (result.rows < declared) {
        m_error = QStringLiteral("the table is damaged: %1 of its %2 rows could be read")
                      .arg(result.rows).arg(declared);
        return false;
    }
    *out = std::move(result);
    m_error = QStringLiteral("ok");
    return true;
}

// Turns a day count from 1899-12-30 into a date and time. The fraction counts forward even below
// zero: -1.25 is one day back at 06:00, that is 1899-12-29 06:00.
QDateTime MdbFile::dateTimeFromSerial(double serial)
{
    // Rejects NaN and infinities, and keeps the conversion to whole days within range.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6)
        return QDateTime();
    const double days = std::trunc(serial);
    qint64 ms = std::llround(std::fabs(serial - days) * double(MsPerDay));
    qint64 day = qint64(days);
    if (ms >= MsPerDay) { // rounding carried into the next day
        ms -= MsPerDay;
        // The carry moves away from zero: 1.9999999999 rounds to a full day of milliseconds and
        // becomes day 2 at 00:00, and its negative becomes day -2.
        day += serial < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    if (!date.isValid() || date.year() < 100 || date.year() > 9999)
        return QDateTime();
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace mdb
