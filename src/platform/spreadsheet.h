#pragma once

#include "sourcebounds.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

// A small read-only spreadsheet workbook: the active sheet, its cells with their cached
// values, and each cell's format (number-format id and alignment codes).
//
// Reads never fail loudly: a read of a cell that does not hold the asked kind of value
// gives 0, false or "" and leaves errorMessage() other than "ok"; a successful read sets
// it back to "ok". Loading replaces whatever the workbook held.
//
// Kinds: an XML workbook reads Office Open XML files (.xlsx); a binary workbook reads
// the binary files of Excel 97 and later (.xls, BIFF8 in an OLE2 compound file).
//
// A workbook holds what it reads to the source bounds (sourcebounds.h): a cell with a
// value past the bound on rows or columns, a text longer than a cell may be, or more
// memory than a table may take for its texts, cells, formats and sheets refuses the
// load, errorMessage() saying which bound it passed. A cell that only carries a format
// past the rows or columns is left out.

namespace xl {

// The most that one part of a workbook may hold unless the workbook is given another
// bound (Book::setMaxPartBytes): a zip entry of an .xlsx unpacked, the Workbook stream of
// an .xls. A workbook with a larger one is refused, naming the file, before it can take
// memory in proportion.
constexpr qint64 MaxPartBytes = qint64(128) << 20;

enum CellType { CellEmpty = 0, CellNumber = 1, CellString = 2, CellBoolean = 3,
                CellBlank = 4, CellError = 5 };

// Horizontal alignment codes.
enum AlignH { AlignHGeneral = 0, AlignHLeft = 1, AlignHCenter = 2, AlignHRight = 3,
              AlignHFill = 4, AlignHJustify = 5, AlignHMerge = 6, AlignHDistributed = 7 };
// Vertical alignment codes.
enum AlignV { AlignVTop = 0, AlignVCenter = 1, AlignVBottom = 2, AlignVJustify = 3,
              AlignVDistributed = 4 };

// Cell error codes, as the binary file format numbers them.
enum ErrorCode { ErrorNull = 0x00, ErrorDiv0 = 0x07, ErrorValue = 0x0F, ErrorRef = 0x17,
                 ErrorName = 0x1D, ErrorNum = 0x24, ErrorNA = 0x2A, ErrorNone = 0xFF };

class Format
{
public:
    int numFormat() const { return m_numFormat; }
    int alignH() const { return m_alignH; }
    int alignV() const { return m_alignV; }

private:
    friend class Book;
    friend class XlsxReader;
    friend class XlsReader;
    int m_numFormat = 0;
    int m_alignH = AlignHGeneral;
    int m_alignV = AlignVBottom;
};

class Book;

class Sheet
{
public:
    // One past the last row and column that hold a value (a number, string, boolean or
    // error): the number of rows and columns counted from 0. 0 for a sheet without
    // values. Cells that carry only a format do not extend them.
    int lastRow() const { return m_lastRow; }
    int lastCol() const { return m_lastCol; }

    // The type of the cell's value; a formula cell has the type of its cached result.
    CellType cellType(int row, int col) const;
    bool isFormula(int row, int col) const;
    // The cell's format; null for a cell that the sheet does not hold.
    const Format *cellFormat(int row, int col) const;
    // Whether the cell is a number whose format shows a date or time.
    bool isDate(int row, int col) const;

    double readNum(int row, int col, const Format **format = nullptr) const;
    QString readStr(int row, int col, const Format **format = nullptr) const;
    bool readBool(int row, int col, const Format **format = nullptr) const;
    int readError(int row, int col) const;

    QString name() const { return m_name; }

private:
    friend class XlsxReader;
    friend class XlsReader;
    friend class Book;
    struct Cell;
    struct Row;
    friend void sortCells(std::vector<Row> &rows);
    struct Cell {             // 24 bytes
        int col;
        quint8 type;          // CellType
        bool formula;
        int xf;               // index into the book's formats
        int text;             // index into the book's strings, -1 for none
        double number;        // number, boolean (0/1) or error code
    };
    struct Row {
        int index;
        std::vector<Cell> cells;   // ascending columns
    };

    const Cell *find(int row, int col) const;
    const Cell *read(int row, int col, CellType wanted) const;

    Book *m_book = nullptr;
    QString m_name;
    QString m_path;             // .xlsx: part name inside the package
    qint64 m_offset = -1;       // .xls: stream offset of its records, -1 for no cells
    bool m_loaded = false;
    std::vector<Row> m_rows;    // ascending rows
    int m_lastRow = 0;
    int m_lastCol = 0;
};

class Book
{
public:
    enum Kind { Binary, Xml };

    explicit Book(Kind kind);
    ~Book();
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;

