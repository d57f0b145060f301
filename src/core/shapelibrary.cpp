/*
 * Keeps named outlines in memory and moves them between that store and one binary file per shape.
 * Loading first writes missing built-in files, then reads the folder through the same checked
 * reader that serves single files, so built-in and added shapes take one path into the map. The
 * map answers lookups by name, while a separate list remembers the order of arrival; both change
 * together. A running total of points limits what a folder can bring in, and lookups hand out
 * shared pointers, so clearing the store leaves outlines in use intact.
 */
#include "shapelibrary.h"

#include "folders.h"
#include "messages.h"
#include "streamtext.h"
#include "streamversion.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ShapeLibrary", text);
}

QPolygonF points(std::initializer_list<QPointF> list)
{
    return QPolygonF(QList<QPointF>(list));
}

// Sizes of the parts of a shape file, in bytes.
constexpr qint64 LengthSize = 4;
// Two doubles, x and y, of 8 bytes each.
constexpr qint64 PointSize = 16;
// The length QDataStream writes for a null QString, as opposed to 0 for an empty one.
constexpr quint32 NullString = 0xFFFFFFFFu;

} // namespace

ShapeLibrary &ShapeLibrary::instance()
{
    static ShapeLibrary library;
    return library;
}

// An unknown name falls back to the map's first entry, which follows the map's sorting and not the
// order in m_order. A caller that must tell a real match from the fallback has to ask contains()
// first.
ShapePolygon ShapeLibrary::polygon(const QString &name) const
{
    const auto it = m_shapes.find(name);
    if (it != m_shapes.end() && it->second)
        return it->second;
    for (const auto &entry : m_shapes) {
        if (entry.second)
            return entry.second;
    }
    return {};
}

bool ShapeLibrary::contains(const QString &name) const
{
    return m_shapes.find(name) != m_shapes.end();
}

// Leaves m_points alone: the caller that reads from a file adds the outline's points itself, and
// only when this returns true.
bool ShapeLibrary::addShape(const QString &name, const QPolygonF &polygon)
{
    if (contains(name))
        return false;
    m_shapes.emplace(name, ShapePolygon::create(polygon));
    m_order.append(name);
    return true;
}

void ShapeLibrary::clear()
{
    m_shapes.clear();
    m_order.clear();
    m_points = 0;
    m_boundSaid = false;
    m_loaded = false;
}

std::vector<std::pair<QString, QPolygonF>> ShapeLibrary::builtInShapes()
{
    std::vector<std::pair<QString, QPolygonF>> shapes;

    QPainterPath rectangle;
    rectangle.addRect(0, 0, 1000, 1000);
    rectangle.closeSubpath();
    shapes.emplace_back(QStringLiteral("Rectangle"), rectangle.toFillPolygon(QTransform()));

    QPainterPath rounded;
    rounded.addRoundedRect(0, 0, 1000, 1000, 100, 100, Qt::AbsoluteSize);
    rounded.closeSubpath();
    shapes.emplace_back(QStringLiteral("RoundedRectangle"), rounded.toFillPolygon(QTransform()));

    // The outline returns to its first point and then runs a little way along its first edge
    // again: (5, 990) lies on the line from (0, 1000) to (500, 0). The starting corner is thus
    // passed through like the others instead of being where the line ends.
    shapes.emplace_back(QStringLiteral("Triangle"),
                        points({{0, 1000}, {500, 0}, {1000, 1000}, {0, 1000}, {5, 990}}));

    QPainterPath oval;
    oval.addEllipse(0, 0, 1000, 1000);
    shapes.emplace_back(QStringLiteral("Oval"), oval.toFillPolygon(QTransform()));

    shapes.emplace_back(QStringLiteral("Octagon"),
                        points({{0, 293}, {0, 707}, {293, 1000}, {707, 1000}, {1000, 707},
                                {1000, 293}, {707, 0}, {293, 0}, {0, 293}, {0, 303}}));
    shapes.emplace_back(QStringLiteral("Diamond"),
                        points({{500, 0}, {1000, 500}, {500, 1000}, {0, 500}, {500, 0},
                                {510, 10}}));
    // Exactly two points: ShapeItem recognises a line by that count, and its direction by the
    // coordinate both points share.
    shapes.emplace_back(QStringLiteral("HorizontalLine"), points({{0, 0}, {1000, 0}}));
    shapes.emplace_back(QStringLiteral("VerticalLine"), points({{0, 0}, {0, 1000}}));
    shapes.emplace_back(QStringLiteral("Hexagon"),
                        points({{0, 500}, {211, 1000}, {789, 1000}, {1000, 500}, {789, 0},
                                {211, 0}, {0, 500}, {4, 510}}));
    return shapes;
}

