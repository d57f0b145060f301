// Pictures of one bit a dot drawn where Qt's painter draws their 32-bit form, dot for dot,
// when moved or set straight in turned by quarter turns, and drawn in a band with the
// dots of the drawing on the whole page however they are placed: random pictures in two
// opaque colours (barcodes) and in ink on clear (the glyphs of texts), placed at whole
// dots, at half a dot and a hair past it, moved, turned by quarter turns and by other
// angles, scaled, clipped to bands, on pages of 32 bits (where the dots are set straight
// in) and of another format; pictures of every format drawn by dot centres as Qt scales
// them where no centre falls on an edge, and dot for dot as worked out for each dot on
// its own however they are placed, with centres on and a hair beside the dots' edges.

#include "onebit.h"

#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <cmath>

namespace {

QImage randomPicture(QRandomGenerator &random, const QSize &size, const QList<QRgb> &colours)
{
    QImage bits(size, QImage::Format_MonoLSB);
    bits.setColorTable(colours);
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = bits.scanLine(y);
        for (int b = 0; b < bits.bytesPerLine(); ++b)
            line[b] = uchar(random.bounded(256));
    }
    return bits;
}

// A page with something under the picture, so that the clear dots show it.
QImage page(QImage::Format format)
{
    QImage image(96, 96, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(100 + x, 120 + y, (x * y) & 0xFF));
    return image;
}

// Drawing by dot centres as worked out for each dot on its own: the device dots that the
// picture's bounds cover within the device and the clip's bounds, each the picture's dot
// under its centre from the picture's place in whole dots and a fraction kept to 1/65536
// of a dot, set out in a drawing that Qt draws over the page.
void drawDotByDot(QPainter *painter, const QImage &picture, const QRectF &target)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QSize size = picture.size();
    const QTransform toDevice = QTransform::fromScale(target.width() / size.width(), target.height() / size.height())
        * QTransform::fromTranslate(target.x(), target.y()) * painter->deviceTransform();
    const double wholeX = std::floor(toDevice.dx()), wholeY = std::floor(toDevice.dy());
    const double partX = std::round((toDevice.dx() - wholeX) * 65536) / 65536;
    const double partY = std::round((toDevice.dy() - wholeY) * 65536) / 65536;
    const QTransform back = QTransform(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), 0, 0).inverted();
    QPaintDevice *device = painter->device();
    QRect dots = toDevice.mapRect(QRectF(QPointF(0, 0), QSizeF(size))).toAlignedRect()
        & QRect(0, 0, device->width(), device->height());
    if (painter->hasClipping())
        dots &= painter->deviceTransform().mapRect(painter->clipBoundingRect()).toAlignedRect();
    if (dots.isEmpty())
        return;
    QImage out(dots.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < dots.height(); ++y) {
        const double cy = (dots.top() + y - wholeY) + (0.5 - partY);
        for (int x = 0; x < dots.width(); ++x) {
            const double cx = (dots.left() + x - wholeX) + (0.5 - partX);
            const double u = std::floor(back.m11() * cx + back.m21() * cy);
            const double v = std::floor(back.m12() * cx + back.m22() * cy);
            out.setPixel(x, y, u >= 0 && u < size.width() && v >= 0 && v < size.height() ? argb.pixel(int(u), int(v)) : 0);
        }
    }
    painter->save();
    painter->resetTransform();
    painter->drawImage(dots.topLeft(), out);
    painter->restore();
}

// A picture of random dots in a format: one bit a dot (either order) in two opaque colours
// or in ink on clear, 32 bits opaque, 32 bits with clear, opaque and translucent dots.
QImage randomPictureOf(QRandomGenerator &random, const QSize &size, int kind)
{
    if (kind < 3) {
        const QList<QRgb> colours = kind == 0 ? QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}
            : kind == 1                       ? QList<QRgb>{qRgba(0, 0, 0, 0), qRgb(200, 30, 30)}
                                              : QList<QRgb>{qRgba(0, 0, 0, 0), qRgba(10, 120, 250, 130)};
        const QImage bits = randomPicture(random, size, colours);
        return kind == 1 ? bits.convertToFormat(QImage::Format_Mono) : bits;
    }
    QImage image(size, kind == 3 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = kind == 3 ? 255 : std::array<int, 4>{0, 255, 255, 90}[random.bounded(4)];
            image.setPixel(x, y, qPremultiply(qRgba(random.bounded(256), random.bounded(256), random.bounded(256), alpha)));
        }
    }
    return image;
}

} // namespace

class TestOneBit : public QObject
{
    Q_OBJECT

private slots:
    void drawnAsQtAndAsOnTheWholePage();
    void byDotCentresAsQtAtWholeScales();
    void byDotCentresAsDotByDot();
};

