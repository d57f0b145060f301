// The main window built offscreen as the program builds it: the side page each item kind
// shows, the item a page edits, the dimension page, the units of the rulers and pages.
#include "canvasitem.h"
#include "config.h"
#include "dimmenu.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "mainwindowtest.h"
#include "ruler.h"
#include "scene.h"
#include "shapemenu.h"
#include "symbolmenu.h"
#include "textmenu.h"
#include "twodmenu.h"

#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QValidator>

// Built on the shared fixture, which supplies m_window and the addItemOfKind and addShape helpers.
// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row.
class TestMainWindowPages : public MainWindowTest
{
    Q_OBJECT
private slots:
    void pagesForItemKinds_data();
    void pagesForItemKinds();
    void pageLoadsTheCurrentItemOfItsKind_data();
    void pageLoadsTheCurrentItemOfItsKind();
    void dimensionPageShowsLabelOrItem();
    void unitsSwitchRulersAndPages();
    void startsInTheSavedUnits();
};

// The kind travels as an int, which is what item->type() is compared with, and the page as its
// objectName. A picture is expected on the dimension page; the other five kinds have an item page
// of their own.
void TestMainWindowPages::pagesForItemKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::newRow("text") << int(ItemType::Text) << "textMenu";
    QTest::newRow("symbol") << int(ItemType::Symbol) << "symbolMenu";
    QTest::newRow("shape") << int(ItemType::Shape) << "shapeMenu";
    QTest::newRow("linear barcode") << int(ItemType::Linear) << "linearMenu";
    QTest::newRow("2D barcode") << int(ItemType::TwoD) << "twoDMenu";
    QTest::newRow("picture") << int(ItemType::Pixmap) << "dimMenu";
}

void TestMainWindowPages::pagesForItemKinds()
{
    QFETCH(int, type);
    QFETCH(QString, page);
    QGraphicsItem *item = addItemOfKind(type);
    // Guards the helper: with an item of the wrong kind, the page checked below would prove
    // nothing.
    QCOMPARE(item->type(), type);
    // A double click on the item shows its page, with the item as the current one.
    m_window->scene()->clearSelection();
    // The selection has just been emptied, so if the item is selected afterwards, this call did
    // it.
    m_window->contextMenuSlot(item, true);
    QCOMPARE(m_window->shownPage()->objectName(), page);
    QVERIFY(item->isSelected());
    QCOMPARE(m_window->currentItem(), item);
}

// There is no picture row: the tables in the test hold the five kinds with an item page, so a
// picture would never match the page it is loaded into.
void TestMainWindowPages::pageLoadsTheCurrentItemOfItsKind_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("text") << int(ItemType::Text);
    QTest::newRow("symbol") << int(ItemType::Symbol);
    QTest::newRow("shape") << int(ItemType::Shape);
    QTest::newRow("linear barcode") << int(ItemType::Linear);
    QTest::newRow("2D barcode") << int(ItemType::TwoD);
}

