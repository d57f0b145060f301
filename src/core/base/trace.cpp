/*
 * Formats trace prefixes and system errors into buffers kept per thread, so callers free nothing
 * and threads do not overwrite each other's text.
 */
#include "trace.h"

#include <QByteArray>
#include <QDateTime>

#include <cerrno>
#include <cstdio>
#include <cstring>

const char *traceTag(const char *className, const char *functionName)
{
    thread_local char buffer[128];
    const QByteArray time =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MMM-dd hh:mm:ss.zzz")).toLocal8Bit();
    std::snprintf(buffer, sizeof buffer, "%s: %s::%s", time.constData(), className ? className : "",
                  functionName ? functionName : "");
    return buffer;
}

const char *systemErrorText()
{
    // Taken first, before another library call can change errno.
    const int error = errno;
    thread_local char buffer[64];
    std::snprintf(buffer, sizeof buffer, "System error %d (%s)", error, std::strerror(error));
    return buffer;
}
