/*
 * Drives a TwoDMenu the way a user or the main window would and compares its record, its widgets
 * and the signals it sends. A typical test builds a menu, loads a record with setState where the
 * default will not do, attaches a Recorder and works a child widget; the recorder's events then
 * list the signals in order as short texts. The tests share one fake main window, which supplies
 * the merge values, and the global Config, so init puts both back before a test runs. The sizing
 * table feeds the static pdf417Size directly, without a menu.
 */
#include "barcodemenufixture.h"
#include "barcodewrapper.h"
#include "config.h"
#include "testsupport.h"
#include "twodmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

using namespace kelvane::test;

namespace {

// Binds the shared recorder to this menu's three signals. The hex number in an "apply" text is a
// set of bits naming the changed fields: 0x1 lock, 0x4 type, 0x8 data, 0x1000 level, 0x2000 rows,
// 0x4000 columns. Changes sent together add up, so 0x1004 is type and level. Signals sent before
// the recorder exists are not seen, which is why most tests create it after setState.
struct Recorder : MenuRecorder<TwoDMenu, TwoDState>
{
    explicit Recorder(TwoDMenu *menu)
        : MenuRecorder(menu, &TwoDMenu::twoDApplySignal, &TwoDMenu::twoDAddSignal,
                       &TwoDMenu::twoDMenuExitSignal)
    {
    }
};

// The underlying type is fixed to int, as in TwoDState's type. Where a test table or a comparison
// deduces its type, the names are still cast with int(), because a table column declared as int
// takes only an int.
enum : int { PDF417 = 55, QR = 58, DataMatrix = 71 };

// The defaults give the smallest PDF417 size, 3 x 2 at level 0. That has 6 places, 3 of them used
// up by the symbol itself, so up to 3 characters fit before the menu has to grow it.
TwoDState record(int type, const QString &data, int ecLevel = 0, int rows = 3, int columns = 2)
{
    TwoDState s;
    s.type = type;
    s.data = data;
    s.ecLevel = ecLevel;
    s.rows = rows;
    s.columns = columns;
    return s;
}

// Finds the entry by its stored number, so a test does not depend on the order of the list. When
// findData gives -1, QVERIFY returns from this helper only; the calling test goes on, already
// marked as failed.
void chooseData(QComboBox *box, int data)
{
    const int index = box->findData(data);
    QVERIFY(index >= 0);
    choose(box, index);
}

// Sends one wheel notch towards the user, which is -120 in Qt's units and moves a combo box to its
// next entry. The event goes straight to the widget, so neither focus nor a visible window is
// needed.
bool wheel(QWidget *w)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    return QApplication::sendEvent(w, &event);
}

} // namespace

class TestTwoDMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots through the meta-object and runs them in the order declared here.
    // initTestCase runs once, init before each test and each table row, and a slot ending in _data
    // fills the table of the test it is named after.
    void initTestCase();
    void init();

    void newMenu();
    void pdf417Sizing_data();
    void pdf417Sizing();
    void pdf417GrowsWithTheData();
    void pdf417BeyondTheLargestSymbol();
    void typeSwitch_data();
    void typeSwitch();
    void levelRowsColumns();
    void escapesAppended();
    void pasteIsMeasuredFirst();
    void wheelIgnoredOnEscapes();
    void escapeNamesFollowTheListsWidth();
    void failedTrialSuppressesAddAndApply();
    void setStateKeepsWhatWidgetsClamp();
    void resetKeepsTypeAndData();
    void mergeKeys();
    void mergeValueThatChangesStaysBounded();
    void languageChange();
    void pictures();

private:
    // One fake window serves the whole run. Its values map answers the merge keys by name; with
    // counting set, it is the lookups that a test counts.
    FakeMainWindow m_window;
};

void TestTwoDMenu::initTestCase()
{
    // The menus reach the main window through this global pointer, so it has to be set before the
    // first menu is built. The window is a member and therefore outlives the menus, which are
    // locals of the tests.
    setMainWindowInstance(&m_window);
}

void TestTwoDMenu::init()
{
    m_window.values.clear();
    m_window.counting = false;
    m_window.lookups = 0;
    // failedTrialSuppressesAddAndApply turns this off, and Config is one object for the whole
    // process. Without the line, later tests would take "\\q" as plain data and see no failing
    // trial.
    Config::instance()->setTranslateEscapes(true);
}

