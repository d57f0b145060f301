/*
 * Checks the object page through its child widgets: which signal each button sends, how captions
 * are drawn into the icons, what a language change leaves alone and the order of the Tab key. One
 * helper collects the buttons in the order of a name table, and the tests index into that list, so
 * the table is also the expected order. The screen override is shared by the whole process and is
 * set before a page is built.
 */
#include "objectmenu.h"
#include "screen.h"

#include "../clicktable.h"
#include "../markingtranslator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Positions count: the language test takes entry 0 as "text" and entry 5 as "graphic", and the
// focus test expects Tab to follow this order.
const char *const buttonNames[] = {"text", "symbol", "shape", "linear",
                                   "twoD", "graphic", "sequence", "merge"};

// A name without a button puts a null pointer in the list, so the later positions do not shift.
QList<QPushButton *> buttons(ObjectMenu &menu)
{
    QList<QPushButton *> out;
    for (const char *name : buttonNames)
        out << menu.findChild<QPushButton *>(QLatin1String(name));
    return out;
}

// Whether the picture has ink (dark pixels) in the given columns.
bool inkBetween(const QImage &image, int fromX, int toX)
{
    for (int y = 0; y < image.height(); ++y) {
        // The end column is exclusive, and both columns must lie within the image.
        for (int x = fromX; x < toX; ++x) {
            const QRgb p = image.pixel(x, y);
            // A fully transparent pixel has gray value 0 and would pass as dark, so the alpha is
            // tested as well.
            if (qAlpha(p) > 128 && qGray(p) < 96)
                return true;
        }
    }
    return false;
}

} // namespace

class TstObjectMenu : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so the large-screen setting one test leaves behind does not reach the
    // next.
    void init() { kelvane::setLargeScreenOverride(0); }

    void eachClickSendsItsOwnSignal()
    {
        ObjectMenu menu;
        menu.show();
        verifyClickSignals(&menu, {
            {"text", "textSignal()"},
            {"symbol", "symbolSignal()"},
            {"shape", "shapeSignal()"},
            {"linear", "barcodeLinearSignal()"},
            {"twoD", "barcode2DSignal()"},
            {"graphic", "graphicSignal()"},
            {"sequence", "sequenceSignal()"},
            {"merge", "mergeSignal()"},
        });
    }

    void captionsArePaintedIntoButtonsOfTheScreensSize()
    {
        ObjectMenu menu;
        for (QPushButton *b : buttons(menu)) {
            QVERIFY(b);
            QCOMPARE(b->size(), QSize(200, 50));
            QVERIFY(b->text().isEmpty());
            QCOMPARE(b->iconSize(), QSize(200, 50));
            // The picture at the left, the caption in the rest.
            const QImage face = b->icon().pixmap(b->iconSize()).toImage();
            QVERIFY2(inkBetween(face, 110, 200), qPrintable(b->objectName()));
        }

        // On a large screen, laid out at the page's size, each button is as wide as its
        // picture, which therefore shows whole, and at most 90 pixels high.
        kelvane::setLargeScreenOverride(1);
        ObjectMenu large;
        large.setFixedSize(400, 750);
        large.show();
        QVERIFY(QTest::qWaitForWindowExposed(&large));
        for (QPushButton *b : buttons(large)) {
            // Eight pictures 100 high would need 800 pixels, more than the page's 750, so the
            // buttons must be lower than their icons.
            QCOMPARE(b->iconSize(), QSize(400, 100));
            QCOMPARE(b->width(), 400);
            QVERIFY2(b->height() <= 90, qPrintable(b->objectName()));
            QVERIFY(b->minimumWidth() >= 200);
            QVERIFY(b->text().isEmpty());
        }
    }

    void aLanguageChangeLeavesTheCaptionsOfStartUp()
    {
        ObjectMenu menu;
        // An icon's cache key changes when the icon is replaced, so equal keys show that no
        // caption was painted again.
        QList<qint64> faces;
        for (QPushButton *b : buttons(menu))
            faces << b->icon().cacheKey();
        {
            ScopedMarking marking({QStringLiteral("ObjectMenu")});
            const QList<QPushButton *> list = buttons(menu);
            for (int i = 0; i < list.size(); ++i) {
                QCOMPARE(list[i]->icon().cacheKey(), faces.at(i));
                QVERIFY(list[i]->text().isEmpty());
            }
            QCOMPARE(list[0]->toolTip(), QStringLiteral("[Show Text Menu]"));
            QCOMPARE(list[5]->accessibleName(), QStringLiteral("[ImportImage]"));
            QCOMPARE(menu.findChild<QLabel *>(QStringLiteral("title"))->text(),
                     QStringLiteral("[Menu Select]"));
        }
        // A page built under a translation paints the translated captions.
        ScopedMarking marking({QStringLiteral("ObjectMenu")});
        ObjectMenu translated;
        QVERIFY(buttons(translated).at(0)->icon().pixmap(QSize(200, 50)).toImage()
                != buttons(menu).at(0)->icon().pixmap(QSize(200, 50)).toImage());
    }

    void focusRunsThroughTheButtonsInOrder()
    {
        ObjectMenu menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QList<QPushButton *> list = buttons(menu);
        list.first()->setFocus();
        // Starts at 1 because the first button got the focus by hand; each key goes to whichever
        // widget holds it now.
        for (int i = 1; i < list.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), list.at(i));
        }
    }
};

QTEST_MAIN(TstObjectMenu)
#include "tst_objectmenu.moc"
