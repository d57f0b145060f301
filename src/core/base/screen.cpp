#include "screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace kelvane {
namespace {
int largeScreenOverride = -1;
}

bool isLargeScreen()
{
    if (largeScreenOverride >= 0)
        return largeScreenOverride == 1;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    // A screen scaled by 150% reports 96 logical dpi and a device pixel ratio of 1.5;
    // together they give the resolution the screen really has.
    return screen->logicalDotsPerInch() * screen->devicePixelRatio() >= 144.0;
}

void setLargeScreenOverride(int value)
{
    largeScreenOverride = value;
}

} // namespace kelvane
