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
    // Qt already scales every widget and picture by the device pixel ratio, so only a
    // screen whose logical resolution is high (scaling turned off) needs the larger
    // layout; counting the ratio too would enlarge everything twice.
    return screen->logicalDotsPerInch() >= 144.0;
}

void setLargeScreenOverride(int value)
{
    largeScreenOverride = value;
}

} // namespace kelvane
