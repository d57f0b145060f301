#pragma once

// Helpers shared by the text item's source files.
namespace textitem {

// The longest label in printer dots along the feed; no text is laid out or scaled beyond it.
int longestLabelDots();

// A fixed box side: a size in inches above 0, or NaN (the canvas size).
bool isFixedBox(double inches);

} // namespace textitem
