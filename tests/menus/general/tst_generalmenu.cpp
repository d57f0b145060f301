/*
 * Clicks the buttons of a GeneralMenu and calls its setters, then checks the signals, enabled
 * states, pictures, texts and sizes that result. Buttons are looked up by name, and pictures are
 * compared as rendered pixels. The tests build fresh menus, so no button state passes from one to
 * another, but the large screen override outlives a menu and is set back before each test. The
 * tests of enabled states first put the menu in the opposite state, so that a setter which does
 * nothing cannot pass.
 */
#include "generalmenu.h"
#include "screen.h"
#include "testsupport.h"

#include "../clicktable.h"
#include "../markingtranslator.h"

#include <QIcon>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Two icons loaded separately from one picture have different cache keys, so equality has to be
// judged on pixels. One size and one format for both sides keep a difference in storage from
// counting as a difference in picture.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage pictureImage(const char *path)
{
    return iconImage(QIcon(QString::fromLatin1(path)));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. The lookup helper stays outside the slots section so that it is not taken for a test.
class TstGeneralMenu : public QObject
{
    Q_OBJECT

    QPushButton *button(GeneralMenu &menu, const char *name)
    {
        return kelvane::test::child<QPushButton>(&menu, name);
    }

private slots:
    // Runs before each test function and each data row, so the override of 1 set by the large
    // screen test cannot leak into another one.
    void init() { kelvane::setLargeScreenOverride(0); }

    void eachClickSendsItsOwnSignal()
    {
        GeneralMenu menu;
        menu.show();
        // Each row pairs a button with the signal its click must send. The axis button's row
        // expects the focus signal; the chosen axis itself is read back through scaleAxis().
        verifyClickSignals(&menu, {
            {"newLabel", "newLabelSignal()"},
            {"openLabel", "openLabelSignal()"},
            {"openTemplate", "openTemplateSignal()"},
            {"saveLabel", "saveLabelSignal()"},
            {"print", "printSignal()"},
            {"pageSetup", "preferencesSignal()"},
            {"copyItems", "copySignal()"},
            {"cutItems", "cutSignal()"},
            {"pasteItems", "pasteSignal()"},
            {"undo", "undoSignal()"},
            {"deleteItems", "deleteSignal()"},
            {"rotateItems", "rotateSignal()"},
            {"scalePlus", "enlargeItemsSignal()"},
            {"scaleMinus", "shrinkItemsSignal()"},
            {"scaleAxis", "restoreFocusSignal()"},
            {"centerH", "centerHSignal()"},
            {"centerV", "centerVSignal()"},
            {"help", "helpSignal()"},
            {"minimize", "minimizeSignal()"},
            {"exitProgram", "genMenuExitSignal()"},
        });
    }

    // A new menu starts at axis 3, so four clicks give 1, 2, 3 and 1 again; the fourth shows that
    // the cycle wraps.
    void theAxisButtonCyclesThroughTheAxes()
    {
        GeneralMenu menu;
        menu.show();
        QCOMPARE(menu.scaleAxis(), 3);
        QSignalSpy focus(&menu, &GeneralMenu::restoreFocusSignal);
        const struct {
            int axis;
            const char *picture;
        } cycle[] = {{1, ":/b/stretch-x.png"}, {2, ":/b/stretch-y.png"},
                     {3, ":/b/stretch-proportional.png"}, {1, ":/b/stretch-x.png"}};
        for (const auto &step : cycle) {
            // Cleared for each step, so the count of 1 below belongs to this click alone.
            focus.clear();
            QTest::mouseClick(button(menu, "scaleAxis"), Qt::LeftButton);
            QCOMPARE(menu.scaleAxis(), step.axis);
            QCOMPARE(focus.count(), 1);
            QCOMPARE(iconImage(button(menu, "scaleAxis")->icon()), pictureImage(step.picture));
        }
        // The cycle ended on axis 1, so the reset has a real change to make.
        menu.resetScaleAxis();
        QCOMPARE(menu.scaleAxis(), 3);
    }

    void settingTheSameAxisLeavesTheButtonAlone()
    {
        GeneralMenu menu;
        // A picture that belongs to another button: if it survives setScaleAxis(3), the icon was
        // not set again. The later change to axis 2 shows that the marker does get replaced when
        // the axis really changes.
        const QIcon marker(QStringLiteral(":/b/help.png"));
        button(menu, "scaleAxis")->setIcon(marker);
        menu.setScaleAxis(3);
        QCOMPARE(button(menu, "scaleAxis")->icon().cacheKey(), marker.cacheKey());
        menu.setScaleAxis(2);
        QCOMPARE(iconImage(button(menu, "scaleAxis")->icon()), pictureImage(":/b/stretch-y.png"));
    }

    // Axis 1 is x, 2 is y and 3 is both. The axis button needs at least one scalable direction;
    // plus and minus need the chosen one, and for axis 3 either will do. With only y scalable,
    // axis 1 therefore disables plus and minus, while axes 2 and 3 enable them.
    void scalingButtonsFollowTheAxisAndTheSelection_data()
    {
        QTest::addColumn<int>("axis");
        QTest::addColumn<bool>("x");
        QTest::addColumn<bool>("y");
        QTest::addColumn<bool>("axisEnabled");
        QTest::addColumn<bool>("scaleEnabled");

        for (int axis = 1; axis <= 3; ++axis)
            QTest::addRow("nothing scalable, axis %d", axis) << axis << false << false << false << false;
        QTest::newRow("y only, axis x") << 1 << false << true << true << false;
        QTest::newRow("y only, axis y") << 2 << false << true << true << true;
        QTest::newRow("y only, both") << 3 << false << true << true << true;
        QTest::newRow("x only, axis x") << 1 << true << false << true << true;
        QTest::newRow("x only, axis y") << 2 << true << false << true << false;
        QTest::newRow("x only, both") << 3 << true << false << true << true;
        QTest::newRow("both, axis y") << 2 << true << true << true << true;
    }

    void scalingButtonsFollowTheAxisAndTheSelection()
    {
        QFETCH(int, axis);
        QFETCH(bool, x);
        QFETCH(bool, y);
        QFETCH(bool, axisEnabled);
        QFETCH(bool, scaleEnabled);
        // In both orders: the axis chosen first, or the selection first.
        for (bool axisFirst : {true, false}) {
            GeneralMenu menu;
            menu.setScalable(!x, !y);   // a change, whatever the start
            if (axisFirst)
                menu.setScaleAxis(axis);
            menu.setScalable(x, y);
            if (!axisFirst)
                menu.setScaleAxis(axis);
            QCOMPARE(button(menu, "scaleAxis")->isEnabled(), axisEnabled);
            QCOMPARE(button(menu, "scalePlus")->isEnabled(), scaleEnabled);
            QCOMPARE(button(menu, "scaleMinus")->isEnabled(), scaleEnabled);
        }
    }

    // Copy and rotate need only a selection, while cut, delete and centring also need something
    // unlocked in it. The unlocked flag without a selection enables none of them.
    void selectionButtonsFollowTheSelectionAndItsLocks_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("copyRotate");
        QTest::addColumn<bool>("editing");
        QTest::newRow("nothing selected") << false << false << false << false;
        QTest::newRow("nothing selected, unlocked flag") << false << true << false << false;
        QTest::newRow("all locked") << true << false << true << false;
        QTest::newRow("some unlocked") << true << true << true << true;
    }

    void selectionButtonsFollowTheSelectionAndItsLocks()
    {
        QFETCH(bool, selected);
        QFETCH(bool, unlocked);
        QFETCH(bool, copyRotate);
        QFETCH(bool, editing);
        GeneralMenu menu;
        // Both flags start inverted, so the call under test has to change each of them.
        menu.setSelectionEnabled(!selected, !unlocked);
        menu.setSelectionEnabled(selected, unlocked);
        for (const char *name : {"copyItems", "rotateItems"})
            QVERIFY2(button(menu, name)->isEnabled() == copyRotate, name);
        for (const char *name : {"cutItems", "deleteItems", "centerH", "centerV"})
            QVERIFY2(button(menu, name)->isEnabled() == editing, name);
        // These buttons must stay enabled in every row, since they do not depend on the selection.
        for (const char *name : {"newLabel", "print", "pasteItems", "undo", "exitProgram"})
            QVERIFY2(button(menu, name)->isEnabled(), name);
    }

    void undoAndPasteAreSwitchedApart()
    {
        GeneralMenu menu;
        menu.setUndoEnabled(false);
        QVERIFY(!button(menu, "undo")->isEnabled());
        QVERIFY(button(menu, "pasteItems")->isEnabled());
        // Now the opposite pairing, paste off and undo on, so neither button can be following the
        // other's switch.
        menu.setPasteEnabled(false);
        menu.setUndoEnabled(true);
        QVERIFY(button(menu, "undo")->isEnabled());
        QVERIFY(!button(menu, "pasteItems")->isEnabled());
    }

    void aLanguageChangeRetranslatesTipsAndKeepsThePictures()
    {
        GeneralMenu menu;
        QCOMPARE(button(menu, "deleteItems")->toolTip(), QStringLiteral("Delete"));
        QVERIFY(button(menu, "deleteItems")->accessibleName().isEmpty());
        // The cache key shows that the very same icon is kept, not just an equal picture loaded
        // again.
        const qint64 printIcon = button(menu, "print")->icon().cacheKey();
        // Moves away from the initial axis 3, so a retranslation that put back the starting
        // picture would be noticed.
        menu.setScaleAxis(1);
        {
            // The marking lasts as long as this block; after it the plain tip must be back.
            ScopedMarking marking({QStringLiteral("GeneralMenu")});
            QCOMPARE(button(menu, "print")->toolTip(), QStringLiteral("[Print Label]"));
            QCOMPARE(button(menu, "print")->statusTip(), QStringLiteral("[Print Label]"));
            QCOMPARE(button(menu, "print")->accessibleName(), QStringLiteral("[Print]"));
            QCOMPARE(button(menu, "print")->icon().cacheKey(), printIcon);
            QVERIFY(button(menu, "print")->text().isEmpty());
            QCOMPARE(iconImage(button(menu, "scaleAxis")->icon()), pictureImage(":/b/stretch-x.png"));
        }
        QCOMPARE(button(menu, "print")->toolTip(), QStringLiteral("Print Label"));
    }

    void buttonsGrowOnLargeScreens()
    {
        {
            GeneralMenu menu;
            QCOMPARE(button(menu, "help")->iconSize(), QSize(48, 48));
            QCOMPARE(button(menu, "help")->maximumSize(), QSize(50, 50));
        }
        // Must come before the menu is built, because the sizes are checked on a new menu that is
        // never shown.
        kelvane::setLargeScreenOverride(1);
        GeneralMenu menu;
        QCOMPARE(button(menu, "help")->iconSize(), QSize(90, 90));
        QCOMPARE(button(menu, "help")->size(), QSize(90, 90));
    }
};

// Supplies a main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstGeneralMenu)
#include "tst_generalmenu.moc"
