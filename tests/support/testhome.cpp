// Every test process runs in a private home of its own, new and empty when the process
// starts and removed when it ends. HOME, the XDG folders (with an empty folder for the
// machine-wide settings) and Qt's standard-path test mode all point into it, so a test
// never reads what an earlier run left behind and never writes into a real home, also
// when a test program is started by hand rather than by CTest.
//
// The printer's fixed shell folder under /opt is looked for on the machine by the settings
// object; whatever this machine holds there, a test sees none unless it says otherwise.
//
// This file is linked into every test program as an object of its own, so the set-up
// runs before main() even in tests that use nothing else of the support library.

#include "folders.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QString temporaryRoot()
{
    // CTest names a folder inside the build; a test started by hand uses the system's.
    const QString root = qEnvironmentVariable("KELVANE_TEST_ROOT");
    if (!root.isEmpty() && QDir().mkpath(root))
        return root;
    return QDir::tempPath();
}

struct PrivateHome
{
    QTemporaryDir dir{temporaryRoot() + QStringLiteral("/home-XXXXXX")};

    PrivateHome()
    {
        if (!dir.isValid()) {
            std::fprintf(stderr, "Cannot make a private home folder for the test: %s\n",
                         qPrintable(dir.errorString()));
            std::exit(EXIT_FAILURE);
        }
        const QByteArray home = QFile::encodeName(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral(".config"));
        QDir(dir.path()).mkpath(QStringLiteral("xdg"));
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
        qputenv("XDG_CACHE_HOME", home + "/.cache");
        qputenv("XDG_CONFIG_DIRS", home + "/xdg");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        kelvane::setTouchShellPresentOverride(false);
    }
};

PrivateHome privateHome;

} // namespace
