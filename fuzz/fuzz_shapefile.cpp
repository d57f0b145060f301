// Any bytes as a shape file: the reader either refuses them or returns a named outline
// of at least two finite points, and never allocates more than the bytes can describe.
#include "shapelibrary.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString name;
    QPolygonF polygon;
    if (ShapeLibrary::readShape(buffer, &name, &polygon)) {
        if (name.isEmpty() || polygon.size() < 2 || qint64(polygon.size()) * 16 > qint64(size))
            std::abort();
        for (const QPointF &p : polygon) {
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                std::abort();
        }
    }
    return 0;
}