void TestTwoDMenu::newMenu()
{
    TwoDMenu menu;
    const TwoDState *s = menu.state();
    QCOMPARE(s->type, int(DataMatrix));
    QCOMPARE(s->data, QStringLiteral("123"));
    // The default data has already been through a trial: encodable is set and the light is green
    // before anything is edited.
    QVERIFY(!s->lock && s->mergeKey.isEmpty() && s->encodable);
    QCOMPARE(s->ecLevel, 0);
    QCOMPARE(s->rows, 3);
    QCOMPARE(s->columns, 2);
    QCOMPARE(lightOf(child<QPushButton>(&menu, "validButton")), QStringLiteral("green"));

    QComboBox *types = child<QComboBox>(&menu, "typeList");
    // The stored numbers are the barcode types themselves, which chooseData relies on. Datamatrix
    // comes first and is also the type of a new record.
    QCOMPARE(types->count(), 3);
    QCOMPARE((QList<int>{types->itemData(0).toInt(), types->itemData(1).toInt(), types->itemData(2).toInt()}),
             (QList<int>{71, 55, 58}));
    QCOMPARE(types->currentText(), QStringLiteral("Datamatrix"));
    // Datamatrix takes neither an error correction level nor rows and columns from the user, so
    // these widgets start disabled; typeSwitch checks when they come on.
    for (const char *name : {"errCorrLabel", "errCorrList", "rowNumLabel", "rowNumList", "colNumLabel", "colNumList"})
        QVERIFY2(!child<QWidget>(&menu, name)->isEnabled(), name);
    // The spin boxes' ranges are the limits pdf417Size grows to, 90 rows by 30 columns, so a grown
    // size can be shown without being clamped.
    QCOMPARE(child<QSpinBox>(&menu, "rowNumList")->minimum(), 3);
    QCOMPARE(child<QSpinBox>(&menu, "rowNumList")->maximum(), 90);
    QCOMPARE(child<QSpinBox>(&menu, "colNumList")->minimum(), 2);
    QCOMPARE(child<QSpinBox>(&menu, "colNumList")->maximum(), 30);
    QVERIFY(child<QPushButton>(&menu, "lock")->text().isEmpty());
    QVERIFY(child<QPushButton>(&menu, "exit")->text().isEmpty());
}

void TestTwoDMenu::pdf417Sizing_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("newRows");
    QTest::addColumn<int>("newColumns");
    QTest::addColumn<bool>("grown");
    QTest::addColumn<bool>("fits");

    // The rows agree with a need of length + 1 + 2^(level + 1) places. Here that is 10 + 1 + 2 =
    // 13: 3 x 2 has 6, 4 x 3 would have 12, and 4 x 4 has 16.
    QTest::newRow("3x2 to 4x4") << qint64(10) << 0 << 3 << 2 << 4 << 4 << true << true;
    QTest::newRow("fits already") << qint64(3) << 0 << 3 << 2 << 3 << 2 << false << true;
    // The edge at level 0: 2697 + 3 is 2700, exactly 90 x 30. One character more is still answered
    // with 90 x 30, but with fits false.
    QTest::newRow("level 0, 2697 fit 90x30") << qint64(2697) << 0 << 3 << 2 << 90 << 30 << true << true;
    QTest::newRow("level 0, 2698 do not") << qint64(2698) << 0 << 3 << 2 << 90 << 30 << true << false;
    // Level 8 takes 1 + 512 = 513 places, so the edge moves down to 2187, as 2187 + 513 is again
    // 2700.
    QTest::newRow("level 8, 2187 fit") << qint64(2187) << 8 << 3 << 2 << 90 << 30 << true << true;
    QTest::newRow("level 8, 2188 do not") << qint64(2188) << 8 << 3 << 2 << 90 << 30 << true << false;
    // Levels come from files and can be any int. They are brought into 0 to 8 before the power of
    // two is taken; the rows with 31, 40 and 60 hold the result to that of level 8, and -3 to that
    // of level 0.
    QTest::newRow("level 40 counts as 8") << qint64(2187) << 40 << 3 << 2 << 90 << 30 << true << true;
    QTest::newRow("level 31 counts as 8") << qint64(2188) << 31 << 3 << 2 << 90 << 30 << true << false;
    QTest::newRow("negative level counts as 0") << qint64(10) << -3 << 3 << 2 << 4 << 4 << true << true;
    // Columns already at their limit leave only the rows to grow: 200 + 3 = 203 needs 7 rows,
    // since 6 x 30 is 180 and 7 x 30 is 210.
    QTest::newRow("rows only once 30 columns") << qint64(200) << 0 << 3 << 30 << 7 << 30 << true << true;
    // A start far below the range must be raised to the minimum first. Counting up from there one
    // row at a time would take a billion steps, and a negative row count would spoil the product.
    QTest::newRow("rows from a file far below") << qint64(10) << 0 << -1000000000 << 2 << 4 << 4 << true << true;
    // A size above the limits is not cut down when it already holds the data: 100 x 40 has 4000
    // places for 13.
    QTest::newRow("sizes beyond the ranges kept") << qint64(10) << 0 << 100 << 40 << 100 << 40 << false << true;
    // 1 + 513 = 514 places: 22 x 23 has 506 and falls short, 23 x 23 has 529.
    QTest::newRow("level 60 counts as 8") << qint64(1) << 60 << 3 << 2 << 23 << 23 << true << true;
    // Too large for an int, which is why the length column is qint64. The answer still stops at 90
    // x 30.
    QTest::newRow("a trillion characters") << qint64(1000000000000) << 0 << 3 << 2 << 90 << 30 << true << false;
}