// Runs five pages against each of the five kinds, so a row covers one matching page and four
// foreign ones. A page is reduced to one string, which allows a single comparison for states of
// different types.
void TestMainWindowPages::pageLoadsTheCurrentItemOfItsKind()
{
    QFETCH(int, type);
    // Each item page, with an item of its own kind selected, then with one of another.
    const auto pageState = [&](int kind) -> QString {
        auto *w = m_window.get();
        switch (kind) {
        case ItemType::Text: {
            // The state is looked up anew on each call, so the string shows the page as it is now
            // and not as it was when the test began.
            const TextState *s = w->findChild<TextMenu *>()->state();
            return QStringLiteral("text %1 %2 %3").arg(s->lock).arg(s->fontSize).arg(s->bold);
        }
        case ItemType::Symbol:
            return QStringLiteral("symbol %1").arg(w->findChild<SymbolMenu *>()->state()->lock);
        case ItemType::Shape: {
            const ShapeState *s = w->findChild<ShapeMenu *>()->state();
            return QStringLiteral("shape %1 %2").arg(s->lock).arg(s->lineWidth);
        }
        case ItemType::Linear: {
            const LinearState *s = w->findChild<LinearMenu *>()->state();
            return QStringLiteral("linear %1 %2").arg(s->lock).arg(s->data);
        }
        case ItemType::TwoD: {
            const TwoDState *s = w->findChild<TwoDMenu *>()->state();
            return QStringLiteral("2D %1 %2 %3").arg(s->lock).arg(s->type).arg(s->data);
        }
        }
        // Reached only for a kind without a case above; the loop below passes just the keys of
        // loaded.
        return QString();
    };
    // The first number after the kind is the lock, set on the item below; the rest is what
    // addItemOfKind gives the item. Text, for example, reads as locked, font size 20, bold. A
    // change to the helper's items has to be followed here.
    const QMap<int, QString> loaded = {{ItemType::Text, QStringLiteral("text 1 20 1")},
                                       {ItemType::Symbol, QStringLiteral("symbol 1")},
                                       {ItemType::Shape, QStringLiteral("shape 1 6")},
                                       {ItemType::Linear, QStringLiteral("linear 1 4711")},
                                       {ItemType::TwoD, QStringLiteral("2D 1 58 label")}};
    // Needs the same keys as loaded. Looking up a missing key in a const QMap yields a null member
    // pointer, and calling through that is undefined.
    const QMap<int, void (MainWindow::*)()> pageSlots = {
        {ItemType::Text, &MainWindow::textMenuSlot}, {ItemType::Symbol, &MainWindow::symbolMenuSlot},
        {ItemType::Shape, &MainWindow::shapeMenuSlot}, {ItemType::Linear, &MainWindow::linearMenuSlot},
        {ItemType::TwoD, &MainWindow::twoDMenuSlot}};

    QGraphicsItem *item = addItemOfKind(type);
    // The lock sets the loaded strings apart from a page that has been reset, which the last check
    // in the loop relies on.
    toCanvasItem(item)->setLocked(true);
    m_window->scene()->clearSelection();
    // Every pass starts with nothing selected: the selection is cleared before the loop and again
    // at the end of each pass.
    for (int page : loaded.keys()) {
        (m_window.get()->*pageSlots[page])();
        // Taken after the page is opened but before the item is selected, so it is the state a
        // foreign item must leave untouched.
        const QString fresh = pageState(page);
        item->setSelected(true);
        if (page == type) {
            QCOMPARE(pageState(page), loaded[page]);
            QCOMPARE(m_window->currentItem(), item);
            QCOMPARE(toCanvasItem(item)->frameColor(), MainWindow::currentItemColor);
        } else {
            // Another kind's page starts afresh; the item is marked as plainly selected,
            // in the status bar's colour as the item the status bar describes.
            QCOMPARE(pageState(page), fresh);
            QCOMPARE(toCanvasItem(item)->frameColor(), MainWindow::statusBarColor);
        }
        // Clearing the selection resets the page: the lock goes.
        m_window->scene()->clearSelection();
        QVERIFY(pageState(page) != loaded[page]);
    }
}

// Covers both subjects of the page in one run: the label while nothing is selected, then the item
// as soon as it is selected, without opening the page again.
void TestMainWindowPages::dimensionPageShowsLabelOrItem()
{
    Config *config = Config::instance();
    m_window->dimMenuSlot();
    auto *dim = m_window->findChild<DimMenu *>();
    QCOMPARE(m_window->shownPage(), dim);
    // Nothing selected: the label itself, at 0, 0.
    const QSize canvas = config->canvasSize();
    QCOMPARE(dim->state()->showsLabel, true);
    QCOMPARE(dim->state()->x, 0.0);
    // Canvas size over dots per inch gives inches. Comparing rounded thousandths lets tiny
    // differences pass: 2.0001 and 2.0 both become 2000.
    QCOMPARE(qRound(dim->state()->width * 1000), qRound(canvas.width() / config->printerDpi().width() * 1000));
    QCOMPARE(qRound(dim->state()->height * 1000), qRound(canvas.height() / config->printerDpi().height() * 1000));

    // The position is in printer dots, with a separate resolution for each axis. The x lies 0.0004
    // inch past one half, and the page has to show it as 0.5; the y of 1.25 has to come through as
    // it is.
    QGraphicsItem *item = addShape(QPointF(config->printerDpiX() * 0.5004, config->printerDpiY() * 1.25));
    toCanvasItem(item)->setLocked(true);
    item->setSelected(true);
    QCOMPARE(dim->state()->showsLabel, false);
    QCOMPARE(dim->state()->locked, true);
    QCOMPARE(dim->state()->x, double(0.5f));
    QCOMPARE(dim->state()->y, 1.25);
    QCOMPARE(toCanvasItem(item)->frameColor(), MainWindow::currentItemColor);
    QCOMPARE(m_window->currentItem(), item);
}