    Kind kind() const { return m_kind; }

    // Reads the whole workbook file; false (with errorMessage() saying why) when the file
    // cannot be read, is not a workbook of this kind or passes a bound, or once *cancel
    // (when given) is raised. A failed load leaves the workbook as it was.
    bool load(const QString &fileName, const std::atomic_bool *cancel = nullptr);

    int sheetCount() const { return int(m_sheets.size()); }
    // The index of the sheet the workbook was saved with in front.
    int activeSheet() const { return m_activeSheet; }
    // The sheet by index, null outside the range or when its cells cannot be read.
    Sheet *getSheet(int index);

    // The format code that the workbook defines for a number-format id; "" for an id it
    // does not define and for the built-in ids (below 164).
    QString customNumFormat(int id) const;
    // Whether a number-format id or code shows a date or time.
    bool isDateFormat(int id) const;

    // The most that one part may hold, MaxPartBytes unless set; it holds for the loads
    // and sheet reads that follow.
    qint64 maxPartBytes() const { return m_maxPartBytes; }
    void setMaxPartBytes(qint64 bytes) { m_maxPartBytes = bytes; }

    // The bounds that the loads and sheet reads from now on hold the workbook to: the
    // product's by default, rows and columns never past what the kind of file can hold.
    const kelvane::SourceBounds &bounds() const { return m_bounds; }
    void setBounds(const kelvane::SourceBounds &bounds);

    // Whether the workbook counts dates from 1904 instead of 1900.
    bool isDate1904() const { return m_date1904; }

    // "ok" after a successful load or read, otherwise what went wrong.
    const char *errorMessage() const { return m_error.constData(); }

    // The steps a binary workbook's reader has taken since the last load began (the
    // load's, and the sheets' read after it): each byte taken out of its stream, each
    // character of a text and each place where a record goes on in the next one looked
    // at. They grow with the bytes of the records, whatever the records hold, so a test
    // holds a load's work to the size of its file on any build and any machine.
    qint64 readSteps() const { return m_readSteps; }

private:
    friend class Sheet;
    friend class XlsxReader;
    friend class XlsReader;

    void setError(const char *message) const { m_error = message; }
    bool loadSheet(Sheet &sheet);
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }

    // What the workbook holds besides one sheet's cells: its texts, formats and sheets.
    qint64 heldBytes() const { return m_strings.memoryBytes() + m_otherBytes; }
    // Whether that and the given bytes of cells stay within the bound on memory.
    bool withinMemory(qint64 cellBytes) const { return heldBytes() + cellBytes <= m_bounds.tableBytes; }
    void addSheet(std::unique_ptr<Sheet> sheet);
    void addFormat(const Format &format);
    void addNumFormat(int id, const QString &code);

    Kind m_kind;
    qint64 m_maxPartBytes = MaxPartBytes;
    kelvane::SourceBounds m_bounds;
    const std::atomic_bool *m_cancel = nullptr; // while a load runs
    qint64 m_otherBytes = 0;                     // formats, number formats and sheets
    QString m_fileName;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
    std::vector<Format> m_formats;
    // The texts of the cells, end to end in one string: a cell's text costs its
    // characters and one offset, however short it is.
    class Strings
    {
    public:
        void push_back(const QString &text)
        {
            m_text += text;
            m_ends.push_back(m_text.size());
        }
        // The same for a text in UTF-8, converted in place at the end of the string.
        void push_back(std::string_view utf8);
        std::size_t size() const { return m_ends.size(); }
        qint64 memoryBytes() const
        {
            return 2 * qint64(m_text.size()) + qint64(sizeof(qsizetype)) * qint64(m_ends.size());
        }
        // The texts so far are the workbook's shared strings; those after them belong to
        // single cells, and no shared-string index reaches them.
        void markShared() { m_shared = size(); }
        std::size_t sharedCount() const { return m_shared; }
        QString operator[](std::size_t i) const
        {
            const qsizetype start = i == 0 ? 0 : m_ends[i - 1];
            return m_text.mid(start, m_ends[i] - start);
        }

    private:
        QString m_text;
        std::vector<qsizetype> m_ends;
        std::size_t m_shared = 0;
    };

    Strings m_strings;
    // The number formats the workbook defines, by id (the first definition of an id
    // counts), each with whether it shows a date or time: a cell's format is found at
    // once, however many the workbook defines.
    struct NumFormat
    {
        QString code;
        bool date = false;
    };
    QHash<int, NumFormat> m_numFormats;
    int m_activeSheet = 0;
    bool m_date1904 = false;
    mutable QByteArray m_error = "ok";
    qint64 m_readSteps = 0;
};

} // namespace xl
