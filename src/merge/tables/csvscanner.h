#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtAlgorithms>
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

// The index pass, fed with the file in blocks of any size. Calls lineEnd(p, fields) with
// the file position p just after each line feed that ends a record, and the most fields
// that record can split into (its separators outside quotes, plus one); lineEnd returns
// false to stop the pass.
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
                p = skipPlain(p, end, m_separators);
                if (p == end)
                    break;
                if (*p == '\n') {
                    ++p;
                    const qint64 fields = m_separators + 1;
                    m_separators = 0;
                    if (!lineEnd(position + (p - begin), fields)) {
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

    // The most fields that the record scanned last, not ended by a line feed, can split
    // into.
    qint64 fields() const { return m_separators + 1; }

    void reset()
    {
        m_state = Unquoted;
        m_separators = 0;
    }

private:
    enum State { Unquoted, Escaped, Quoted, EscapedInQuotes };

    // The high bit of each byte of the word that equals `byte`, and no other bit.
    static quint64 bytesEqual(quint64 word, unsigned char byte)
    {
        constexpr quint64 low7 = 0x7F7F7F7F7F7F7F7Full;
        const quint64 x = word ^ (0x0101010101010101ull * byte);
        return ~(((x & low7) + low7) | x | low7);
    }

    // Bytes of interest outside quotes: quote, backslash, line feed; inside: quote,
    // backslash. Eight bytes at a time, then byte by byte. Outside quotes the field
    // separators passed on the way are counted: the comma and the carriage return, each of
    // which ends a field.
    static const unsigned char *skipPlain(const unsigned char *p, const unsigned char *end, qint64 &separators)
    {
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (bytesEqual(w, '\n') | bytesEqual(w, '"') | bytesEqual(w, '\\'))
                break;
            separators += qPopulationCount(bytesEqual(w, ',') | bytesEqual(w, '\r'));
            p += 8;
        }
        while (p < end && *p != '\n' && *p != '"' && *p != '\\') {
            separators += *p == ',' || *p == '\r';
            ++p;
        }
        return p;
    }

    static const unsigned char *skipQuoted(const unsigned char *p, const unsigned char *end)
    {
        while (end - p >= 8) {
            quint64 w;
            std::memcpy(&w, p, 8);
            if (bytesEqual(w, '"') | bytesEqual(w, '\\'))
                break;
            p += 8;
        }
        while (p < end && *p != '"' && *p != '\\')
            ++p;
        return p;
    }

    int m_state = Unquoted;
    qint64 m_separators = 0;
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