void TestMainWindowPages::unitsSwitchRulersAndPages()
{
    // Only the configuration is told; the rulers have to follow by themselves. 1 stands for
    // millimetres and 0 for inches, and going back shows that the switch works both ways.
    Config::instance()->setUnits(1);
    QCOMPARE(m_window->horizontalRuler()->unitsType(), Ruler::Millimeters);
    QCOMPARE(m_window->verticalRuler()->unitsType(), Ruler::Millimeters);
    Config::instance()->setUnits(0);
    QCOMPARE(m_window->horizontalRuler()->unitsType(), Ruler::Inches);
}

// Millimetres saved in the settings are the window's from the start: the rulers measure
// the label in them, and the text and dimension pages show and read them.
void TestMainWindowPages::startsInTheSavedUnits()
{
    const QString ini = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                        + QStringLiteral("/Kelvane/Tessel.ini");
    // Has to be written before the window is rebuilt, since the settings under test are those read
    // at the start.
    kelvane::test::writeFile(ini, "[config]\nisDesktop=true\nunits=1\ndynamicLength=false\n"
                                  "userLabelWidth=2\nuserLabelLength=5\n");
    // Replaces the window built for this test, so pointers into the old one must not be kept
    // across these two calls.
    cleanup();
    init();
    // Put back before the first check: a failing QCOMPARE returns from the function at once, and
    // later tests would then start in millimetres.
    kelvane::test::writeFile(ini, "[config]\nisDesktop=true\n");

    Config *config = Config::instance();
    QCOMPARE(config->units(), 1);
    const QSizeF label = config->userLabelSize();
    for (Ruler *ruler : {m_window->horizontalRuler(), m_window->verticalRuler()})
        QCOMPARE(ruler->unitsType(), Ruler::Millimeters);
    // The configured label size stays in inches whatever the units are, so a side of 2 has to
    // measure 50.8 on the ruler.
    QCOMPARE(m_window->horizontalRuler()->documentSize(), label.width() * 25.4);
    QCOMPARE(m_window->verticalRuler()->documentSize(), label.height() * 25.4);

    auto *textMenu = m_window->findChild<TextMenu *>();
    // A copy, so that only the width changes and the other fields go back as the page had them.
    // The state holds inches, while the field shows 25.4 for 1.0.
    TextState text = *textMenu->state();
    text.width = 1.0;
    textMenu->setState(&text);
    QCOMPARE(kelvane::test::child<QLineEdit>(textMenu, "widthText")->text(), QStringLiteral("25.4"));

    // 150 mm is a width the dimension page takes; in inches it would be refused.
    QLineEdit *width = kelvane::test::child<QLineEdit>(m_window->findChild<DimMenu *>(), "widthText");
    // validate() takes both arguments by non-const reference, so they have to be variables.
    QString typed = QStringLiteral("150.00");
    int pos = 0;
    QCOMPARE(width->validator()->validate(typed, pos), QValidator::Acceptable);
    // Starting in millimetres and filling a page must not count as a change to the settings.
    QVERIFY(!config->isModified());
}

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(TestMainWindowPages)
#include "tst_mainwindow_pages.moc"
