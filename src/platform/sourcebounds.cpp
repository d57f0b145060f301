#include "sourcebounds.h"

#include <QCoreApplication>
#include <QLocale>

namespace kelvane {

QString boundText(Bound bound, const SourceBounds &bounds)
{
    // By Bound, after None.
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("QObject", "it has more than %1 columns"),
        QT_TRANSLATE_NOOP("QObject", "it has more than %1 rows"),
        QT_TRANSLATE_NOOP("QObject", "a cell of it holds more than %1 MB"),
        QT_TRANSLATE_NOOP("QObject", "a line of it holds more than %1 MB"),
        QT_TRANSLATE_NOOP("QObject", "it would take more than %1 MB of memory"),
    };
    qint64 number = 0;
    switch (bound) {
    case Bound::None: return QString();
    case Bound::Columns: number = bounds.columns; break;
    case Bound::Rows: number = bounds.rows; break;
    case Bound::Cell:
    case Bound::Line: number = bounds.cellBytes >> 20; break;
    case Bound::Memory: number = bounds.tableBytes >> 20; break;
    }
    return QCoreApplication::translate("QObject", texts[int(bound) - 1]).arg(QLocale().toString(number));
}

} // namespace kelvane
