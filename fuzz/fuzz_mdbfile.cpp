// libmdb on arbitrary bytes as a database file, through MdbFile as the reader process
// (kelvane-mdbread) runs it: open, then read every table whole. libmdb reads out of
// bounds on some damaged files; that is why the program reads databases in a process of
// its own, and this target finds such files.
//
// On others libmdb goes round a loop, building its catalogue without end; the program
// stops its reader at the reader's bounds (mdb::ReaderBounds). This target runs under the
// same bounds: an input that passes the memory bound or runs past the time bound stops it
// with a line that says which, as a crash, so that neither a fuzzing run nor the replay of
// the seeds grows without end. (libFuzzer's own -rss_limit_mb, 2 GB by default, is lower
// than the memory bound and may stop it first.)
//
// Seeds: the shared test databases.

#include "mdbfile.h"
#include "mdbtable.h"

#include <QByteArray>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// When the input now running started; 0 between inputs.
std::atomic<Clock::rep> inputStart{0};

[[noreturn]] void passed(const char *bound)
{
    std::fprintf(stderr, "fuzz_mdbfile: libmdb passed the Access reader's bound on %s, where the program "
                         "stops its reader\n", bound);
    __builtin_trap();
}

void watch()
{
    const mdb::ReaderBounds bounds;
    const auto most = std::chrono::milliseconds(bounds.milliseconds);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (mdb::processMemory(getpid()) > bounds.memoryBytes)
            passed("memory");
        const Clock::rep start = inputStart;
        if (start != 0 && Clock::now() - Clock::time_point(Clock::duration(start)) > most)
            passed("time");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::thread(watch).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    inputStart = Clock::now().time_since_epoch().count();
    mdb::MdbFile file;
    if (file.openBuffer(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))) {
        for (const QString &name : file.tableNames()) {
            mdb::MdbTable table;
            if (file.readTable(name, &table) && table.cellCount() != qint64(table.rows) * table.columns.size())
                __builtin_trap();
        }
    }
    inputStart = 0;
    return 0;
}
