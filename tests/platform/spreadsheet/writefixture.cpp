// Writes the test workbooks with libxlsxwriter. A program of its own: libxlsxwriter
// carries its own copy of the zip code under the same symbol names as QuaZip's, so the
// two cannot share one process.
//
// Usage: writefixture cells|dates <path>

#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>

namespace {

// Days from 30 December 1899 (serial 0 of the 1900 system, counted through its
// phantom 29 February 1900) to 12 December 2026.
constexpr double december12th2026 = 46368;

// The second sheet, "Data", is the active one:
//
//        A        B          C            D      E        F
//   1    Name     Amount     When         Flag   (blank)  Calc
//   2    Apple    1234.5     2026-12-12   TRUE            =B2*2 -> 2469
//   3    Pear     0          2026-12-12   FALSE           =A3&"!" -> Pear!
//   4    Plum     -3         14:30                        =NA() -> #N/A
//   5                                                     =1/0 -> #DIV/0!
//
// with alignments on A3 (centre, top), A4 (justify, vertical centre), B4 (right) and a
// formatted blank cell far below and to the right. The formula errors are written as
// text; the tests turn them into error cells.
bool writeCells(const char *path)
{
    lxw_workbook *book = workbook_new(path);
    if (!book)
        return false;
    lxw_worksheet *other = workbook_add_worksheet(book, "Other");
    worksheet_write_string(other, 0, 0, "not the active sheet", nullptr);
    lxw_worksheet *ws = workbook_add_worksheet(book, "Data");
    worksheet_activate(ws);

    lxw_format *amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *time = workbook_add_format(book);
    format_set_num_format(time, "hh:mm");
    lxw_format *centreTop = workbook_add_format(book);
    format_set_align(centreTop, LXW_ALIGN_CENTER);
    format_set_align(centreTop, LXW_ALIGN_VERTICAL_TOP);
    lxw_format *justify = workbook_add_format(book);
    format_set_align(justify, LXW_ALIGN_JUSTIFY);
    format_set_align(justify, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *right = workbook_add_format(book);
    format_set_align(right, LXW_ALIGN_RIGHT);

    const char *headers[] = {"Name", "Amount", "When", "Flag", nullptr, "Calc"};
    for (int c = 0; c < 6; ++c)
        if (headers[c])
            worksheet_write_string(ws, 0, lxw_col_t(c), headers[c], nullptr);
    worksheet_write_blank(ws, 0, 4, amount);

    worksheet_write_string(ws, 1, 0, "Apple", nullptr);
    worksheet_write_number(ws, 1, 1, 1234.5, amount);
    worksheet_write_number(ws, 1, 2, december12th2026, date);
    worksheet_write_boolean(ws, 1, 3, 1, nullptr);
    worksheet_write_formula_num(ws, 1, 5, "=B2*2", nullptr, 2469);

    worksheet_write_string(ws, 2, 0, "Pear", centreTop);
    worksheet_write_number(ws, 2, 1, 0, nullptr);
    worksheet_write_number(ws, 2, 2, december12th2026, date);
    worksheet_write_boolean(ws, 2, 3, 0, nullptr);
    worksheet_write_formula_str(ws, 2, 5, "=A3&\"!\"", nullptr, "Pear!");

    worksheet_write_string(ws, 3, 0, "Plum", justify);
    worksheet_write_number(ws, 3, 1, -3, right);
    worksheet_write_number(ws, 3, 2, 14.5 / 24, time);
    worksheet_write_formula_str(ws, 3, 5, "=NA()", nullptr, "#N/A");
    worksheet_write_formula_str(ws, 4, 5, "=1/0", nullptr, "#DIV/0!");
    worksheet_write_blank(ws, 40, 30, amount);
    return workbook_close(book) == LXW_NO_ERROR;
}

// One sheet: A1 serial 0 and A2 the serial of 12 December 2026 (1900 system), both as
// yyyy-mm-dd. The tests switch the workbook to the 1904 system.
bool writeDates(const char *path)
{
    lxw_workbook *book = workbook_new(path);
    if (!book)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    worksheet_write_number(ws, 0, 0, 0, date);
    worksheet_write_number(ws, 1, 0, december12th2026, date);
    return workbook_close(book) == LXW_NO_ERROR;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    bool ok = false;
    if (std::strcmp(argv[1], "cells") == 0)
        ok = writeCells(argv[2]);
    else if (std::strcmp(argv[1], "dates") == 0)
        ok = writeDates(argv[2]);
    if (!ok)
        std::fprintf(stderr, "cannot write %s %s\n", argv[1], argv[2]);
    return ok ? 0 : 1;
}
