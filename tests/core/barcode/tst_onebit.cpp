// Pictures of one bit a dot drawn where Qt's painter draws their 32-bit form, dot for dot,
// when moved or set straight in turned by quarter turns, and drawn in a band with the
// dots of the drawing on the whole page however they are placed: random pictures in two
// opaque colours (barcodes) and in ink on clear (the glyphs of texts), placed at whole
// dots, at half a dot and a hair past it, moved, turned by quarter turns and by other
// angles, scaled, clipped to bands, on pages of 32 bits (where the dots are set straight
// in) and of another format; pictures of every format drawn by dot centres as Qt scales
// them where no centre falls on an edge.

#include "onebit.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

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

} // namespace

class TestOneBit : public QObject
{
    Q_OBJECT

private slots:
    void drawnAsQtAndAsOnTheWholePage();
    void byDotCentresAsQtAtWholeScales();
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

QTEST_MAIN(TestOneBit)
#include "tst_onebit.moc"