bool ShapeLibrary::readShape(QIODevice &device, QString *name, QPolygonF *polygon)
{
    return readShape(device, name, polygon, MaxPoints) == Read::Ok;
}

ShapeLibrary::Read ShapeLibrary::readShape(QIODevice &device, QString *name, QPolygonF *polygon, qint64 maxPoints)
{
    // The size is the whole device's, and the checks below count from its start, so the device
    // must be open and positioned at 0.
    const qint64 size = device.size();
    QDataStream in(&device);
    in.setVersion(kelvane::StreamVersion);
    in.setByteOrder(QDataStream::BigEndian);

    // The name: its byte length first, checked against what the file holds before the
    // string is read, since the stream would allocate whatever length it is given.
    quint32 nameBytes = 0;
    in >> nameBytes;
    // The length is in bytes and must be even, as each UTF-16 unit takes two. For "Oval" it is 8,
    // so the file must hold at least 4 + 8 + 4 = 16 bytes to reach the end of the point count.
    if (in.status() != QDataStream::Ok || nameBytes == NullString || nameBytes == 0
        || nameBytes % 2 != 0 || nameBytes / 2 > kelvane::MaxNameLength
        || LengthSize + qint64(nameBytes) + LengthSize > size) {
        return Read::Damaged;
    }
    // The length has already been taken from the stream, so the characters are read raw and put
    // together by hand, high byte first.
    QByteArray utf16(qsizetype(nameBytes), Qt::Uninitialized);
    if (in.readRawData(utf16.data(), int(nameBytes)) != int(nameBytes))
        return Read::Damaged;
    QString text(qsizetype(nameBytes / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t((uchar(utf16[2 * i]) << 8) | uchar(utf16[2 * i + 1])));

    quint32 count = 0;
    in >> count;
    // For "HorizontalLine" with 2 points this is 8 + 28 + 32 = 68 bytes. The 64-bit arithmetic
    // keeps a huge count from wrapping round to a small size.
    const qint64 needed = 2 * LengthSize + qint64(nameBytes) + PointSize * qint64(count);
    if (in.status() != QDataStream::Ok || count < 2 || count > MaxPoints || needed > size)
        return Read::Damaged;
    // Comes after the damage checks, so PastBound means that the lengths fit the file and only the
    // caller's allowance is too small.
    if (qint64(count) > maxPoints)
        return Read::PastBound;
    QPolygonF outline;
    outline.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        double x = 0, y = 0;
        in >> x >> y;
        if (!std::isfinite(x) || !std::isfinite(y))
            return Read::Damaged;
        outline.append(QPointF(x, y));
    }
    // A failed read leaves zeros, which pass the finite test above, so the stream's status has to
    // be asked as well. The caller's name and polygon are set only after this, and keep their
    // values on any failure.
    if (in.status() != QDataStream::Ok)
        return Read::Damaged;
    *name = text;
    *polygon = outline;
    return Read::Ok;
}

