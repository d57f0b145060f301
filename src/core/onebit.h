#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

class QPainter;

// Pictures of one bit a dot (QImage::Format_MonoLSB, the first dot of a byte in its low
// bit): set out in 32-bit pixels eight dots at a time, turned by quarter turns, and drawn
// where Qt's painter would draw their 32-bit form.

// The bytes a picture of one bit a dot of that size takes, its rows aligned as QImage
// aligns them.
inline qint64 oneBitBytes(const QSize &size)
{
    return (qint64(size.width()) + 31) / 32 * 4 * size.height();
}

// The dots of area of the one-bit image as `off` and `on` pixels in out, an image of 32
// bits a pixel at least as large as area: the area's top-left dot goes to out's top-left
// pixel.
void unpackBits(const QImage &bits, const QRect &area, QImage &out, QRgb off, QRgb on);

// The set dots of area alone, as `on` pixels over what out holds.
void unpackSetBits(const QImage &bits, const QRect &area, QImage &out, QRgb on);

// The area of the one-bit picture, in the colours of its colour table, as an image of
// QImage::Format_RGB32, or of QImage::Format_ARGB32_Premultiplied when a colour is not
// opaque (null when it cannot be made), to be drawn at once: up to a million pixels it
// lies in memory of the calling thread that the next call reuses.
QImage unpackedPicture(const QImage &picture, const QRect &area);

// Draws the picture stretched over `target` (in the painter's coordinates), each dot of
// an image device taking the picture's dot under the dot's centre, worked out for that dot
// from the painter's transform alone: so a page drawn in bands has the dots of the page
// drawn whole (Qt's own scaling and turning step from where its clip starts). A one-bit
// picture is drawn in the colours of its colour table. On a page of 32 bits drawn plainly
// with a rectangular clip, the dots are set straight in (those translucent drawn by Qt).
// False, with nothing drawn, where the painter's device is not an image or the transform
// cannot be undone.
bool drawByDotCentres(QPainter *painter, const QImage &picture, const QRectF &target);

// How a one-bit picture covers what lies under it: every dot in its colour, or its set
// dots alone in the second colour (the first being clear).
enum class OneBitCover { Opaque, SetDotsOnly };

// Draws the one-bit picture at the painter's origin, dot for dot where Qt's painter puts
// the dots of its 32-bit form: on a page of 32 bits a dot (Format_RGB32, with a
// rectangular clip, drawn plainly), a picture that is moved, or moved and turned by
// quarter turns, has its dots set straight into the page; one otherwise scaled or turned
// on an image is drawn by drawByDotCentres(); otherwise the part of the picture that the
// painter shows is set out in 32 bits for this drawing and Qt draws it.
void drawOneBitPicture(QPainter *painter, const QImage &picture, OneBitCover cover);
