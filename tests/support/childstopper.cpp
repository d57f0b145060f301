#include "childstopper.h"

#include <QFile>
#include <QList>
#include <QSet>
#include <QString>

#include <chrono>
#include <csignal>

#include <dirent.h>
#include <unistd.h>

namespace kelvane::test {

ChildStopper::ChildStopper(const QByteArray &program)
{
    // The kernel keeps the first 15 bytes of a program's name.
    m_watch = std::thread([this, name = program.left(15)] {
        const QByteArray self = QByteArray::number(qint64(getpid()));
        QSet<qint64> stopped;
        while (!m_done) {
            if (DIR *processes = opendir("/proc")) {
                while (const dirent *entry = readdir(processes)) {
                    const qint64 pid = QByteArray(entry->d_name).toLongLong();
                    if (pid <= 0 || stopped.contains(pid))
                        continue;
                    // "pid (name) state parent ...": the name may hold spaces and ')'.
                    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
                    if (!stat.open(QIODevice::ReadOnly))
                        continue;
                    const QByteArray line = stat.read(512);
                    const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
                    if (open < 0 || close < open)
                        continue;
                    const QList<QByteArray> after = line.mid(close + 2).split(' ');
                    if (after.size() > 1 && after.at(1) == self && line.mid(open + 1, close - open - 1) == name
                        && kill(pid_t(pid), SIGSTOP) == 0) {
                        stopped.insert(pid);
                        ++m_stopped;
                    }
                }
                closedir(processes);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

ChildStopper::~ChildStopper()
{
    m_done = true;
    m_watch.join();
}

} // namespace kelvane::test