void TestTwoDMenu::pdf417Sizing()
{
    QFETCH(qint64, length);
    QFETCH(int, level);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, newRows);
    QFETCH(int, newColumns);
    QFETCH(bool, grown);
    QFETCH(bool, fits);
    // A size that was enlarged but still does not hold the data has grown true and fits false, so
    // the two flags are compared separately.
    const TwoDMenu::Pdf417Size size = TwoDMenu::pdf417Size(length, level, rows, columns);
    QCOMPARE(size.rows, newRows);
    QCOMPARE(size.columns, newColumns);
    QCOMPARE(size.grown, grown);
    QCOMPARE(size.fits, fits);
}

void TestTwoDMenu::pdf417GrowsWithTheData()
{
    TwoDMenu menu;
    // "12" needs 5 of the 6 places, so the record starts ungrown at 3 x 2 and the growth below
    // comes from the edit alone.
    TwoDState s = record(PDF417, QStringLiteral("12"));
    menu.setState(&s);
    Recorder rec(&menu);
    child<QPlainTextEdit>(&menu, "data")->setPlainText(QStringLiteral("0123456789"));
    QCOMPARE(menu.state()->rows, 4);
    QCOMPARE(menu.state()->columns, 4);
    QCOMPARE(child<QSpinBox>(&menu, "rowNumList")->value(), 4);
    QCOMPARE(child<QSpinBox>(&menu, "colNumList")->value(), 4);
    // Only the data's bit: the item sizes itself from its own rows and columns.
    QCOMPARE(rec.events, QStringList{"apply 0x8"});
    // One edit makes one trial. The menu moves the spin boxes itself here, and those moves must
    // not come back as changes of rows and columns, or further events and status texts would show
    // up.
    QCOMPARE(rec.status, QStringList{"Ok"});
}

void TestTwoDMenu::pdf417BeyondTheLargestSymbol()
{
    // More than the largest symbol holds: tried at 90 x 30, refused with the library's
    // text, nothing sent, and the size stays as it was: it is no size of the symbol.
    TwoDMenu menu;
    TwoDState s = record(PDF417, QStringLiteral("1"));
    menu.setState(&s);
    Recorder rec(&menu);
    auto *data = child<QPlainTextEdit>(&menu, "data");
    // 3000 + 3 places are more than the 2700 of 90 x 30, so no size can hold this text.
    data->setPlainText(QString(3000, QLatin1Char('a')));
    QVERIFY(rec.events.isEmpty());
    QCOMPARE(rec.status.size(), 1);
    // The status must be the specific message: neither success nor the general text for a failed
    // call.
    QVERIFY(rec.status.last() != QLatin1String("Ok"));
    QVERIFY(rec.status.last() != QLatin1String("Barcode library function failed!"));
    QCOMPARE(lightOf(child<QPushButton>(&menu, "validButton")), QStringLiteral("red"));
    QVERIFY(!menu.state()->encodable);
    // The refused 90 x 30 must not stay in the record. Sizes only grow from what the record holds,
    // so short data entered later would otherwise be sent as a huge symbol.
    QCOMPARE(menu.state()->rows, 3);
    QCOMPARE(menu.state()->columns, 2);
    QCOMPARE(child<QSpinBox>(&menu, "rowNumList")->value(), 3);
    QCOMPARE(child<QSpinBox>(&menu, "colNumList")->value(), 2);

    // Data the size estimate lets through (2,500 letters fit 84 x 30 by it) but the
    // library refuses at that size: refused, and the size is not kept either.
    rec.clear();
    data->setPlainText(QString(2500, QLatin1Char('a')));
    QVERIFY(rec.events.isEmpty());
    QVERIFY(rec.status.last() != QLatin1String("Ok"));
    QCOMPARE(menu.state()->rows, 3);
    QCOMPARE(menu.state()->columns, 2);
    QCOMPARE(child<QSpinBox>(&menu, "rowNumList")->value(), 3);
    QCOMPARE(child<QSpinBox>(&menu, "colNumList")->value(), 2);

    // Short data afterwards is added at the size it needs.
    rec.clear();
    data->setPlainText(QStringLiteral("abc"));
    // The edit has already sent its apply, and the click adds the record behind it. "abc" needs 3
    // + 3 = 6 places, just what 3 x 2 has, which also shows that the refusals above left nothing
    // behind.
    QTest::mouseClick(child<QPushButton>(&menu, "add"), Qt::LeftButton);
    QCOMPARE(rec.events, (QStringList{"apply 0x8", "add"}));
    QCOMPARE(rec.last.rows, 3);
    QCOMPARE(rec.last.columns, 2);

    // Within what the library holds, the symbol grows with the data and encodes.
    rec.clear();
    data->setPlainText(QString(800, QLatin1Char('a')));
    QCOMPARE(rec.events, QStringList{"apply 0x8"});
    // 800 letters need 800 + 3 places at level 0. The product is compared and not the two numbers,
    // as the way the growth is split is the sizing table's matter.
    QVERIFY(menu.state()->rows * menu.state()->columns >= 803);
}

