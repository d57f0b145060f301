#include "odbcresult.h"

#include <QDateTime>
#include <QStringEncoder>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

namespace kelvane::odbc {

namespace {

// The first piece of a long value; most values come whole in it. The rest of a longer
// value whose length the driver tells comes in as few pieces as LargestPiece allows:
// some drivers (SQLite's) convert the whole value again for every piece, so a value in
// many small pieces would cost its length squared.
constexpr qint64 FirstPiece = qint64(128) << 10;
// The most a piece takes: what a driver that reads a value piece by piece gives in a
// moment. A value whose length the driver does not tell comes in pieces that grow to it.
constexpr qint64 LargestPiece = qint64(64) << 20;
// Text goes on in UTF-8 in slices of this many UTF-16 units.
constexpr qsizetype SliceUnits = qsizetype(1) << 20;

// The type Qt's ODBC driver gives the values of a column of this SQL type.
QMetaType typeOf(SQLSMALLINT sqlType, bool isSigned)
{
    switch (sqlType) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::fromType<double>();
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIT:
        return isSigned ? QMetaType::fromType<int>() : QMetaType::fromType<uint>();
    case SQL_TINYINT:
        return QMetaType::fromType<uint>();
    case SQL_BIGINT:
        return isSigned ? QMetaType::fromType<qlonglong>() : QMetaType::fromType<qulonglong>();
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_GUID:
        return QMetaType::fromType<QString>();
    default:
        return QMetaType::fromType<QByteArray>(); // the binary types, and any other
    }
}

QString fromWide(const SQLWCHAR *text, qsizetype units)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text), units);
}

// Where a piece of UTF-8 may end without cutting a character: before the last lead byte
// when the bytes after it are fewer than its character takes.
qsizetype wholeCharacters(const char *data, qsizetype size)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(size, 4); ++back) {
        const auto c = static_cast<unsigned char>(data[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

ResultReader::ResultReader(void *connection) : m_connection(connection) {}

ResultReader::~ResultReader()
{
    closeStatement();
}

void ResultReader::closeStatement()
{
    if (m_statement)
        SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
    m_statement = nullptr;
    m_columnCount = 0;
    m_described = false;
    m_columns.clear();
}

bool ResultReader::fail(short handleType, void *handle)
{
    QStringList messages;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6];
        SQLINTEGER native = 0;
        SQLWCHAR message[1024];
        SQLSMALLINT length = 0;
        const SQLRETURN r = SQLGetDiagRecW(handleType, handle, record, state, &native, message,
                                           SQLSMALLINT(std::size(message)), &length);
        if (!SQL_SUCCEEDED(r))
            break;
        messages << fromWide(message, std::clamp<qsizetype>(length, 0, qsizetype(std::size(message)) - 1));
    }
    m_error = messages.isEmpty() ? QStringLiteral("the ODBC driver reports a failure without a reason")
                                 : messages.join(QLatin1Char(' '));
    return false;
}

bool ResultReader::execute(const QString &statement)
{
    closeStatement();
    m_error.clear();
    SQLHANDLE handle = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_connection, &handle)))
        return fail(SQL_HANDLE_DBC, m_connection);
    m_statement = handle;
    // Forward only, which the driver's default is: a driver need not keep the rows read.
    SQLSetStmtAttr(m_statement, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
    const SQLRETURN r = SQLExecDirectW(m_statement, reinterpret_cast<SQLWCHAR *>(const_cast<QChar *>(statement.constData())),
                                       SQLINTEGER(statement.size()));
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) {
        fail(SQL_HANDLE_STMT, m_statement);
        closeStatement();
        return false;
    }
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(m_statement, &count))) {
        fail(SQL_HANDLE_STMT, m_statement);
        closeStatement();
        return false;
    }
    m_columnCount = count;
    return true;
}

