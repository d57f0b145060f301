/*
 * Works the zoom menu's buttons and checks which signals the menu sends and how the buttons look,
 * at rest, while pressed and after a language change. Buttons are looked up by object name, so
 * renaming one in the menu breaks these tests. Each test builds its own menu, after the screen
 * override is set back to 0.
 */
#include "screen.h"
#include "zoommenu.h"

#include "../clicktable.h"
#include "../markingtranslator.h"

#include <QGraphicsEffect>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TstZoomMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { kelvane::setLargeScreenOverride(0); }

    void eachClickSendsItsOwnSignal()
    {
        ZoomMenu menu;
        menu.show();
        verifyClickSignals(&menu, {
            {"zoomIn", "zoomInSignal()"},
            {"zoomOut", "zoomOutSignal()"},
            {"zoomFit", "zoomFitSignal()"},
            {"info", "infoSignal()"},
        });
    }

    void aPressAloneSendsNothingAndTintsTheButton()
    {
        ZoomMenu menu;
        menu.show();
        auto *zoomIn = menu.findChild<QPushButton *>(QStringLiteral("zoomIn"));
        QSignalSpy spy(&menu, &ZoomMenu::zoomInSignal);
        QTest::mousePress(zoomIn, Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        QVERIFY(zoomIn->graphicsEffect());
        // The signal comes with the release, not the press, and the same release takes the tint
        // off again.
        QTest::mouseRelease(zoomIn, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QVERIFY(!zoomIn->graphicsEffect());
    }

    void aLanguageChangeRetranslatesTipsAndKeepsThePictures()
    {
        ZoomMenu menu;
        auto *fit = menu.findChild<QPushButton *>(QStringLiteral("zoomFit"));
        QCOMPARE(fit->iconSize(), QSize(48, 48));
        // A QIcon's cache key changes when the icon is replaced or altered, so an equal key
        // afterwards shows that retranslating left the picture alone.
        const qint64 picture = fit->icon().cacheKey();
        ScopedMarking marking({QStringLiteral("ZoomMenu")});
        QCOMPARE(fit->toolTip(), QStringLiteral("[Zoom Context]"));
        QCOMPARE(fit->statusTip(), QStringLiteral("[Zoom Context]"));
        QCOMPARE(fit->accessibleName(), QStringLiteral("[ZoomFit]"));
        QCOMPARE(fit->icon().cacheKey(), picture);
        QVERIFY(fit->text().isEmpty());
    }
};

QTEST_MAIN(TstZoomMenu)
#include "tst_zoommenu.moc"