void TestTwoDMenu::typeSwitch_data()
{
    QTest::addColumn<int>("fromType");
    QTest::addColumn<int>("fromLevel");
    QTest::addColumn<int>("toType");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("levels");
    QTest::addColumn<bool>("rowsEnabled");

    // QR has four levels, so level 8 is cut to the last one, 3, and the level's bit joins the
    // type's. A switch to QR sends both bits even when the level stays the same, as the row from
    // Datamatrix shows.
    QTest::newRow("PDF417 level 8 to QR") << int(PDF417) << 8 << int(QR) << QStringList{"apply 0x1004"} << 3 << 4 << false;
    QTest::newRow("QR level 2 to PDF417") << int(QR) << 2 << int(PDF417) << QStringList{"apply 0x4"} << 2 << 9 << true;
    // Datamatrix leaves level and list alone: the record keeps 5 and the list its nine entries,
    // merely disabled, so a switch back to PDF417 finds them as they were.
    QTest::newRow("PDF417 level 5 to Datamatrix") << int(PDF417) << 5 << int(DataMatrix) << QStringList{"apply 0x4"} << 5 << 9 << false;
    QTest::newRow("Datamatrix to QR") << int(DataMatrix) << 0 << int(QR) << QStringList{"apply 0x1004"} << 0 << 4 << false;
    QTest::newRow("same type") << int(QR) << 1 << int(QR) << QStringList{} << 1 << 4 << false;
}

void TestTwoDMenu::typeSwitch()
{
    QFETCH(int, fromType);
    QFETCH(int, fromLevel);
    QFETCH(int, toType);
    QFETCH(QStringList, events);
    QFETCH(int, level);
    QFETCH(int, levels);
    QFETCH(bool, rowsEnabled);

    TwoDMenu menu;
    TwoDState s = record(fromType, QStringLiteral("123"), fromLevel);
    menu.setState(&s);
    Recorder rec(&menu);
    chooseData(child<QComboBox>(&menu, "typeList"), toType);

    QCOMPARE(rec.events, events);
    // The focus is handed back even when the same type is chosen again and no event is sent.
    QVERIFY(rec.focus >= 1);
    QCOMPARE(menu.state()->type, toType);
    QCOMPARE(menu.state()->ecLevel, level);
    QComboBox *ec = child<QComboBox>(&menu, "errCorrList");
    QCOMPARE(ec->count(), levels);
    QCOMPARE(ec->isEnabled(), toType != DataMatrix);
    QCOMPARE(child<QWidget>(&menu, "errCorrLabel")->isEnabled(), toType != DataMatrix);
    // With Datamatrix the list is disabled and only the record's level counts, so the list's
    // current entry is left unchecked.
    if (toType != DataMatrix)
        QCOMPARE(ec->currentIndex(), level);
    for (const char *name : {"rowNumLabel", "rowNumList", "colNumLabel", "colNumList"})
        QCOMPARE(child<QWidget>(&menu, name)->isEnabled(), rowsEnabled);
}

