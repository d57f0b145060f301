#include "privatehome.h"

#include "folders.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString &shellOfThisProcess()
{
    static QString path;
    return path;
}

[[noreturn]] void stop(const char *what, const QString &detail)
{
    std::fprintf(stderr, "Cannot make the private home: %s: %s\n", what, qPrintable(detail));
    std::exit(EXIT_FAILURE);
}

const char FolderPrefix[] = "kelvane-private-";
const char MarkerTitle[] = "Kelvane private folder: removed when its owner ends";

// ---- removing a tree ---------------------------------------------------------------
// System calls only, on no heap: the watcher runs this in a process forked from one
// that may have had other threads.

constexpr int MaxDepth = 64;

// Removes the entry `name` of the folder open as `parent`; a folder with everything in
// it. A link is removed as a link: folders are opened with O_NOFOLLOW.
void removeEntry(int parent, const char *name, int depth)
{
    if (::unlinkat(parent, name, 0) == 0 || (errno != EISDIR && errno != EPERM))
        return;
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fchmod(fd, S_IRWXU); // a folder the process made read-only is still its own
    // Entries go while the folder is read; a pass that leaves some behind (a file
    // system that moves entries) is followed by another.
    for (int pass = 0; pass < 4 && depth < MaxDepth; ++pass) {
        if (::lseek(fd, 0, SEEK_SET) != 0)
            break;
        alignas(dirent64) char buffer[4096];
        for (;;) {
            const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
                at += entry->d_reclen;
                const char *entryName = entry->d_name;
                if (std::strcmp(entryName, ".") != 0 && std::strcmp(entryName, "..") != 0)
                    removeEntry(fd, entryName, depth + 1);
            }
        }
        if (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno != ENOTEMPTY)
            break;
    }
    ::close(fd);
}

// Removes the file or folder at an absolute path.
void removePath(char *path)
{
    char *slash = std::strrchr(path, '/');
    if (!slash || slash[1] == '\0')
        return;
    int parent;
    if (slash == path) {
        parent = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else {
        *slash = '\0';
        parent = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        *slash = '/';
    }
    if (parent < 0)
        return;
    removeEntry(parent, slash + 1, 0);
    ::close(parent);
}

// ---- the watcher ---------------------------------------------------------------------

// The paths the watcher was given, each ended by a zero byte. Static, so that the
// watcher needs no heap.
char s_paths[64 * 1024];

[[noreturn]] void watch(int input)
{
    // No signal meant for the process (Ctrl-C in a terminal, a process group stopped by
    // a test runner) reaches the watcher: it ends when its work is done.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        ::sigaction(signal, &ignore, nullptr);
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd)
        ::dup2(null, fd);
    // Nothing of the process stays open in the watcher (a test runner waits until every
    // holder of its output pipe is gone), only the end that tells it the process ended.
    ::dup2(input, 3);
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, 4U, ~0U, 0U) != 0)
#endif
    {
        for (int fd = 4; fd < 4096; ++fd)
            ::close(fd);
    }

    // Paths beyond the buffer (thousands of them) are read and dropped.
    size_t used = 0;
    char overflow[256];
    for (;;) {
        const bool full = used == sizeof s_paths - 1;
        const ssize_t n = full ? ::read(3, overflow, sizeof overflow)
                               : ::read(3, s_paths + used, sizeof s_paths - 1 - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break; // every writer is gone: the process has ended
        if (!full)
            used += size_t(n);
    }
    s_paths[used] = '\0';
    for (size_t at = 0; at < used;) {
        char *path = s_paths + at;
        const size_t length = std::strlen(path);
        if (path[0] == '/')
            removePath(path);
        at += length + 1;
    }
    ::_exit(0);
}

// The watcher's input, opened at the first call: the process holds the only writing
// end, closed on exec, so the watcher reads the end of the input once the process and
// any child of it that did not exec another program are gone.
int watcherInput()
{
    static const int input = [] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            stop("no pipe for the watcher", QString::fromLocal8Bit(std::strerror(errno)));
        // Started through a child that leaves at once, so that the watcher is nobody's
        // child here: a runner that stops this process with its children spares it.
        const pid_t child = ::fork();
        if (child < 0)
            stop("cannot start the watcher", QString::fromLocal8Bit(std::strerror(errno)));
        if (child == 0) {
            if (::fork() == 0) {
                ::close(ends[1]);
                watch(ends[0]);
            }
            ::_exit(0);
        }
        ::close(ends[0]);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        return ends[1];
    }();
    return input;
}

// ---- the private folders -------------------------------------------------------------

// What tells this process's process ids apart from those of other processes that share
// the temporary folder: its PID namespace (containers have their own) and the boot. A
// process id names a process only within both. Empty when either cannot be read.
const QByteArray &processScope()
{
    static const QByteArray scope = []() -> QByteArray {
        struct stat ns;
        const QByteArray boot = [] {
            QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        }();
        if (::stat("/proc/self/ns/pid", &ns) != 0 || boot.isEmpty())
            return QByteArray();
        return "pidns " + QByteArray::number(quint64(ns.st_ino)) + "\nboot " + boot;
    }();
    return scope;
}

