#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

// Pictures of one bit a dot (QImage::Format_MonoLSB, the first dot of a byte in its low
// bit) set out in 32-bit pixels, eight dots at a time where the processor can.

// The dots of area of the one-bit image as `off` and `on` pixels in out, an image of 32
// bits a pixel at least as large as area: the area's top-left dot goes to out's top-left
// pixel.
void unpackBits(const QImage &bits, const QRect &area, QImage &out, QRgb off, QRgb on);

// The area of the one-bit picture, in the colours of its colour table, as an image of
// QImage::Format_RGB32 (null when it cannot be made), to be drawn at once: up to a
// million pixels it lies in memory of the calling thread that the next call reuses.
QImage unpackedPicture(const QImage &picture, const QRect &area);
