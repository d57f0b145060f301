// Writes the benchmark workbook: bench_merge_writexlsx <path> <rows>. A header row, then
// rows of 8 columns: a number, two texts, an amount, a date, a count, a code and a
// formula with its cached result.

#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    const int rows = std::atoi(argv[2]);
    lxw_workbook *book = workbook_new(argv[1]);
    if (!book)
        return 1;
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "#,##0.00");
    const char *headers[] = {"Id", "Name", "City", "Amount", "Day", "Count", "Code", "Total"};
    for (int c = 0; c < 8; ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], nullptr);
    for (int r = 1; r <= rows; ++r) {
        const lxw_row_t row = lxw_row_t(r);
        const std::string name = "Name " + std::to_string(r % 5000);
        const std::string code = "C-" + std::to_string(r * 13 % 100000);
        worksheet_write_number(sheet, row, 0, r, nullptr);
        worksheet_write_string(sheet, row, 1, name.c_str(), nullptr);
        worksheet_write_string(sheet, row, 2, r % 2 ? "Lyon" : "Oslo", nullptr);
        worksheet_write_number(sheet, row, 3, r * 1.25, money);
        worksheet_write_number(sheet, row, 4, 45000 + r % 3000, date);
        worksheet_write_number(sheet, row, 5, r % 97, nullptr);
        worksheet_write_string(sheet, row, 6, code.c_str(), nullptr);
        worksheet_write_formula_num(sheet, row, 7, "=D2*2", money, r * 2.5);
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
