// Kelvane-Remote: the older release of the program, driven over TCP. It starts like
// Kelvane without the single-instance hand-over and the translations: a second copy
// runs too (without remote commands, as the first holds the port), and the shell
// folder is one fixed folder whatever the settings say.
#include "crashreport.h"
#include "folders.h"
#include "mainwindow.h"
#include "kelvaneapplication.h"
#include "startup.h"
#include "touchscreenstyle.h"
#include "usbdevices.h"

#include <QPixmap>
#include <QSplashScreen>

namespace {

// The fixed shell folder: the printer's own, unless KELVANE_REMOTE_SHELL_DIR names
// another (tests and runs from the build folder).
QString fixedShellDirectory()
{
    const QString chosen = qEnvironmentVariable("KELVANE_REMOTE_SHELL_DIR");
    return chosen.isEmpty() ? QString::fromLatin1(kelvane::TouchShellDirectory) : chosen;
}

} // namespace

int main(int argc, char **argv)
{
    // Lines are served from the main loop, or inside a box of the start-up that a client
    // answers; inside a command that waits, only as far as they change nothing it uses.
    KelvaneApplication application(argc, argv);
    application.holdUntilMainLoop();
    if (const std::optional<int> reported = startApplication())
        return *reported;

    kelvane::setShellDirectoryOverride(fixedShellDirectory());
    // Tests stand a folder of their own in for the USB devices' sysfs folder.
    if (const QString usb = qEnvironmentVariable("KELVANE_USB_SYSFS_ROOT"); !usb.isEmpty())
        kelvane::platform::setUsbSysfsRoot(usb);

    QSplashScreen splash(QPixmap(QStringLiteral(":/b/splash-screen-2.png")));
    splash.show();
    QApplication::setStyle(new TouchScreenStyle);
    CrashReport::install(QCoreApplication::applicationFilePath());

    int result = 0;
    {
        MainWindow window;
        setMainWindowInstance(&window);
        window.init();
        splash.finish(&window);
        result = KelvaneApplication::exec();
        setMainWindowInstance(nullptr);
    }
    return result;
}
