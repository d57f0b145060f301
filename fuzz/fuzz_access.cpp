// Opening an Access database from arbitrary bytes and reading every table whole: the
// reader must refuse what it cannot read, never crash or read out of bounds.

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
