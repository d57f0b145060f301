/*
 * Writes a small symbol library to disk once and drives SymbolMenu over it through its buttons and
 * scroll bar. The helpers at the top look only at buttons that are not hidden, because the menu
 * keeps those of earlier views for reuse. The tests compare places, file paths, drawn pictures,
 * scroll limits and signals with values worked out from rows 48 high and four symbols to a row.
 * The library and the two overrides, for shell folder and screen size, are shared, so a test that
 * changes one puts it back.
 */
#include "folders.h"
#include "screen.h"
#include "symbolbutton.h"
#include "symbolmenu.h"
#include "testsupport.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

const QByteArray Square =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
    "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/></svg>";
// Twice as wide as high: drawn in a band across the middle of the button.
const QByteArray Wide =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
    "<rect width=\"20\" height=\"10\" fill=\"#0000ff\"/></svg>";

// Fills in the square drawing where the content does not matter. The qualified name is needed: a
// plain writeFile would call this function again without end.
void writeFile(const QString &path, const QByteArray &bytes = Square)
{
    kelvane::test::writeFile(path, bytes);
}

// The buttons a view shows, by name, with their places.
QMap<QString, QPoint> shown(SymbolMenu &menu)
{
    QMap<QString, QPoint> result;
    for (SymbolButton *button : menu.findChildren<SymbolButton *>()) {
        // isHidden is used and not isVisible, because most tests never show the menu, and then
        // isVisible is false for all its children. The map holds one place per name, so of buttons
        // with equal names only one remains.
        if (!button->isHidden())
            result.insert(button->objectName(), button->pos());
    }
    return result;
}

// Gives the first button of that name on the present view, or nullptr if there is none. Hidden
// buttons are passed over, since a category and its symbols stay children of the menu after the
// view has changed.
SymbolButton *buttonNamed(SymbolMenu &menu, const QString &name)
{
    for (SymbolButton *button : menu.findChildren<SymbolButton *>()) {
        if (button->objectName() == name && !button->isHidden())
            return button;
    }
    return nullptr;
}

QPushButton *pushButton(SymbolMenu &menu, const char *name)
{
    return menu.findChild<QPushButton *>(QLatin1String(name));
}

QScrollBar *scrollBar(SymbolMenu &menu)
{
    return menu.findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
}

// Opens a category from the category page, as the user does.
void open(SymbolMenu &menu, const QString &category)
{
    // The category button is checked only while the category page is up. From a symbol view the
    // arrow leads back to that page first, as the category's button is hidden until then.
    if (!pushButton(menu, "categoryButton")->isChecked())
        pushButton(menu, "categoryArrow")->click();
    SymbolButton *button = buttonNamed(menu, category);
    // A failure returns from this helper alone; the calling test goes on, marked as failed.
    QVERIFY2(button, qPrintable(category));
    button->click();
}

// Pads to two digits, 5 giving "s05", so that sorting by name is also sorting by number and a
// symbol's place follows from its index.
QString symbolName(int i)
{
    return QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
}

} // namespace

class TestSymbolMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void categoryPage();
    void contentViews();
    void allNumbersOnAcrossCategories();
    void rebuildReusesButtons();
    void symbolsAreDrawnOnceAtFirstPaint();
    void clicks();
    void scrollLimits_data();
    void scrollLimits();
    void scrollingByPages();
    void scrollRangeSurvivesResize();
    void lastRowReachable_data();
    void lastRowReachable();
    void lockRecord();
    void languageChange();
    void missingLibrary();

private:
    // Root of the library made in initTestCase. Tests build the expected paths from it, and
    // missingLibrary uses it to put the override back.
    QString m_shell;
};

