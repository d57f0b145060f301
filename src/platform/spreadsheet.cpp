/*
 * Loads workbooks and answers questions about their cells. Book::load() fills a separate Book
 * through the reader for its kind, reads the active sheet, and only then moves the result into
 * place; getSheet() reads the other sheets from the same file when first asked. Cell lookups are
 * binary searches, so rows and the cells in them must be in ascending order, which sortCells()
 * restores. Cells hold indexes into the book's formats and strings, and the typed reads record
 * their outcome in the book's error message, even though they are const.
 */
#include "spreadsheet.h"

#include "spreadsheet_p.h"

#include <QScopeGuard>

#include <algorithm>

namespace xl {

const char *const CancelledReason = "the load was cancelled";

// Rows and cells in an unusual but legal order: sorted, the last of cells given twice kept.
void sortCells(std::vector<Sheet::Row> &rows)
{
    // The sort has to be stable: rows with the same index stay in file order, and the merging
    // below relies on that to let the later cell win.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Sheet::Row &x, const Sheet::Row &y) { return x.index < y.index; });
    std::vector<Sheet::Row> merged;
    for (auto &row : rows) {
        // Rows given as 3, 1, 3 become 1, 3, with the cells of the second row 3 appended after
        // those of the first.
        if (!merged.empty() && merged.back().index == row.index) {
            auto &into = merged.back().cells;
            into.insert(into.end(), row.cells.begin(), row.cells.end());
        } else {
            merged.push_back(std::move(row));
        }
    }
    for (auto &row : merged) {
        auto &cells = row.cells;
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Sheet::Cell &x, const Sheet::Cell &y) { return x.col < y.col; });
        std::vector<Sheet::Cell> unique;
        for (const auto &c : cells) {
            // Equal columns are now neighbours in the order given, so overwriting the last one
            // kept leaves the latest definition.
            if (!unique.empty() && unique.back().col == c.col)
                unique.back() = c;
            else
                unique.push_back(c);
        }
        cells = std::move(unique);
    }
    rows = std::move(merged);
}

// ---- Sheet ----------------------------------------------------------------------------

const Sheet::Cell *Sheet::find(int row, int col) const
{
    // Finds the first row whose index is not below the wanted one; in a sparse sheet that may be a
    // later row, hence the check on the index.
    auto r = std::lower_bound(m_rows.begin(), m_rows.end(), row,
                              [](const Row &a, int index) { return a.index < index; });
    if (r == m_rows.end() || r->index != row)
        return nullptr;
    auto c = std::lower_bound(r->cells.begin(), r->cells.end(), col,
                              [](const Cell &a, int index) { return a.col < index; });
    if (c == r->cells.end() || c->col != col)
        return nullptr;
    return &*c;
}

// The typed reads all go through here, so each sets the error message, also on success. The
// queries that use find() directly leave the message alone.
const Sheet::Cell *Sheet::read(int row, int col, CellType wanted) const
{
    const Cell *cell = find(row, col);
    if (!cell) {
        m_book->setError("no such cell");
        return nullptr;
    }
    if (cell->type != wanted) {
        m_book->setError("the cell holds another type of value");
        return nullptr;
    }
    m_book->setError("ok");
    return cell;
}

CellType Sheet::cellType(int row, int col) const
{
    const Cell *cell = find(row, col);
    return cell ? CellType(cell->type) : CellEmpty;
}

bool Sheet::isFormula(int row, int col) const
{
    const Cell *cell = find(row, col);
    return cell && cell->formula;
}

// The pointer goes into the book's own list of formats, so it must not be kept across a load that
// replaces them. A format index outside the list gives null, as a missing cell does.
const Format *Sheet::cellFormat(int row, int col) const
{
    const Cell *cell = find(row, col);
    if (!cell || cell->xf < 0 || cell->xf >= int(m_book->m_formats.size()))
        return nullptr;
    return &m_book->m_formats[std::size_t(cell->xf)];
}

bool Sheet::isDate(int row, int col) const
{
    const Format *format = cellFormat(row, col);
    return format && cellType(row, col) == CellNumber && m_book->isDateFormat(format->numFormat());
}

