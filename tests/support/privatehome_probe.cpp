// A test program that does nothing but end: the private-home test runs it to see what
// its private machine leaves behind. It prints its home and temporary folder, then ends
// as its argument says: "return" from main, "_exit", "abort", or "wait" for a signal.

#include <QByteArray>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

int main(int argc, char **argv)
{
    const char *ending = argc > 1 ? argv[1] : "return";
    std::printf("%s\n%s\n", qgetenv("HOME").constData(), qgetenv("TMPDIR").constData());
    std::fflush(stdout);
    if (std::strcmp(ending, "_exit") == 0)
        _exit(0);
    if (std::strcmp(ending, "abort") == 0)
        std::abort();
    if (std::strcmp(ending, "wait") == 0) {
        for (;;)
            pause();
    }
    return 0;
}
