#include "startup.h"

#include "config.h"
#include "crashreport.h"
#include "folders.h"
#include "kelvaneapplication.h"
#include "mainwindow.h"
#include "messages.h"
#include "msgdialog.h"
#include "singleinstance.h"
#include "sorbelturn.h"
#include "touchscreenstyle.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLocalServer>
#include <QLocale>
#include <QPixmap>
#include <QSplashScreen>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

QString loadTranslation(QTranslator &translator, const QString &languageName)
{
    static const struct {
        const char *language;
        const char *file;
    } translations[] = {
        {"Spanish", ":/Tessel_es.qm"},
        {"German", ":/Tessel_de.qm"},
        {"French", ":/Tessel_fr.qm"},
    };
    for (const auto &t : translations) {
        if (languageName == QLatin1String(t.language)) {
            const QString file = QString::fromLatin1(t.file);
            return translator.load(file, QString(), QString(), QString()) ? file : QString();
        }
    }
    return QString();
}

std::optional<int> startApplication()
{
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    kelvane::logMessagesIfAsked();

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String(CrashReport::Option))
        return CrashReport::showReport(arguments.at(2), arguments.at(3));

    // Pictures in label files may be large.
    QImageReader::setAllocationLimit(512);
    return std::nullopt;
}

int kelvaneMain(int argc, char **argv)
{
    // Nothing from outside a command that waits changes the label under it.
    KelvaneApplication application(argc, argv);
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

    QTranslator translator;
    loadTranslation(translator, QLocale::languageToString(QLocale::system().language()));
    QCoreApplication::installTranslator(&translator);

    int result = 0;
    {
        MainWindow window;
        setMainWindowInstance(&window);
        if (desktop)
            window.setInstanceServer(SingleInstance::listen());
        window.init();
        splash.finish(&window);
        result = QApplication::exec();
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