void TestSymbolMenu::initTestCase()
{
    // Fixes the normal screen, so that the sizes expected below do not depend on the display the
    // tests run on.
    kelvane::setLargeScreenOverride(0);
    // Categories Beta, Zed, arrows and long, each with a picture; hidden entries, a file
    // at the top and names starting with "_" are no categories or symbols.
    m_shell = kelvane::test::freshDir("shell");
    const QString root = m_shell + "/symbols/";
    writeFile(root + "_All.svg");
    writeFile(root + "loose.svg");
    writeFile(root + ".hidden/h.svg");
    // The file named after its category with a leading "_" is the picture on the category's
    // button.
    for (const char *category : {"Beta", "Zed", "arrows", "long", "six", "seven"})
        writeFile(root + category + "/_" + category + ".svg");
    writeFile(root + "Beta/b2.svg");
    writeFile(root + "Beta/A1.SVG");
    // Extensions in mixed case must be found as well. "_x.svg", "notes.txt" and ".d.svg" below are
    // there to be left out, so Beta shows three symbols.
    writeFile(root + "Beta/c3.Svg", Wide);
    writeFile(root + "Beta/_x.svg");
    writeFile(root + "Beta/notes.txt");
    writeFile(root + "Beta/.d.svg");
    writeFile(root + "Zed/z1.svg");
    writeFile(root + "arrows/up.svg");
    // Not a complete SVG, so loading it fails while the file itself exists and is listed.
    writeFile(root + "arrows/broken.svg", "<svg");
    // The counts are chosen for their rows of four: 60 symbols make 15 rows, 24 make 6, and 25
    // make 7 because of the one left over.
    for (int i = 0; i < 60; ++i)
        writeFile(root + "long/" + symbolName(i) + ".svg");
    for (int i = 0; i < 24; ++i)
        writeFile(root + "six/" + symbolName(i) + ".svg");
    for (int i = 0; i < 25; ++i)
        writeFile(root + "seven/" + symbolName(i) + ".svg");
    kelvane::setShellDirectoryOverride(m_shell);
}