void TestTwoDMenu::levelRowsColumns()
{
    TwoDMenu menu;
    TwoDState s = record(PDF417, QStringLiteral("123"));
    menu.setState(&s);
    Recorder rec(&menu);
    // At level 2 the data needs 3 + 1 + 8 = 12 places, more than 3 x 2 has, yet the level's bit is
    // the only one sent. The second, equal choice must send nothing.
    choose(child<QComboBox>(&menu, "errCorrList"), 2);
    choose(child<QComboBox>(&menu, "errCorrList"), 2);
    // 10 rows are enough for those 12 places with even two columns, so the values set here stand
    // and are not grown further.
    child<QSpinBox>(&menu, "rowNumList")->setValue(10);
    child<QSpinBox>(&menu, "colNumList")->setValue(5);
    QCOMPARE(rec.events, (QStringList{"apply 0x1000", "apply 0x2000", "apply 0x4000"}));
    QCOMPARE(rec.last.ecLevel, 2);
    QCOMPARE(rec.last.rows, 10);
    QCOMPARE(rec.last.columns, 5);
}

// Text from another program's clipboard is measured before the data box takes it: more
// than a barcode's data may hold is refused with one box, the box and the record as they
// were; a paste within it is taken.
void TestTwoDMenu::pasteIsMeasuredFirst()
{
    TwoDMenu menu;
    QPlainTextEdit *editor = child<QPlainTextEdit>(&menu, "data");
    const QString before = editor->toPlainText();
    const QString data = menu.state()->data;
    kelvane::test::MessageRecorder boxes;
    QApplication::clipboard()->setText(QString(70000, QLatin1Char('A')));
    // With everything selected the paste replaces the old text, so the message has to say 70000.
    // Counting the three characters of "123" as well would give 70003.
    editor->selectAll();
    editor->paste();
    QCOMPARE(boxes.count(), 1);
    QVERIFY(boxes.contains("holds at most 65536 characters: this one would have 70000"));
    QCOMPARE(editor->toPlainText(), before);
    QCOMPARE(menu.state()->data, data);

    QApplication::clipboard()->setText(QStringLiteral("KV-2026"));
    editor->selectAll();
    editor->paste();
    QCOMPARE(editor->toPlainText(), QStringLiteral("KV-2026"));
    // Still the one box from the refused paste; the accepted one shows none.
    QCOMPARE(boxes.count(), 1);
}

void TestTwoDMenu::escapesAppended()
{
    TwoDMenu menu;
    QComboBox *escapes = child<QComboBox>(&menu, "escapeList");
    QPlainTextEdit *editor = child<QPlainTextEdit>(&menu, "data");
    // The doubled backslashes are C++ spelling: the first entry is the two characters \a, not a
    // bell character. The list inserts the written escape, and the barcode library translates it.
    // This list and the tips go by index and must be kept in the same order.
    const QStringList inserted{"\\a", "\\b", "\\f", "\\n", "\\r", "\\t", "\\v", "\\\\", "\\x1e", "\\x1d", "\\x04"};
    const QStringList tips{"Bell (alert)", "Backspace", "Form Feed", "New Line", "Carriage Return",
                           "Horizontal Tab", "Vertical Tab", "Backslash", "Record Separator",
                           "Group Separator", "End of Transmission"};
    QCOMPARE(escapes->count(), inserted.size());
    for (int i = 0; i < escapes->count(); ++i) {
        QCOMPARE(escapes->itemData(i).toString(), inserted.at(i));
        QCOMPARE(escapes->itemData(i, Qt::ToolTipRole).toString(), tips.at(i));
        // The name is a picture, not text.
        QVERIFY(escapes->itemText(i).isEmpty());
        QVERIFY(!escapes->itemIcon(i).isNull());
    }

    Recorder rec(&menu);
    QString expected = menu.state()->data;
    for (int i = 0; i < escapes->count(); ++i) {
        // At the end, wherever the cursor stands.
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(0);
        editor->setTextCursor(cursor);
        rec.clear();
        // The expected text grows along with the box: "123", then "123\a", then "123\a\b". Each
        // choice is one edit of the data and gives the focus back once.
        choose(escapes, i);
        expected += inserted.at(i);
        QCOMPARE(editor->toPlainText(), expected);
        QCOMPARE(menu.state()->data, expected);
        QCOMPARE(rec.events, QStringList{"apply 0x8"});
        QCOMPARE(rec.focus, 1);
    }
    // All eleven escapes together still encode, so the list offers none that the library refuses.
    QCOMPARE(lightOf(child<QPushButton>(&menu, "validButton")), QStringLiteral("green"));
}