double Sheet::readNum(int row, int col, const Format **format) const
{
    const Cell *cell = read(row, col, CellNumber);
    // A cell of another type yields a null format too, although cellFormat() would find one for
    // it.
    if (format)
        *format = cell ? cellFormat(row, col) : nullptr;
    return cell ? cell->number : 0.0;
}

QString Sheet::readStr(int row, int col, const Format **format) const
{
    const Cell *cell = read(row, col, CellString);
    if (format)
        *format = cell ? cellFormat(row, col) : nullptr;
    // A string cell without a text (index -1) gives a null string while the message stays "ok",
    // since the cell itself was found with the right type.
    if (!cell || cell->text < 0 || cell->text >= int(m_book->m_strings.size()))
        return QString();
    return m_book->m_strings[std::size_t(cell->text)];
}

bool Sheet::readBool(int row, int col, const Format **format) const
{
    const Cell *cell = read(row, col, CellBoolean);
    if (format)
        *format = cell ? cellFormat(row, col) : nullptr;
    return cell && cell->number != 0.0;
}

int Sheet::readError(int row, int col) const
{
    const Cell *cell = read(row, col, CellError);
    // ErrorNone covers both a missing cell and one that holds no error; the error message tells
    // them apart.
    return cell ? int(cell->number) : ErrorNone;
}