void TestSymbolMenu::categoryPage()
{
    // The library is read while the menu is being built, so the override has to be in place by
    // then.
    SymbolMenu menu;
    // Categories sort with case counting; "All" comes first; one wide row each.
    const QStringList order{"All", "Beta", "Zed", "arrows", "long", "seven", "six"};
    const QMap<QString, QPoint> places = shown(menu);
    QCOMPARE(places.size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        // The fallback (-1, -1) matters: a missing name would otherwise give (0, 0), the right
        // place for the first row.
        QCOMPARE(places.value(order.at(i), QPoint(-1, -1)), QPoint(0, 48 * i));
        SymbolButton *button = buttonNamed(menu, order.at(i));
        QCOMPARE(button->size(), QSize(198, 48));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    QCOMPARE(buttonNamed(menu, "Zed")->path(), m_shell + "/symbols/Zed/_Zed.svg");
    QCOMPARE(buttonNamed(menu, "All")->path(), m_shell + "/symbols/_All.svg");
    QVERIFY(pushButton(menu, "categoryButton")->isChecked());
    QCOMPARE(pushButton(menu, "categoryButton")->text(), QStringLiteral("Category"));
}

void TestSymbolMenu::contentViews()
{
    SymbolMenu menu;
    // The first view opened from the start is "Mandatory", which this library lacks.
    pushButton(menu, "categoryArrow")->click();
    QVERIFY(!pushButton(menu, "categoryButton")->isChecked());
    QCOMPARE(pushButton(menu, "categoryButton")->text(), QStringLiteral("Mandatory"));
    QVERIFY(shown(menu).isEmpty());
    QCOMPARE(scrollBar(menu)->maximum(), 0);

    // Symbols sort ignoring case, capital extensions included, four to a row.
    open(menu, "Beta");
    QCOMPARE(pushButton(menu, "categoryButton")->text(), QStringLiteral("Beta"));
    // Symbols stand 50 apart and are 48 wide.
    const QMap<QString, QPoint> expected{{"A1", {0, 0}}, {"b2", {50, 0}}, {"c3", {100, 0}}};
    QCOMPARE(shown(menu), expected);
    SymbolButton *a1 = buttonNamed(menu, "A1");
    QCOMPARE(a1->path(), m_shell + "/symbols/Beta/A1.SVG");
    QCOMPARE(a1->size(), QSize(48, 48));
    QCOMPARE(a1->toolButtonStyle(), Qt::ToolButtonIconOnly);

    open(menu, "long");
    const QMap<QString, QPoint> places = shown(menu);
    QCOMPARE(places.size(), 60);
    // Index 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so (50, 48). Index 59 is column 3 and row 14,
    // so (150, 672).
    QCOMPARE(places.value("s05"), QPoint(50, 48));
    QCOMPARE(places.value("s59"), QPoint(150, 14 * 48));
}

void TestSymbolMenu::allNumbersOnAcrossCategories()
{
    SymbolMenu menu;
    open(menu, "All");
    const QMap<QString, QPoint> places = shown(menu);
    int count = 0;
    // Counts the buttons themselves, not the map: long, seven and six share the names s00, s01 and
    // so on, which the map would merge.
    for (const SymbolButton *button : menu.findChildren<SymbolButton *>())
        count += !button->isHidden();
    QCOMPARE(count, 3 + 1 + 2 + 60 + 25 + 24);
    // Beta's three, then Zed's first on the same row, then arrows on the next.
    QCOMPARE(places.value("c3"), QPoint(100, 0));
    // The numbering runs on without a break between categories: z1 is number 3, the last of the
    // first row, and "broken" is number 4, the first of the second.
    QCOMPARE(places.value("z1"), QPoint(150, 0));
    QCOMPARE(places.value("broken"), QPoint(0, 48));
    QCOMPARE(places.value("up"), QPoint(50, 48));
    // Names repeat across categories: each file has its own button.
    int s00 = 0;
    for (SymbolButton *button : menu.findChildren<SymbolButton *>())
        s00 += button->objectName() == "s00" && !button->isHidden();
    QCOMPARE(s00, 3);
    // long's sixty follow from n = 6; seven starts at n = 66.
    const int n = 66;
    bool found = false;
    for (SymbolButton *button : menu.findChildren<SymbolButton *>()) {
        // The name s00 is there three times, so the button is told apart by its path.
        if (button->path().endsWith("seven/s00.svg")) {
            QCOMPARE(button->pos(), QPoint(50 * (n % 4), 48 * (n / 4)));
            found = true;
        }
    }
    QVERIFY(found);
}

void TestSymbolMenu::rebuildReusesButtons()
{
    SymbolMenu menu;
    open(menu, "Beta");
    SymbolButton *a1 = buttonNamed(menu, "A1");
    // findChild also finds hidden children. The category page has just been left, so buttonNamed
    // would give nullptr here.
    SymbolButton *beta = menu.findChild<SymbolButton *>("Beta");
    const int made = menu.findChildren<SymbolButton *>().size();

    open(menu, "Zed");
    QVERIFY(a1->isHidden());
    QVERIFY(beta->isHidden());
    QCOMPARE(shown(menu).keys(), QStringList{"z1"});

    open(menu, "Beta");
    // The same pointer, not just an equal name: going back to a category must bring out the old
    // button, which may already hold its drawn picture.
    QCOMPARE(buttonNamed(menu, "A1"), a1);
    QVERIFY(!a1->isHidden());
    QVERIFY(a1->mark() != LibraryButton::Unplaced);
    // Beta's three again and Zed's one are the only symbol buttons ever made.
    QCOMPARE(menu.findChildren<SymbolButton *>().size(), made + 1);
    pushButton(menu, "categoryArrow")->click();
    QCOMPARE(menu.findChild<SymbolButton *>("Beta"), beta);
    QVERIFY(a1->isHidden());
    // A button outside the present view is hidden and marked Unplaced; one that is shown carries
    // another mark. The two have to change together.
    QCOMPARE(a1->mark(), int(LibraryButton::Unplaced));
}

void TestSymbolMenu::symbolsAreDrawnOnceAtFirstPaint()
{
    SymbolMenu menu;
    menu.resize(232, 478);
    open(menu, "Beta");
    SymbolButton *b2 = buttonNamed(menu, "b2");
    SymbolButton *c3 = buttonNamed(menu, "c3");
    // Drawing is put off until a button is first painted, so opening a large category does not
    // draw symbols that nobody scrolls to.
    QVERIFY(!b2->isRendered());
    QVERIFY(b2->icon().isNull());

    // grab paints the menu and its children without showing a window, and that counts as the first
    // paint.
    menu.grab();
    QVERIFY(b2->isRendered());
    QCOMPARE(b2->toolTip(), QStringLiteral("b2"));
    QCOMPARE(b2->statusTip(), QStringLiteral("b2"));
    // A square drawing fills the picture; a wide one is centred in a band, its margins
    // in the button's face colour.
    const QImage square = b2->icon().pixmap(QSize(48, 48)).toImage();
    const QImage wide = c3->icon().pixmap(QSize(48, 48)).toImage();
    QCOMPARE(square.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(wide.pixelColor(24, 24), QColor(Qt::blue));
    QCOMPARE(wide.pixelColor(24, 2), QColor(240, 240, 240));
    QCOMPARE(wide.pixelColor(24, 45), QColor(240, 240, 240));
    QCOMPARE(wide.pixelColor(24, 13), QColor(Qt::blue));

    // Changing the file during the run changes nothing already drawn.
    const qint64 key = b2->icon().cacheKey();
    writeFile(m_shell + "/symbols/Beta/b2.svg", Wide);
    open(menu, "Zed");
    open(menu, "Beta");
    menu.grab();
    QCOMPARE(buttonNamed(menu, "b2")->icon().cacheKey(), key);
    // Later tests use the same library, so the square drawing is put back.
    writeFile(m_shell + "/symbols/Beta/b2.svg", Square);

    // A drawing that does not load leaves the button's colours alone; it still works.
    open(menu, "arrows");
    SymbolButton *broken = buttonNamed(menu, "broken");
    menu.grab();
    // A failed load also counts as rendered, and the button still gets its tip.
    QVERIFY(broken->isRendered());
    QCOMPARE(broken->toolTip(), QStringLiteral("broken"));
    const QImage empty = broken->icon().pixmap(QSize(48, 48)).toImage();
    QCOMPARE(empty.pixelColor(24, 2), QColor(240, 240, 240));
    QCOMPARE(empty.pixelColor(24, 24), QApplication::palette().color(QPalette::Window));
    QSignalSpy add(&menu, &SymbolMenu::symbolAddSignal);
    broken->click();
    QCOMPARE(add.count(), 1);

    // A category button gets its name and tip at its first paint.
    pushButton(menu, "categoryArrow")->click();
    menu.grab();
    SymbolButton *zed = buttonNamed(menu, "Zed");
    QCOMPARE(zed->text(), QStringLiteral("Zed"));
    QCOMPARE(zed->toolTip(), QStringLiteral("Select Zed Category"));
}

void TestSymbolMenu::clicks()
{
    SymbolMenu menu;
    QSignalSpy add(&menu, &SymbolMenu::symbolAddSignal);
    QSignalSpy apply(&menu, &SymbolMenu::symbolApplySignal);
    QSignalSpy exit(&menu, &SymbolMenu::symbolMenuExitSignal);

    open(menu, "Zed");
    // open has clicked a category button by now. That only changes the view and must not be taken
    // for adding a symbol.
    QVERIFY(add.isEmpty());
    buttonNamed(menu, "z1")->click();
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.at(0).at(0).toString(), m_shell + "/symbols/Zed/z1.svg");
    // The category button goes back to the category page, and the arrow back again.
    pushButton(menu, "categoryButton")->click();
    QVERIFY(buttonNamed(menu, "Zed"));
    pushButton(menu, "categoryArrow")->click();
    // The arrow returns to the category opened last, not to the view a new menu starts with.
    QCOMPARE(shown(menu).keys(), QStringList{"z1"});
    pushButton(menu, "exit")->click();
    QCOMPARE(exit.count(), 1);
    QCOMPARE(add.count(), 1);
    QCOMPARE(apply.count(), 0);
}

void TestSymbolMenu::scrollLimits_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("maximum");
    // Content height minus one row minus a page of five rows.
    QTest::newRow("one row") << "Beta" << 0;
    QTest::newRow("six rows") << "six" << 0;
    QTest::newRow("seven rows") << "seven" << 48;
    QTest::newRow("fifteen rows") << "long" << 15 * 48 - 48 - 240;
    // The empty name means that no category is opened. The page then has seven rows, "All" and the
    // six folders, and follows the same sum.
    QTest::newRow("category page of seven") << "" << 48;
}