void TestTwoDMenu::wheelIgnoredOnEscapes()
{
    TwoDMenu menu;
    QComboBox *escapes = child<QComboBox>(&menu, "escapeList");
    // Setting the index from code appends nothing; only a choice by the user does. The data
    // compared below is still "123".
    escapes->setCurrentIndex(3);
    Recorder rec(&menu);
    wheel(escapes);
    QCOMPARE(escapes->currentIndex(), 3);
    QVERIFY(rec.events.isEmpty());
    QCOMPARE(menu.state()->data, QStringLiteral("123"));

    // The same wheel turns a combo box without the filter.
    escapes->removeEventFilter(&menu);
    wheel(escapes);
    QVERIFY(escapes->currentIndex() != 3);
}

void TestTwoDMenu::escapeNamesFollowTheListsWidth()
{
    // The names' pictures are made again at the width the page gives the list, on a
    // normal page and on a large one; the names stay the entries' accessible texts.
    TwoDMenu menu;
    QComboBox *escapes = child<QComboBox>(&menu, "escapeList");
    for (const QSize page : {QSize(220, 480), QSize(400, 750)}) {
        menu.setFixedSize(page);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // Applies any pending layout at once, so that the width compared next is the final one for
        // this page.
        menu.layout()->activate();
        QCOMPARE(escapes->iconSize().width(), escapes->width() - 28);
    }
    // The large page is the last one set, so its width still holds here. It makes sure that the
    // comparison above also ran with pictures wider than 200 - 28 = 172.
    QVERIFY(escapes->width() > 200);
    QCOMPARE(escapes->itemText(1), QString());
    QCOMPARE(escapes->itemData(1, Qt::AccessibleTextRole).toString(), QStringLiteral("Backspace"));
}

void TestTwoDMenu::failedTrialSuppressesAddAndApply()
{
    MessageRecorder boxes;
    // The merge key's value is the unknown escape \q, so choosing the key fails in the same way as
    // typing it.
    m_window.values = {{"Bad", "\\q"}};
    TwoDMenu menu;
    menu.setMergeList(mergeList({"Bad"}));
    TwoDState s = record(QR, QStringLiteral("ok"));
    menu.setState(&s);
    Recorder rec(&menu);
    QPlainTextEdit *editor = child<QPlainTextEdit>(&menu, "data");

    // An escape the library does not know.
    editor->setPlainText(QStringLiteral("\\q"));
    // The menu must pass on the library's own wording, so the expected text is asked for with the
    // same type and data instead of being written out here.
    QCOMPARE(rec.status.last(), layerError(QR, "\\q"));
    QCOMPARE(lightOf(child<QPushButton>(&menu, "validButton")), QStringLiteral("red"));
    QVERIFY(!menu.state()->encodable);
    QCOMPARE(menu.state()->data, QStringLiteral("\\q"));
    // The edit, the level and the add button are all held back while the data fails, so the events
    // stay empty through all three.
    choose(child<QComboBox>(&menu, "errCorrList"), 1);
    child<QPushButton>(&menu, "add")->click();
    QVERIFY(rec.events.isEmpty());
    QCOMPARE(menu.state()->ecLevel, 1); // kept, though not sent

    // The lock needs no trial.
    child<QPushButton>(&menu, "lock")->click();
    QCOMPARE(rec.events, QStringList{"apply 0x1"});

    // A key whose value fails is kept, not sent.
    rec.clear();
    editor->setPlainText(QStringLiteral("fine"));
    QCOMPARE(rec.events, QStringList{"apply 0x8"});
    rec.clear();
    chooseText(child<QComboBox>(&menu, "mergeKey"), QStringLiteral("Bad"));
    QVERIFY(rec.events.isEmpty());
    QCOMPARE(menu.state()->mergeKey, QStringLiteral("Bad"));

    // Without escape translation the same characters are plain data.
    Config::instance()->setTranslateEscapes(false);
    rec.clear();
    // The click makes a new trial under the present setting. Nothing was edited since the failure,
    // so relying on the stored encodable flag would still hold the add back.
    child<QPushButton>(&menu, "add")->click();
    QCOMPARE(rec.events, QStringList{"add"});
    QCOMPARE(rec.last.data, QStringLiteral("\\q"));
    QCOMPARE(boxes.count(), 0);    // Every trial, failed or not, closed its handle and let go of the library.
    // The trials attach to the library and detach again; a count above 0 here would mean that one
    // of them, most likely on a failing path, did not let go.
    QCOMPARE(barcodeAttachCount(), 0);
}

