#pragma once

namespace kelvane {

// True on screens of 144 dpi or more (logical dpi times the device pixel ratio), where
// the program draws its larger buttons and fonts.
bool isLargeScreen();

// Tests fix the answer: 1 large, 0 small, -1 measure the screen again.
void setLargeScreenOverride(int value);

} // namespace kelvane
