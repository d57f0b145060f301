#pragma once

// Binary test workbooks: BIFF8 records put together here and stored as the "Workbook"
// stream of an OLE2 compound file through libgsf.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstring>

namespace xlsfixture {

inline QByteArray u16(int v)
{
    char b[2];
    qToLittleEndian<quint16>(quint16(v), b);
    return QByteArray(b, 2);
}

inline QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian<quint32>(v, b);
    return QByteArray(b, 4);
}

inline QByteArray f64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    char b[8];
    qToLittleEndian<quint64>(bits, b);
    return QByteArray(b, 8);
}

inline QByteArray record(int id, const QByteArray &data)
{
    return u16(id) + u16(int(data.size())) + data;
}

// A string with a 16-bit character count: Latin-1 characters take 8 bits, others 16.
inline QByteArray string16(const QString &s, bool wideCount = true)
{
    bool wide = false;
    for (QChar c : s)
        wide = wide || c.unicode() > 0xFF;
    QByteArray out = wideCount ? u16(int(s.size())) : QByteArray(1, char(s.size()));
    out += char(wide ? 1 : 0);
    for (QChar c : s)
        out += wide ? u16(c.unicode()) : QByteArray(1, char(c.unicode()));
    return out;
}

// The shared-string table of the strings as Excel writes it, in records of at most
// `most` bytes of data (8224 in Excel's files; less makes more continuations): a
// string's header is never cut (it moves to the next record where it does not fit); its
// characters are cut between characters, each piece in a CONTINUE record led by a flags
// byte of its own, of 8-bit characters where the piece holds no others; the `runs`
// rich-text runs of each string (4 bytes each) go on across records without one.
inline QByteArray sharedStringTable(const QStringList &strings, int most = 8224, int runs = 0)
{
    QList<QByteArray> records{u32(quint32(strings.size())) + u32(quint32(strings.size()))};
    const auto room = [&] { return most - int(records.last().size()); };
    for (const QString &s : strings) {
        const auto wide = [&s](qsizetype i) { return s[i].unicode() > 0xFF; };
        QByteArray header = u16(int(s.size())) + char((!s.isEmpty() && wide(0) ? 0x01 : 0) | (runs ? 0x08 : 0));
        if (runs)
            header += u16(runs);
        if (room() < header.size())
            records.append(QByteArray());
        records.last() += header;
        for (qsizetype at = 0, piece = 0; at < s.size(); ++piece) {
            const bool widePiece = wide(at);
            const int width = widePiece ? 2 : 1;
            if (piece > 0 || room() < width)
                records.append(QByteArray(1, char(widePiece ? 0x01 : 0)));
            for (; at < s.size() && room() >= width && (widePiece || !wide(at)); ++at)
                records.last() += widePiece ? u16(s[at].unicode()) : QByteArray(1, char(s[at].unicode()));
        }
        for (int i = 0; i < 4 * runs; ++i) {
            if (room() == 0)
                records.append(QByteArray());
            records.last() += char(0x11);
        }
    }
    QByteArray table = record(0x00FC, records.takeFirst());
    for (const QByteArray &r : records)
        table += record(0x003C, r);
    return table;
}

inline QByteArray bof(int type) { return record(0x0809, u16(0x0600) + u16(type) + QByteArray(12, 0)); }
inline QByteArray eof() { return record(0x000A, {}); }

inline QByteArray xf(int numFormat, int alignH, int alignV)
{
    return record(0x00E0, u16(0) + u16(numFormat) + u16(0x0001)
                              + QByteArray(1, char(alignH | (alignV << 4))) + QByteArray(11, 0));
}

inline QByteArray cell(int id, int row, int col, int xfIndex, const QByteArray &rest)
{
    return record(id, u16(row) + u16(col) + u16(xfIndex) + rest);
}

// An RK value: a whole number, or a double's upper 32 bits, optionally times 100.
inline quint32 rkInt(int v, bool times100 = false) { return (quint32(v) << 2) | 2 | (times100 ? 1 : 0); }

// Writes an OLE2 compound file of the given streams.
inline QString writeCompound(const QString &path, const QList<QPair<const char *, QByteArray>> &streams)
{
    gsf_init();
    GError *error = nullptr;
    GsfOutput *out = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    if (!out)
        qFatal("cannot create %s", qPrintable(path));
    GsfOutfile *ole = gsf_outfile_msole_new(out);
    for (const auto &[name, bytes] : streams) {
        GsfOutput *stream = gsf_outfile_new_child(ole, name, FALSE);
        gsf_output_write(stream, size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()));
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    g_object_unref(out);
    return path;
}

// Writes globals followed by sheets; each globals "sheet" entry gives a name and the
// sheet's records (BOF to EOF), whose offset is filled in.
inline void write(const QString &path, const QByteArray &globalsBefore,
                  const QList<QPair<QString, QByteArray>> &sheets, const QByteArray &globalsAfter)
{
    // BOUNDSHEET: offset (patched), visible worksheet, name.
    QByteArray globals = bof(0x0005) + globalsBefore;
    QList<int> offsetAt;
    for (const auto &s : sheets) {
        offsetAt.append(int(globals.size()) + 4);
        globals += record(0x0085, u32(0) + QByteArray(2, 0) + string16(s.first, false));
    }
    globals += globalsAfter + eof();
    QByteArray stream = globals;
    for (int i = 0; i < sheets.size(); ++i) {
        const QByteArray offset = u32(quint32(stream.size()));
        stream.replace(offsetAt[i], 4, offset);
        stream += sheets[i].second;
    }

    writeCompound(path, {{"Workbook", stream}});
}