void TestSymbolMenu::scrollLimits()
{
    QFETCH(QString, category);
    QFETCH(int, maximum);

    SymbolMenu menu;
    if (!category.isEmpty())
        open(menu, category);
    QCOMPARE(scrollBar(menu)->maximum(), maximum);
    QCOMPARE(scrollBar(menu)->value(), 0);
    QVERIFY(!pushButton(menu, "up")->isEnabled());
    QCOMPARE(pushButton(menu, "down")->isEnabled(), maximum > 0);
}

void TestSymbolMenu::scrollingByPages()
{
    SymbolMenu menu;
    menu.show();
    open(menu, "long");
    QScrollBar *bar = scrollBar(menu);
    QPushButton *up = pushButton(menu, "up");
    QPushButton *down = pushButton(menu, "down");
    // A single step is one row, a page five rows.
    QCOMPARE(bar->singleStep(), 48);
    QCOMPARE(bar->pageStep(), 240);

    down->click();
    QCOMPARE(bar->value(), 240);
    QVERIFY(up->isEnabled());
    down->click();
    // 240 + 240 would be 480, but the range ends at 432, and there the down button goes off.
    QCOMPARE(bar->value(), 432);
    QVERIFY(!down->isEnabled());
    up->click();
    QCOMPARE(bar->value(), 192);
    // From between two rows, up ends on a row.
    bar->setValue(300);
    up->click();
    // 300 - 240 = 60 lies between rows 1 and 2 and is taken down to 48, the start of a row.
    QCOMPARE(bar->value(), 48);
    up->click();
    QCOMPARE(bar->value(), 0);
    QVERIFY(!up->isEnabled());
    QVERIFY(down->isEnabled());

    // A new view starts at the top.
    down->click();
    open(menu, "long");
    QCOMPARE(bar->value(), 0);
}

