#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QDataStream;

namespace kelvane {

// The sequence page's section of a label file, as it stands in the stream. The prefix
// and the suffix hold at most MaxAffixLength characters, as their fields on the page.
struct SequenceSection
{
    static constexpr int MaxAffixLength = 32767;

    qint32 start = 0;
    qint32 end = 0;
    qint32 increment = 0;
    qint32 padWidth = 0;
    QString prefix;
    QString suffix;
    bool hasCurrent = false; // files from 2000020 on keep the current number
    qint32 current = 0;
};

// The merge page's section: the row range, the entry that was chosen, and the entries of
// the source list, each a text and a kind. The list holds at most MaxEntries entries, the
// fixed ones included (the page gives up its oldest source for a new one past that), each
// a text of at most MaxEntryLength characters (a path, or an ODBC source's description).
struct MergeSection
{
    static constexpr int MaxEntries = 1000;
    static constexpr int MaxEntryLength = 65536;

    qint32 startRow = 0;
    qint32 endRow = 0;
    qint32 selected = 0;
    QList<QPair<QString, int>> entries;
};

// Each reads its section whole and takes nothing: false, with the version warning, for a
// file version the pages do not read, and without a word for a section cut short,
// damaged or past the bounds of its lists and texts (found from a text's length before
// it is read). The pages read their sections through them.
bool readSequenceSection(QDataStream &stream, int fileVersion, SequenceSection &section);
bool readMergeSection(QDataStream &stream, int fileVersion, MergeSection &section);

} // namespace kelvane