void TestTwoDMenu::setStateKeepsWhatWidgetsClamp()
{
    TwoDMenu menu;
    menu.setMergeList(mergeList({"Price"}));
    // Created before setState, unlike in most tests, because loading a record must itself send
    // nothing.
    Recorder rec(&menu);
    TwoDState s = record(DataMatrix, QStringLiteral("123"), 40, 100, 40);
    s.mergeKey = QStringLiteral("Gone");
    s.lock = true;
    menu.setState(&s);
    // The widgets can show only 90 and 30, and the clamped values must not flow back into the
    // record: a file with 100 x 40 would otherwise change just by being opened.
    QCOMPARE(child<QSpinBox>(&menu, "rowNumList")->value(), 90);
    QCOMPARE(child<QSpinBox>(&menu, "colNumList")->value(), 30);
    QCOMPARE(menu.state()->ecLevel, 40);
    QCOMPARE(menu.state()->rows, 100);
    QCOMPARE(menu.state()->columns, 40);
    QVERIFY(menu.state()->lock);
    QComboBox *keys = child<QComboBox>(&menu, "mergeKey");
    // The record's key is missing from the merge list. It is added as the last entry instead of
    // being dropped, and as a set key it disables the data box.
    QCOMPARE(keys->currentText(), QStringLiteral("Gone"));
    QCOMPARE(keys->currentIndex(), keys->count() - 1);
    QVERIFY(!child<QPlainTextEdit>(&menu, "data")->isEnabled());
    QVERIFY(rec.events.isEmpty());

    // A level from a file far beyond PDF417's reach is estimated as level 8.
    s = record(PDF417, QStringLiteral("abc"), 40);
    menu.setState(&s);
    QCOMPARE(menu.state()->ecLevel, 40);
    // Level 40 stays in the record, but the size is that of level 8: 3 + 513 = 516 places, so 3 x
    // 2 has to grow a good deal.
    const TwoDMenu::Pdf417Size expected = TwoDMenu::pdf417Size(3, 8, 3, 2);
    QCOMPARE(menu.state()->rows, expected.rows);
    QCOMPARE(menu.state()->columns, expected.columns);
    QVERIFY(rec.events.isEmpty());
}

void TestTwoDMenu::resetKeepsTypeAndData()
{
    m_window.values = {{"Price", "4711"}};
    TwoDMenu menu;
    menu.setMergeList(mergeList({"Price"}));
    const QString data(50, QLatin1Char('x'));
    TwoDState s = record(PDF417, data, 3, 20, 10);
    s.lock = true;
    s.mergeKey = QStringLiteral("_SPECIAL");
    menu.setState(&s);
    Recorder rec(&menu);
    menu.reset();
    // Reset starts again from level 0 and 3 x 2, then grows for the data it keeps: 50 + 3 = 53
    // places. The old 20 x 10 must have no part in it.
    const TwoDMenu::Pdf417Size grown = TwoDMenu::pdf417Size(50, 0, 3, 2);
    QCOMPARE(menu.state()->type, int(PDF417));
    QCOMPARE(menu.state()->data, data);
    QVERIFY(!menu.state()->lock && menu.state()->mergeKey.isEmpty());
    QCOMPARE(menu.state()->ecLevel, 0);
    QCOMPARE(menu.state()->rows, grown.rows);
    QCOMPARE(menu.state()->columns, grown.columns);
    QCOMPARE(child<QComboBox>(&menu, "mergeKey")->currentIndex(), 0);
    QVERIFY(rec.events.isEmpty());

    // Short data shows the reset size itself.
    s = record(PDF417, QStringLiteral("1"), 2, 20, 10);
    menu.setState(&s);
    // One character needs 4 of the 6 places, so nothing grows and the bare reset size becomes
    // visible.
    menu.reset();
    QCOMPARE(child<QSpinBox>(&menu, "rowNumList")->value(), 3);
    QCOMPARE(child<QSpinBox>(&menu, "colNumList")->value(), 2);
}