void TestSymbolMenu::scrollRangeSurvivesResize()
{
    SymbolMenu menu;
    menu.resize(232, 478);
    menu.show();
    open(menu, "long");
    QScrollBar *bar = scrollBar(menu);
    const int maximum = 15 * 48 - 48 - 240;
    // A QScrollArea works its range out again whenever its size changes, so the menu has to set
    // its own limits anew after each resize.
    for (const QSize size : {QSize(232, 488), QSize(232, 900)}) {
        menu.resize(size);
        // Lets the waiting resize and layout events run; the scroll bar could otherwise still hold
        // its old range.
        QApplication::processEvents();
        QCOMPARE(bar->maximum(), maximum);
        QCOMPARE(bar->pageStep(), 240);
    }
    pushButton(menu, "down")->click();
    pushButton(menu, "down")->click();
    QCOMPARE(bar->value(), maximum);

    // A view shorter than six rows scrolls on until the last row shows.
    menu.resize(240, 300);
    QApplication::processEvents();
    // Here the range is content less view. With a view 200 high that would be 720 - 200 = 520; the
    // usual 432 would stop with the last rows out of reach.
    QCOMPARE(bar->maximum(), 15 * 48 - menu.findChild<QScrollArea *>("scrollArea")->viewport()->height());
    QCOMPARE(bar->pageStep(), 240);
    QVERIFY(pushButton(menu, "down")->isEnabled());
}

void TestSymbolMenu::lastRowReachable_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("wheel");
    // Three cases for each of the two screens. The empty category stands for the category page.
    for (const bool large : {false, true}) {
        const char *screen = large ? "large" : "normal";
        QTest::addRow("%s, category page, buttons", screen) << large << QString() << false;
        QTest::addRow("%s, fifteen rows, buttons", screen) << large << "long" << false;
        QTest::addRow("%s, fifteen rows, wheel", screen) << large << "long" << true;
    }
}

