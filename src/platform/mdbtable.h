#pragma once

#include "mdbfile.h"

#include <atomic>

class QIODevice;

// The first table of an Access database, read in a process of its own (kelvane-mdbread,
// beside the program) so that a file that trips libmdb fails its open instead of
// crashing the program.

namespace mdb {

enum class FirstTableFailure { None, Database, Select };

struct FirstTable
{
    FirstTableFailure failure = FirstTableFailure::None;
    QString error;     // why, when failure is not None
    QString tableName; // the table read, or the one that could not be read
    MdbTable table;
};

// The reader process's side: opens the file, reads its first table with a name and
// writes the result to out.
void writeFirstTable(const QString &fileName, QIODevice *out);

// Runs the reader process on the file and takes its result. Setting cancel stops it.
FirstTable readFirstTable(const QString &fileName, const std::atomic_bool *cancel = nullptr);

// The reader's answer taken apart; a cut or garbled one is a damaged file.
FirstTable parseFirstTable(const QByteArray &bytes);

// The reader program's path: beside the running program.
QString readerProgram();

} // namespace mdb
