// The Office Open XML side of the workbook reader: a zip package of XML parts.

#include "spreadsheet_p.h"
#include "spreadsheet_xmlscan.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>

namespace xl {

namespace {

// A row or column number past every bound: the larger ones a file writes read as this.
constexpr int Far = 1 << 30;

// The folder of a part name, for resolving relative targets ("xl/workbook.xml" -> "xl").
QString partFolder(const QString &part)
{
    // A name without a slash lies at the package's root and gives an empty string, which
    // resolveTarget and readRelationships treat as a case of its own.
    const int slash = int(part.lastIndexOf(u'/'));
    return slash < 0 ? QString() : part.left(slash);
}

// A target with a leading slash counts from the package's root, another one from the folder:
// "worksheets/sheet1.xml" in "xl" becomes "xl/worksheets/sheet1.xml". The result has no leading
// slash, as the names in the zip directory have none.
QString resolveTarget(const QString &folder, const QString &target)
{
    QString path = target.startsWith(u'/') ? target.mid(1)
                                           : (folder.isEmpty() ? target : folder + u'/' + target);
    path = QDir::cleanPath(path);
    // A target that climbs above the root keeps its leading "../" after cleanPath. From "xl",
    // "../../a.xml" is cleaned to "../a.xml" and ends as "a.xml".
    while (path.startsWith(QLatin1String("../")))
        path = path.mid(3);
    return path;
}

// "AB12" -> row 11, column 27; a row or column past Far as Far. False for anything else.
bool parseReference(std::string_view ref, int *row, int *col)
{
    // Letters count in base 26 with A as 1 and no zero digit: "AB" is 1 * 26 + 2 = 28, stored as
    // column 27. The outputs are written only on success.
    std::size_t i = 0;
    int c = 0, r = 0;
    const std::size_t n = ref.size();
    for (; i < n; ++i) {
        const char letter = ref[i];
        if (letter >= 'a' && letter <= 'z')
            c = c * 26 + (letter - 'a' + 1);
        else if (letter >= 'A' && letter <= 'Z')
            c = c * 26 + (letter - 'A' + 1);
        else
            break;
        c = std::min(c, Far);
    }
    // Both halves are required, so "AB" and "12" are refused alike.
    if (i == 0 || i == n)
        return false;
    for (; i < n; ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = std::min(r * 10 + (ref[i] - '0'), Far);
    }
    // Rows count from 1 in the file, so "A0" is no reference.
    if (r < 1)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

// Returns a narrower view of the same characters without a copy, so the result lives only as long
// as the text passed in. Text of white space alone becomes empty.
std::string_view trimmed(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

QByteArrayView bytes(std::string_view text) { return QByteArrayView(text.data(), qsizetype(text.size())); }

// A whole integer, as QByteArray::toInt takes it (white space around it allowed).
bool toInt(std::string_view text, int *value)
{
    // On failure the value is set to 0, which readCells relies on for a style number it cannot
    // read.
    bool ok = false;
    *value = bytes(text).toInt(&ok);
    return ok;
}

// A row number, counted from 1 as the file writes it; one past Far as Far.
bool toRowNumber(std::string_view text, int *value)
{
    bool ok = false;
    // Parsed in 64 bits so that a number too large for an int still reads as a row: 5000000000
    // becomes Far. The value may be written even when the result is false.
    const qlonglong number = bytes(text).toLongLong(&ok);
    *value = int(std::min<qlonglong>(number, Far));
    return ok && number >= 1;
}

// A number in the C locale's notation: the common forms straight, the rest (a leading
// "+", "inf") as QByteArray::toDouble reads them.
bool toDouble(std::string_view text, double *value)
{
    // The white space has to go first, as from_chars does not skip it.
    text = trimmed(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // The whole text must have been used up. For "12abc" from_chars stops at the "a", and the
    // slower parser below then refuses the text as well.
    if (error == std::errc() && end == text.data() + text.size())
        return true;
    bool ok = false;
    *value = bytes(text).toDouble(&ok);
    return ok;
}

int errorCode(std::string_view text)
{
    static const struct { const char *text; int code; } codes[] = {
        {"#NULL!", ErrorNull}, {"#DIV/0!", ErrorDiv0}, {"#VALUE!", ErrorValue},
        {"#REF!", ErrorRef},   {"#NAME?", ErrorName},  {"#NUM!", ErrorNum},
        {"#N/A", ErrorNA},     {"#GETTING_DATA", 0x2B},
    };
    for (const auto &e : codes)
        if (text == e.text)
            return e.code;
    // An error text that is not in the table still makes an error cell, with the code of #N/A.
    return ErrorNA;
}

int horizontalCode(QStringView name)
{
    // The position in the list is the code, so the order must not change: "center" gives 2. It is
    // the same numbering that the binary reader takes from its three alignment bits.
    static const char *const names[] = {"general", "left", "center", "right", "fill",
                                        "justify", "centerContinuous", "distributed"};
    for (int i = 0; i < 8; ++i)
        if (name == QLatin1String(names[i]))
            return i;
    return AlignHGeneral;
}

int verticalCode(QStringView name)
{
    static const char *const names[] = {"top", "center", "bottom", "justify", "distributed"};
    for (int i = 0; i < 5; ++i)
        if (name == QLatin1String(names[i]))
            return i;
    // A missing attribute arrives here as an empty name, so bottom is the default for a cell whose
    // alignment names no vertical place.
    return AlignVBottom;
}

// Appends the text of a shared or inline string element (<si> or <is>): its <t>
// elements, plain or in rich-text runs, without the phonetic runs. The scanner stands on
// the start tag and is left on its end tag.
bool readStringItem(XmlScanner &xml, std::string &text)
{
    // The start tag already read counts as depth 1. In <si><r><t>, the <r> raises it to 2, the <t>
    // is consumed whole and leaves it unchanged, and the two end tags bring it to 0.
    int depth = 1;
    bool phonetic = false;
    while (depth > 0) {
        switch (xml.next()) {
        case XmlScanner::StartElement:
            if (xml.name() == "t") {
                // Inside a phonetic run the <t> is skipped, elsewhere its text is appended, so
                // several runs join into one string. Either call may fail, for instance on a text
                // past the scanner's limit.
                if (phonetic ? !xml.skipElement() : !xml.readElementText(text, true))
                    return false;
            } else {
                phonetic = phonetic || xml.name() == "rPh";
                ++depth;
            }
            break;
        case XmlScanner::EndElement:
            if (xml.name() == "rPh")
                phonetic = false;
            --depth;
            break;
        // Characters between the elements, such as indentation, are not part of the string.
        case XmlScanner::Characters:
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool XlsxReader::fail(const QString &message)
{
    m_error = message.toUtf8();
    return false;
}

bool XlsxReader::pastBound(kelvane::Bound bound)
{
    return fail(kelvane::boundText(bound, m_book.bounds()));
}

// Used for the parts read with QXmlStreamReader; scanFail does the same for those read with
// XmlScanner, so both give messages of one form.
bool XlsxReader::xmlFail(const QXmlStreamReader &xml, const QString &part)
{
    return damaged(part, xml.lineNumber(), xml.errorString());
}

bool XlsxReader::scanFail(const XmlScanner &xml, const QString &part)
{
    return damaged(part, xml.lineNumber(), xml.errorString());
}

bool XlsxReader::damaged(const QString &part, qint64 line, const QString &what)
{
    return fail(QStringLiteral("the workbook is damaged: %1, line %2: %3").arg(part).arg(line).arg(what));
}

namespace {

// One part of the package, read through a device that refuses to go past the cap, so
// that a small package that unpacks to gigabytes is stopped early, and that ends once
// the load is cancelled. The reader parses from the device in pieces; the part is never
// held whole.
class CappedPart : public QIODevice
{
public:
    // Borrows the source and the cancel flag, which must outlive it; the flag may be null. It
    // opens itself unbuffered so that QIODevice puts no read-ahead buffer of its own between the
    // parser and the count in readData.
    CappedPart(QIODevice *source, qint64 cap, const std::atomic_bool *cancel)
        : m_source(source), m_cap(cap), m_cancel(cancel)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }
    bool stopped() const { return m_stopped; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once seen, a cancel stays in m_stopped, which readPart asks for afterwards. Relaxed
        // order is enough, as no other data is read on the strength of the flag.
        m_stopped = m_stopped || (m_cancel && m_cancel->load(std::memory_order_relaxed));
        if (m_exceeded || m_stopped)
            return -1;
        // Asks for up to one byte more than the cap leaves. With a cap of 100, a part of exactly
        // 100 bytes ends normally, while the 101st byte of a longer one is seen and sets
        // m_exceeded.
        const qint64 n = m_source->read(data, std::min(maxSize, m_cap - m_read + 1));
        if (n > 0)
            m_read += n;
        if (m_read > m_cap) {
            m_exceeded = true;
            return -1;
        }
        // The source's own end or error passes through unchanged, as 0 or -1.
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    qint64 m_cap;
    const std::atomic_bool *m_cancel;
    qint64 m_read = 0;
    bool m_exceeded = false;
    bool m_stopped = false;
};

} // namespace

// Opens the package anew for each part, so calls do not depend on one another. The parse function
// returns false after setting its own message, which the checks after it may replace with a better
// reason.
bool XlsxReader::readPart(const QString &fileName, const QString &part, bool optional,
                          const std::function<bool(QIODevice *)> &parse)
{
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdUnzip)) {
        // The cause is looked for only once the open has failed, from the plainest to the least
        // certain: no file, no access, another kind of file, damage.
        if (!QFileInfo::exists(fileName))
            return fail(QStringLiteral("the file does not exist"));
        if (!QFileInfo(fileName).isFile() || !QFileInfo(fileName).isReadable())
            return fail(QStringLiteral("the file cannot be read"));
        const QString other = plainlyOtherFile(fileName, Book::Xml);
        return fail(other.isEmpty() ? QStringLiteral("the file is not an Excel workbook (.xlsx) or is damaged") : other);
    }
    // Part names are matched without regard to case, since a package may write them otherwise than
    // its relationships do.
    if (!zip.setCurrentFile(part, QuaZip::csInsensitive)) {
        if (optional)
            return true;
        return fail(QStringLiteral("the workbook is damaged: %1 is missing").arg(part));
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("the workbook is damaged: %1 cannot be read").arg(part));
    CappedPart capped(&file, m_book.maxPartBytes(), m_book.m_cancel);
    const bool parsed = parse(&capped);
    // These two tests come before the parse result is used. A device that stops early looks like
    // broken XML to the parser, and the load would be reported as damaged instead of cancelled or
    // too large.
    if (capped.stopped())
        return fail(QLatin1String(CancelledReason));
    if (capped.exceeded())
        return fail(QStringLiteral("the workbook \"%1\" is too large to read: %2 unpacks to more "
                                   "than %3 MB")
                        .arg(QFileInfo(fileName).fileName(), part)
                        .arg(m_book.maxPartBytes() >> 20));
    // Closing an entry that was read to its end compares its checksum, so the zip error can be
    // known only now, and a part that parsed well may still be refused.
    file.close();
    if (file.getZipError() != UNZ_OK)
        return fail(QStringLiteral("the workbook is damaged: %1 cannot be read").arg(part));
    return parsed;
}

QHash<QString, QString> XlsxReader::readRelationships(const QString &fileName,
                                                      const QString &part,
                                                      QHash<QString, QString> *types)
{
    // The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels".
    const QString folder = partFolder(part);
    // An empty part name asks for the package's own relationships and gives "_rels/.rels".
    const QString rels = (folder.isEmpty() ? QString() : folder + u'/') + QLatin1String("_rels/")
        + part.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QLatin1String(".rels");
    QHash<QString, QString> targets;
    // The result is dropped and the hash returned may be empty, so readBook looks at m_error to
    // learn of a failure. A missing part leaves that error empty.
    readPart(fileName, rels, true, [&](QIODevice *device) {
        QXmlStreamReader xml(device);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement
                && xml.name() == QLatin1String("Relationship")) {
                const auto a = xml.attributes();
                // An external target is an address outside the package, not a part that could be
                // opened.
                if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                    continue;
                const QString id = a.value(QLatin1String("Id")).toString();
                const QString target = resolveTarget(folder, a.value(QLatin1String("Target")).toString());
                targets.insert(id, target);
                if (types) {
                    const QString type = a.value(QLatin1String("Type")).toString();
                    // The type is a long name with slashes, of which the last piece is the key,
                    // such as "styles". A later entry of the same type replaces the earlier one,
                    // so this map suits parts that occur once, while sheets are found by id in
                    // targets.
                    types->insert(type.mid(type.lastIndexOf(u'/') + 1), target);
                }
            }
        }
        return true;
    });
    return targets;
}

ZipContent zipContent(const QString &fileName)
{
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdUnzip))
        return ZipContent::Unreadable;
    bool xlsx = false;
    bool xlsb = false;
    bool hasMimeType = false;
    // Only the names in the directory are compared, so telling a workbook apart unpacks nothing.
    for (const QString &name : zip.getFileNameList()) {
        xlsx |= name.compare(QLatin1String("xl/workbook.xml"), Qt::CaseInsensitive) == 0;
        xlsb |= name.compare(QLatin1String("xl/workbook.bin"), Qt::CaseInsensitive) == 0;
        hasMimeType |= name == QLatin1String("mimetype");
    }
    if (xlsx)
        return ZipContent::Xlsx;
    if (xlsb)
        return ZipContent::Xlsb;
    // An OpenDocument package names its kind in its "mimetype" part.
    if (hasMimeType && zip.setCurrentFile(QStringLiteral("mimetype"))) {
        QuaZipFile part(&zip);
        // The first 64 bytes are enough for the 46 characters compared. As only the start is
        // tested, a longer type with the same beginning counts as well.
        if (part.open(QIODevice::ReadOnly)
            && part.read(64).startsWith("application/vnd.oasis.opendocument.spreadsheet"))
            return ZipContent::OpenDocumentSpreadsheet;
    }
    return ZipContent::Other;
}

// Follows the package from its root: the root relationships name the workbook part, and that
// part's own relationships name the sheets, strings and styles. These targets must be known before
// readWorkbook runs, because it turns each sheet's relationship id into a path.
bool XlsxReader::readBook(const QString &fileName)
{
    m_error.clear();
    QHash<QString, QString> packageTypes;
    readRelationships(fileName, QString(), &packageTypes);
    // This is the first time the file is opened, so a missing or unreadable file ends the load
    // here.
    if (!m_error.isEmpty())
        return false;
    const QString bookPart = packageTypes.value(QStringLiteral("officeDocument"),
                                                QStringLiteral("xl/workbook.xml"));
    QHash<QString, QString> types;
    const QHash<QString, QString> targets = readRelationships(fileName, bookPart, &types);
    if (!m_error.isEmpty())
        return false;

    if (!readPart(fileName, bookPart, false,
                  [&](QIODevice *part) { return readWorkbook(part, bookPart, targets); })) {
        // A package without a readable workbook part says what it is, where it can.
        const QString other = plainlyOtherFile(fileName, Book::Xml);
        // Replaces the message that readPart left. With nothing better to say, that message stays.
        if (!other.isEmpty())
            fail(other);
        return false;
    }

    const QString folder = partFolder(bookPart);
    // Without a relationship of this type the usual name beside the workbook part is tried:
    // "xl/sharedStrings.xml" for "xl/workbook.xml". The part is optional, so its absence is no
    // failure.
    const QString strings = types.value(QStringLiteral("sharedStrings"),
                                        resolveTarget(folder, QStringLiteral("sharedStrings.xml")));
    if (!readPart(fileName, strings, true, [this](QIODevice *part) { return readSharedStrings(part); }))
        return false;
    const QString styles = types.value(QStringLiteral("styles"),
                                       resolveTarget(folder, QStringLiteral("styles.xml")));
    if (!readPart(fileName, styles, true, [this](QIODevice *part) { return readStyles(part); }))
        return false;
    return true;
}

bool XlsxReader::readWorkbook(QIODevice *data, const QString &part,
                              const QHash<QString, QString> &targets)
{
    QXmlStreamReader xml(data);
    bool activeSeen = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            const auto v = a.value(QLatin1String("date1904"));
            // Both spellings of a true boolean are accepted; a missing attribute means the 1900
            // date system.
            m_book.m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("workbookView") && !activeSeen) {
            // The first view decides the active tab, as the first WINDOW1 record does in the
            // binary reader. A missing activeTab reads as 0.
            activeSeen = true;
            m_book.m_activeSheet = a.value(QLatin1String("activeTab")).toInt();
        } else if (xml.name() == QLatin1String("sheet")) {
            QString id;
            // The attribute is matched by its local name, as the prefix in front of "id" is the
            // file's own choice. The sheet's "sheetId" has another local name and is not taken for
            // it.
            for (const auto &attr : a)
                if (attr.name() == QLatin1String("id"))
                    id = attr.value().toString();
            auto sheet = std::make_unique<Sheet>();
            sheet->m_book = &m_book;
            sheet->m_name = a.value(QLatin1String("name")).toString();
            // An id without a relationship gives an empty path. That is no failure yet: readSheet
            // reports it if this sheet is asked for.
            sheet->m_path = targets.value(id);
            m_book.addSheet(std::move(sheet));
            if (!m_book.withinMemory(0))
                return pastBound(kelvane::Bound::Memory);
        }
    }
    // atEnd is also true after an error, so leaving the loop does not yet mean that the part was
    // read whole.
    if (xml.hasError())
        return xmlFail(xml, part);
    return true;
}

