#pragma once

// The process's memory as Linux counts it, for tests that a step takes little of it.

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define KELVANE_TEST_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVANE_TEST_ASAN_HEAP 1
#endif
#endif

#if defined(KELVANE_TEST_ASAN_HEAP)
// The sanitizer's allocator counts what it has handed out (declared here: not every
// compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#else
#include <malloc.h>
#endif

namespace kelvane::test {

// The bytes the allocator has handed out and not taken back.
inline qint64 heapBytesInUse()
{
#if defined(KELVANE_TEST_ASAN_HEAP)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
#endif
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Lets the process's peak memory start again from what it holds now.
inline bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace kelvane::test
