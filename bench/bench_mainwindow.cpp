// The main window's set-up as the program runs it at start: settings, every page, the
// layout, the window shown and its first events handled (offscreen, desktop setting).
// The whole program's start under Xvfb adds the application object, the splash and
// the single-instance check to this.

#include "mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

void BM_MainWindowSetUp(benchmark::State &state)
{
    for (auto _ : state) {
        MainWindow window;
        setMainWindowInstance(&window);
        window.init();
        QCoreApplication::processEvents();
        setMainWindowInstance(nullptr);
    }
}

} // namespace

BENCHMARK(BM_MainWindowSetUp)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings of their own, in the desktop setting, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Kelvane");
    QDir().mkpath(folder);
    QFile ini(folder + QStringLiteral("/Tessel.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[config]\nisDesktop=true\n");
    ini.close();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
