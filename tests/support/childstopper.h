#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace kelvane::test {

// While it lives, stops (SIGSTOP) every child of this process that runs the program at
// the path given, as its start opens the program's file: a stand-in for a child that
// hangs (on a file share that no longer answers, say), which from then on takes neither
// memory nor processor time, whatever the build and however busy the machine. The
// watcher sleeps until the file is opened (inotify), not on a clock. A stopped child
// still ends at SIGKILL.
class ChildStopper
{
public:
    explicit ChildStopper(const QString &programPath);
    ~ChildStopper();
    ChildStopper(const ChildStopper &) = delete;
    ChildStopper &operator=(const ChildStopper &) = delete;

    // How many children it has stopped.
    int stopped() const { return m_stopped; }

private:
    int m_inotify = -1;
    int m_wake = -1; // written once the stopper goes
    std::atomic_bool m_done{false};
    std::atomic_int m_stopped{0};
    std::thread m_watch;
};

} // namespace kelvane::test
