#include "folders.h"

#include "settingskeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>

namespace {

struct FolderState
{
    QString settings;  // cache of settingsDirectory()
    bool desktopSettings = false; // settings is the desktop's folder
    QString documents; // cache of documentsDirectory()
    QString shellOverride;
    std::optional<bool> touchShellPresent;
    QMap<QString, QString> lastFolders;
    std::function<bool()> desktopSource;
};

FolderState &state()
{
    static FolderState s;
    return s;
}

const QString iniName = QStringLiteral("/Tessel.ini");

// The machine-wide copy of the settings file: the first Kelvane/Tessel.ini of the XDG
// configuration folders other than the user's own.
QString seedFile(const QString &userConfig)
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString &dir : dirs) {
        if (QDir::cleanPath(dir) == QDir::cleanPath(userConfig))
            continue;
        const QString candidate = dir + QStringLiteral("/Kelvane") + iniName;
        if (QFile::exists(candidate))
            return candidate;
    }
    return QString();
}

// The mode that a settings file names in "config/isDesktop", if it names one.
std::optional<bool> namedMode(const QString &iniFile)
{
    const QString key = QStringLiteral("config/isDesktop");
    if (!QFile::exists(iniFile))
        return std::nullopt;
    const IniSettings settings(iniFile);
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key).toBool();
}

void makeFolder(const QString &folder)
{
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder); // a failure shows later, in the operation that needs it
}

} // namespace

QString settingsDirectory()
{
    FolderState &s = state();
    if (!s.settings.isEmpty())
        return s.settings;

    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString path = userConfig + QStringLiteral("/Kelvane");
    if (!QFile::exists(path + iniName)) {
        const QString seed = seedFile(userConfig);
        if (!seed.isEmpty()) {
            QDir().mkpath(path);
            QFile::copy(seed, path + iniName); // never overwrites
        }
    }

    // A new install (no settings that name the mode) on a PC is the desktop designer; on
    // the printer's own screen, where its shell folder is, the touch screen.
    s.desktopSettings = namedMode(path + iniName).value_or(!kelvane::isTouchShellPresent());
    s.settings = s.desktopSettings ? path : QDir::homePath() + QStringLiteral("/Documents/My Templates");
    makeFolder(s.settings);
    return s.settings;
}

QString shellDirectory()
{
    const FolderState &s = state();
    if (!s.shellOverride.isEmpty())
        return s.shellOverride;
    if (kelvane::settingsDesktopMode())
        return QCoreApplication::applicationDirPath() + QLatin1String(kelvane::DesktopShellSubdirectory);
    return QString::fromLatin1(kelvane::TouchShellDirectory);
}

QString documentsDirectory()
{
    FolderState &s = state();
    if (s.documents.isEmpty()) {
        s.documents = QDir::homePath() + QStringLiteral("/Documents");
        makeFolder(s.documents);
    }
    return s.documents;
}

// Label files keep the paths of their symbols as the machine that wrote them saw them:
// "/opt/Orlix/Shell/Qt/..." or "C:/Orlix/Shell/Qt/..." from a printer, a path below the
// program folder from a desktop PC. The stored forms travel unchanged; here they are
// pointed at this machine's shell folder.
//
// Touch screen: its shell folder is /opt/Orlix/Shell/Qt. A path into a desktop's shell
// folder (".../Orlix/Shell/Qt/...") moves there; otherwise "C:/" at the start, the
// counterpart of "/opt/" on printers that store Windows paths, becomes "/opt/"; every
// other path stays.
// Desktop PC: a path below this program's own folder stays. An absolute path into the
// shell folder of another Linux desktop (".../Orlix/Shell/Qt/...") moves below this
// program's folder; any other absolute path that starts with "/opt/" has that replaced
// by "C:/" (only at the start: on Linux every local path is absolute, and an "/opt/"
// further inside one is an ordinary folder name). Then a path with a drive (not
// starting with "/") and without "Program Files" has every "C:" replaced by the program
// folder. So "/opt/Orlix/Shell/Qt/x" and "C:/Orlix/Shell/Qt/x" both end below the
// program folder's "/Orlix/Shell/Qt", where shellDirectory() looks.
void kelvane::relocateStoredPath(QString &path, bool desktop, const QString &applicationDir)
{
    const QString shellFolder = QLatin1String(DesktopShellSubdirectory) + QLatin1Char('/');
    if (!desktop) {
        const int shell = path.indexOf(shellFolder);
        if (shell >= 0)
            path = QLatin1String(TouchShellDirectory) + path.mid(shell + shellFolder.size() - 1);
        else if (path.startsWith(QLatin1String("C:/")))
            path.replace(0, 3, QStringLiteral("/opt/"));
        return;
    }
    if (!applicationDir.isEmpty() && path.startsWith(applicationDir + QLatin1Char('/')))
        return;
    if (path.startsWith(QLatin1Char('/'))) {
        const int shell = path.indexOf(shellFolder);
        if (shell >= 0 && !applicationDir.isEmpty()) {
            path = applicationDir + path.mid(shell);
            return;
        }
        if (path.startsWith(QLatin1String("/opt/")))
            path.replace(0, 5, QStringLiteral("C:/"));
    }
    if (!path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1String("Program Files")))
        path.replace(QLatin1String("C:"), applicationDir);
}

void relocateStoredPath(QString &path)
{
    kelvane::relocateStoredPath(path, kelvane::isDesktopMode(), QCoreApplication::applicationDirPath());
}

QString lastDirectory(const QString &kind)
{
    const QString folder = state().lastFolders.value(kind);
    return folder.isEmpty() ? defaultDirectory(kind) : folder;
}

void setLastDirectory(const QString &kind, const QString &folder)
{
    makeFolder(folder);
    state().lastFolders[kind] = folder;
}

QString defaultDirectory(const QString &kind)
{
    const QString folder = settingsDirectory();
    setLastDirectory(kind, folder);
    return folder;
}

bool kelvane::settingsDesktopMode()
{
    const QString folder = settingsDirectory();
    return namedMode(folder + iniName).value_or(state().desktopSettings);
}

bool kelvane::isDesktopMode()
{
    const FolderState &s = state();
    if (s.desktopSource)
        return s.desktopSource();
    return settingsDesktopMode();
}

void kelvane::setDesktopModeSource(std::function<bool()> source)
{
    state().desktopSource = std::move(source);
}

void kelvane::resetFolderState()
{
    FolderState &s = state();
    s.settings.clear();
    s.documents.clear();
    s.lastFolders.clear();
}

void kelvane::setShellDirectoryOverride(const QString &path)
{
    state().shellOverride = path;
}

bool kelvane::isTouchShellPresent()
{
    const std::optional<bool> answer = state().touchShellPresent;
    return answer ? *answer : QDir(QString::fromLatin1(TouchShellDirectory)).exists();
}

void kelvane::setTouchShellPresentOverride(std::optional<bool> present)
{
    state().touchShellPresent = present;
}