// The owner that the marker file in the folder open as `folder` names, or -1; also -1
// for an owner of another PID namespace or boot, whose process id means nothing here.
long markedOwner(int folder)
{
    const QByteArray &scope = processScope();
    if (scope.isEmpty())
        return -1;
    const int fd = ::openat(folder, kelvane::test::PrivateFolderMarker, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[512] = {};
    struct stat info;
    const bool plain = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t n = plain ? ::read(fd, text, sizeof text - 1) : -1;
    ::close(fd);
    if (n <= 0)
        return -1;
    const QList<QByteArray> lines = QByteArray(text, n).split('\n');
    if (lines.size() < 4 || lines[0] != MarkerTitle || !lines[1].startsWith("owner ")
        || lines[2] + '\n' + lines[3] != scope)
        return -1;
    bool isNumber = false;
    const long owner = lines[1].mid(6).toLong(&isNumber);
    return isNumber && owner > 0 ? owner : -1;
}

// Removes the private folders in parent of processes that no longer run: a folder (not a
// link) of this user, named "kelvane-private-<kind>-<process id>-...", whose marker file
// names the same process, in this PID namespace and boot. Anything else there stays,
// whatever its name: a process of another namespace (a container sharing the folder)
// or boot may well run, unseen from here.
void removeLeftovers(const QString &parent)
{
    const QByteArray parentPath = QFile::encodeName(parent);
    const int dir = ::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    const QStringList names = QDir(parent).entryList({QLatin1String(FolderPrefix) + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &name : names) {
        // "<kind>-<process id>-XXXXXX"
        const QStringList parts = name.mid(int(std::strlen(FolderPrefix))).split(QLatin1Char('-'));
        bool isNumber = false;
        const long owner = parts.size() == 3 ? parts[1].toLong(&isNumber) : -1;
        if (!isNumber || owner <= 0)
            continue;
        const QByteArray entry = QFile::encodeName(name);
        const int folder = ::openat(dir, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue;
        struct stat info;
        const bool ours = ::fstat(folder, &info) == 0 && info.st_uid == ::geteuid()
                          && markedOwner(folder) == owner;
        ::close(folder);
        if (ours && ::kill(pid_t(owner), 0) != 0 && errno == ESRCH)
            removeEntry(dir, entry.constData(), 0);
    }
    ::close(dir);
}

// Makes "<parent>/kelvane-private-<kind>-<process id>-XXXXXX" with its marker.
QString makePrivateFolder(const QString &parent, const char *kind)
{
    removeLeftovers(parent);
    QByteArray path = QFile::encodeName(parent) + '/' + FolderPrefix + kind + '-'
                      + QByteArray::number(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(path.data()))
        stop(kind, QFile::decodeName(path) + QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(errno)));
    const QString folder = QFile::decodeName(path);
    kelvane::test::removeWhenProcessEnds(folder);

    const QByteArray marker = QByteArray(MarkerTitle) + "\nowner " + QByteArray::number(::getpid()) + '\n'
                              + processScope() + "\nprogram "
                              + QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))) + '\n';
    QFile file(folder + QLatin1Char('/') + QLatin1String(kelvane::test::PrivateFolderMarker));
    if (!file.open(QIODevice::WriteOnly) || file.write(marker) != marker.size())
        stop("cannot mark the folder", file.fileName());
    return folder;
}

QString usableRoot(const QString &root)
{
    if (!root.isEmpty() && QDir().mkpath(root))
        return root;
    return QDir::tempPath();
}

// The repository's data/shell, copied file by file (the copy is the process's to change).
void copyShell(const QString &to)
{
    const QString from = QStringLiteral(KELVANE_SOURCE_DIR "/data/shell");
    if (!QDir(from).exists())
        stop("no shipped shell folder", from);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(target.left(target.lastIndexOf(QLatin1Char('/'))));
        if (!QFile::copy(file, target))
            stop("cannot copy the shell folder", target);
    }
}

} // namespace

void kelvane::test::removeWhenProcessEnds(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(QDir(path).absolutePath()) + '\0';
    const int input = watcherInput();
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(input, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            stop("the watcher is gone", path);
        written += n;
    }
}

kelvane::test::PrivateHome::PrivateHome(const QString &root)
    // The temporary folder stays short (in the system's own), as socket names must be.
    : m_home(makePrivateFolder(usableRoot(root), "home"))
    , m_temp(makePrivateFolder(QDir::tempPath(), "tmp"))
{
    const QByteArray home = QFile::encodeName(m_home);
    QDir(m_home).mkpath(QStringLiteral(".config"));
    QDir(m_home).mkpath(QStringLiteral("xdg"));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_CONFIG_DIRS", home + "/xdg");
    qputenv("TMPDIR", QFile::encodeName(m_temp));
    // The runtime folder too (the shell link's message bus, Qt's runtime files), which
    // would otherwise be a folder of the system's temporary one, shared by every run.
    const QByteArray runtime = QFile::encodeName(m_temp) + "/runtime";
    if (::mkdir(runtime.constData(), S_IRWXU) != 0)
        stop("runtime folder", QFile::decodeName(runtime));
    qputenv("XDG_RUNTIME_DIR", runtime);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);

    copyShell(shellDirectory());
    shellOfThisProcess() = shellDirectory();
    kelvane::setTouchShellPresentOverride(false);
    kelvane::setShellDirectoryOverride(shellDirectory());
}

kelvane::test::PrivateHome::~PrivateHome()
{
    remove();
}

void kelvane::test::PrivateHome::remove()
{
    for (QString *folder : {&m_home, &m_temp}) {
        if (folder->isEmpty())
            continue;
        QByteArray path = QFile::encodeName(*folder);
        removePath(path.data());
        folder->clear();
    }
}

QString kelvane::test::privateShellDirectory()
{
    return shellOfThisProcess();
}