bool XlsxReader::readSharedStrings(QIODevice *data)
{
    XmlScanner xml(data, std::size_t(m_book.maxPartBytes()) + 1);
    // A text past this limit makes the read fail with textTooLong set, which tells a cell that is
    // too large from a damaged part.
    xml.setTextLimit(std::size_t(m_book.bounds().cellBytes));
    std::string text;
    for (;;) {
        const auto token = xml.next();
        if (token == XmlScanner::EndDocument) {
            // Fixes how many strings belong to the table. The texts that readCells adds later come
            // after them and must not be reachable by a shared index.
            m_book.m_strings.markShared();
            return true;
        }
        if (token == XmlScanner::Invalid)
            return scanFail(xml, QStringLiteral("shared strings"));
        if (token == XmlScanner::StartElement && xml.name() == "si") {
            text.clear();
            if (!readStringItem(xml, text))
                return xml.textTooLong() ? pastBound(kelvane::Bound::Cell) : scanFail(xml, QStringLiteral("shared strings"));
            // An empty item is stored too, since cells name their string by position and a gap
            // would shift those after it.
            m_book.m_strings.push_back(std::string_view(text));
            if (!m_book.withinMemory(0))
                return pastBound(kelvane::Bound::Memory);
        }
    }
}

bool XlsxReader::readStyles(QIODevice *data)
{
    QXmlStreamReader xml(data);
    // Other lists in the part hold <xf> elements as well. Only those in cellXfs are numbered by a
    // cell's "s", so counting the others would shift the formats.
    bool inCellXfs = false;
    Format *current = nullptr;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (xml.name() == QLatin1String("xf"))
                current = nullptr;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("numFmt")) {
            m_book.addNumFormat(a.value(QLatin1String("numFmtId")).toInt(),
                                a.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            Format format;
            format.m_numFormat = a.value(QLatin1String("numFmtId")).toInt();
            m_book.addFormat(format);
            // Points into the vector of formats, so it holds only until the next one is added. The
            // end tag of the <xf> clears it.
            current = &m_book.m_formats.back();
        } else if (current && xml.name() == QLatin1String("alignment")) {
            current->m_alignH = horizontalCode(a.value(QLatin1String("horizontal")));
            current->m_alignV = verticalCode(a.value(QLatin1String("vertical")));
        }
        if (!m_book.withinMemory(0))
            return pastBound(kelvane::Bound::Memory);
    }
    if (xml.hasError())
        return xmlFail(xml, QStringLiteral("styles"));
    return true;
}