// Whether a format code shows a date or time: a date or time letter outside quoted
// text, escaped characters and bracketed colours or conditions.
static bool isDateCode(const QString &code)
{
    const int n = int(code.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = code.at(i);
        if (c == u'"') {
            // Stops on the closing quote, which the outer loop then steps over; an unclosed quote
            // runs to the end of the code.
            while (++i < n && code.at(i) != u'"') {}
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The next character belongs to this one, so the d in \d does not count as a day.
            ++i;
        } else if (c == u'[') {
            const int end = int(code.indexOf(u']', i));
            const QString inner = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            // Elapsed time: [h], [mm], [ss].
            if (!inner.isEmpty() && (inner.count(u'h') == inner.size()
                                     || inner.count(u'm') == inner.size()
                                     || inner.count(u's') == inner.size()))
                return true;
            if (end < 0)
                return false;
            // Skips the whole bracket, so the d in [Red]0 does not make it a date.
            i = end;
        } else if (c == u';') {
            return false; // only the first section decides
        } else {
            switch (c.toLower().unicode()) {
            case 'y': case 'm': case 'd': case 'h': case 's':
                return true;
            case 'g':
                if (code.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                    i += 6;
                break;
            default:
                break;
            }
        }
    }
    return false;
}

// ---- Book -----------------------------------------------------------------------------

Book::Book(Kind kind) : m_kind(kind)
{
    // Cuts the default bounds down to the kind: a binary workbook starts with 65536 rows and 256
    // columns.
    setBounds(m_bounds);
}

Book::~Book() = default;

void Book::setBounds(const kelvane::SourceBounds &bounds)
{
    // The most rows and columns that a sheet of the kind can hold.
    const int rows = m_kind == Xml ? 1048576 : 65536;
    const int columns = m_kind == Xml ? 16384 : 256;
    m_bounds = bounds;
    m_bounds.rows = std::min(bounds.rows, rows);
    m_bounds.columns = std::min(bounds.columns, columns);
}

void Book::addSheet(std::unique_ptr<Sheet> sheet)
{
    // Two bytes for each UTF-16 unit of the names. This must come before the move below, which
    // empties the pointer.
    m_otherBytes += qint64(sizeof(Sheet)) + 2 * (sheet->m_name.size() + sheet->m_path.size());
    m_sheets.push_back(std::move(sheet));
}

void Book::addFormat(const Format &format)
{
    m_otherBytes += qint64(sizeof(Format));
    m_formats.push_back(format);
}

void Book::addNumFormat(int id, const QString &code)
{
    if (m_numFormats.contains(id))
        return;
    // The hash's node: the id, the format and two pointers.
    m_otherBytes += qint64(sizeof(int) + sizeof(NumFormat) + 2 * sizeof(void *)) + 2 * code.size();
    // The code is examined once here, so isDateFormat() only has to look up the stored answer for
    // each cell.
    m_numFormats.insert(id, NumFormat{code, isDateCode(code)});
}

bool Book::load(const QString &fileName, const std::atomic_bool *cancel)
{
    // Read into a fresh workbook, so a file that cannot be read leaves this one as it was.
    Book fresh(m_kind);
    fresh.m_maxPartBytes = m_maxPartBytes;
    fresh.m_bounds = m_bounds;
    // Only the temporary workbook gets the flag, so sheets read later through getSheet() do not
    // look at it and the caller need not keep it alive after the load.
    fresh.m_cancel = cancel;
    XlsxReader xlsx(fresh);
    XlsReader xls(fresh);
    // Carries the step count over on every way out, failed loads included. It is declared after
    // the temporary workbook and so runs before that is destroyed.
    const auto counted = qScopeGuard([&] { m_readSteps = fresh.m_readSteps; });
    if (m_kind == Xml ? !xlsx.readBook(fileName) : !xls.readBook(fileName)) {
        setError((m_kind == Xml ? xlsx.error() : xls.error()).constData());
        return false;
    }
    // With at least one format present, cells with format index 0 still find one.
    if (fresh.m_formats.empty())
        fresh.addFormat(Format());
    // Must be set before loadSheet() below, which opens the file by this name.
    fresh.m_fileName = fileName;
    if (fresh.m_sheets.empty()) {
        setError("the workbook has no sheets");
        return false;
    }
    if (fresh.m_activeSheet < 0 || fresh.m_activeSheet >= fresh.sheetCount())
        fresh.m_activeSheet = 0;
    // The sheet shown in front must be readable, or the workbook is of no use.
    if (!fresh.loadSheet(*fresh.m_sheets[std::size_t(fresh.m_activeSheet)])) {
        setError(fresh.errorMessage());
        return false;
    }
    m_fileName = std::move(fresh.m_fileName);
    // Frees the sheets held until now, so pointers that getSheet() gave out before a successful
    // load end here.
    m_sheets = std::move(fresh.m_sheets);
    m_formats = std::move(fresh.m_formats);
    m_strings = std::move(fresh.m_strings);
    m_numFormats = std::move(fresh.m_numFormats);
    m_activeSheet = fresh.m_activeSheet;
    m_date1904 = fresh.m_date1904;
    m_otherBytes = fresh.m_otherBytes;
    // The temporary workbook is destroyed on return, so the sheets must point to this one for
    // their formats, strings and error message.
    for (auto &sheet : m_sheets)
        sheet->m_book = this;
    setError("ok");
    return true;
}

bool Book::loadSheet(Sheet &sheet)
{
    if (sheet.m_loaded)
        return true;
    XlsxReader xlsx(*this);
    XlsReader xls(*this);
    if (m_kind == Xml ? !xlsx.readSheet(m_fileName, sheet) : !xls.readSheet(m_fileName, sheet)) {
        setError((m_kind == Xml ? xlsx.error() : xls.error()).constData());
        // Drops the rows read before the failure. The sheet stays marked as not loaded, so the
        // next getSheet() tries again.
        sheet.m_rows.clear();
        sheet.m_lastRow = sheet.m_lastCol = 0;
        return false;
    }
    sheet.m_loaded = true;
    return true;
}

Sheet *Book::getSheet(int index)
{
    // An index outside the range returns null without changing the error message, unlike a sheet
    // that fails to load.
    if (index < 0 || index >= sheetCount())
        return nullptr;
    Sheet &sheet = *m_sheets[std::size_t(index)];
    return loadSheet(sheet) ? &sheet : nullptr;
}

QString Book::customNumFormat(int id) const
{
    // Ids below 164 are the built-in formats, whatever code a file writes for them (the
    // binary files carry their locale's currency codes for ids 5 to 8 and 41 to 44).
    if (id < 164)
        return QString();
    const auto f = m_numFormats.constFind(id);
    return f == m_numFormats.cend() ? QString() : f->code;
}

bool Book::isDateFormat(int id) const
{
    // A defined code decides for ids from 164 up; without one the id falls through to the built-in
    // ranges and gives false. So 14 and 47 are dates, 23 is not.
    if (id >= 164) {
        const auto f = m_numFormats.constFind(id);
        if (f != m_numFormats.cend() && !f->code.isEmpty())
            return f->date;
    }
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

} // namespace xl
