#pragma once

#include "sourcebounds.h"
#include "tablemodel.h"

#include <atomic>
#include <memory>

namespace xl {
class Book;
class Sheet;
}

// The table over the active sheet of a spreadsheet workbook, .xlsx (xlsx true) or the
// binary .xls. The workbook reader holds the cells; every count, cell and format is asked
// of it when a view or the merge code needs it. Number cells show the text their number
// format gives, so merge values read as the spreadsheet shows them.
//
// Opening shows no message: the caller reports a failure, with errorMessage() saying why
// (a workbook past one of the source bounds, sourcebounds.h, says which).
class XlTableModel : public TableModel
{
public:
    XlTableModel(int headerRows, bool xlsx);
    ~XlTableModel() override;

    // Alignment role: the cell's own alignment; every other role as the base gives it.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Loads the workbook; the workbook reader is made on the first open and kept.
    bool open(const QString &name) override;
    // openFile() that raising *cancel (when given) stops, with false.
    using TableModel::openFile;
    bool openFile(const QString &name, const std::atomic_bool *cancel);
    int sourceRowCount() const override;
    int sourceColumnCount() const override;
    QString cellText(int row, int column) const override;

    // Qt alignment flags of one cell by source row; AlignLeft | AlignVCenter for a cell
    // without a format. General alignment puts numbers right and everything else left.
    int cellAlignment(int row, int column) const;

    bool isXlsx() const { return xlsx; }
    // The bounds that the opens from now on hold the workbook to (the product's by
    // default; rows and columns never past what the kind of file holds).
    void setBounds(const kelvane::SourceBounds &bounds) { limits = bounds; }
    // Why the last open or read failed; "ok" when it did not, "" before the first open.
    QString errorMessage() const;

private:
    xl::Sheet *activeSheet() const;

    const bool xlsx;
    std::unique_ptr<xl::Book> book;
    kelvane::SourceBounds limits;
    const std::atomic_bool *cancel = nullptr; // while an open runs
};
