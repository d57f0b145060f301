/*
 * Takes pictures of four menu pages, once for each data row, and checks only that a picture can be
 * grabbed and written, not what it shows. The folder is settled before the rows run; each row then
 * sets the screen override before it builds its pages. The row's suffix in the file name keeps the
 * large pictures from overwriting the normal ones.
 */
#include "generalmenu.h"
#include "objectmenu.h"
#include "screen.h"
#include "testsupport.h"
#include "textmenu.h"
#include "zoommenu.h"

#include <QDir>
#include <QLayout>
#include <QPushButton>
#include <QTest>

// Renders every page at the normal and the large-screen size, fixed at the size the main
// window gives it, into PNGs: into the folder named by KELVANE_PICTURE_DIR when set (to look at
// them), else into the test's private home.
class TstMenuPictures : public QObject
{
    Q_OBJECT

    QString folder;

    // A failed check returns from this helper only, so the caller still goes on to the next page.
    void render(QWidget *page, const QString &name, QSize place)
    {
        // A default-constructed QSize is invalid, which leaves the page at its own size.
        if (place.isValid())
            page->setFixedSize(place);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        // Settles the layout now, so the grab does not catch widgets at outdated positions.
        page->layout()->activate();
        const QPixmap picture = page->grab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        folder = qEnvironmentVariable("KELVANE_PICTURE_DIR");
        if (folder.isEmpty())
            folder = kelvane::test::freshDir(QStringLiteral("pictures"));
        QVERIFY(QDir().mkpath(folder));
    }

    void cleanupTestCase() { kelvane::setLargeScreenOverride(-1); }

    void pages_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("normal") << false;
        QTest::newRow("large") << true;
    }

    void pages()
    {
        QFETCH(bool, large);
        kelvane::setLargeScreenOverride(large ? 1 : 0);
        const QString size = large ? QStringLiteral("-large") : QString();

        GeneralMenu general;
        render(&general, QStringLiteral("general") + size, QSize(large ? 1900 : 1024, large ? 100 : 50));
        ZoomMenu zoom;
        render(&zoom, QStringLiteral("zoom") + size, large ? QSize(400, 120) : QSize(220, 60));
        ObjectMenu object;
        render(&object, QStringLiteral("object") + size, large ? QSize(400, 750) : QSize(220, 460));

        TextMenu text;
        text.setMergeList({QStringLiteral("None"), QStringLiteral("Name"), QStringLiteral("_DATE")});
        render(&text, QStringLiteral("text") + size, QSize());
        // Switches the same page to its other mode, so it is rendered twice under two names.
        text.findChild<QPushButton *>(QStringLiteral("smartText"))->click();
        render(&text, QStringLiteral("text-smart") + size, QSize());
    }
};

QTEST_MAIN(TstMenuPictures)
#include "tst_menupictures.moc"
