/*
 * Two checks for reading a label file section: the version check warns the user when it refuses,
 * the stream check is silent.
 */
#include "sectionversion.h"

#include "messages.h"
#include "streamversion.h"

#include <QDataStream>
#include <QObject>

namespace kelvane {

bool acceptSectionVersion(int fileVersion)
{
    if (isKnownLabelFileVersion(fileVersion))
        return true;
    showWarning(nullptr, QObject::tr("Warning"),
                QObject::tr("Invalid canvas file version (%1 != %2)")
                    .arg(uint(fileVersion))
                    .arg(LabelFileVersion));
    return false;
}

bool sectionReadOk(const QDataStream &stream)
{
    // QDataStream keeps its first error, so one look after the last read covers every read before
    // it.
    return stream.status() == QDataStream::Ok;
}

} // namespace kelvane
