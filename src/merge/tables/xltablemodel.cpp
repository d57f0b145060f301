/*
 * Serves the active sheet of a workbook as a table. open() makes the reader, hands it the bounds
 * and loads the file; after that, counts, texts and alignments are looked up in the reader on each
 * call, through activeSheet(), and nothing is cached here. Numbers become text through formatCell,
 * with the format id and date system the workbook gives.
 */
#include "xltablemodel.h"

#include "spreadsheet.h"
#include "xlnumberformat.h"

#include <cstring>

namespace {

// A missing message counts as a failure too. The message belongs to the reader's last operation,
// so ask straight after the read in question.
bool readFailed(const xl::Book &book)
{
    const char *message = book.errorMessage();
    return !message || std::strcmp(message, "ok") != 0;
}

QString errorText(int code)
{
    switch (code) {
    case xl::ErrorNull: return QStringLiteral("#NULL!");
    case xl::ErrorDiv0: return QStringLiteral("#DIV/0!");
    case xl::ErrorValue: return QStringLiteral("#VALUE!");
    case xl::ErrorRef: return QStringLiteral("#REF!");
    case xl::ErrorName: return QStringLiteral("#NAME?");
    case xl::ErrorNum: return QStringLiteral("#NUM!");
    case xl::ErrorNA: return QStringLiteral("#N/A");
    case xl::ErrorNone: return QString();
    default: return QStringLiteral("#UNKNOWN") + QString::number(code);
    }
}

} // namespace

XlTableModel::XlTableModel(int headerRows, bool xlsx) : TableModel(headerRows), xlsx(xlsx) {}

XlTableModel::~XlTableModel() = default;

bool XlTableModel::open(const QString &name)
{
    if (!book)
        book = std::make_unique<xl::Book>(xlsx ? xl::Book::Xml : xl::Book::Binary);
    // Set before each load, so bounds changed after the reader was made still hold for the next
    // open.
    book->setBounds(limits);
    return book->load(name, cancel);
}

bool XlTableModel::openFile(const QString &name, const std::atomic_bool *cancelFlag)
{
    // The member carries the flag to open(), whose signature has no room for it. It is cleared
    // afterwards because the caller owns the flag, and so that a later open without one cannot be
    // stopped by it.
    cancel = cancelFlag;
    const bool opened = openFile(name);
    cancel = nullptr;
    return opened;
}

QString XlTableModel::errorMessage() const
{
    return book ? QString::fromUtf8(book->errorMessage()) : QString();
}

// Null before the first open, so callers test the result before using it.
xl::Sheet *XlTableModel::activeSheet() const
{
    return book ? book->getSheet(book->activeSheet()) : nullptr;
}

int XlTableModel::sourceRowCount() const
{
    const xl::Sheet *sheet = activeSheet();
    return sheet ? sheet->lastRow() : 0;
}

int XlTableModel::sourceColumnCount() const
{
    const xl::Sheet *sheet = activeSheet();
    return sheet ? sheet->lastCol() : 0;
}

QString XlTableModel::cellText(int row, int column) const
{
    const xl::Sheet *sheet = activeSheet();
    if (!sheet)
        return QString();
    switch (sheet->cellType(row, column)) {
    case xl::CellString:
        return sheet->readStr(row, column);
    case xl::CellNumber: {
        const xl::Format *format = nullptr;
        const double value = sheet->readNum(row, column, &format);
        // 0 can be a real value or the result of a failed read, so only then is the reader asked;
        // a real 0 goes on to be formatted.
        if (value == 0.0 && readFailed(*book))
            return QString();
        // A number without a format shows as General.
        const int id = format ? format->numFormat() : 0;
        return formatCell(value, id, book->customNumFormat(id), book->isDate1904());
    }
    case xl::CellBoolean: {
        const bool value = sheet->readBool(row, column);
        // Either result could come from a failed read, so the check is made for both.
        if (readFailed(*book))
            return QString();
        return value ? QStringLiteral("True") : QStringLiteral("False");
    }
    case xl::CellError: {
        const int code = sheet->readError(row, column);
        if (readFailed(*book))
            return QString();
        return errorText(code);
    }
    default:
        return QString();
    }
}

int XlTableModel::cellAlignment(int row, int column) const
{
    const xl::Sheet *sheet = activeSheet();
    const xl::Format *format = sheet ? sheet->cellFormat(row, column) : nullptr;
    if (!format)
        return Qt::AlignLeft | Qt::AlignVCenter;

    // The vertical flag is assigned first, then one horizontal flag is added to it.
    int result;
    switch (format->alignV()) {
    case xl::AlignVTop: result = Qt::AlignTop; break;
    case xl::AlignVBottom: result = Qt::AlignBottom; break;
    default: result = Qt::AlignVCenter; break;
    }
    switch (format->alignH()) {
    case xl::AlignHCenter: result |= Qt::AlignHCenter; break;
    case xl::AlignHRight: result |= Qt::AlignRight; break;
    case xl::AlignHJustify: result |= Qt::AlignJustify; break;
    case xl::AlignHGeneral:
        result |= sheet->cellType(row, column) == xl::CellNumber ? Qt::AlignRight : Qt::AlignLeft;
        break;
    default: result |= Qt::AlignLeft; break;
    }
    return result;
}

QVariant XlTableModel::data(const QModelIndex &index, int role) const
{
    // Model rows start below the header rows, while cellAlignment counts source rows: with one
    // header row, model row 0 is source row 1.
    if (index.isValid() && role == Qt::TextAlignmentRole)
        return cellAlignment(index.row() + headerRows, index.column());
    return TableModel::data(index, role);
}
