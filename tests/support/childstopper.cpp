#include "childstopper.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>

#include <csignal>

#include <dirent.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace kelvane::test {

namespace {

// Stops the children of this process that run the program named (its first 15 bytes, as
// the kernel keeps them) and are not stopped yet; whether it stopped one.
bool stopChildren(const QByteArray &name, QSet<qint64> &stopped)
{
    const QByteArray self = QByteArray::number(qint64(getpid()));
    bool found = false;
    DIR *processes = opendir("/proc");
    if (!processes)
        return false;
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
            found = true;
        }
    }
    closedir(processes);
    return found;
}

} // namespace

ChildStopper::ChildStopper(const QString &programPath)
    : m_inotify(inotify_init1(IN_CLOEXEC)), m_wake(eventfd(0, EFD_CLOEXEC))
{
    inotify_add_watch(m_inotify, QFile::encodeName(programPath).constData(), IN_OPEN);
    m_watch = std::thread([this, name = QFile::encodeName(QFileInfo(programPath).fileName()).left(15)] {
        QSet<qint64> stopped;
        while (!m_done) {
            pollfd waits[2] = {{m_inotify, POLLIN, 0}, {m_wake, POLLIN, 0}};
            if (poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN))
                continue;
            char events[4096];
            if (read(m_inotify, events, sizeof events) <= 0)
                continue;
            // The program's file was opened: a child is starting it, and bears its name
            // once its exec is done, a moment after the open. (An open by anything else
            // finds no child; the stopper's end ends the search.)
            while (!m_done && !stopChildren(name, stopped))
                std::this_thread::yield();
            m_stopped = int(stopped.size());
        }
    });
}

ChildStopper::~ChildStopper()
{
    m_done = true;
    const quint64 one = 1;
    (void)!write(m_wake, &one, sizeof one);
    m_watch.join();
    close(m_inotify);
    close(m_wake);
}

} // namespace kelvane::test
