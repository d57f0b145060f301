// libmdb on arbitrary bytes as a database file, through MdbFile as the reader process
// (kelvane-mdbread) runs it: open, then read every table whole. libmdb reads out of
// bounds on some damaged files; that is why the program reads databases in a process of
// its own, and this target finds such files.
//
// On others libmdb goes round a loop, building its catalogue without end; the program
// stops its reader at the reader's bounds (mdb::ReaderBounds, those of a file of the
// input's size). This target runs under the same bound on work, and the largest on
// memory (the fuzzing process holds more than a reader does): an input that passes either
// stops it with a line that says which, as a crash, so that neither a fuzzing run nor the replay of the seeds
// grows without end. (libFuzzer's own -rss_limit_mb, 2 GB by default, is lower than the
// memory bound and may stop it first.)
//
// Seeds: the shared test databases.

#include "mdbfile.h"
#include "mdbtable.h"

#include <QByteArray>

#include <unistd.h>

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

// The processor time of the thread that runs the inputs, in milliseconds.
clockid_t inputClock;
qint64 inputWork()
{
    timespec now{};
    clock_gettime(inputClock, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The work done before the input now running, and the input's size; -1 between inputs.
std::atomic<qint64> inputStart{-1};
std::atomic<qint64> inputSize{0};

[[noreturn]] void passed(const char *bound)
{
    std::fprintf(stderr, "fuzz_mdbfile: libmdb passed the Access reader's bound on %s, where the program "
                         "stops its reader\n", bound);
    __builtin_trap();
}

void watch()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const qint64 start = inputStart;
        const mdb::ReaderBounds bounds = mdb::ReaderBounds().forFile(start < 0 ? 0 : qint64(inputSize));
        if (mdb::processMemory(getpid()) > mdb::ReaderBounds().memoryBytes)
            passed("memory");
        if (start >= 0 && inputWork() - start > bounds.workMilliseconds)
            passed("work");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    pthread_getcpuclockid(pthread_self(), &inputClock);
    std::thread(watch).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    inputSize = qint64(size);
    inputStart = inputWork();
    mdb::MdbFile file;
    if (file.openBuffer(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)))) {
        for (const QString &name : file.tableNames()) {
            mdb::MdbTable table;
            if (file.readTable(name, &table) && table.cellCount() != qint64(table.rows) * table.columns.size())
                __builtin_trap();
        }
    }
    inputStart = -1;
    return 0;
}
