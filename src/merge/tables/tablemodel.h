#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

// A read-only table over one data file whose first records may be header records.
//
// Two kinds of row number are kept apart: a source row counts every record of the file
// from 0, header records included (sourceRowCount, cellText); a data row counts from 0
// the records after the header records (rowCount, data, the vertical header and the
// cell helpers below). Data row r is source row r + headerRows.
//
// A subclass supplies how to open a file, the record and column counts and the text of
// one cell. Callers open through openFile(), never open().
class TableModel : public QAbstractTableModel
{
public:
    explicit TableModel(int headerRows);
    ~TableModel() override;

    // Number of data rows: records less header rows, never below 0.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    virtual QString fileName() const;

    // Opens the source and names the columns from the first record (when the model has
    // header rows). On failure the file name stays what it was.
    virtual bool openFile(const QString &name);

    // Subclass: open the file, reset, report its own failures to the user.
    virtual bool open(const QString &name) = 0;
    // Records of the source, header records included; 0 before a successful open.
    virtual int sourceRowCount() const = 0;
    virtual int sourceColumnCount() const = 0;
    // Text of one cell by source row; a row or column outside the source gives "".
    virtual QString cellText(int row, int column) const = 0;

    int headerRowCount() const { return headerRows; }
    QStringList columnNames() const { return headerNames; }

    // The text of a cell by data row, as data() shows it; "" outside the table.
    QString text(int row, int column) const;
    // The cell as a number. *ok (when given) says whether the whole trimmed text is one;
    // an empty or non-numeric cell gives 0 and false, so it never matches a code.
    int cellInt(int row, int column, bool *ok = nullptr, int base = 10) const;
    uint cellUInt(int row, int column, bool *ok = nullptr, int base = 10) const;
    double cellDouble(int row, int column, bool *ok = nullptr) const;

    // Spreadsheet column name: 0 A, 25 Z, 26 AA, 701 ZZ, 702 AAA.
    static QString columnLetters(int column);

protected:
    // The column names taken so far by openFile, by their case-folded text.
    struct TakenNames;

    // The name, made distinct (case-insensitively) from every name taken so far by the
    // first decimal suffix 1, 2, 3... that is free; the result is taken as well.
    static QString uniqueName(const QString &name, TakenNames &taken);

    const int headerRows;
    QString m_fileName;
    QStringList headerNames;
};
