#include "privatehome.h"

#include "folders.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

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
    : m_home(usableRoot(root) + QStringLiteral("/home-XXXXXX"))
    , m_temp(QDir::tempPath() + QStringLiteral("/kelvane-tmp-XXXXXX"))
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
