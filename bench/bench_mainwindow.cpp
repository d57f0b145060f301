// The main window's set-up as the program runs it at start: settings, every page, the
// layout, the window shown and its first events handled (offscreen, desktop setting).
// The whole program's start under Xvfb adds the application object, the splash and
// the single-instance check to this.

#include "mainwindow.h"

#include "privatehome.h"

#include <QApplication>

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
    // Settings and a copy of the shipped shell folder of its own, never the user's; with no
    // settings that name the mode, the desktop setting.
    const kelvane::test::PrivateHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
