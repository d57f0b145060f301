#include "privatehome.h"

#include "folders.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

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

// Private folders are named "<kind>-<process id>-XXXXXX". Those of processes that ended
// without removing theirs (a crash, a test stopped at its time limit) go when the next
// process makes one beside them.
QString folderTemplate(const QString &parent, const char *kind)
{
    const QString prefix = QLatin1String(kind) + QLatin1Char('-');
    const QDir dir(parent);
    for (const QFileInfo &entry : dir.entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 owner = entry.fileName().mid(prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        if (isNumber && owner > 0 && ::kill(pid_t(owner), 0) != 0 && errno == ESRCH)
            QDir(entry.filePath()).removeRecursively();
    }
    return parent + QLatin1Char('/') + prefix + QString::number(::getpid()) + QStringLiteral("-XXXXXX");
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

kelvane::test::PrivateHome::PrivateHome(const QString &root)
    : m_home(folderTemplate(usableRoot(root), "home"))
    , m_temp(folderTemplate(QDir::tempPath(), "kelvane-tmp"))
{
    // The temporary folder stays short (in the system's own), as socket names must be.
    if (!m_home.isValid())
        stop("home", m_home.errorString());
    if (!m_temp.isValid())
        stop("temporary folder", m_temp.errorString());
    const QString path = m_home.path();
    const QByteArray home = QFile::encodeName(path);
    QDir(path).mkpath(QStringLiteral(".config"));
    QDir(path).mkpath(QStringLiteral("xdg"));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    qputenv("XDG_CONFIG_DIRS", home + "/xdg");
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);

    copyShell(shellDirectory());
    shellOfThisProcess() = shellDirectory();
    kelvane::setTouchShellPresentOverride(false);
    kelvane::setShellDirectoryOverride(shellDirectory());
}

QString kelvane::test::privateShellDirectory()
{
    return shellOfThisProcess();
}