inline QByteArray formulaResult(int kind, int value)
{
    QByteArray r(8, 0);
    r[0] = char(kind);
    r[2] = char(value);
    r[6] = r[7] = char(0xFF);
    return r;
}

// The formula's flags, cache and an empty expression.
inline QByteArray formulaTail() { return QByteArray(8, 0); }

// A workbook of two sheets, the second ("Two") active:
//
//        A            B          C              D          E       F
//   1    Name         Label
//   2    2.24 (0.0)   1234.56    -7             46368 (date)
//   3    TRUE         #N/A       =12.5          ="calc"    =TRUE   =#DIV/0!
//   4    ABCDEFGH     Rich       €uro           Größe
//
// A2 has the workbook's format "0.0", centred and at the top; D2 the built-in date 14.
// The last shared string is split across a CONTINUE record, switching to 16-bit
// characters there. A blank formatted cell at J10 does not widen the sheet.
// sheetTwo, when given, replaces the second sheet's records.
inline QByteArray sampleSheetTwo()
{
    QByteArray sheet = bof(0x0010);
    sheet += cell(0x00FD, 0, 0, 0, u32(0));
    sheet += cell(0x0204, 0, 1, 0, string16(QStringLiteral("Label")));
    sheet += cell(0x0203, 1, 0, 1, f64(2.24));
    sheet += cell(0x027E, 1, 1, 0, u32(rkInt(123456, true)));
    sheet += record(0x00BD, u16(1) + u16(2) + u16(0) + u32(rkInt(-7)) + u16(2)
                                + u32(rkInt(46368)) + u16(3));
    sheet += cell(0x0205, 2, 0, 0, QByteArray("\x01\x00", 2));
    sheet += cell(0x0205, 2, 1, 0, QByteArray("\x2A\x01", 2));
    sheet += cell(0x0006, 2, 2, 0, f64(12.5) + formulaTail());
    sheet += cell(0x0006, 2, 3, 0, formulaResult(0, 0) + formulaTail());
    sheet += record(0x0207, string16(QStringLiteral("calc")));
    sheet += cell(0x0006, 2, 4, 0, formulaResult(1, 1) + formulaTail());
    sheet += cell(0x0006, 2, 5, 0, formulaResult(2, 0x07) + formulaTail());
    sheet += cell(0x00FD, 3, 0, 0, u32(4));
    sheet += cell(0x00FD, 3, 1, 0, u32(3));
    sheet += cell(0x00FD, 3, 2, 0, u32(2));
    sheet += cell(0x00FD, 3, 3, 0, u32(1));
    sheet += cell(0x0201, 9, 9, 1, {});
    return sheet + eof();
}

inline QString writeSample(const QString &path, const QByteArray &sheetTwo = sampleSheetTwo())
{
    const QByteArray before = record(0x003D, QByteArray(10, 0) + u16(1) + QByteArray(6, 0))
        + record(0x0022, u16(0))
        + record(0x041E, u16(164) + string16(QStringLiteral("0.0")))
        + xf(0, 0, 2) + xf(164, 2, 0) + xf(14, 0, 2);
    QByteArray sst = u32(5) + u32(5) + string16(QStringLiteral("Name"))
        + string16(QString::fromUtf8("Größe")) + string16(QString::fromUtf8("€uro"))
        + u16(4) + char(0x08) + u16(1) + QByteArray("Rich") + QByteArray(4, 0)
        + u16(8) + char(0) + QByteArray("ABC");
    QByteArray more(1, char(1));
    for (char c : QByteArray("DEFGH"))
        more += u16(c);
    const QByteArray after = record(0x00FC, sst) + record(0x003C, more);
    QByteArray sheetOne = bof(0x0010) + cell(0x00FD, 0, 0, 0, u32(1)) + eof();
    write(path, before, {{QStringLiteral("One"), sheetOne}, {QStringLiteral("Two"), sheetTwo}},
          after);
    return path;
}

// A workbook of one sheet whose shared-string table holds `count` strings of one
// character, 'a' to 'z' in turn, over as many CONTINUE records as records of 8224 bytes
// need (one for each 2,056 strings); the sheet's first 16 rows show the last strings,
// the last first.
inline QString writeSharedStrings(const QString &path, qint64 count)
{
    constexpr int RecordData = 8224;
    QByteArray strings;
    strings.reserve(count * 4 + count / 2000 * 4 + 64);
    QByteArray data = u32(quint32(count)) + u32(quint32(count));
    int id = 0x00FC; // SST, then CONTINUE
    for (qint64 i = 0; i < count; ++i) {
        if (data.size() + 4 > RecordData) {
            strings += record(id, data);
            id = 0x003C;
            data.clear();
        }
        data += u16(1);
        data += char(0);
        data += char('a' + i % 26);
    }
    strings += record(id, data);
    QByteArray sheet = bof(0x0010);
    for (int row = 0; row < 16 && row < count; ++row)
        sheet += cell(0x00FD, row, 0, 0, u32(quint32(count - 1 - row)));
    write(path, {}, {{QStringLiteral("Strings"), sheet + eof()}}, strings);
    return path;
}

} // namespace xlsfixture
