#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

namespace kelvane::test {

// While it lives, stops (SIGSTOP) every child of this process that runs the named
// program as soon as it sees it, a few milliseconds after it starts: a stand-in for a
// child that hangs (on a file share that no longer answers, say), which from then on
// takes neither memory nor processor time, whatever the build and however busy the
// machine. A stopped child still ends at SIGKILL.
class ChildStopper
{
public:
    explicit ChildStopper(const QByteArray &program);
    ~ChildStopper();
    ChildStopper(const ChildStopper &) = delete;
    ChildStopper &operator=(const ChildStopper &) = delete;

    // How many children it has stopped.
    int stopped() const { return m_stopped; }

private:
    std::atomic_bool m_done{false};
    std::atomic_int m_stopped{0};
    std::thread m_watch;
};

} // namespace kelvane::test
