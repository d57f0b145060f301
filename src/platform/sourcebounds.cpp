/*
 * Turns the bound that a source passed into a translated phrase, with the limit taken from the
 * given bounds and written in the default locale.
 */
#include "sourcebounds.h"

#include <QCoreApplication>
#include <QLocale>

namespace kelvane {

QString boundText(Bound bound, const SourceBounds &bounds)
{
    // A size in whole megabytes, kilobytes or bytes.
    const auto size = [](qint64 bytes) {
        // The larger unit is used only when it divides the limit exactly, so no rounded figure is
        // shown: 65536 gives 64 KB, but 65537 is written out in bytes.
        if (bytes % (qint64(1) << 20) == 0)
            return QCoreApplication::translate("QObject", "%1 MB").arg(QLocale().toString(bytes >> 20));
        if (bytes % 1024 == 0)
            return QCoreApplication::translate("QObject", "%1 KB").arg(QLocale().toString(bytes >> 10));
        return QCoreApplication::translate("QObject", "%1 bytes").arg(QLocale().toString(bytes));
    };
    switch (bound) {
    case Bound::None:
        break;
    case Bound::Columns:
        return QCoreApplication::translate("QObject", "it has more than %1 columns").arg(QLocale().toString(bounds.columns));
    case Bound::Rows:
        return QCoreApplication::translate("QObject", "it has more than %1 rows").arg(QLocale().toString(bounds.rows));
    case Bound::Cell:
        return QCoreApplication::translate("QObject", "a cell of it holds more than %1").arg(size(bounds.cellBytes));
    case Bound::Line:
        // Lines have no limit of their own and share cellBytes with cells.
        return QCoreApplication::translate("QObject", "a line of it holds more than %1").arg(size(bounds.cellBytes));
    case Bound::Memory:
        return QCoreApplication::translate("QObject", "it would take more than %1 of memory").arg(size(bounds.tableBytes));
    }
    // Bound::None arrives here and gives a null string.
    return QString();
}

} // namespace kelvane
