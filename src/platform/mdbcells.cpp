// The packed cells of an Access table (MdbTable): each a tag byte and its value, numbers
// big-endian, texts as a 32-bit length and their UTF-8.
#include "mdbfile.h"

#include <QDateTime>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace mdb {

namespace {

// These numbers are written into the packed bytes, from 0 for Null to 7 for DateTime, and cell()
// and setPacked() read them back. Renumbering them would change the meaning of bytes packed
// earlier.
enum Tag : quint8 { Null, Int, Double, Bool, Text, Date, Time, DateTime };

// Bytes of a value after its tag; -1 for a text, whose length follows the tag.
int valueBytes(quint8 tag)
{
    switch (tag) {
    case Null: return 0;
    case Int: return 4;
    case Double: return 8;
    case Bool: return 1;
    case Date: return 8;
    case Time: return 4;
    case DateTime: return 12;
    case Text: return -1;
    // setPacked() gives only -1 a second look, so this value reaches its test for a negative size
    // and the bytes are refused.
    default: return -2; // no tag
    }
}

template <typename T>
void put(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

template <typename T>
T get(const char *at)
{
    return qFromBigEndian<T>(at);
}

} // namespace

// Only the cell bound is lowered, since readTable() binds buffers sized from MaxCellBytes and
// could not tell how far a longer value runs.
kelvane::SourceBounds accessBounds(kelvane::SourceBounds bounds)
{
    bounds.cellBytes = std::min(bounds.cellBytes, MaxCellBytes);
    return bounds;
}

// Cells are appended row by row, left to right, because cell() finds them by position alone. The
// start is noted before the tag is written, so it points at the tag.
void MdbTable::append(const QVariant &v)
{
    m_starts.push_back(quint32(m_packed.size()));
    switch (v.typeId()) {
    case QMetaType::Int:
        m_packed.append(char(Int));
        put<qint32>(m_packed, v.toInt());
        break;
    case QMetaType::Double: {
        m_packed.append(char(Double));
        quint64 bits;
        const double d = v.toDouble();
        std::memcpy(&bits, &d, 8);
        put<quint64>(m_packed, bits);
        break;
    }
    case QMetaType::Bool:
        m_packed.append(char(Bool));
        m_packed.append(char(v.toBool()));
        break;
    // The length counts UTF-8 bytes, not characters: "é" is packed as 04, 00 00 00 02, C3 A9,
    // seven bytes in all.
    case QMetaType::QString: {
        const QByteArray utf8 = v.toString().toUtf8();
        m_packed.append(char(Text));
        put<quint32>(m_packed, quint32(utf8.size()));
        m_packed.append(utf8);
        break;
    }
    case QMetaType::QDate:
        m_packed.append(char(Date));
        put<qint64>(m_packed, v.toDate().toJulianDay());
        break;
    case QMetaType::QTime:
        m_packed.append(char(Time));
        put<qint32>(m_packed, v.toTime().msecsSinceStartOfDay());
        break;
    // Only the date and the clock time are kept. A time zone is lost, and cell() gives the value
    // back as local time.
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        m_packed.append(char(DateTime));
        put<qint64>(m_packed, t.date().toJulianDay());
        put<qint32>(m_packed, t.time().msecsSinceStartOfDay());
        break;
    }
    // An unsupported or invalid value still takes one cell; leaving it out would shift every later
    // cell of the table.
    default:
        m_packed.append(char(Null));
        break;
    }
}

// Checks and indexes count cells beginning at from, and returns the offset just past the last one,
// or -1 with the table left without cells. Rows and columns are not touched here, and a text's
// UTF-8 is not checked.
qsizetype MdbTable::setPacked(const QByteArray &bytes, qsizetype from, qint64 count)
{
    m_packed.clear();
    m_starts.clear();
    // Every cell takes at least its tag; the starts must reach every byte.
    if (from < 0 || count < 0 || count > bytes.size() - from
        || bytes.size() > qsizetype(std::numeric_limits<quint32>::max()))
        return -1;
    std::vector<quint32> starts;
    starts.reserve(size_t(count));
    qsizetype at = from;
    for (qint64 i = 0; i < count; ++i) {
        if (at >= bytes.size())
            return -1;
        starts.push_back(quint32(at));
        qint64 size = valueBytes(quint8(bytes.at(at)));
        ++at;
        if (size == -1) {
            if (bytes.size() - at < 4)
                return -1;
            size = get<quint32>(bytes.constData() + at);
            at += 4;
        }
        // The size is compared with what remains instead of being added to the offset first: an
        // Int with three bytes left fails as 4 > 3.
        if (size < 0 || size > bytes.size() - at)
            return -1;
        at += qsizetype(size);
    }
    // The whole array is kept, even what lies outside the cells, because the starts count from its
    // first byte.
    m_packed = bytes;
    m_starts = std::move(starts);
    return at;
}

QVariant MdbTable::cell(int row, int column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columns.size())
        return QVariant();
    // With three columns, row 2 and column 1 give cell 2 * 3 + 1 = 7.
    const size_t i = size_t(row) * size_t(columns.size()) + size_t(column);
    if (i >= m_starts.size())
        return QVariant();
    const char *at = m_packed.constData() + m_starts[i];
    const char *value = at + 1;
    switch (quint8(*at)) {
    case Int: return get<qint32>(value);
    case Double: {
        const quint64 bits = get<quint64>(value);
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    case Bool: return *value != 0;
    case Text: return QString::fromUtf8(value + 4, qsizetype(get<quint32>(value)));
    case Date: return QDate::fromJulianDay(get<qint64>(value));
    case Time: return QTime::fromMSecsSinceStartOfDay(get<qint32>(value));
    case DateTime:
        return QDateTime(QDate::fromJulianDay(get<qint64>(value)), QTime::fromMSecsSinceStartOfDay(get<qint32>(value + 8)));
    default: return QVariant();
    }
}

} // namespace mdb
