// libmdb on arbitrary bytes as a database file, through MdbFile as the reader process
// (kelvane-mdbread) runs it: open, then read every table whole. libmdb reads out of
// bounds on some damaged files; that is why the program reads databases in a process of
// its own, and this target finds such files.
//
// Seeds: the shared test databases.

#include "mdbfile.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    mdb::MdbFile file;
    if (!file.openBuffer(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    for (const QString &name : file.tableNames()) {
        mdb::MdbTable table;
        if (file.readTable(name, &table) && table.cells.size() != size_t(table.rows) * size_t(table.columns.size()))
            __builtin_trap();
    }
    return 0;
}
