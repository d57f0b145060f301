// kelvane-mdbread <file> [<columns> <rows> <cell bytes> <table bytes>]: reads the first
// table of an Access database within the source bounds (the product's unless given) and
// writes it to standard output for the program's Access table model (see mdbtable.h).
// libmdb trusts the bytes of the file it reads; a damaged file can make it read out of
// bounds, so the program reads databases in this process of its own, whose crash costs
// only the open.

#include "mdbtable.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// libmdb writes its warnings to standard error, on a damaged file without end. The first
// KB of them go out as they come; then standard error is sent to /dev/null, so that the
// rest costs neither this process nor the program that reads its output.
void keepTheStartOfErrors()
{
    int ends[2];
    const int out = dup(STDERR_FILENO);
    if (out < 0 || pipe(ends) != 0 || dup2(ends[1], STDERR_FILENO) < 0)
        return;
    close(ends[1]);
    std::thread([in = ends[0], out] {
        char buffer[4096];
        qsizetype passed = 0;
        while (passed < mdb::KeptReaderOutput) {
            const ssize_t n = read(in, buffer, size_t(std::min<qsizetype>(sizeof buffer, mdb::KeptReaderOutput - passed)));
            if (n <= 0 || write(out, buffer, size_t(n)) != n)
                break;
            passed += n;
        }
        const int nothing = open("/dev/null", O_WRONLY);
        if (nothing >= 0)
            dup2(nothing, STDERR_FILENO);
        // Writes begun before the switch end in the pipe; then it has no writer left.
        while (read(in, buffer, sizeof buffer) > 0) {
        }
        close(in);
    }).detach();
}

} // namespace

int main(int argc, char **argv)
{
    keepTheStartOfErrors();
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 6)
        return 2;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const QStringList arguments = app.arguments().mid(1);
    mdb::writeFirstTable(arguments.first(), &out, mdb::boundsFromArguments(arguments));
    return 0;
}