void TestTwoDMenu::mergeKeys()
{
    m_window.values = {{"Price", "4711"}, {"Name", "abc"}};
    TwoDMenu menu;
    menu.setMergeList(mergeList({"Price", "Name"}));
    Recorder rec(&menu);
    QComboBox *keys = child<QComboBox>(&menu, "mergeKey");
    QPlainTextEdit *editor = child<QPlainTextEdit>(&menu, "data");

    chooseText(keys, QStringLiteral("Price"));
    QVERIFY(!editor->isEnabled());
    QCOMPARE(editor->toPlainText(), QStringLiteral("4711"));
    QCOMPARE(menu.state()->data, QStringLiteral("4711"));
    // The data goes out before the key, so a receiver has the new value when the key arrives.
    QCOMPARE(rec.events, (QStringList{"apply 0x8", "key Price 65542"}));

    rec.clear();
    chooseText(keys, QStringLiteral("None"));
    QVERIFY(editor->isEnabled());
    // Leaving a key keeps its last value as ordinary text that can be edited. The data is the same
    // as before, so there is no data apply.
    QCOMPARE(rec.events, QStringList{"key  65542"});
    QCOMPARE(menu.state()->data, QStringLiteral("4711"));

    editor->setPlainText(QStringLiteral("%Name%!"));
    rec.clear();
    chooseText(keys, QStringLiteral("_SPECIAL"));
    QVERIFY(editor->isEnabled());
    QCOMPARE(rec.events, QStringList{"key _SPECIAL 65542"});
    QCOMPARE(menu.state()->data, QStringLiteral("%Name%!"));
    // _SPECIAL keeps the placeholders in the record and fills them in only for display: %Name%
    // becomes "abc" and the "!" stays.
    QCOMPARE(menu.displayData(), QStringLiteral("abc!"));

    rec.clear();
    chooseText(keys, QStringLiteral("Name"));
    menu.setMergeList(mergeList({"Other"}));
    // A key that drops out of a new list is no longer shown but stays in the record, and the new
    // list sends nothing: the events are still those of choosing the key.
    QCOMPARE(keys->currentIndex(), 0);
    QVERIFY(editor->isEnabled());
    QCOMPARE(menu.state()->mergeKey, QStringLiteral("Name"));
    QCOMPARE(rec.events, (QStringList{"apply 0x8", "key Name 65542"}));
}

void TestTwoDMenu::mergeValueThatChangesStaysBounded()
{
    TwoDMenu menu;
    menu.setMergeList(mergeList({"Counter"}));
    m_window.counting = true;
    Recorder rec(&menu);
    chooseText(child<QComboBox>(&menu, "mergeKey"), QStringLiteral("Counter"));
    // Two lookups are the whole allowance. A menu that looked the value up again whenever it
    // differed would never settle, so both the count and the single apply are fixed here.
    QCOMPARE(m_window.lookups, 2);
    QCOMPARE(rec.events, (QStringList{"apply 0x8", "key Counter 65542"}));
    QCOMPARE(menu.state()->data, QStringLiteral("1"));
}

void TestTwoDMenu::languageChange()
{
    TwoDMenu menu;
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&menu, &change);
    QVERIFY(child<QPushButton>(&menu, "lock")->text().isEmpty());
    QVERIFY(child<QPushButton>(&menu, "exit")->text().isEmpty());
    QCOMPARE(child<QWidget>(&menu, "title")->property("text").toString(), QStringLiteral("2D Barcode"));

    Recorder rec(&menu);
    child<QPushButton>(&menu, "exit")->click();
    QCOMPARE(rec.events, QStringList{"exit"});
    // Finishing an edit of the rows or columns gives the focus back.
    emit child<QSpinBox>(&menu, "rowNumList")->editingFinished();
    emit child<QSpinBox>(&menu, "colNumList")->editingFinished();
    QCOMPARE(rec.focus, 2);
}

void TestTwoDMenu::pictures()
{
    TwoDMenu menu;
    menu.resize(230, 494);
    menu.setMergeList(mergeList({"Price"}));
    QPushButton *light = child<QPushButton>(&menu, "validButton");
    // Draws the menu anew on each call and reads the middle of the light, so the colour belongs to
    // the moment of the call.
    const auto lightColour = [&] {
        const QImage image = menu.grab().toImage();
        return QColor(image.pixel(light->geometry().center()));
    };
    TwoDState good = record(PDF417, QStringLiteral("KELVANE-0001"), 2);
    menu.setState(&good);
    savePicture(&menu, QStringLiteral("twod-good"));
    const QColor green = lightColour();
    // Compares two channels with a margin of 40 instead of an exact colour, so a change of shade
    // passes and a change from green to red does not.
    QVERIFY2(green.green() > green.red() + 40, qPrintable(green.name()));

    child<QPlainTextEdit>(&menu, "data")->setPlainText(QStringLiteral("KELVANE\\q"));
    savePicture(&menu, QStringLiteral("twod-failing"));
    const QColor red = lightColour();
    QVERIFY2(red.red() > red.green() + 40, qPrintable(red.name()));
}

// Creates the QApplication that widgets need and runs the slots. The moc include below has to
// stay, as the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTwoDMenu)
#include "tst_twodmenu.moc"
