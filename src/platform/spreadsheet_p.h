#pragma once

#include "spreadsheet.h"

#include <QByteArray>
#include <QHash>

#include <functional>

class QIODevice;

class QXmlStreamReader;

namespace xl {

class XmlScanner;

// Reads the parts of an Office Open XML workbook package into a Book: the workbook
// (sheets, active tab, date system), its shared strings and styles, and one sheet's cells.
class XlsxReader
{
public:
    explicit XlsxReader(Book &book) : m_book(book) {}

    bool readBook(const QString &fileName);
    bool readSheet(const QString &fileName, Sheet &sheet);
    QByteArray error() const { return m_error; }

private:
    // Opens one part and hands it to parse, capped at the book's maxPartBytes()
    // unpacked. A missing optional part is not parsed and is no failure.
    bool readPart(const QString &fileName, const QString &part, bool optional,
                  const std::function<bool(QIODevice *)> &parse);
    QHash<QString, QString> readRelationships(const QString &fileName, const QString &part,
                                              QHash<QString, QString> *types);
    bool readWorkbook(QIODevice *xml, const QString &part,
                      const QHash<QString, QString> &targets);
    bool readSharedStrings(QIODevice *xml);
    bool readStyles(QIODevice *xml);
    bool readCells(QIODevice *xml, Sheet &sheet);
    bool fail(const QString &message);
    bool pastBound(kelvane::Bound bound);
    bool xmlFail(const QXmlStreamReader &xml, const QString &part);
    bool scanFail(const XmlScanner &xml, const QString &part);
    bool damaged(const QString &part, qint64 line, const QString &what);

    Book &m_book;
    QByteArray m_error;
};

// Reads the "Workbook" stream of a binary workbook: the globals (sheets, active tab,
// date system, number formats, cell formats, shared strings) and one sheet's cells.
class XlsReader
{
public:
    explicit XlsReader(Book &book) : m_book(book) {}

    bool readBook(const QString &fileName);
    bool readSheet(const QString &fileName, Sheet &sheet);
    QByteArray error() const { return m_error; }

private:
    bool readStream(const QString &fileName);
    bool fail(const QString &message);
    bool pastBound(kelvane::Bound bound);
    // A text of a cell: false when it is longer than a cell may hold.
    bool fitsACell(const QString &text) const;

    Book &m_book;
    QByteArray m_stream;
    QByteArray m_error;
};

void sortCells(std::vector<Sheet::Row> &rows);

// Why a load stopped when its cancel flag was raised.
extern const char *const CancelledReason;

// What a zip package holds, told by its parts: an Excel 2007 or later workbook, an Excel
// binary workbook, an OpenDocument spreadsheet, something else, or nothing that can be
// told (its directory cannot be read: a damaged package).
enum class ZipContent { Unreadable, Xlsx, Xlsb, OpenDocumentSpreadsheet, Other };
ZipContent zipContent(const QString &fileName);

// Why a file that is no workbook of the kind asked cannot be read, when it is plainly
// something else: an encrypted workbook, a workbook of the other kind (or an Excel binary
// workbook, or an OpenDocument spreadsheet) under this kind's name, a zip archive that
// holds no workbook, or a file that is neither a zip package nor a compound file. Empty
// when the file may be a workbook of the kind asked (a damaged one, when it does not
// read).
QString plainlyOtherFile(const QString &fileName, Book::Kind asked);

} // namespace xl
