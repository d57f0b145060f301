#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <cstring>
#include <limits>

// The two byte machines of the CSV format: the index pass that finds where records
// start, and the split of one record into fields.
//
// Format: the comma separates fields, the line feed ends a record, the double quote
// quotes (a line feed inside quotes does not end the record), the backslash takes the
// next byte literally, inside quotes as well as outside.
namespace csv {

// The index pass, fed with the file in blocks of any size. Calls lineEnd(p) with the
// file position just after each line feed that ends a record; lineEnd returns false to
// stop the pass.
class RecordScanner
{
public:
    template <typename LineEnd>
    bool scan(const char *data, qsizetype size, qint64 position, LineEnd &&lineEnd)
    {
        const auto *const begin = reinterpret_cast<const unsigned char *>(data);
        const auto *const end = begin + size;
        const unsigned char *p = begin;
        int state = m_state;
        while (p < end) {
            switch (state) {
            case Unquoted:
                p = skipPlain(p, end);
                if (p == end)
                    break;
                if (*p == '\n') {
                    ++p;
                    if (!lineEnd(position + (p - begin))) {
                        m_state = state;
                        return false;
                    }
                } else {
                    state = *p == '"' ? Quoted : Escaped;
                    ++p;
                }
                break;
            case Escaped:
                ++p;
                state = Unquoted;
                break;
            case Quoted:
                p = skipQuoted(p, end);
                if (p == end)
                    break;
                state = *p == '"' ? Unquoted : EscapedInQuotes;
                ++p;
                break;
            case EscapedInQuotes:
                ++p;
                state = Quoted;
                break;
            }
        }
        m_state = state;
        return true;
    }

    void reset() { m_state = Unquoted; }

private:
    enum State { Unquoted, Escaped, Quoted, EscapedInQuotes };

    // Bytes of interest outside quotes: quote, backslash, line feed; inside: quote,
    // backslash. Eight bytes at a time, then byte by byte.
    static bool hasByte(quint64 word, unsigned char byte)
    {
        const quint64 x = word ^ (0x0101010101010101ull * byte);
        return ((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0;
    }

    static const unsigned char *skipPlain(const unsigned char *p, const unsigned char *end)
    {
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (hasByte(w, '\n') || hasByte(w, '"') || hasByte(w, '\\'))
                break;
            p += 8;
        }
        while (p < end && *p != '\n' && *p != '"' && *p != '\\')
            ++p;
        return p;
    }

    static const unsigned char *skipQuoted(const unsigned char *p, const unsigned char *end)
    {
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (hasByte(w, '"') || hasByte(w, '\\'))
                break;
            p += 8;
        }
        while (p < end && *p != '"' && *p != '\\')
            ++p;
        return p;
    }

    int m_state = Unquoted;
};

// The number of fields that splitRecord makes of one record, without making them: a
// field ends at each comma, carriage return and line feed outside quotes and not escaped,
// and the record's bytes after the last such end make one more if any of them is kept.
// Fed with the record's bytes in pieces of any size, from its start.
class FieldCounter
{
public:
    void feed(const char *data, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            const char c = data[i];
            switch (m_state) {
            case Unquoted:
                if (c == ',' || c == '\r' || c == '\n') {
                    ++m_ended;
                    m_pending = false;
                } else if (c == '\\') {
                    m_state = Escaped;
                } else {
                    m_pending = true;
                    if (c == '"')
                        m_state = Quoted;
                }
                break;
            case Escaped:
                m_pending = true;
                m_state = Unquoted;
                break;
            case Quoted:
                if (c == '\\') {
                    m_state = EscapedInQuotes;
                } else {
                    m_pending = true;
                    if (c == '"')
                        m_state = Unquoted;
                }
                break;
            case EscapedInQuotes:
                m_pending = true;
                m_state = Quoted;
                break;
            }
        }
    }
    qint64 fields() const { return m_ended + (m_pending ? 1 : 0); }

private:
    enum State { Unquoted, Escaped, Quoted, EscapedInQuotes };
    int m_state = Unquoted;
    qint64 m_ended = 0;
    bool m_pending = false;
};

// Splits one record (its bytes, line feed and carriage return included) into fields.
// A field is trimmed of white space, and one pair of outer double quotes is removed.
// A field whose bytes are valid UTF-8 with non-ASCII characters is read as UTF-8, any
// other as Latin-1 (one character per byte). Fields past maxFields are left out. Returns
// the number of fields up to and including the last non-empty one.
int splitRecord(const char *data, qsizetype size, QStringList &fields,
                qsizetype maxFields = std::numeric_limits<qsizetype>::max());

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values
// above U+10FFFF).
bool isValidUtf8(const char *data, qsizetype size);

// Text of a field's bytes: UTF-8 when valid and not plain ASCII, else Latin-1.
QString decodeField(const char *data, qsizetype size);

} // namespace csv
