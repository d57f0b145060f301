#pragma once

#include <QPolygonF>
#include <QSharedPointer>
#include <QString>
#include <QIODevice>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// An outline of the shape library: points in a 1000 x 1000 box, origin top left, y down.
// Shared: every shape item of that shape holds the same polygon, and an item keeps its
// polygon alive even when the library lets go of it.
using ShapePolygon = QSharedPointer<const QPolygonF>;

// The process-wide library of named outlines that shape items are drawn from. It is
// filled from the shape files (".oxx", one per shape) in the shell folder's "shapes"
// folder, where the built-in shapes are written when their files are missing.
class ShapeLibrary
{
public:
    static ShapeLibrary &instance();

    // The polygon stored under name; when there is none, the polygon of the first name
    // in the library's order (plain UTF-16 ordering); null only for an empty library.
    ShapePolygon polygon(const QString &name) const;

    bool contains(const QString &name) const;
    bool isEmpty() const { return m_shapes.empty(); }
    int count() const { return int(m_shapes.size()); }

    // The names in the order they were added: the order of the shape menu's list.
    const QStringList &names() const { return m_order; }

    // Adds a shape; a name already in the library keeps its polygon (false).
    bool addShape(const QString &name, const QPolygonF &polygon);

    // Forgets every shape (items keep theirs) and allows loadShapes() to run again.
    void clear();

    // Fills the library from shapesDirectory(), once per process.
    void loadShapes();
    // Fills the library from folder: creates the folder (one level) when it is missing,
    // writes each built-in shape whose file is missing, reads the Rectangle file first
    // and then every other "*.oxx" file sorted by name ignoring case. Files that cannot
    // be read or written cost one warning box each and are skipped.
    void loadShapes(const QString &folder);

    // The shell folder followed by "/shapes/".
    static QString shapesDirectory();
    static QString fileExtension() { return QStringLiteral(".oxx"); }

    // The built-in shapes, in the order their files are checked and written.
    static std::vector<std::pair<QString, QPolygonF>> builtInShapes();

    // The shape file format: a QDataStream (version 12, big-endian) of the name as a
    // QString and the outline as a QPolygonF, nothing else. The reader checks every
    // length against the file's size before it allocates, and refuses a file without a
    // name, with fewer than two points or with a point that is not a finite number.
    static bool readShapeFile(const QString &path, QString *name, QPolygonF *polygon,
                              QString *error);
    static bool readShape(QIODevice &device, QString *name, QPolygonF *polygon);
    enum class Read { Ok, Damaged, PastBound };
    // The same, refusing (PastBound) an outline of more than maxPoints before its points
    // are read.
    static Read readShape(QIODevice &device, QString *name, QPolygonF *polygon, qint64 maxPoints);
    static bool writeShapeFile(const QString &path, const QString &name,
                               const QPolygonF &polygon, QString *error);

    // Outlines with more points than this are refused (16 MB of points).
    static constexpr quint32 MaxPoints = 1u << 20;
    // The points of all the library's outlines together (64 MB): a file whose outline
    // would pass them is not read.
    static constexpr qint64 MaxLibraryPoints = 4 * qint64(MaxPoints);

private:
    ShapeLibrary() = default;

    void readShape(const QString &path);
    void writeShape(const QString &path, const QString &name, const QPolygonF &polygon);

    std::map<QString, ShapePolygon> m_shapes;
    QStringList m_order;
    qint64 m_points = 0;        // of every outline in the library
    bool m_boundSaid = false;   // a file past MaxLibraryPoints has been refused aloud
    bool m_loaded = false;
};

// The library's polygon for name, with the fallback of ShapeLibrary::polygon.
ShapePolygon shapePolygon(const QString &name);
