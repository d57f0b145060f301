#pragma once

#include <QString>

namespace kelvane::test {

// A process's own machine: a new, empty home (HOME, the XDG folders with an empty folder
// for the machine-wide settings, Qt's standard-path test mode), a temporary folder of its
// own (TMPDIR: the single-instance sockets and lock files go there; XDG_RUNTIME_DIR is a
// folder in it, for the shell link's message bus), and its own copy of
// the shipped shell folder, which the program uses in place of the real one. Whatever
// this machine holds in the touch screen's fixed shell folder stays out of sight, so the
// process runs as the desktop designer unless its settings say otherwise. A process that
// cannot have it stops at once.
//
// The two folders are "kelvane-private-home-<process id>-XXXXXX" (in the given root, or
// the temporary folder) and "kelvane-private-tmp-<process id>-XXXXXX" (in the temporary
// folder), each with a marker file that names its process, the process's PID namespace
// and the boot. They go with the object, or with remove(); a process that ends without
// either (_exit, a signal, a crash) leaves them to its watcher (see
// removeWhenProcessEnds). Should the watcher have been stopped too, the next process that
// makes its folders beside them removes them: it removes marked folders of processes of
// its own namespace and boot that no longer run, and nothing else (a process of another
// namespace, such as a container sharing the temporary folder, cannot be seen).
//
// Every test program has one from before main(); fuzz targets and benchmarks make one
// before they touch the settings, the shell folder, the home or the temporary folder.
class PrivateHome
{
public:
    explicit PrivateHome(const QString &root = QString());
    ~PrivateHome();
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    QString home() const { return m_home; }
    QString shellDirectory() const { return m_home + QStringLiteral("/shell"); }

    // Removes both folders now, for a program that ends without running destructors.
    void remove();

private:
    QString m_home;
    QString m_temp;
};

// The shell folder of the process's private home.
QString privateShellDirectory();

// Removes path, a file or a folder that this process made, once the process has ended,
// however it ends: a small watcher process, started with the first call and not a child
// of this one (a time limit that stops this process with its children spares it), waits
// for the process to be gone and then removes every path it was given. Links inside a
// folder are removed as links, never followed. For folders outside the private ones,
// such as a scheduler's that other users must reach.
void removeWhenProcessEnds(const QString &path);

// The marker file in each private folder: its first line is the marker's own, then
// "owner <process id>", "pidns <inode of the process's PID namespace>" and
// "boot <the kernel's boot id>".
inline constexpr char PrivateFolderMarker[] = ".kelvane-private-folder";

} // namespace kelvane::test
