/*
 * Splits the bytes of one CSV record into text fields. splitRecord runs them through a state
 * machine, gathers the kept bytes and passes them to endField at each separator. Decoding waits
 * until a field is complete, because each field settles its own encoding. The quote and backslash
 * rules must match RecordScanner and FieldCounter, or record ends and field counts would disagree
 * with the split.
 */
#include "csvscanner.h"

#include <QVarLengthArray>

namespace csv {

bool isValidUtf8(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *const end = p + size;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        // 0xC0 and 0xC1 could only begin overlong forms, so they are refused below, like a
        // continuation byte without a lead.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0)
                lo = 0xA0; // no overlong forms
            else if (c == 0xED)
                hi = 0x9F; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        // A character cut off by the end is refused before its missing bytes are touched: with
        // extra 2, three bytes must remain.
        if (end - p <= extra)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        p += extra + 1;
    }
    return true;
}

QString decodeField(const char *data, qsizetype size)
{
    // ASCII reads the same either way, so validation waits for the first high byte. One bad
    // sequence turns the whole field to Latin-1: C3 A9 gives é as UTF-8, a lone E9 gives é as
    // Latin-1.
    for (qsizetype i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return isValidUtf8(data, size) ? QString::fromUtf8(data, size)
                                           : QString::fromLatin1(data, size);
    }
    return QString::fromLatin1(data, size);
}

namespace {

using Pending = QVarLengthArray<char, 256>;

void endField(Pending &pending, QStringList &fields, qsizetype maxFields)
{
    if (fields.size() >= maxFields) {
        // Surplus fields must still be cleared, or their bytes would pile up to the record's end.
        pending.clear();
        return;
    }
    QString field = decodeField(pending.constData(), pending.size()).trimmed();
    // Trimming came first, so blanks outside the quotes do not hide them, while blanks inside
    // survive. A lone quote stays as text.
    if (field.size() > 1 && field.front() == u'"' && field.back() == u'"')
        field = field.mid(1, field.size() - 2);
    fields.append(field);
    pending.clear();
}

enum State { Unquoted, Escaped, Quoted, EscapedInQuotes, QuoteSeen };

} // namespace

int splitRecord(const char *data, qsizetype size, QStringList &fields, qsizetype maxFields)
{
    fields.clear();
    Pending pending;
    int state = Unquoted;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        switch (state) {
        case Unquoted:
            if (c == '"') {
                pending.append(c);
                state = Quoted;
            } else if (c == ',' || c == '\r' || c == '\n') {
                // Carriage return and line feed each end a field: a,b with both at its end makes
                // a, b and an empty field.
                endField(pending, fields, maxFields);
            } else if (c == '\\') {
                state = Escaped;
            } else {
                pending.append(c);
            }
            break;
        case Escaped:
            pending.append(c);
            state = Unquoted;
            break;
        case Quoted:
            if (c == '"') {
                // Kept for endField to strip, or as the single copy of a doubled quote: "a""b"
                // gathers "a"b" and ends as a"b.
                pending.append(c);
                state = QuoteSeen;
            } else if (c == '\\') {
                state = EscapedInQuotes;
            } else {
                pending.append(c);
            }
            break;
        case EscapedInQuotes:
            pending.append(c);
            state = Quoted;
            break;
        case QuoteSeen:
            if (c == '"') {
                state = Quoted; // a doubled quote counts once
            } else if (c == ',' || c == '\r' || c == '\n') {
                endField(pending, fields, maxFields);
                state = Unquoted;
            } else if (c == '\\') {
                state = Escaped;
            }
            // any other byte after a closing quote is dropped
            break;
        }
    }
    if (!pending.isEmpty())
        endField(pending, fields, maxFields);

    // Only the returned count leaves out trailing empty fields; the list still holds them.
    int counted = int(fields.size());
    while (counted > 0 && fields.at(counted - 1).isEmpty())
        --counted;
    return counted;
}

} // namespace csv