bool XlsxReader::readSheet(const QString &fileName, Sheet &sheet)
{
    m_error.clear();
    if (sheet.m_path.isEmpty())
        return fail(QStringLiteral("the workbook is damaged: sheet \"%1\" has no part")
                        .arg(sheet.m_name));
    return readPart(fileName, sheet.m_path, false,
                    [&](QIODevice *part) { return readCells(part, sheet); });
}

// The outer loop takes the rows and the start of each cell, the inner one a cell's contents up to
// its end tag. Rows are stored as they come and sorted at the end only if needed.
bool XlsxReader::readCells(QIODevice *data, Sheet &sheet)
{
    XmlScanner xml(data, std::size_t(m_book.maxPartBytes()) + 1);
    xml.setTextLimit(std::size_t(m_book.bounds().cellBytes));
    const int rowBound = m_book.bounds().rows;
    const int columnBound = m_book.bounds().columns;
    std::vector<Sheet::Row> &rows = sheet.m_rows;
    rows.clear();
    int rowIndex = -1;
    int column = -1; // of the row's last cell
    int lastRow = 0, lastCol = 0;
    qint64 cellCount = 0;
    bool sorted = true;
    std::string value;
    const auto damaged = [&](const QString &what) { return this->damaged(sheet.m_path, xml.lineNumber(), what); };
    const auto textFailed = [&] {
        return xml.textTooLong() ? pastBound(kelvane::Bound::Cell) : scanFail(xml, sheet.m_path);
    };

    for (;;) {
        const auto token = xml.next();
        if (token == XmlScanner::EndDocument)
            break;
        if (token == XmlScanner::Invalid)
            return scanFail(xml, sheet.m_path);
        if (token != XmlScanner::StartElement)
            continue;
        std::string_view attribute;
        if (xml.name() == "row") {
            // The default for a row without a number is the one after the last. The index counts
            // from 0 and the file from 1, hence the 2: after index 4, which is row 5, comes row 6.
            int next = std::min(rowIndex + 2, Far);
            if (xml.attribute("r", &attribute) && !attribute.empty() && !toRowNumber(attribute, &next))
                return damaged(QStringLiteral("bad row number"));
            // A row without cells costs nothing; the next one starts with room for as
            // many cells as the last.
            std::size_t room = 0;
            // An empty row is dropped before the order is checked, so it cannot make the rows
            // count as unsorted.
            if (!rows.empty() && rows.back().cells.empty())
                rows.pop_back();
            else if (!rows.empty())
                room = rows.back().cells.size();
            rowIndex = next - 1;
            column = -1;
            if (!rows.empty() && rowIndex <= rows.back().index)
                sorted = false;
            rows.push_back(Sheet::Row{rowIndex, {}});
            rows.back().cells.reserve(room);
            continue;
        }
        // A cell outside a row is ignored, as the code below needs a last row to add to.
        if (xml.name() != "c" || rows.empty())
            continue;

        Sheet::Cell cell{0, CellBlank, false, 0, -1, 0.0};
        if (xml.attribute("s", &attribute))
            toInt(attribute, &cell.xf);
        if (!xml.attribute("r", &attribute) || attribute.empty()) {
            // A cell without a reference follows the one before it; column is -1 at the start of a
            // row, so the first lands in column 0.
            cell.col = std::min(column + 1, Far);
        } else {
            int row = 0;
            // The reference must agree with the row it stands in: in row 3, "B3" gives row index 2
            // and column 1, while "B4" is refused.
            if (!parseReference(attribute, &row, &cell.col) || row != rowIndex)
                return damaged(QStringLiteral("bad cell reference"));
        }
        // Set before the cell may be left out below, so that a following cell without a reference
        // still gets the right place.
        column = cell.col;
        // Number covers a missing type as well as a name not listed here.
        enum { Number, Shared, Text, Boolean, Error } kind = Number;
        if (xml.attribute("t", &attribute)) {
            if (attribute == "s")
                kind = Shared;
            else if (attribute == "str" || attribute == "inlineStr" || attribute == "d")
                kind = Text;
            else if (attribute == "b")
                kind = Boolean;
            else if (attribute == "e")
                kind = Error;
        }

        bool hasValue = false;
        // Child elements are consumed whole by the calls below, so the first end tag seen in this
        // loop is that of the cell.
        for (bool inCell = true; inCell;) {
            switch (xml.next()) {
            case XmlScanner::StartElement:
                if (xml.name() == "v") {
                    value.clear();
                    if (!xml.readElementText(value, false))
                        return textFailed();
                    hasValue = true;
                } else if (xml.name() == "is") {
                    value.clear();
                    if (!readStringItem(xml, value))
                        return textFailed();
                    hasValue = true;
                } else {
                    // Only the presence of a formula is kept; its text is skipped like the other
                    // child elements.
                    cell.formula = cell.formula || xml.name() == "f";
                    if (!xml.skipElement())
                        return scanFail(xml, sheet.m_path);
                }
                break;
            case XmlScanner::EndElement:
                inCell = false;
                break;
            case XmlScanner::Characters:
                break;
            default:
                return scanFail(xml, sheet.m_path);
            }
        }

        // An empty value is no value: writers that compute no formulas (openpyxl among
        // them) leave an empty <v></v> in place of the result.
        if (hasValue && kind != Text && trimmed(value).empty())
            hasValue = false;
        // Past the rows or columns a table may have, a value is more than it may hold; a
        // cell with a format only is left out.
        if (rowIndex >= rowBound || cell.col >= columnBound) {
            if (hasValue)
                return pastBound(cell.col >= columnBound ? kelvane::Bound::Columns : kelvane::Bound::Rows);
            continue;
        }
        if (hasValue) {
            switch (kind) {
            case Shared:
                // The limit is the count of shared strings, not the size of the list, which also
                // grows with the texts of cells.
                if (!toInt(value, &cell.text) || cell.text < 0 || cell.text >= int(m_book.m_strings.sharedCount()))
                    return damaged(QStringLiteral("bad shared string index"));
                cell.type = CellString;
                break;
            case Text:
                // The index is taken before the text is added: with 100 strings held, the new one
                // is number 100.
                cell.text = int(m_book.m_strings.size());
                m_book.m_strings.push_back(std::string_view(value));
                cell.type = CellString;
                break;
            case Boolean:
                cell.number = trimmed(value) == "0" ? 0.0 : 1.0;
                cell.type = CellBoolean;
                break;
            case Error:
                cell.number = errorCode(trimmed(value));
                cell.type = CellError;
                break;
            case Number:
                if (!toDouble(value, &cell.number))
                    return damaged(QStringLiteral("bad number"));
                cell.type = CellNumber;
                break;
            }
            lastRow = std::max(lastRow, rowIndex + 1);
            lastCol = std::max(lastCol, cell.col + 1);
        }
        auto &cells = rows.back().cells;
        if (!cells.empty() && cell.col <= cells.back().col)
            sorted = false;
        cells.push_back(cell);
        ++cellCount;
        if (!m_book.withinMemory(cellCount * qint64(sizeof(Sheet::Cell)) + qint64(rows.size() * sizeof(Sheet::Row))))
            return pastBound(kelvane::Bound::Memory);
    }
    // The row loop drops an empty row when the next one starts, so the last row has to be checked
    // here.
    if (!rows.empty() && rows.back().cells.empty())
        rows.pop_back();

    if (!sorted)
        sortCells(rows);
    sheet.m_lastRow = lastRow;
    sheet.m_lastCol = lastCol;
    return true;
}

// Decodes a text onto the end of one long buffer. The buffer is sized for the longest possible
// result, written through a raw pointer and then cut to what was used.
void Book::Strings::push_back(std::string_view utf8)
{
    const qsizetype start = m_text.size();
    const qsizetype most = start + qsizetype(utf8.size()); // UTF-8 never takes fewer units
    // Grows to at least twice the old capacity, so that adding many short strings does not copy
    // the whole buffer each time.
    if (m_text.capacity() < most)
        m_text.reserve(std::max(most, 2 * m_text.capacity()));
    m_text.resize(most);
    QChar *out = m_text.data() + start;
    // In plain ASCII a byte is one UTF-16 unit, so such texts, common in sheets, need no decoder.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; })) {
        for (const char c : utf8)
            *out++ = QChar(uchar(c));
    } else {
        // Stateless, so that a sequence cut off at the end of one text is not carried over.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        out = decoder.appendToBuffer(out, bytes(utf8));
    }
    m_text.resize(out - m_text.constData());
    // Only the ends are stored, as a string starts where the one before it ends: "ab", "" and "c"
    // give 2, 2 and 3.
    m_ends.push_back(m_text.size());
}

} // namespace xl
