#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <cups/raster.h>

namespace kelvane::test {

// One page of a captured CUPS raster job: its header and its dots (one bit each, black 1).
struct RasterPage
{
    cups_page_header2_t header;
    QImage image;
};

// The pages of a captured job file, read back with libcups.
QList<RasterPage> readRaster(const QString &path);

// The black dots of a page; the dots in which two pages differ (-1 for pages of other
// sizes).
int blackDots(const QImage &page);
int differentDots(const QImage &a, const QImage &b);

// What ZXing reads in one part of a page, as "format:text" (empty when nothing).
QString decodeBarcode(const QImage &page, const QRect &part);

} // namespace kelvane::test
