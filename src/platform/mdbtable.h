#pragma once

#include "mdbfile.h"

#include <atomic>

class QIODevice;

// The first table of an Access database, read in a process of its own (kelvane-mdbread,
// beside the program) so that a file that trips libmdb fails its open instead of
// crashing the program, or taking the machine's memory or time with it: the process runs
// under bounds on both.

namespace mdb {

// The most the reader process may take. A real database, even one near Access's 2 GB
// file limit, is read well inside them; a damaged one that sends libmdb round a loop is
// stopped when it passes one. The bounds on memory and work shrink with the file
// (forFile): reading takes time and memory in proportion to the file's size, so a small
// damaged file is stopped soon, however busy the machine is.
struct ReaderBounds
{
    // Its memory, resident and swapped out. The kernel refuses it more than a quarter
    // beyond (in builds without AddressSanitizer, which reserves terabytes of address
    // space), should it grow faster than it is watched.
    qint64 memoryBytes = qint64(4) << 30;
    // Its run, from start to answer.
    int milliseconds = 5 * 60 * 1000;
    // Its work: the processor time it takes.
    int workMilliseconds = 5 * 60 * 1000;

    // The bounds for a file of that many bytes: these, or less for a small file (memory
    // 256 MB and 64 bytes a byte of the file, work 10 s and 2 s a MB). They are wide:
    // a byte of a file may hold eight cells (yes/no and empty values take a bit), which
    // the table keeps in five bytes or more each and the reader converts one by one.
    ReaderBounds forFile(qint64 fileBytes) const;
};

// What the reader writes besides its answer (libmdb's warnings, of which a damaged file
// can make gigabytes) is heard up to this many bytes; its writes after them fail.
constexpr qsizetype KeptReaderOutput = 4096;

// Memory and Time: the reader was stopped at a bound of its own. Bound: the table passed
// a source bound (sourcebounds.h), which `bound` names.
enum class FirstTableFailure { None, Database, Select, Memory, Time, Bound };

struct FirstTable
{
    FirstTableFailure failure = FirstTableFailure::None;
    kelvane::Bound bound = kelvane::Bound::None;
    QString error;     // why, when failure is not None
    QString tableName; // the table read, or the one that could not be read
    MdbTable table;
    // Memory, Time: the bound passed, in bytes or milliseconds.
    qint64 limit = 0;
    // The start of what the reader wrote besides its answer, at most KeptReaderOutput
    // bytes, and whether it wrote more.
    QByteArray readerOutput;
    bool readerOutputCut = false;
};

// The reader process's side: opens the file, reads its first table with a name within
// the source bounds and writes the result to out.
void writeFirstTable(const QString &fileName, QIODevice *out, const kelvane::SourceBounds &bounds = {});

// Runs the reader process on the file and takes its result, a table within the source
// bounds. Setting cancel stops it, and so does passing a bound: one of the reader's, or
// an answer larger than the table may take.
FirstTable readFirstTable(const QString &fileName, const std::atomic_bool *cancel = nullptr,
                          const ReaderBounds &bounds = {}, const kelvane::SourceBounds &sourceBounds = {});

// The reader's answer taken apart and held to the source bounds; a cut or garbled one is
// a damaged file. The cells are kept in the answer's bytes, without a copy.
FirstTable parseFirstTable(const QByteArray &bytes, const kelvane::SourceBounds &bounds = {});

// The reader program's arguments for a file and the source bounds, and back.
QStringList readerArguments(const QString &fileName, const kelvane::SourceBounds &bounds);
kelvane::SourceBounds boundsFromArguments(const QStringList &arguments);

// The memory a process holds, resident and swapped out, in bytes; 0 when it is gone.
qint64 processMemory(qint64 pid);
// The processor time a process has taken, in milliseconds; 0 when it is gone.
qint64 processWork(qint64 pid);

// The reader program's path: beside the running program.
QString readerProgram();

} // namespace mdb