const QList<ResultReader::Column> &ResultReader::columns()
{
    if (m_described)
        return m_columns;
    m_described = true;
    for (SQLUSMALLINT c = 1; c <= m_columnCount; ++c) {
        QList<SQLWCHAR> name(256);
        SQLSMALLINT nameLength = 0, sqlType = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        for (;;) {
            const SQLRETURN r = SQLDescribeColW(m_statement, c, name.data(), SQLSMALLINT(name.size()), &nameLength,
                                                &sqlType, &size, &decimals, &nullable);
            if (!SQL_SUCCEEDED(r))
                nameLength = 0;
            if (nameLength < name.size())
                break;
            name.resize(nameLength + 1); // the name was cut: once more with room for it
        }
        SQLLEN isUnsigned = SQL_FALSE;
        SQLColAttributeW(m_statement, c, SQL_DESC_UNSIGNED, nullptr, 0, nullptr, &isUnsigned);
        m_columns.append({fromWide(name.constData(), nameLength), typeOf(sqlType, isUnsigned == SQL_FALSE)});
    }
    return m_columns;
}

bool ResultReader::next()
{
    m_error.clear();
    if (!m_statement)
        return false;
    const SQLRETURN r = SQLFetch(m_statement);
    if (SQL_SUCCEEDED(r))
        return true;
    if (r != SQL_NO_DATA)
        fail(SQL_HANDLE_STMT, m_statement);
    return false;
}

ResultReader::Cell ResultReader::read(int column, const Sink &sink, qint64 maxBytes, const std::atomic_bool *stop)
{
    if (stop && stop->load(std::memory_order_relaxed))
        return Cell::Stopped;
    const int type = column < columns().size() ? m_columns.at(column).type.id() : QMetaType::QString;
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return readPieces(column, type == QMetaType::QString, sink, maxBytes, stop);

    // A value of fixed size, in the C type Qt's driver reads it as.
    union {
        SQLINTEGER i;
        SQLUINTEGER u;
        SQLBIGINT ll;
        SQLUBIGINT ull;
        SQLDOUBLE d;
        DATE_STRUCT date;
        TIME_STRUCT time;
        TIMESTAMP_STRUCT stamp;
    } value = {};
    SQLSMALLINT cType = SQL_C_DOUBLE;
    switch (type) {
    case QMetaType::Int: cType = SQL_C_SLONG; break;
    case QMetaType::UInt: cType = SQL_C_ULONG; break;
    case QMetaType::LongLong: cType = SQL_C_SBIGINT; break;
    case QMetaType::ULongLong: cType = SQL_C_UBIGINT; break;
    case QMetaType::QDate: cType = SQL_C_DATE; break;
    case QMetaType::QTime: cType = SQL_C_TIME; break;
    case QMetaType::QDateTime: cType = SQL_C_TIMESTAMP; break;
    default: break;
    }
    SQLLEN indicator = 0;
    const SQLRETURN r = SQLGetData(m_statement, SQLUSMALLINT(column + 1), cType, &value, sizeof value, &indicator);
    if (!SQL_SUCCEEDED(r)) {
        fail(SQL_HANDLE_STMT, m_statement);
        return Cell::Failed;
    }
    if (indicator == SQL_NULL_DATA)
        return Cell::Null;
    QVariant v;
    switch (type) {
    case QMetaType::Int: v = int(value.i); break;
    case QMetaType::UInt: v = uint(value.u); break;
    case QMetaType::LongLong: v = qlonglong(value.ll); break;
    case QMetaType::ULongLong: v = qulonglong(value.ull); break;
    case QMetaType::QDate: v = QDate(value.date.year, value.date.month, value.date.day); break;
    case QMetaType::QTime: v = QTime(value.time.hour, value.time.minute, value.time.second); break;
    case QMetaType::QDateTime:
        v = QDateTime(QDate(value.stamp.year, value.stamp.month, value.stamp.day),
                      QTime(value.stamp.hour, value.stamp.minute, value.stamp.second, int(value.stamp.fraction / 1000000)));
        break;
    default: v = double(value.d); break;
    }
    const QByteArray text = v.toString().toUtf8();
    if (text.size() > maxBytes)
        return Cell::TooLong;
    return sink(text) ? Cell::Value : Cell::Refused;
}

ResultReader::Cell ResultReader::readPieces(int column, bool text, const Sink &sink, qint64 maxBytes,
                                            const std::atomic_bool *stop)
{
    const Cell cell = readPiecesInto(column, text, sink, maxBytes, stop);
    // The buffers of a long value go with it.
    if (m_buffer.size() > 2 * FirstPiece)
        m_buffer = QByteArray();
    if (m_utf8.size() > 3 * FirstPiece)
        m_utf8 = QByteArray();
    return cell;
}