bool ShapeLibrary::readShapeFile(const QString &path, QString *name, QPolygonF *polygon,
                                 QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("Could not open \"%1\" (%2).").arg(path).arg(int(file.error()));
        return false;
    }
    if (!readShape(file, name, polygon)) {
        *error = tr("Could not read \"%1\": it is not a valid shape file.").arg(path);
        return false;
    }
    return true;
}

bool ShapeLibrary::writeShapeFile(const QString &path, const QString &name,
                                  const QPolygonF &polygon, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = tr("Could not open \"%1\" (%2).").arg(path).arg(int(file.error()));
        return false;
    }
    QDataStream out(&file);
    out.setVersion(kelvane::StreamVersion);
    out << name << polygon;
    // Flushing here brings out errors, such as a full disk, that buffered writing would hide until
    // the file closes. The partial file is removed because loadShapes() writes a built-in shape
    // only when its file does not exist.
    if (out.status() != QDataStream::Ok || !file.flush() || file.error() != QFileDevice::NoError) {
        *error = tr("Could not write \"%1\" (%2).").arg(path).arg(int(file.error()));
        file.close();
        file.remove();
        return false;
    }
    return true;
}

void ShapeLibrary::readShape(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showWarning(nullptr, tr("Shape File Read"), tr("Could not open \"%1\" (%2).").arg(path).arg(int(file.error())));
        return;
    }
    QString name;
    QPolygonF outline;
    // Passes what is left of the shared allowance. Once m_points reaches 4194304 this is 0, and
    // every well-formed outline is past the bound, having at least two points.
    switch (readShape(file, &name, &outline, MaxLibraryPoints - m_points)) {
    case Read::Ok:
        // A second file with a name already held is dropped without a warning and uses up none of
        // the allowance.
        if (addShape(name, outline))
            m_points += outline.size();
        return;
    case Read::Damaged:
        showWarning(nullptr, tr("Shape File Read"), tr("Could not read \"%1\": it is not a valid shape file.").arg(path));
        return;
    case Read::PastBound:
        // Said for the first such file only: a folder of them would ask for a box each.
        if (!std::exchange(m_boundSaid, true))
            showWarning(nullptr, tr("Shape File Read"),
                        tr("Could not read \"%1\": the outlines of the shapes would take more than %2 MB.")
                            .arg(path)
                            .arg(MaxLibraryPoints * PointSize >> 20));
        return;
    }
}

void ShapeLibrary::writeShape(const QString &path, const QString &name, const QPolygonF &polygon)
{
    QString error;
    if (!writeShapeFile(path, name, polygon, &error))
        showWarning(nullptr, tr("Shape File Write"), error);
}

QString ShapeLibrary::shapesDirectory()
{
    static const QString folder = shellDirectory() + QStringLiteral("/shapes/");
    return folder;
}

void ShapeLibrary::loadShapes()
{
    if (!m_loaded)
        loadShapes(shapesDirectory());
}

void ShapeLibrary::loadShapes(const QString &folder)
{
    // Set before any file is touched, so a load that fails in part is not repeated by loadShapes()
    // until clear() is called.
    m_loaded = true;
    QDir dir(folder);
    if (!dir.exists())
        QDir().mkdir(dir.path());

    const QString ext = fileExtension();
    const QString base = dir.path() + QLatin1Char('/');
    // Only existence is checked: a file already there is kept, whatever outline it holds.
    for (const auto &shape : builtInShapes()) {
        const QString path = base + shape.first + ext;
        if (!QFileInfo::exists(path))
            writeShape(path, shape.first, shape.second);
    }

    // Rectangle first, so that it heads the menu's list; then the rest by file name.
    const QString first = QStringLiteral("Rectangle") + ext;
    readShape(base + first);
    // Listed after the built-in files are written, so those just created are read in this same
    // pass.
    const QStringList files = dir.entryList(QStringList(QLatin1Char('*') + ext), QDir::Files,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &file : files) {
        if (file != first)
            readShape(base + file);
    }
}

ShapePolygon shapePolygon(const QString &name)
{
    return ShapeLibrary::instance().polygon(name);
}
