// The binary side of the workbook reader: the "Workbook" stream of an OLE2 compound file
// (opened through libgsf), read as BIFF8 records.

#include "spreadsheet_p.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace xl {

namespace {

// The ids that Records::next, readBook and readSheet act on. A record with another id falls to the
// default cases and is passed over, so reading a new kind takes an id here and a case in one of
// the two loops.
enum Record : quint16 {
    RecFormula = 0x0006, RecEof = 0x000A, RecDateMode = 0x0022, RecFilePass = 0x002F,
    RecContinue = 0x003C, RecWindow1 = 0x003D, RecBoundSheet = 0x0085, RecMulRk = 0x00BD, RecMulBlank = 0x00BE,
    RecXf = 0x00E0, RecSst = 0x00FC, RecLabelSst = 0x00FD, RecBlank = 0x0201,
    RecNumber = 0x0203, RecLabel = 0x0204, RecBoolErr = 0x0205, RecString = 0x0207,
    RecRk = 0x027E, RecFormat = 0x041E, RecBof = 0x0809,
};

// Takes an unaligned pointer and gives the same number on a host of either byte order, as do the
// two readers below. None of them checks a length: the caller must have compared the record's size
// first.
quint16 u16(const char *p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char *p) { return qFromLittleEndian<quint32>(p); }

double f64(const char *p)
{
    // The bits go through an integer and memcpy because p need not be aligned for a double, and a
    // pointer cast would break the aliasing rules.
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Unpacks a number held in 32 bits: bit 0 asks for a division by 100, bit 1 tells an integer from
// a shortened double. For example 49383 is 12345 * 4 + 3, so both bits are set, the shift gives
// 12345 and the result is 123.45.
double rkValue(quint32 rk)
{
    double value;
    if (rk & 2) {
        // The cast to a signed type comes before the shift to keep the sign: 0xFFFFFFFE gives -1,
        // where an unsigned shift would give 1073741823.
        value = double(qint32(rk) >> 2);
    } else {
        // The upper 30 bits are the top of a double whose other 34 bits are zero. The flag bits
        // are masked away first: 0x3FF00001 becomes 0x3FF0000000000000, which is 1.0, and the
        // division then makes it 0.01.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 1) ? value / 100.0 : value;
}

// One record with its CONTINUE records joined; the offsets where each continuation
// starts are kept, as a string split there starts again with its flags byte.
//
// The readers below count their steps into the book's readSteps: each byte taken out of
// the stream, each character read and each continuation break looked at.
struct RecordData {
    quint16 id = 0;
    QByteArray data;
    // Offsets into data, in rising order. A record of 100 bytes with continuations of 50 and 20
    // has 170 bytes of data and the breaks 100 and 150. Two neighbours are equal when the
    // continuation between them is empty.
    std::vector<int> breaks;
};

// Walks forward over the stream, where a record is a two-byte id, a two-byte length and that many
// bytes. It keeps references to the stream and the step counter, so both must outlive it.
class Records
{
public:
    Records(const QByteArray &stream, qint64 offset, qint64 &steps) : s(stream), pos(offset), steps(steps) {}

    // False at the end of the stream or on a record that runs past it.
    bool next(RecordData *r)
    {
        // After a false return r must not be used: it may still hold the data of the record
        // before, or lack a continuation.
        if (pos + 4 > s.size())
            return false;
        r->id = u16(s.constData() + pos);
        int len = u16(s.constData() + pos + 2);
        if (pos + 4 + len > s.size())
            return false;
        r->data = s.mid(pos + 4, len);
        r->breaks.clear();
        pos += 4 + len;
        steps += len;
        // Continuations are joined here, so the loops that call next need no case for them.
        while (pos + 4 <= s.size() && u16(s.constData() + pos) == RecContinue) {
            len = u16(s.constData() + pos + 2);
            if (pos + 4 + len > s.size())
                return false;
            r->breaks.push_back(int(r->data.size()));
            r->data.append(s.constData() + pos + 4, len);
            pos += 4 + len;
            steps += len;
        }
        return true;
    }

private:
    const QByteArray &s;
    qint64 pos;
    qint64 &steps;
};

// Reads the unicode strings of a record: a character count, a flags byte, optional rich
// text and phonetic sizes, the characters (8 or 16 bits each) and the skipped extras.
// Characters that cross into a continuation start there with a new flags byte. The
// reader only moves forward, and so does its place among the breaks: reading a record
// takes time in proportion to its bytes, however many strings and breaks it holds.
class StringReader
{
public:
    // The place given is that of the first string, after the record's fixed fields. The record is
    // held by reference and must not be filled anew while the reader is in use.
    StringReader(const RecordData &r, int at, qint64 &steps) : rec(r), pos(at), steps(steps) {}

    // Reads the string at pos and leaves pos on the byte after it, so repeated calls read strings
    // that follow one another. wideCount chooses a two-byte count over the one-byte count of sheet
    // names. After a false return pos may lie inside a string, so the reader must be given up.
    bool read(QString *out, bool wideCount = true)
    {
        const int size = int(rec.data.size());
        const char *d = rec.data.constData();
        const int countBytes = wideCount ? 2 : 1;
        if (pos + countBytes + 1 > size)
            return false;
        int count = wideCount ? u16(d + pos) : quint8(d[pos]);
        pos += countBytes;
        quint8 flags = quint8(d[pos++]);
        int runs = 0;
        qint64 extra = 0;
        if (flags & 0x08) {
            if (pos + 2 > size)
                return false;
            runs = u16(d + pos);
            pos += 2;
        }
        if (flags & 0x04) {
            if (pos + 4 > size)
                return false;
            extra = u32(d + pos);
            pos += 4;
        }
        out->resize(0); // keeps its room for the next string
        out->reserve(count);
        while (count > 0) {
            // Drops the breaks that lay in this string's header or in the extras of the string
            // before it. From here on only a break at or after the next character matters.
            skipBreaksBefore(pos);
            // This is a loop because a continuation may hold nothing but its flags byte, and the
            // next one then starts with another. A break right at a string's header is not
            // mistaken for this case, since pos has moved past it by now.
            while (breakAt(next) == pos) {
                // The characters go on in a continuation, which starts with new flags.
                if (pos >= size)
                    return false;
                flags = quint8(d[pos++]);
                skipBreaksBefore(pos);
            }
            const int end = std::min(breakAt(next), size);
            // The width is worked out again for each stretch, as the flags may have changed at the
            // break. Ten characters, four in 8 bits before it and six in 16 bits after it, take 4
            // + 1 + 12 = 17 bytes.
            const int width = (flags & 0x01) ? 2 : 1;
            // Counts whole characters only. Five bytes left at width 2 give two characters; the
            // odd byte then gives a fit of 0, and the read fails instead of looping without
            // progress.
            const int fit = std::min(count, (end - pos) / width);
            if (fit <= 0)
                return false;
            if (width == 2) {
                for (int i = 0; i < fit; ++i)
                    out->append(QChar(u16(d + pos + 2 * i)));
            } else {
                out->append(QLatin1StringView(d + pos, fit));
            }
            pos += fit * width;
            count -= fit;
            steps += fit;
        }
        // Four bytes for each formatting run plus the phonetic block: 2 runs and 10 bytes make 18.
        // The sum stays in 64 bits until it is known to fit the record, because extra can hold a
        // full unsigned 32-bit size.
        const qint64 skip = qint64(runs) * 4 + extra;
        if (pos + skip > size)
            return false;
        pos += int(skip);
        return true;
    }

private:
    // The place where a break lies, or past the record's end when there is no such break;
    // the reader looks at the breaks through this alone, a step each.
    int breakAt(std::size_t i)
    {
        ++steps;
        // The largest int stands for "no break": the loops over next stop on it, and std::min then
        // picks the record's size.
        return i < rec.breaks.size() ? rec.breaks[i] : std::numeric_limits<int>::max();
    }

    // Moves past the breaks that lie before a place: those the reader has gone by.
    void skipBreaksBefore(int at)
    {
        while (breakAt(next) < at)
            ++next;
    }

    const RecordData &rec;
    int pos;
    qint64 &steps;
    std::size_t next = 0; // the first break not yet gone by
};

void gsfInitOnce()
{
    // Several loads may get here at once from different threads. One runs gsf_init and the others
    // wait until it is done.
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

// The streams of an OLE2 compound file that tell what it holds, or an empty list when
// the file is not one.
QStringList compoundStreams(const QString &fileName)
{
    gsfInitOnce();
    const QByteArray name = QFileInfo(fileName).absoluteFilePath().toLocal8Bit();
    GsfInput *input = gsf_input_stdio_new(name.constData(), nullptr);
    if (!input)
        return {};
    GsfInfile *ole = gsf_infile_msole_new(input, nullptr);
    // The container holds its own reference to the input, so this one is given up whether or not
    // the open succeeded.
    g_object_unref(input);
    if (!ole)
        return {};
    QStringList streams;
    // The two spellings of the workbook stream are those that readStream tries; the two places
    // must stay alike.
    for (const char *stream : {"EncryptedPackage", "Workbook", "WORKBOOK"}) {
        if (GsfInput *child = gsf_infile_child_by_name(ole, stream)) {
            // Only the presence of the stream is wanted, but the child comes as an owned reference
            // and has to be released.
            g_object_unref(child);
            streams << QLatin1String(stream);
        }
    }
    g_object_unref(ole);
    return streams;
}

// Shared by plainlyOtherFile, for an encrypted package, and readBook, for a FILEPASS record, so
// that both give the same words.
const char *const EncryptedReason = "the workbook is encrypted: it opens only with its password";

} // namespace

// Judges by the first bytes, then by the parts or streams inside. The readers call it once their
// own attempt has failed and keep their own message when it returns an empty string.
QString plainlyOtherFile(const QString &fileName, Book::Kind asked)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Eight bytes cover both signatures: four for a zip package, eight for a compound file. An
    // empty file matches neither and is reported as no Excel workbook.
    const QByteArray head = file.read(8);
    file.close();
    const bool binary = asked == Book::Binary;
    if (head.startsWith("PK\x03\x04")) {
        switch (zipContent(fileName)) {
        case ZipContent::Xlsx:
            return binary ? QStringLiteral("the file is an Excel 2007 or later workbook (.xlsx), not an .xls workbook")
                          : QString();
        case ZipContent::Xlsb:
            return binary ? QStringLiteral("the file is an Excel binary workbook (.xlsb), not an .xls workbook")
                          : QStringLiteral("the file is an Excel binary workbook (.xlsb), not an .xlsx workbook");
        case ZipContent::OpenDocumentSpreadsheet:
            return QStringLiteral("the file is an OpenDocument spreadsheet (.ods), not an Excel workbook");
        case ZipContent::Other:
            return QStringLiteral("the file is a zip archive, not an Excel workbook");
        // The file starts like a zip package but its directory cannot be read. Nothing is claimed
        // about it, so the caller reports damage.
        case ZipContent::Unreadable:
            break;
        }
        return QString();
    }
    if (head != QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return QStringLiteral("the file is not an Excel workbook");
    const QStringList streams = compoundStreams(fileName);
    // Tested for both kinds asked and before the workbook streams, because an encrypted .xlsx is
    // itself a compound file.
    if (streams.contains(QLatin1String("EncryptedPackage")))
        return QLatin1String(EncryptedReason);
    const bool binaryWorkbook = streams.contains(QLatin1String("Workbook")) || streams.contains(QLatin1String("WORKBOOK"));
    if (!binary && binaryWorkbook)
        return QStringLiteral("the file is an Excel 97-2003 workbook (.xls), not an .xlsx workbook");
    return QString();
}

bool XlsReader::fail(const QString &message)
{
    // The false result lets callers write "return fail(...)". A later call replaces the message of
    // an earlier one.
    m_error = message.toUtf8();
    return false;
}

bool XlsReader::pastBound(kelvane::Bound bound)
{
    return fail(kelvane::boundText(bound, m_book.bounds()));
}

bool XlsReader::fitsACell(const QString &text) const
{
    // At most three bytes of UTF-8 a character: only a text that may pass is measured.
    const qint64 most = m_book.bounds().cellBytes;
    // The first test spares the conversion for short texts: with a limit of 30000 bytes, 10000
    // characters pass at once and 20000 are encoded and measured. A surrogate pair keeps to the
    // estimate, with 4 bytes for its two units.
    return 3 * qint64(text.size()) <= most || QStringView(text).toUtf8().size() <= most;
}

bool XlsReader::readStream(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return fail(QStringLiteral("the file does not exist"));
    if (!QFileInfo(fileName).isFile() || !QFileInfo(fileName).isReadable())
        return fail(QStringLiteral("the file cannot be read"));
    gsfInitOnce();
    const QByteArray name = QFileInfo(fileName).absoluteFilePath().toLocal8Bit();
    GError *error = nullptr;
    GsfInput *input = gsf_input_stdio_new(name.constData(), &error);
    if (!input) {
        if (error)
            g_error_free(error);
        return fail(QStringLiteral("the file cannot be read"));
    }
    GsfInfile *ole = gsf_infile_msole_new(input, &error);
    g_object_unref(input);
    if (!ole) {
        if (error)
            g_error_free(error);
        const QString other = plainlyOtherFile(fileName, Book::Binary);
        return fail(other.isEmpty() ? QStringLiteral("the file is not an Excel workbook (.xls) or is damaged") : other);
    }
    GsfInput *stream = gsf_infile_child_by_name(ole, "Workbook");
    if (!stream)
        stream = gsf_infile_child_by_name(ole, "WORKBOOK");
    g_object_unref(ole);
    if (!stream) {
        const QString other = plainlyOtherFile(fileName, Book::Binary);
        return fail(other.isEmpty() ? QStringLiteral("the file is not an Excel 97 or later workbook (.xls)") : other);
    }
    const gsf_off_t size = gsf_input_size(stream);
    // Tested before the buffer is sized, so a stream past the cap is refused without taking memory
    // for it.
    if (size > m_book.maxPartBytes()) {
        g_object_unref(stream);
        return fail(QStringLiteral("the workbook \"%1\" is too large to read: its Workbook stream "
                                   "holds more than %2 MB")
                        .arg(QFileInfo(fileName).fileName())
                        .arg(m_book.maxPartBytes() >> 20));
    }
    // Read in pieces, to hear a cancel between them.
    constexpr gsf_off_t Piece = gsf_off_t(4) << 20;
    bool ok = size >= 0;
    if (ok)
        m_stream.resize(qsizetype(size));
    // A stream of 10 MB is read as 4, 4 and 2 MB; the last piece is cut to what is left.
    for (gsf_off_t at = 0; ok && at < size && !m_book.cancelled(); at += Piece) {
        const gsf_off_t n = std::min(Piece, size - at);
        ok = gsf_input_read(stream, size_t(n), reinterpret_cast<guint8 *>(m_stream.data() + at));
    }
    g_object_unref(stream);
    // Asked before ok, since a cancel leaves the loop with ok still true and the rest of the
    // stream unread.
    if (m_book.cancelled())
        return fail(QLatin1String(CancelledReason));
    if (!ok)
        return fail(QStringLiteral("the workbook is damaged: its stream cannot be read"));
    return true;
}

// Reads records from the start of the stream up to the EOF record that closes the globals. Sheets,
// cell formats and shared strings are added in the order met, because the active tab, a cell's xf
// and its string index are positions in those lists.
bool XlsReader::readBook(const QString &fileName)
{
    m_error.clear();
    if (!readStream(fileName))
        return false;
    const auto damaged = [this](const char *what) {
        return fail(QStringLiteral("the workbook is damaged: %1").arg(QLatin1String(what)));
    };
    Records records(m_stream, 0, m_book.m_readSteps);
    RecordData r;
    // The size test has to stand before the two u16 reads, which take the first four bytes.
    if (!records.next(&r) || r.id != RecBof || r.data.size() < 4 || u16(r.data.constData()) != 0x0600
        || u16(r.data.constData() + 2) != 0x0005)
        return fail(QStringLiteral("the file is not an Excel 97 or later workbook (.xls)"));
    bool windowSeen = false;
    for (;;) {
        if (m_book.cancelled())
            return fail(QLatin1String(CancelledReason));
        if (!records.next(&r))
            return damaged("the workbook globals end early");
        const char *d = r.data.constData();
        const int n = int(r.data.size());
        switch (r.id) {
        case RecEof:
            return true;
        // Reading stops here because the records that follow are encrypted and would look like
        // damage.
        case RecFilePass:
            return fail(QLatin1String(EncryptedReason));
        case RecBoundSheet: {
            // Six bytes of fixed fields, then at least the name's one-byte count and its flags
            // byte.
            if (n < 8)
                return damaged("bad sheet record");
            QString name;
            if (!StringReader(r, 6, m_book.m_readSteps).read(&name, false))
                return damaged("bad sheet name");
            // Only worksheets (type 0) hold cells; charts and macro sheets count as empty.
            auto sheet = std::make_unique<Sheet>();
            sheet->m_book = &m_book;
            sheet->m_name = name;
            sheet->m_offset = quint8(d[5]) == 0 ? qint64(u32(d)) : -1;
            // Sheets without cells are added as well, so that the active tab's number still points
            // at the right one.
            m_book.addSheet(std::move(sheet));
            if (!m_book.withinMemory(0))
                return pastBound(kelvane::Bound::Memory);
            break;
        }
        case RecWindow1:
            if (!windowSeen && n >= 12) {
                windowSeen = true;
                m_book.m_activeSheet = u16(d + 10);
            }
            break;
        case RecDateMode:
            if (n >= 2)
                m_book.m_date1904 = u16(d) == 1;
            break;
        case RecFormat: {
            if (n < 5)
                return damaged("bad number format record");
            QString code;
            if (!StringReader(r, 2, m_book.m_readSteps).read(&code))
                return damaged("bad number format record");
            m_book.addNumFormat(u16(d), code);
            if (!m_book.withinMemory(0))
                return pastBound(kelvane::Bound::Memory);
            break;
        }
        case RecXf: {
            if (n < 8)
                return damaged("bad cell format record");
            Format format;
            format.m_numFormat = u16(d + 2);
            // The low three bits are the horizontal code and bits 4 to 6 the vertical one; bit 3
            // is left out. An align of 0x12 gives 2 and 1.
            const quint8 align = quint8(d[6]);
            format.m_alignH = align & 0x07;
            format.m_alignV = (align >> 4) & 0x07;
            m_book.addFormat(format);
            if (!m_book.withinMemory(0))
                return pastBound(kelvane::Bound::Memory);
            break;
        }
        case RecSst: {
            if (n < 8)
                return damaged("bad shared string table");
            const quint32 unique = u32(d + 4);
            // One reader serves the whole table, as it carries both its offset and its place among
            // the breaks from string to string.
            StringReader strings(r, 8, m_book.m_readSteps);
            QString s;
            // The count only limits the loop and no room is reserved from it. A count larger than
            // the table ends in a failed read once the bytes run out.
            for (quint32 i = 0; i < unique; ++i) {
                if (!strings.read(&s))
                    return damaged("bad shared string table");
                if (!fitsACell(s))
                    return pastBound(kelvane::Bound::Cell);
                m_book.m_strings.push_back(s);
                if (!m_book.withinMemory(0))
                    return pastBound(kelvane::Bound::Memory);
                if ((i & 4095) == 0 && m_book.cancelled())
                    return fail(QLatin1String(CancelledReason));
            }
            break;
        }
        default:
            break;
        }
    }
}

bool XlsReader::readSheet(const QString &fileName, Sheet &sheet)
{
    m_error.clear();
    if (sheet.m_offset < 0)
        return true; // not a worksheet: no cells
    // A stream already loaded by readBook is used again; otherwise it is read here.
    if (m_stream.isEmpty() && !readStream(fileName))
        return false;
    const auto damaged = [&](const char *what) {
        return fail(QStringLiteral("the workbook is damaged: sheet \"%1\": %2")
                        .arg(sheet.m_name, QLatin1String(what)));
    };
    if (sheet.m_offset >= m_stream.size())
        return damaged("it lies outside the file");

    std::vector<Sheet::Row> &rows = sheet.m_rows;
    rows.clear();
    const int rowBound = m_book.bounds().rows;
    const int columnBound = m_book.bounds().columns;
    // These are counts, one past the last index: a value in row index 4 makes lastRow at least 5.
    // Cells with a format only do not move them.
    int lastRow = 0, lastCol = 0;
    bool sorted = true;
    qint64 heldCells = 0, foldAt = qint64(1) << 20;
    kelvane::Bound passed = kelvane::Bound::None; // by the cells added so far
    // Adds one cell to the last row or opens a new row. It cannot end the load itself, so it notes
    // the first bound passed and leaves it to the record loop to stop.
    auto add = [&](int row, int col, Sheet::Cell cell) {
        // Past the rows or columns a table may have, a value is more than it may hold; a
        // cell with a format only is left out.
        if (row >= rowBound || col >= columnBound) {
            if (cell.type != CellBlank && passed == kelvane::Bound::None)
                passed = col >= columnBound ? kelvane::Bound::Columns : kelvane::Bound::Rows;
            return;
        }
        cell.col = col;
        if (rows.empty() || rows.back().index != row) {
            if (!rows.empty() && row < rows.back().index)
                sorted = false;
            rows.push_back(Sheet::Row{row, {}});
        }
        auto &cells = rows.back().cells;
        // An equal column is a cell given twice, which needs sortCells just as one out of order
        // does.
        if (!cells.empty() && col <= cells.back().col)
            sorted = false;
        cells.push_back(cell);
        if (cell.type != CellBlank) {
            lastRow = std::max(lastRow, row + 1);
            lastCol = std::max(lastCol, col + 1);
        }
        // Cells given again pile up until they are sorted; a record of two bytes a cell
        // (MULBLANK) repeated could otherwise hold twelve times the stream. Folding them
        // now and then keeps memory near the distinct cells, at most 65536 x 256.
        if (++heldCells >= foldAt && !sorted) {
            sortCells(rows);
            sorted = true;
            heldCells = 0;
            for (const auto &r : rows)
                heldCells += qint64(r.cells.size());
            // If 800000 cells remain after folding, the next fold waits for 1600000. The doubling
            // keeps the cost of repeated sorting in proportion to the cells read.
            foldAt = std::max(foldAt, 2 * heldCells);
        }
        const qint64 cellBytes = heldCells * qint64(sizeof(Sheet::Cell)) + qint64(rows.size() * sizeof(Sheet::Row));
        if (!m_book.withinMemory(cellBytes) && passed == kelvane::Bound::None)
            passed = kelvane::Bound::Memory;
    };
    auto text = [&](const QString &s) {
        if (!fitsACell(s) && passed == kelvane::Bound::None)
            passed = kelvane::Bound::Cell;
        m_book.m_strings.push_back(s);
        return int(m_book.m_strings.size()) - 1;
    };

    Records records(m_stream, sheet.m_offset, m_book.m_readSteps);
    RecordData r;
    if (!records.next(&r) || r.id != RecBof)
        return damaged("it does not start where the workbook says");
    int pendingRow = -1, pendingCol = -1, pendingXf = 0; // a formula waiting for its STRING
    for (;;) {
        // Looked at before the next record is read, so a bound passed by the sheet's last cell is
        // still reported ahead of its EOF.
        if (passed != kelvane::Bound::None)
            return pastBound(passed);
        if (m_book.cancelled())
            return fail(QLatin1String(CancelledReason));
        if (!records.next(&r))
            return damaged("it ends early");
        const char *d = r.data.constData();
        const int n = int(r.data.size());
        if (r.id == RecEof)
            break;
        if (r.id == RecBof) // an embedded chart: skip to its end
        {
            // Nested BOF and EOF pairs are counted: BOF, BOF, EOF, EOF takes depth from 1 to 2, 1
            // and 0. Otherwise the chart's EOF would end the sheet and lose the cells after it.
            int depth = 1;
            while (depth > 0 && records.next(&r))
                depth += r.id == RecBof ? 1 : r.id == RecEof ? -1 : 0;
            if (depth > 0)
                return damaged("it ends early");
            continue;
        }
        // Handled before the six-byte test below, which a short text would not pass: one 8-bit
        // character makes a record of 2 + 1 + 1 = 4 bytes. A STRING that no formula waits for is
        // ignored.
        if (r.id == RecString) {
            if (pendingRow >= 0) {
                QString s;
                if (!StringReader(r, 0, m_book.m_readSteps).read(&s))
                    return damaged("bad formula text");
                add(pendingRow, pendingCol, Sheet::Cell{0, CellString, true, pendingXf, text(s), 0.0});
                pendingRow = -1;
            }
            continue;
        }
        if (n < 6)
            continue;
        const int row = u16(d), col = u16(d + 2), xf = u16(d + 4);
        Sheet::Cell cell{0, CellNumber, false, xf, -1, 0.0};
        switch (r.id) {
        case RecNumber:
            if (n < 14)
                return damaged("bad number");
            cell.number = f64(d + 6);
            add(row, col, cell);
            break;
        case RecRk:
            if (n < 10)
                return damaged("bad number");
            cell.number = rkValue(u32(d + 6));
            add(row, col, cell);
            break;
        case RecMulRk: {
            // Row, first column and last column take six bytes, and each cell takes six more for
            // its xf and number. A record of 24 bytes holds 3 cells, with numbers at offsets 6, 12
            // and 18.
            const int count = (n - 6) / 6;
            for (int i = 0; i < count; ++i) {
                cell.xf = u16(d + 4 + 6 * i);
                cell.number = rkValue(u32(d + 6 + 6 * i));
                add(row, col + i, cell);
            }
            break;
        }
        case RecLabelSst: {
            if (n < 10)
                return damaged("bad text cell");
            const quint32 index = u32(d + 6);
            if (index >= m_book.m_strings.size())
                return damaged("bad shared string index");
            cell.type = CellString;
            cell.text = int(index);
            add(row, col, cell);
            break;
        }
        case RecLabel: {
            QString s;
            if (!StringReader(r, 6, m_book.m_readSteps).read(&s))
                return damaged("bad text cell");
            cell.type = CellString;
            cell.text = text(s);
            add(row, col, cell);
            break;
        }
        case RecBoolErr:
            if (n < 8)
                return damaged("bad boolean or error cell");
            // Byte 7 tells an error from a boolean and byte 6 holds the value; an error keeps its
            // code in number.
            cell.type = d[7] ? CellError : CellBoolean;
            cell.number = d[7] ? quint8(d[6]) : (d[6] ? 1.0 : 0.0);
            add(row, col, cell);
            break;
        case RecBlank:
            cell.type = CellBlank;
            add(row, col, cell);
            break;
        case RecMulBlank: {
            cell.type = CellBlank;
            // Here a cell is just a two-byte xf, so a record of 12 bytes holds (12 - 6) / 2 = 3
            // cells.
            const int count = (n - 6) / 2;
            for (int i = 0; i < count; ++i) {
                cell.xf = u16(d + 4 + 2 * i);
                add(row, col + i, cell);
            }
            break;
        }
        case RecFormula: {
            if (n < 14)
                return damaged("bad formula");
            cell.formula = true;
            // The result fills bytes 6 to 13. Its top two bytes at 0xFFFF would make a double that
            // is no number, so they mark a text, boolean, error or empty result, told apart by
            // byte 6.
            if (u16(d + 12) != 0xFFFF) {
                cell.number = f64(d + 6);
            } else {
                switch (quint8(d[6])) {
                case 0: // the text follows in a STRING record
                    pendingRow = row;
                    pendingCol = col;
                    pendingXf = xf;
                    // Goes on with the record loop without adding the cell, as its text is not
                    // known yet. The STRING branch adds it from the pending values.
                    continue;
                case 1:
                    cell.type = CellBoolean;
                    cell.number = d[8] ? 1.0 : 0.0;
                    break;
                case 2:
                    cell.type = CellError;
                    cell.number = quint8(d[8]);
                    break;
                default:
                    cell.type = CellString;
                    cell.text = text(QString());
                    break;
                }
            }
            add(row, col, cell);
            break;
        }
        default:
            break;
        }
    }
    // Cells that came in strictly rising order need no sorting, so the usual file skips this.
    if (!sorted)
        sortCells(rows);
    sheet.m_lastRow = lastRow;
    sheet.m_lastCol = lastCol;
    return true;
}

} // namespace xl
