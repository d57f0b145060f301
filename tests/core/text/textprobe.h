#pragma once

#include "textlayout.h"

#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>

// Looks at rendered text: where the ink is, and a copy on disk for a person to look at.
namespace textprobe {

// The bounding box of the set bits of a one-bit mask (or of the pixels of another image
// whose colour is not the background), within an area; empty when there is no ink.
inline QRect inkBox(const QImage &image, QRect area = QRect(), QRgb background = 0)
{
    if (area.isNull())
        area = image.rect();
    area &= image.rect();
    const bool mono = image.format() == QImage::Format_MonoLSB || image.format() == QImage::Format_Mono;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool ink = mono ? image.pixelIndex(x, y) == 1 : image.pixel(x, y) != background;
            if (ink) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Where the layout puts the glyphs' ink, in mask coordinates, from the font's metrics alone
// (not from a rendering): each line's tight glyph box at its aligned pen position on its
// baseline, or, for vertical text, each character centred in its cell below the cell's
// margin. Cut at the mask's edges, as the ink is.
inline QRect layoutInkBox(const TextLayout &l)
{
    const QFontMetrics &fm = l.metrics();
    const int step = l.lineStep();
    const int right = l.maskWidth() - 1; // the text rectangles end one dot short of the edge
    QRect box;
    for (int i = 0; i < l.lineCount(); ++i) {
        const QString s = l.line(i);
        if (s.isEmpty())
            continue;
        const int advance = fm.horizontalAdvance(s);
        int pen;
        int baseline;
        if (l.isVertical()) {
            pen = (right - advance) / 2;
            baseline = i * step + step / 14 - l.glyphTop();
        } else {
            baseline = i * step + fm.ascent();
            if (l.alignment() & Qt::AlignRight)
                pen = right - advance;
            else if (l.alignment() & Qt::AlignHCenter)
                pen = (right - advance) / 2;
            else
                pen = -qMin(0, fm.leftBearing(s.front())); // an overhang is moved inside
        }
        box |= fm.tightBoundingRect(s).translated(pen, baseline);
    }
    return box & QRect(0, 0, l.maskWidth(), l.maskHeight());
}

// Writes the image as a PNG (black ink on white) under the test's working folder.
inline void save(const QImage &image, const QString &name)
{
    QDir().mkpath(QStringLiteral("pictures"));
    QImage out = image;
    if (out.format() == QImage::Format_MonoLSB || out.format() == QImage::Format_Mono)
        out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QString file = name;
    file.replace(QLatin1Char(' '), QLatin1Char('_'));
    out.save(QStringLiteral("pictures/") + file + QStringLiteral(".png"));
}

} // namespace textprobe
