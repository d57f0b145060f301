// The Office Open XML side of the workbook reader: a zip package of XML parts.

#include "spreadsheet_p.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <functional>

namespace xl {

namespace {

constexpr int maxRows = 1048576;
constexpr int maxCols = 16384;

// The folder of a part name, for resolving relative targets ("xl/workbook.xml" -> "xl").
QString partFolder(const QString &part)
{
    const int slash = int(part.lastIndexOf(u'/'));
    return slash < 0 ? QString() : part.left(slash);
}

QString resolveTarget(const QString &folder, const QString &target)
{
    QString path = target.startsWith(u'/') ? target.mid(1)
                                           : (folder.isEmpty() ? target : folder + u'/' + target);
    path = QDir::cleanPath(path);
    while (path.startsWith(QLatin1String("../")))
        path = path.mid(3);
    return path;
}

// "AB12" -> row 11, column 27. False for anything else.
bool parseReference(QStringView ref, int *row, int *col)
{
    int i = 0, c = 0, r = 0;
    const int n = int(ref.size());
    while (i < n && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > maxCols)
            return false;
        ++i;
    }
    if (i == 0 || i == n)
        return false;
    for (; i < n; ++i) {
        if (!ref[i].isDigit() || ref[i].unicode() >= 128)
            return false;
        r = r * 10 + (ref[i].unicode() - '0');
        if (r > maxRows)
            return false;
    }
    if (r < 1)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

int errorCode(const QString &text)
{
    static const struct { const char *text; int code; } codes[] = {
        {"#NULL!", ErrorNull}, {"#DIV/0!", ErrorDiv0}, {"#VALUE!", ErrorValue},
        {"#REF!", ErrorRef},   {"#NAME?", ErrorName},  {"#NUM!", ErrorNum},
        {"#N/A", ErrorNA},     {"#GETTING_DATA", 0x2B},
    };
    for (const auto &e : codes)
        if (text == QLatin1String(e.text))
            return e.code;
    return ErrorNA;
}

int horizontalCode(QStringView name)
{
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
    return AlignVBottom;
}

// The text of a shared or inline string element (<si> or <is>): its <t> elements, plain
// or in rich-text runs, without the phonetic runs. The reader stands on the start tag and
// is left on its end tag.
QString readStringItem(QXmlStreamReader &xml)
{
    QString text;
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("rPh")) {
                phonetic = true;
                ++depth;
            } else if (xml.name() == QLatin1String("t")) {
                const QString t = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!phonetic)
                    text += t;
            } else {
                ++depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("rPh"))
                phonetic = false;
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

} // namespace

bool XlsxReader::fail(const QString &message)
{
    m_error = message.toUtf8();
    return false;
}

bool XlsxReader::xmlFail(const QXmlStreamReader &xml, const QString &part)
{
    return fail(QStringLiteral("the workbook is damaged: %1, line %2: %3")
                    .arg(part).arg(xml.lineNumber()).arg(xml.errorString()));
}