ResultReader::Cell ResultReader::readPiecesInto(int column, bool text, const Sink &sink, qint64 maxBytes,
                                                const std::atomic_bool *stop)
{
    // Text comes as UTF-16 and is given on in UTF-8; binary values are taken as UTF-8
    // text, as Qt turns them into text. A piece is given on up to its last whole
    // character: the start of one cut off at its end waits for the next piece.
    const SQLSMALLINT cType = text ? SQL_C_WCHAR : SQL_C_BINARY;
    const qint64 terminator = text ? qint64(sizeof(SQLWCHAR)) : 0;
    QStringEncoder toUtf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    QByteArray held;
    qint64 given = 0;
    const auto giveUtf8 = [&](QByteArrayView utf8) {
        given += utf8.size();
        if (given > maxBytes)
            return Cell::TooLong;
        return utf8.isEmpty() || sink(utf8) ? Cell::Value : Cell::Refused;
    };
    const auto give = [&](const char *bytes, qint64 size, bool last) {
        if (!held.isEmpty()) {
            held.append(bytes, qsizetype(size));
            bytes = held.constData();
            size = held.size();
        }
        const auto *units = reinterpret_cast<const char16_t *>(bytes);
        qint64 whole = size;
        if (!last && text)
            whole = size >= 2 && QChar::isHighSurrogate(units[size / 2 - 1]) ? size / 2 * 2 - 2 : size / 2 * 2;
        else if (!last)
            whole = wholeCharacters(bytes, qsizetype(size));
        Cell taken = Cell::Value;
        if (text) {
            // A slice at a time, so that the UTF-8 of a long piece needs no buffer of
            // three times its length, and a stop is heard between slices.
            const qsizetype count = qsizetype(whole / 2);
            for (qsizetype at = 0; at < count && taken == Cell::Value;) {
                if (stop && stop->load(std::memory_order_relaxed))
                    return Cell::Stopped;
                qsizetype n = std::min(SliceUnits, count - at);
                if (at + n < count && QChar::isHighSurrogate(units[at + n - 1]))
                    --n;
                const QStringView slice(units + at, n);
                m_utf8.resize(toUtf8.requiredSpace(n));
                const char *end = toUtf8.appendToBuffer(m_utf8.data(), slice);
                taken = giveUtf8(QByteArrayView(m_utf8.constData(), end - m_utf8.constData()));
                at += n;
            }
        } else {
            m_utf8 = QString::fromUtf8(bytes, qsizetype(whole)).toUtf8();
            taken = giveUtf8(m_utf8);
        }
        held = QByteArray(bytes + whole, qsizetype(size - whole)); // at most three bytes
        return taken;
    };

    qint64 piece = FirstPiece;
    bool sized = false; // the pieces after the first, once the length is told
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed))
            return Cell::Stopped;
        if (m_buffer.size() < piece + terminator)
            m_buffer.resize(qsizetype(piece + terminator));
        SQLLEN indicator = 0;
        const SQLRETURN r = SQLGetData(m_statement, SQLUSMALLINT(column + 1), cType, m_buffer.data(),
                                       SQLLEN(piece + terminator), &indicator);
        if (r == SQL_NO_DATA)
            return give(nullptr, 0, true); // the value ended with the piece before
        if (!SQL_SUCCEEDED(r)) {
            fail(SQL_HANDLE_STMT, m_statement);
            return Cell::Failed;
        }
        if (indicator == SQL_NULL_DATA)
            return Cell::Null;
        const bool cut = indicator == SQL_NO_TOTAL || indicator > piece;
        const Cell taken = give(m_buffer.constData(), cut ? piece : qint64(indicator), !cut);
        if (taken != Cell::Value || !cut)
            return taken;
        if (indicator == SQL_NO_TOTAL) {
            piece = std::min(2 * piece, LargestPiece);
            continue;
        }
        // The rest's length is known: each unit still to come gives at least one byte of
        // UTF-8, each byte of a binary value at least three quarters of one.
        const qint64 rest = qint64(indicator) - piece;
        if (given + (text ? rest / 2 : rest * 3 / 4) > maxBytes)
            return Cell::TooLong;
        if (!sized) {
            piece = std::max(FirstPiece, std::min(rest + 2, LargestPiece));
            piece -= piece % 2;
            sized = true;
        }
    }
}

} // namespace kelvane::odbc