void TestSymbolMenu::lastRowReachable()
{
    // At the page's size in the main window, scrolled to the end by the down button or
    // the wheel, the last category or row of symbols shows whole.
    QFETCH(bool, large);
    QFETCH(QString, category);
    QFETCH(bool, wheel);
    // Set before the menu is built, as the menu's sizes depend on it. The guard below puts the
    // normal screen back even when a check returns early.
    kelvane::setLargeScreenOverride(large ? 1 : 0);
    const auto normalAgain = qScopeGuard([] { kelvane::setLargeScreenOverride(0); });
    SymbolMenu menu;
    menu.setFixedSize(large ? QSize(400, 750) : QSize(220, 460));
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    if (!category.isEmpty())
        open(menu, category);
    QScrollBar *bar = scrollBar(menu);
    QWidget *view = menu.findChild<QScrollArea *>("scrollArea")->viewport();
    // More steps than any case needs: on the normal screen fifteen rows are 720 high, three clicks
    // of 240 at most. The surplus does nothing, since the button is off and the wheel stops at the
    // end.
    for (int i = 0; i < 20; ++i) {
        if (wheel) {
            QWheelEvent event(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &event);
        } else if (pushButton(menu, "down")->isEnabled()) {
            pushButton(menu, "down")->click();
        }
    }
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(!pushButton(menu, "down")->isEnabled());

    int bottom = 0;
    QString last;
    for (SymbolButton *button : menu.findChildren<SymbolButton *>()) {
        if (button->isHidden())
            continue;
        // Measured in the view's own coordinates, so the scrolled distance is already included.
        // The lowest end found belongs to the last row.
        const int end = button->mapTo(view, QPoint(0, button->height())).y();
        if (end > bottom) {
            bottom = end;
            last = button->objectName();
        }
    }
    // An end below the view's height would mean that the last row is cut off although the bar can
    // go no further.
    QVERIFY2(bottom <= view->height(),
             qPrintable(QStringLiteral("%1 ends at %2 in a view of %3").arg(last).arg(bottom).arg(view->height())));
}

void TestSymbolMenu::lockRecord()
{
    SymbolMenu menu;
    QSignalSpy apply(&menu, &SymbolMenu::symbolApplySignal);
    QPushButton *lock = pushButton(menu, "lock");
    QVERIFY(!menu.state()->lock);

    // With no symbol selected the toggle is still sent.
    lock->click();
    QVERIFY(menu.state()->lock);
    QCOMPARE(apply.count(), 1);
    // The signal carries a pointer to the menu's own record, not to a copy, so whoever keeps it
    // sees later changes too.
    QCOMPARE(apply.at(0).at(0).value<const SymbolState *>(), menu.state());
    lock->click();
    QCOMPARE(apply.count(), 2);
    QVERIFY(!menu.state()->lock);

    SymbolState locked;
    locked.lock = true;
    menu.setState(&locked);
    QVERIFY(lock->isChecked());
    QVERIFY(menu.state()->lock);
    menu.reset();
    QVERIFY(!lock->isChecked());
    QVERIFY(!menu.state()->lock);
    // Loading a record and resetting move the lock button without sending an apply, so the count
    // is still that of the two clicks.
    QCOMPARE(apply.count(), 2);
}

void TestSymbolMenu::languageChange()
{
    SymbolMenu menu;
    open(menu, "Beta");
    // Sent by hand, as Qt sends it to widgets when a translator is installed; the menu then sets
    // its texts again, while the view stays open.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&menu, &change);
    QCOMPARE(pushButton(menu, "categoryButton")->text(), QStringLiteral("Category"));
    QCOMPARE(shown(menu).size(), 3);
    // The buttons that show pictures keep no text.
    for (const char *name : {"lock", "up", "down", "exit"}) {
        // Setting the texts again must leave these empty and still fill the tips, which are the
        // only words these buttons have.
        QCOMPARE(pushButton(menu, name)->text(), QString());
        QCOMPARE(pushButton(menu, name)->toolTip().isEmpty(), false);
    }
}

void TestSymbolMenu::missingLibrary()
{
    kelvane::setShellDirectoryOverride(kelvane::test::freshDir("empty"));
    SymbolMenu menu;
    // Put back straight after the menu is built, so a failing check below cannot leave later tests
    // without a library. The menu goes on with the empty one it has read.
    kelvane::setShellDirectoryOverride(m_shell);
    // "All" does not depend on a folder, so it is there even with no library at all and opens an
    // empty view.
    QCOMPARE(shown(menu).keys(), QStringList{"All"});
    open(menu, "All");
    QVERIFY(shown(menu).isEmpty());
    QCOMPARE(scrollBar(menu)->maximum(), 0);
    QVERIFY(!pushButton(menu, "down")->isEnabled());
}

// Supplies main with a QApplication for the widgets; the moc include after it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSymbolMenu)
#include "tst_symbolmenu.moc"