namespace {

// One part of the package, read through a device that refuses to go past the cap, so
// that a small package that unpacks to gigabytes is stopped early. The reader parses
// from the device in pieces; the part is never held whole.
class CappedPart : public QIODevice
{
public:
    explicit CappedPart(QIODevice *source) : m_source(source) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    bool exceeded() const { return m_exceeded; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_exceeded)
            return -1;
        const qint64 n = m_source->read(data, std::min(maxSize, MaxPartBytes - m_read + 1));
        if (n > 0)
            m_read += n;
        if (m_read > MaxPartBytes) {
            m_exceeded = true;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice *m_source;
    qint64 m_read = 0;
    bool m_exceeded = false;
};

} // namespace

bool XlsxReader::readPart(const QString &fileName, const QString &part, bool optional,
                          const std::function<bool(QIODevice *)> &parse)
{
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdUnzip)) {
        if (!QFileInfo::exists(fileName))
            return fail(QStringLiteral("the file does not exist"));
        if (!QFileInfo(fileName).isFile() || !QFileInfo(fileName).isReadable())
            return fail(QStringLiteral("the file cannot be read"));
        return fail(QStringLiteral("the file is not an Excel workbook (.xlsx) or is damaged"));
    }
    if (!zip.setCurrentFile(part, QuaZip::csInsensitive)) {
        if (optional)
            return true;
        return fail(QStringLiteral("the workbook is damaged: %1 is missing").arg(part));
    }
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("the workbook is damaged: %1 cannot be read").arg(part));
    CappedPart capped(&file);
    const bool parsed = parse(&capped);
    if (capped.exceeded())
        return fail(QStringLiteral("the workbook \"%1\" is too large to read: %2 unpacks to more "
                                   "than %3 MB")
                        .arg(QFileInfo(fileName).fileName(), part)
                        .arg(MaxPartBytes >> 20));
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
    const QString rels = (folder.isEmpty() ? QString() : folder + u'/') + QLatin1String("_rels/")
        + part.mid(folder.isEmpty() ? 0 : folder.size() + 1) + QLatin1String(".rels");
    QHash<QString, QString> targets;
    readPart(fileName, rels, true, [&](QIODevice *device) {
        QXmlStreamReader xml(device);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement
                && xml.name() == QLatin1String("Relationship")) {
                const auto a = xml.attributes();
                if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                    continue;
                const QString id = a.value(QLatin1String("Id")).toString();
                const QString target = resolveTarget(folder, a.value(QLatin1String("Target")).toString());
                targets.insert(id, target);
                if (types) {
                    const QString type = a.value(QLatin1String("Type")).toString();
                    types->insert(type.mid(type.lastIndexOf(u'/') + 1), target);
                }
            }
        }
        return true;
    });
    return targets;
}

bool XlsxReader::readBook(const QString &fileName)
{
    m_error.clear();
    QHash<QString, QString> packageTypes;
    readRelationships(fileName, QString(), &packageTypes);
    if (!m_error.isEmpty())
        return false;
    const QString bookPart = packageTypes.value(QStringLiteral("officeDocument"),
                                                QStringLiteral("xl/workbook.xml"));
    QHash<QString, QString> types;
    const QHash<QString, QString> targets = readRelationships(fileName, bookPart, &types);
    if (!m_error.isEmpty())
        return false;

    if (!readPart(fileName, bookPart, false,
                  [&](QIODevice *part) { return readWorkbook(part, bookPart, targets); }))
        return false;

    const QString folder = partFolder(bookPart);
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
            m_book.m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("workbookView") && !activeSeen) {
            activeSeen = true;
            m_book.m_activeSheet = a.value(QLatin1String("activeTab")).toInt();
        } else if (xml.name() == QLatin1String("sheet")) {
            QString id;
            for (const auto &attr : a)
                if (attr.name() == QLatin1String("id"))
                    id = attr.value().toString();
            auto sheet = std::make_unique<Sheet>();
            sheet->m_book = &m_book;
            sheet->m_name = a.value(QLatin1String("name")).toString();
            sheet->m_path = targets.value(id);
            m_book.m_sheets.push_back(std::move(sheet));
        }
    }
    if (xml.hasError())
        return xmlFail(xml, part);
    return true;
}

bool XlsxReader::readSharedStrings(QIODevice *data)
{
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            m_book.m_strings.push_back(readStringItem(xml));
    }
    if (xml.hasError())
        return xmlFail(xml, QStringLiteral("shared strings"));
    return true;
}

