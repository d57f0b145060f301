// The Access table model's open, on the program's side: the reader process's answer
// (parseFirstTable) on arbitrary bytes. A cut or garbled answer must be refused whole,
// never half-taken.
//
// Seeds: the reader's answers on the shared test databases (see CMakeLists.access.cmake).

#include "mdbtable.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const mdb::FirstTable t = mdb::parseFirstTable(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (t.table.cellCount() != qint64(t.table.rows) * t.table.columns.size())
        __builtin_trap();
    if (t.failure != mdb::FirstTableFailure::None && t.table.rows != 0)
        __builtin_trap();
    // Every cell reads back.
    for (int r = 0; r < t.table.rows; ++r) {
        for (int c = 0; c < t.table.columns.size(); ++c)
            (void)t.table.cell(r, c);
    }
    return 0;
}
