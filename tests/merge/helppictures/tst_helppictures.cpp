// The help pictures that the sequence and merge pages show are shipped in the shell folder,
// and they are what make_help_pictures draws (within what JPEG loses).
#include "helpsheets.h"
#include "testsupport.h"

#include <QImage>
#include <QTest>

class TestHelpPictures : public QObject
{
    Q_OBJECT

private slots:
    void shippedPicturesAreTheDrawnOnes_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("sequence.jpg") << 0;
        QTest::newRow("merge.jpg") << 1;
    }

    void shippedPicturesAreTheDrawnOnes()
    {
        QFETCH(int, index);
        const helpsheets::Sheet sheet = helpsheets::sheets().at(size_t(index));
        const QString path = kelvane::test::sourceDir() + QStringLiteral("/data/shell/") + sheet.file;
        const QImage shipped = QImage(path).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!shipped.isNull(), qPrintable(path));
        QCOMPARE(shipped.size(), QSize(640, 440));
        const QImage drawn = sheet.picture.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(drawn.size(), shipped.size());

        // Each pixel's largest channel difference, averaged; and the ink the picture holds.
        qint64 difference = 0;
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(shipped.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                difference += qMax(qAbs(qRed(a[x]) - qRed(b[x])),
                                   qMax(qAbs(qGreen(a[x]) - qGreen(b[x])), qAbs(qBlue(a[x]) - qBlue(b[x]))));
                ink += qGray(a[x]) < 128;
            }
        }
        const double mean = double(difference) / (drawn.width() * drawn.height());
        QVERIFY2(mean < 2.0, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
        QVERIFY(ink > 5000);
    }
};

QTEST_MAIN(TestHelpPictures)
#include "tst_helppictures.moc"