bool XlsxReader::readStyles(QIODevice *data)
{
    QXmlStreamReader xml(data);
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
            m_book.m_numFormats.emplace_back(a.value(QLatin1String("numFmtId")).toInt(),
                                             a.value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
            m_book.m_formats.emplace_back();
            current = &m_book.m_formats.back();
            current->m_numFormat = a.value(QLatin1String("numFmtId")).toInt();
        } else if (current && xml.name() == QLatin1String("alignment")) {
            current->m_alignH = horizontalCode(a.value(QLatin1String("horizontal")));
            current->m_alignV = verticalCode(a.value(QLatin1String("vertical")));
        }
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

bool XlsxReader::readCells(QIODevice *data, Sheet &sheet)
{
    QXmlStreamReader xml(data);
    std::vector<Sheet::Row> &rows = sheet.m_rows;
    rows.clear();
    int rowIndex = -1;
    int lastRow = 0, lastCol = 0;
    bool sorted = true;
    const auto damaged = [&](const QString &what) {
        return fail(QStringLiteral("the workbook is damaged: %1, line %2: %3")
                        .arg(sheet.m_path).arg(xml.lineNumber()).arg(what));
    };

    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            int next = rowIndex + 1;
            if (!r.isEmpty()) {
                bool ok = false;
                next = r.toInt(&ok) - 1;
                if (!ok || next < 0 || next >= maxRows)
                    return damaged(QStringLiteral("bad row number"));
            }
            if (!rows.empty() && rows.back().cells.empty())
                rows.pop_back(); // a row without cells costs nothing
            if (!rows.empty() && next <= rows.back().index)
                sorted = false;
            rowIndex = next;
            rows.push_back(Sheet::Row{rowIndex, {}});
            continue;
        }
        if (xml.name() != QLatin1String("c") || rows.empty())
            continue;

        const auto a = xml.attributes();
        Sheet::Cell cell{0, CellBlank, false, a.value(QLatin1String("s")).toInt(), -1, 0.0};
        auto &cells = rows.back().cells;
        const auto ref = a.value(QLatin1String("r"));
        if (ref.isEmpty()) {
            cell.col = cells.empty() ? 0 : cells.back().col + 1;
            if (cell.col >= maxCols)
                return damaged(QStringLiteral("too many cells in a row"));
        } else {
            int row = 0;
            if (!parseReference(ref, &row, &cell.col) || row != rowIndex)
                return damaged(QStringLiteral("bad cell reference"));
        }
        const QString type = a.value(QLatin1String("t")).toString();
        QString value;
        bool hasValue = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (xml.name() == QLatin1String("is")) {
                value = readStringItem(xml);
                hasValue = true;
            } else {
                if (xml.name() == QLatin1String("f"))
                    cell.formula = true;
                xml.skipCurrentElement();
            }
        }
        if (xml.hasError())
            break;

        if (hasValue) {
            if (type == QLatin1String("s")) {
                bool ok = false;
                cell.text = value.toInt(&ok);
                if (!ok || cell.text < 0 || cell.text >= int(m_book.m_strings.size()))
                    return damaged(QStringLiteral("bad shared string index"));
                cell.type = CellString;
            } else if (type == QLatin1String("str") || type == QLatin1String("inlineStr")
                       || type == QLatin1String("d")) {
                cell.text = int(m_book.m_strings.size());
                m_book.m_strings.push_back(value);
                cell.type = CellString;
            } else if (type == QLatin1String("b")) {
                cell.number = value.trimmed() == QLatin1String("0") ? 0.0 : 1.0;
                cell.type = CellBoolean;
            } else if (type == QLatin1String("e")) {
                cell.number = errorCode(value.trimmed());
                cell.type = CellError;
            } else {
                bool ok = false;
                cell.number = value.trimmed().toDouble(&ok);
                if (!ok)
                    return damaged(QStringLiteral("bad number"));
                cell.type = CellNumber;
            }
            lastRow = std::max(lastRow, rowIndex + 1);
            lastCol = std::max(lastCol, cell.col + 1);
        }
        if (!cells.empty() && cell.col <= cells.back().col)
            sorted = false;
        cells.push_back(cell);
    }
    if (xml.hasError())
        return xmlFail(xml, sheet.m_path);
    if (!rows.empty() && rows.back().cells.empty())
        rows.pop_back();

    if (!sorted)
        sortCells(rows);
    sheet.m_lastRow = lastRow;
    sheet.m_lastCol = lastCol;
    return true;
}

} // namespace xl
