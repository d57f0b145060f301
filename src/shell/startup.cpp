#include "startup.h"

#include "config.h"
#include "crashreport.h"
#include "folders.h"
#include "imagereaderlimit.h"
#include "kelvaneapplication.h"
#include "mainwindow.h"
#include "messages.h"
#include "msgdialog.h"
#include "singleinstance.h"
#include "sorbelturn.h"
#include "touchscreenstyle.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocale>
#include <QPixmap>
#include <QSplashScreen>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

namespace {

// The languages the program is translated into, by the name QLocale gives the system's,
// with the code that names their translation files.
const char *languageCode(const QString &languageName)
{
    static const struct {
        const char *language;
        const char *code;
    } languages[] = {
        {"Spanish", "es"},
        {"German", "de"},
        {"French", "fr"},
    };
    for (const auto &l : languages)
        if (languageName == QLatin1String(l.language))
            return l.code;
    return nullptr;
}

} // namespace

QString loadTranslation(QTranslator &translator, const QString &languageName)
{
    const char *code = languageCode(languageName);
    if (!code)
        return QString();
    const QString file = QStringLiteral(":/Tessel_%1.qm").arg(QLatin1String(code));
    return translator.load(file, QString(), QString(), QString()) ? file : QString();
}

QString loadQtTranslation(QTranslator &translator, const QString &languageName)
{
    const char *code = languageCode(languageName);
    if (!code)
        return QString();
    const QString file = QStringLiteral("%1/qtbase_%2.qm")
                             .arg(QLibraryInfo::path(QLibraryInfo::TranslationsPath), QLatin1String(code));
    return translator.load(file, QString(), QString(), QString()) ? file : QString();
}

void installTranslations(Translators &translators, const QString &languageName)
{
    loadQtTranslation(translators.qt, languageName);
    loadTranslation(translators.program, languageName);
    // The last installed is asked first: the program's own texts win over Qt's.
    QCoreApplication::installTranslator(&translators.qt);
    QCoreApplication::installTranslator(&translators.program);
}

std::optional<int> startApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    kelvane::logMessagesIfAsked();

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String(CrashReport::Option))
        return CrashReport::showReport(arguments.at(2), arguments.at(3));

    // Pictures in label files may be large.
    kelvane::setImageReaderLimit();
    return std::nullopt;
}

int kelvaneMain(int argc, char **argv)
{
    // Nothing from outside a command that waits changes the label under it, and nothing
    // from outside runs before the main loop but what answers a box of the start-up.
    KelvaneApplication application(argc, argv);
    application.holdUntilMainLoop();
    if (const std::optional<int> reported = startApplication())
        return *reported;

    const QStringList arguments = QCoreApplication::arguments();
    const bool desktop = kelvane::settingsDesktopMode();

    if (desktop && SingleInstance::handOver(arguments)) {
        if (arguments.size() <= 1) {
            showCritical(nullptr, QStringLiteral("Kelvane"), QObject::tr("Application already running"));
            return -1;
        }
        return 0;
    }

    QSplashScreen splash(QPixmap(QStringLiteral(":/b/splash-screen-2.png")));
    splash.show();

    QApplication::setStyle(new TouchScreenStyle);

    const std::unique_ptr<QLockFile> lock = SingleInstance::acquireLock();
    if (!lock) {
        showCritical(nullptr, QStringLiteral("Kelvane"), QObject::tr("Application already running"));
        return -1;
    }

    // On the touch screen the printer's shell talks to the program; a flag file in the
    // settings folder shows the link's debug window.
    const bool eventFlag = QFile::exists(settingsDirectory() + QStringLiteral("/eventFlag"));
    if (!Config::instance()->isDesktop())
        installShellMessageFilter(eventFlag);

    CrashReport::install(QCoreApplication::applicationFilePath());

    Translators translators;
    installTranslations(translators, QLocale::languageToString(QLocale::system().language()));

    int result = 0;
    {
        MainWindow window;
        setMainWindowInstance(&window);
        if (desktop)
            window.setInstanceServer(SingleInstance::listen());
        window.init();
        splash.finish(&window);
        result = KelvaneApplication::exec();
        setMainWindowInstance(nullptr);
    }
    return result;
}

int endProgram(int code)
{
    if (sorbelJobsRunning()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
