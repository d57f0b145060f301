// The workbook readers on arbitrary bytes: load, then read every sheet and the cells of
// its first rows and columns through each accessor. Built twice: fuzz_xlsx reads the
// bytes as an Office Open XML package, fuzz_xls as a binary workbook (KELVANE_FUZZ_XLS).
//
// The workbook is held to low bounds, so that small inputs reach them. Beyond the
// sanitizers: a load that succeeds has an active sheet that can be read, and no sheet
// that reads holds more rows or columns, or a longer text, than the bounds let it.
//
// Seeds: fuzz/corpus/xlsx (written by libxlsxwriter) and fuzz/corpus/xls; seed_past_*
// hold a value one row or one column past the bounds, beside one at their last cell.

#include "spreadsheet.h"

#include <QString>
#include <QStringView>

#ifdef KELVANE_FUZZ_XLS
#include <glib.h>
#endif

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

#ifdef KELVANE_FUZZ_XLS
constexpr xl::Book::Kind Kind = xl::Book::Binary;
// libgsf leaks the directory entries of some damaged compound files (the suppression is
// in lsan_suppressions.cpp). GLib is built without frame pointers, so only the full
// unwinder sees the libgsf frame that the suppression names.
extern "C" const char *__asan_default_options() { return "fast_unwind_on_malloc=0"; }
#else
constexpr xl::Book::Kind Kind = xl::Book::Xml;
#endif

// Low bounds, which the seeds' sheets fill: 48 rows and 6 columns.
kelvane::SourceBounds fuzzBounds()
{
    kelvane::SourceBounds bounds;
    bounds.rows = 48;
    bounds.columns = 6;
    bounds.cellBytes = 40;
    bounds.tableBytes = 16 << 10;
    return bounds;
}

// Cells read per sheet, each way: enough to reach every kind of cell a small input holds.
constexpr int ReadSpan = 64;

struct File
{
    int fd = memfd_create("fuzz-workbook", 0);
    QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
};

void readSheet(xl::Book &book, xl::Sheet &sheet)
{
    const kelvane::SourceBounds &bounds = book.bounds();
    if (sheet.lastRow() < 0 || sheet.lastRow() > bounds.rows || sheet.lastCol() < 0
        || sheet.lastCol() > bounds.columns)
        abort();
    const int rows = std::min(sheet.lastRow() + 1, ReadSpan);
    const int cols = std::min(sheet.lastCol() + 1, ReadSpan);
    for (int r = -1; r < rows; ++r) {
        for (int c = -1; c < cols; ++c) {
            const xl::Format *format = nullptr;
            switch (sheet.cellType(r, c)) {
            case xl::CellNumber:
                (void)sheet.readNum(r, c, &format);
                (void)sheet.isDate(r, c);
                break;
            case xl::CellString:
                if (QStringView(sheet.readStr(r, c, &format)).toUtf8().size() > bounds.cellBytes)
                    abort();
                break;
            case xl::CellBoolean:
                (void)sheet.readBool(r, c, &format);
                break;
            case xl::CellError:
                (void)sheet.readError(r, c);
                break;
            default:
                (void)sheet.readNum(r, c, &format);
                break;
            }
            if (const xl::Format *f = sheet.cellFormat(r, c)) {
                (void)book.customNumFormat(f->numFormat()).size();
                (void)book.isDateFormat(f->numFormat());
                (void)f->alignH();
                (void)f->alignV();
            }
            (void)sheet.isFormula(r, c);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static File file;
#ifdef KELVANE_FUZZ_XLS
    // libgsf reports each damaged compound file on stderr; the reader says so itself.
    static const GLogFunc quiet = g_log_set_default_handler(
        [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {}, nullptr);
    (void)quiet;
#endif
    if (ftruncate(file.fd, 0) != 0 || pwrite(file.fd, data, size, 0) != ssize_t(size))
        abort();

    xl::Book book(Kind);
    book.setBounds(fuzzBounds());
    if (!book.load(file.path))
        return 0;
    if (book.sheetCount() < 1 || book.activeSheet() < 0 || book.activeSheet() >= book.sheetCount()
        || !book.getSheet(book.activeSheet()))
        abort();
    for (int i = 0; i < book.sheetCount(); ++i) {
        if (xl::Sheet *sheet = book.getSheet(i)) {
            (void)sheet->name().size();
            readSheet(book, *sheet);
        }
    }
    (void)book.isDate1904();
    return 0;
}