void TestOneBit::drawnAsQtAndAsOnTheWholePage()
{
    QRandomGenerator random(48);
    const double fractions[] = {0.0, 0.5, 0.5 + 1.0 / 4096, 1.0 / 4096, 0.25, 0.73, 0.999};
    const double angles[] = {0, 90, 180, 270, 33};
    int setStraightIn = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const QSize size(1 + random.bounded(70), 1 + random.bounded(50));
        const int kind = random.bounded(3);
        const OneBitCover cover = kind == 0 ? OneBitCover::Opaque : OneBitCover::SetDotsOnly;
        const QList<QRgb> colours = kind == 0   ? QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}
                                    : kind == 1 ? QList<QRgb>{qRgba(0, 0, 0, 0), qRgb(200, 30, 30)}
                                                : QList<QRgb>{qRgba(0, 0, 0, 0), qRgba(10, 120, 250, 130)};
        const QImage bits = randomPicture(random, size, colours);
        const QImage full = bits.convertToFormat(kind == 0 ? QImage::Format_RGB32
                                                           : QImage::Format_ARGB32_Premultiplied);

        // As an item places its picture: moved, and turned (or scaled) about its centre.
        const QPointF at(8 + random.bounded(30) + fractions[random.bounded(7)],
                         8 + random.bounded(30) + fractions[random.bounded(7)]);
        const double angle = angles[random.bounded(5)];
        const bool scaled = angle == 0 && random.bounded(4) == 0;
        const QPointF centre(size.width() / 2.0, size.height() / 2.0);
        QTransform transform = QTransform::fromTranslate(at.x(), at.y());
        transform.translate(centre.x(), centre.y()).rotate(angle).translate(-centre.x(), -centre.y());
        if (scaled)
            transform.scale(1.7, 0.6);
        // A band of the page, as a print renders one, or none.
        const bool clipped = random.bounded(2) == 0;
        const QRectF band(0, random.bounded(60) + 1.0 / 4096, 96, 1 + random.bounded(40));
        const QImage::Format format = random.bounded(5) == 0 ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32;

        // Drawn by each way, within the band or on the whole page.
        auto drawn = [&](bool qt, bool inBand) {
            QImage image = page(format);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            if (inBand)
                painter.setClipRect(band);
            painter.setTransform(transform);
            if (qt)
                painter.drawImage(QPointF(0, 0), full);
            else
                drawOneBitPicture(&painter, bits, cover);
            return image;
        };
        // The band's rows of the page drawn whole, the rest of the page as it was.
        auto inBand = [&](const QImage &whole) {
            QImage image = page(format);
            QPainter painter(&image);
            painter.setClipRect(band);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, whole);
            return image;
        };
        // Qt's own drawing is the oracle where the dots are Qt's; a picture otherwise scaled
        // or turned has in a band the dots it has on the whole page (Qt's own scaling and
        // turning step from where its clip starts).
        auto nearHalf = [](double v) { return std::abs(v - std::floor(v) - 0.5) < 1.0 / 16384; };
        const bool quarterTurn = angle != 33 && !scaled;
        const bool straightIn = format == QImage::Format_RGB32 && kind != 2 && quarterTurn
            && (angle == 0 || !(nearHalf(transform.dx()) || nearHalf(transform.dy())));
        const QImage ours = drawn(false, clipped);
        const QImage theirs = angle == 0 && !scaled ? drawn(true, clipped)
            : straightIn                            ? drawn(true, clipped)
            : clipped                               ? inBand(drawn(false, false))
                                                    : ours;
        QVERIFY2(ours == theirs,
                 qPrintable(QString("trial %1: %2 x %3, kind %4, at %5, %6 (%7 degrees%8%9), format %10")
                                .arg(trial)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(kind)
                                .arg(at.x(), 0, 'g', 10)
                                .arg(at.y(), 0, 'g', 10)
                                .arg(angle)
                                .arg(scaled ? ", scaled" : "")
                                .arg(clipped ? QString(", band from %1").arg(band.top()) : QString())
                                .arg(int(format))));
        setStraightIn += straightIn;
    }
    // Many of them took the straight way in.
    QVERIFY(setStraightIn > 1000);
}

