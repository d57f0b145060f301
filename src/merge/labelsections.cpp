#include "labelsections.h"

#include "sectionversion.h"
#include "streamtext.h"

#include <QDataStream>

namespace kelvane {

namespace {

// The first file version whose sequence section stores the current number.
constexpr int FirstVersionWithCurrent = 2000020;

} // namespace

bool readSequenceSection(QDataStream &stream, int fileVersion, SequenceSection &section)
{
    if (!acceptSectionVersion(fileVersion))
        return false;
    stream >> section.start >> section.end >> section.increment >> section.padWidth;
    if (!readText(stream, section.prefix, SequenceSection::MaxAffixLength)
        || !readText(stream, section.suffix, SequenceSection::MaxAffixLength))
        return false;
    section.hasCurrent = fileVersion >= FirstVersionWithCurrent;
    if (section.hasCurrent)
        stream >> section.current;
    return sectionReadOk(stream);
}

bool readMergeSection(QDataStream &stream, int fileVersion, MergeSection &section)
{
    if (!acceptSectionVersion(fileVersion))
        return false;
    qint32 count = 0;
    stream >> section.startRow >> section.endRow >> section.selected >> count;
    // A list longer than the page keeps is no list the program wrote.
    if (count > MergeSection::MaxEntries)
        return false;
    // A damaged count runs into the end of the stream, which ends the loop.
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString text;
        qint32 kind = 0;
        if (!readText(stream, text, MergeSection::MaxEntryLength))
            return false;
        stream >> kind;
        section.entries.append({text, kind});
    }
    return sectionReadOk(stream);
}

} // namespace kelvane
