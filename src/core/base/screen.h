#pragma once

namespace kelvane {

// True on screens of 144 logical dpi or more, where the program draws its larger
// buttons and fonts. Device pixel ratio scaling is Qt's own and is not counted.
bool isLargeScreen();

// Tests fix the answer: 1 large, 0 small, -1 measure the screen again.
void setLargeScreenOverride(int value);

} // namespace kelvane