void TestOneBit::byDotCentresAsQtAtWholeScales()
{
    // Where no dot's centre falls on a picture's dot edge (whole scales at whole dots), the
    // dots are those of Qt's own scaling, whatever the picture's format.
    QRandomGenerator random(7);
    const QImage bits = randomPicture(random, QSize(21, 13), {qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QImage translucent = bits.convertToFormat(QImage::Format_ARGB32);
    translucent.setPixel(3, 4, qRgba(200, 10, 10, 90));
    for (const QImage &picture : {bits, bits.convertToFormat(QImage::Format_Mono),
                                  bits.convertToFormat(QImage::Format_RGB32), translucent}) {
        for (const int scale : {2, 3}) {
            QImage ours = page(QImage::Format_RGB32);
            QImage theirs = ours;
            const QRectF target(5, 7, 21 * scale, 13 * scale);
            QPainter painter(&ours);
            QVERIFY(drawByDotCentres(&painter, picture, target));
            painter.end();
            painter.begin(&theirs);
            painter.drawImage(target, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            painter.end();
            QVERIFY2(ours == theirs, qPrintable(QString("format %1, scale %2").arg(int(picture.format())).arg(scale)));
        }
    }
}

void TestOneBit::byDotCentresAsDotByDot()
{
    // Drawn as each dot's own numbers give it, however the picture is scaled, turned and
    // placed, whatever its format and the page's, within a band or another clip: pictures
    // scaled and turned by quarter turns and otherwise, up to far from where they start,
    // and placed so that centres fall on the dots' edges (whole and half scales at whole
    // and half dots, and a picture sheared so that the centres of whole columns fall a
    // hair beside its dots' edges, where rounding the numbers tells the dots apart).
    QRandomGenerator random(1375);
    const double scales[] = {1, 2, 3, 0.5, 1.375, 7.0 / 3, 17.0 / 7, 0.3, 40};
    const double angles[] = {0, 90, 180, 270, 33, 45, -12.5, 1e-7};
    const double fractions[] = {0.0, 0.5, 1.0 / 65536, 0.125, 0.999, 0.5 + 1.0 / 4096, 0.3};
    // Device to picture, sheared: the centres of every eleventh column at 3/8 of a dot past
    // a whole one, in the even rows, are a hair from a column edge of the picture.
    const QTransform sheared = QTransform(8.0 / 11, 0.125, 0.5, 1.0, 0, 0).inverted();
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_RGB888};
    for (int trial = 0; trial < 3000; ++trial) {
        const int kind = random.bounded(5);
        const QImage picture = randomPictureOf(random, QSize(1 + random.bounded(60), 1 + random.bounded(50)), kind);
        QTransform transform;
        QString placing;
        const int how = random.bounded(8);
        if (how == 0) {
            // Sheared, at 1/8 and 1/2 of a dot.
            transform = sheared * QTransform::fromTranslate(20.125 - random.bounded(3) * 11, 10.5 - 2 * random.bounded(3));
            placing = QStringLiteral("sheared");
        } else {
            const double sx = scales[random.bounded(9)], sy = random.bounded(2) ? sx : scales[random.bounded(9)];
            const double angle = angles[random.bounded(8)];
            const QPointF at(random.bounded(90) - 20 + fractions[random.bounded(7)],
                             random.bounded(90) - 20 + fractions[random.bounded(7)]);
            const QPointF centre(picture.width() * sx / 2, picture.height() * sy / 2);
            transform = QTransform::fromTranslate(at.x(), at.y());
            transform.translate(centre.x(), centre.y()).rotate(angle).translate(-centre.x(), -centre.y());
            transform.scale(sx, sy);
            placing = QStringLiteral("scaled %1 x %2, turned %3, at %4, %5")
                          .arg(sx)
                          .arg(sy)
                          .arg(angle)
                          .arg(at.x(), 0, 'g', 10)
                          .arg(at.y(), 0, 'g', 10);
        }
        // Now and then a picture shown far from where it starts (its dots then far apart),
        // or farther than the numbers of a dot's steps reach.
        const int far = random.bounded(12);
        if (far < 2) {
            const double scale = far == 0 ? 60 : 1000000;
            transform *= QTransform::fromTranslate(-scale * picture.width() * 0.6 - 0.25, -scale * picture.height() * 0.5);
            transform = QTransform::fromScale(scale, scale) * transform;
            placing += QStringLiteral(", %1 times as large, far").arg(scale);
        }
        const int clipping = random.bounded(6); // none, a band, another shape
        const QRectF band(random.bounded(8) + fractions[random.bounded(7)], random.bounded(60) + fractions[random.bounded(7)],
                          50 + random.bounded(40) + fractions[random.bounded(7)], 1 + random.bounded(40));
        const QImage::Format format = formats[random.bounded(3)];
        const bool faint = random.bounded(10) == 0;
        // The target as an item's paint gives it: the picture's rectangle, or stretched.
        const QRectF target = random.bounded(3) == 0 ? QRectF(0.5, 0.25, picture.width() * 1.5, picture.height() * 0.75)
                                                     : QRectF(QPointF(0, 0), QSizeF(picture.size()));
        auto drawn = [&](bool dotByDot) {
            QImage image = page(format);
            QPainter painter(&image);
            if (clipping == 1 || clipping == 2)
                painter.setClipRect(band);
            else if (clipping == 3) {
                QPainterPath oval;
                oval.addEllipse(band);
                painter.setClipPath(oval);
            }
            if (faint)
                painter.setOpacity(0.5);
            painter.setTransform(transform);
            if (dotByDot)
                drawDotByDot(&painter, picture, target);
            else if (!drawByDotCentres(&painter, picture, target))
                return QImage();
            return image;
        };
        const QImage ours = drawn(false);
        QVERIFY2(ours == drawn(true),
                 qPrintable(QString("trial %1: picture %2 x %3 of kind %4 on format %5, %6, target %7 %8, clip %9%10")
                                .arg(trial)
                                .arg(picture.width())
                                .arg(picture.height())
                                .arg(kind)
                                .arg(int(format))
                                .arg(placing)
                                .arg(target.width())
                                .arg(target.height())
                                .arg(clipping)
                                .arg(faint ? ", faint" : "")));
    }
}

QTEST_MAIN(TestOneBit)
#include "tst_onebit.moc"
