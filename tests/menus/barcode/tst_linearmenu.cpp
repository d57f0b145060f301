/*
 * Drives a LinearMenu the way a user or the main window would, by clicks, typed keys, list choices
 * and whole records, and compares the result with the signals it sends and the record it holds. A
 * Recorder turns the signals into short texts such as "apply 0x4c", where the number is a mask of
 * the fields that changed. An edit is tried against the barcode library first: a good trial is
 * sent on, and a refused one shows as a red light and a status text. Merge values come from a fake
 * main window that the test cases share, which is why its state and the settings are put back
 * before each run.
 */
#include "barcodemenufixture.h"
#include "barcodewrapper.h"
#include "config.h"
#include "linearmenu.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvane::test;

namespace {

// Fills in the recorder template for the linear menu's three differently named signals. The
// handlers hold the recorder's own address, so it has to stay where it was built. Signals sent
// before it is built are not counted, so its place in a test decides what the expected lists
// contain.
struct Recorder : MenuRecorder<LinearMenu, LinearState>
{
    explicit Recorder(LinearMenu *menu)
        : MenuRecorder(menu, &LinearMenu::linearApplySignal, &LinearMenu::linearAddSignal,
                       &LinearMenu::linearMenuExitSignal)
    {
    }
};

// The remaining fields keep the defaults of LinearState, so a test sets only what it is about.
LinearState record(int type, const QString &data)
{
    LinearState s;
    s.type = type;
    s.data = data;
    return s;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot named with _data first to
// fill the table for the slot of the same name. A new test therefore has to be a private slot, or
// it will not run.
class TestLinearMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newMenu();
    void lengthRules_data();
    void lengthRules();
    void checkDigitMethods();
    void typeChange_data();
    void typeChange();
    void failingTrial();
    void recordTypesOutsideTheList();
    void mergeKeys();
    void mergeValueThatChangesStaysBounded();
    void fontSizeBox_data();
    void fontSizeBox();
    void fontSizesFromRecords();
    void fontFamilies();
    void alignmentButtons();
    void code39Ratios();
    void codabarStartStop();
    void languageChange();
    void pictures();
    void destroyedWhileEditing();

private:
    // Registered as the main window for the whole run, so it has to live as long as the test
    // object; a local in one test would leave a dangling pointer for the next.
    FakeMainWindow m_window;
};

void TestLinearMenu::initTestCase()
{
    setMainWindowInstance(&m_window);
}

// Qt Test calls this before every test function and every data row. It undoes what single tests
// change: the merge values, the counting mode and the start and stop characters. Without it the
// outcome would depend on the order of the tests.
void TestLinearMenu::init()
{
    m_window.values.clear();
    m_window.counting = false;
    m_window.lookups = 0;
    Config::instance()->setTranslateEscapes(true);
    Config::instance()->setCodabarStartStop(QStringLiteral("A&B"));
}

void TestLinearMenu::newMenu()
{
    LinearMenu menu;
    const LinearState *s = menu.state();
    QCOMPARE(s->type, 20);
    QCOMPARE(s->data, QStringLiteral("123"));
    QVERIFY(s->showText && !s->bold && !s->textOnTop && !s->lock && !s->checkDigit);
    QCOMPARE(s->alignment, 0);
    QCOMPARE(s->fontFamily, QStringLiteral("Arial"));
    QCOMPARE(s->fontSize, 6);
    QVERIFY(s->mergeKey.isEmpty() && s->ratio.isEmpty() && s->valid);
    QCOMPARE(lightOf(child<QPushButton>(&menu, "validButton")), QStringLiteral("green"));
    QVERIFY(child<QPushButton>(&menu, "center")->isChecked());

    QComboBox *types = child<QComboBox>(&menu, "typeList");
    QList<int> numbers;
    for (int i = 0; i < types->count(); ++i)
        numbers << types->itemData(i).toInt();
    // The item data holds the library's type number, and the order counts too: 20 comes first, so
    // Code128 is the entry at index 0. Type 2 is absent, which recordTypesOutsideTheList relies
    // on.
    QCOMPARE(numbers, (QList<int>{20, 59, 60, 61, 8, 3, 18, 34, 35, 36, 37, 38, 39, 10, 11, 12, 13, 14, 15, 16}));
    QCOMPARE(types->currentText(), QStringLiteral("Code128"));
    QCOMPARE(child<QComboBox>(&menu, "fontSize")->currentText(), QStringLiteral("6"));
    QCOMPARE(child<QComboBox>(&menu, "fontSize")->count(), 10);
    // Code 128's rules hold from the start: no check digit, no ratio.
    QVERIFY(!child<QPushButton>(&menu, "checkDigit")->isEnabled());
    QVERIFY(!child<QComboBox>(&menu, "ratio")->isEnabled());
    // The buttons show pictures, no text.
    QVERIFY(child<QPushButton>(&menu, "lock")->text().isEmpty());
    QVERIFY(!child<QPushButton>(&menu, "top")->icon().isNull());
}

// Missing characters are filled with the last digit of their position, counted from 1. "123" to
// length 7 gains 4, 5, 6, 7; from position 10 on the digits start over at 0, so an empty text to
// 12 ends in 9, 0, 1, 2. What is already there is kept, digit or not, and data that is too long
// loses its end.
void TestLinearMenu::lengthRules_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("filled from position 3") << "123" << 7 << "1234567";
    QTest::newRow("fill digit follows the position") << "99" << 7 << "9934567";
    QTest::newRow("empty to 12 wraps to 0 and 1") << "" << 12 << "123456789012";
    QTest::newRow("cut") << "1234567890123" << 12 << "123456789012";
    QTest::newRow("letters kept") << "ab" << 4 << "ab34";
    QTest::newRow("exact") << "1234567" << 7 << "1234567";
}

void TestLinearMenu::lengthRules()
{
    QFETCH(QString, data);
    QFETCH(int, length);
    QFETCH(QString, fitted);
    QCOMPARE(LinearMenu::fitDataLength(data, length), fitted);

    // A type missing from this table is expected to give 0, which means that it has no fixed
    // length. The loop below also asks for neighbours of the listed numbers and for numbers far
    // outside them, so a range check that is one off would show.
    const QHash<int, int> fixed{{10, 7},  {11, 9},  {12, 12}, {13, 12}, {14, 14}, {15, 17},
                                {34, 11}, {35, 13}, {36, 16}, {37, 7},  {38, 9},  {39, 12}};
    for (int type : {-5, 0, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 33, 34, 35, 36, 37,
                     38, 39, 40, 55, 71, 1000})
        QCOMPARE(LinearMenu::fixedDataLength(type), fixed.value(type, 0));
}

void TestLinearMenu::checkDigitMethods()
{
    // The on and off columns are the method numbers for a checked and an unchecked button. Types
    // 20 and 13 give -1 both ways, so for them the flag makes no difference.
    struct Case { int type; int on; int off; };
    const Case cases[] = {{8, 3, 0}, {2, 2, 0}, {3, 2, 0}, {18, 27, 0}, {20, -1, -1}, {13, -1, -1}};
    for (const Case &c : cases) {
        QCOMPARE(LinearMenu::checkDigitMethod(c.type, true), c.on);
        QCOMPARE(LinearMenu::checkDigitMethod(c.type, false), c.off);
    }
}

// The masks are sums of field bits: 0x4 for the type, 0x8 for the data and 0x40 for the text on
// top. Going from "123" to EAN13 changes the data as well, so 0x4 + 0x8 + 0x40 gives 0x4c; with 12
// characters already there the data bit drops out and 0x44 is left. The whole change is expected
// as one apply, not as one for each field.
void TestLinearMenu::typeChange_data()
{
    QTest::addColumn<int>("fromType");
    QTest::addColumn<QString>("fromData");
    QTest::addColumn<bool>("showText");
    QTest::addColumn<bool>("textOnTop");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("topEnabled");

    const QString ean = QStringLiteral("123456789012");
    QTest::newRow("EAN13 fills short data") << 20 << "123" << true << false << "EAN13"
        << QStringList{"apply 0x4c"} << ean << false;
    QTest::newRow("EAN13 with 12 characters") << 20 << ean << true << false << "EAN13"
        << QStringList{"apply 0x44"} << ean << false;
    QTest::newRow("EAN13 cuts 15 characters") << 20 << "123456789012345" << true << false << "EAN13"
        << QStringList{"apply 0x4c"} << ean << false;
    // Unchecking the top button tries 0x40 on its own first, before the data fits: that
    // trial fails and sends nothing.
    QTest::newRow("EAN13 with text on top") << 20 << "123" << true << true << "EAN13"
        << QStringList{"apply 0x4c"} << ean << false;
    QTest::newRow("Code128 after EAN13") << 13 << ean << true << false << "Code128"
        << QStringList{"apply 0x4"} << ean << true;
    // With the text hidden the top button stays disabled after the change, and the 0x40 bit goes
    // out along with the type.
    QTest::newRow("Code128 after EAN13, text hidden") << 13 << ean << false << false << "Code128"
        << QStringList{"apply 0x44"} << ean << false;
    // Only the first position is given, so positions 2 to 7 supply "234567" and the leading 0
    // stays.
    QTest::newRow("UPC-E fills to 7") << 20 << "0" << true << false << "UPC-E"
        << QStringList{"apply 0x4c"} << "0234567" << false;
    // Choosing the type that is already set sends nothing, yet typeChange still expects the focus
    // to be given back.
    QTest::newRow("same type") << 20 << "123" << true << false << "Code128"
        << QStringList{} << "123" << true;
}

void TestLinearMenu::typeChange()
{
    QFETCH(int, fromType);
    QFETCH(QString, fromData);
    QFETCH(bool, showText);
    QFETCH(bool, textOnTop);
    QFETCH(QString, to);
    QFETCH(QStringList, events);
    QFETCH(QString, data);
    QFETCH(bool, topEnabled);

    LinearMenu menu;
    LinearState s = record(fromType, fromData);
    s.showText = showText;
    s.textOnTop = textOnTop;
    menu.setState(&s);
    // Built after setState, so only the choice of the type is recorded.
    Recorder rec(&menu);

    chooseText(child<QComboBox>(&menu, "typeList"), to);
    QCOMPARE(rec.events, events);
    QVERIFY(rec.focus >= 1);
    QCOMPARE(menu.state()->data, data);
    QCOMPARE(child<QLineEdit>(&menu, "data")->text(), data);
    QPushButton *top = child<QPushButton>(&menu, "top");
    QCOMPARE(top->isEnabled(), topEnabled);
    // Types other than Code128 in this table cannot have the text on top, so the button and the
    // record must both be cleared. Going to Code128 leaves the button as the record had it.
    if (to != QLatin1String("Code128"))
        QVERIFY(!top->isChecked() && !menu.state()->textOnTop);
    else
        QCOMPARE(top->isChecked(), textOnTop);
    // Without an apply the recorder's copy is still a default record, whose type says nothing
    // about the menu.
    if (!events.isEmpty())
        QCOMPARE(rec.last.type, child<QComboBox>(&menu, "typeList")->currentData().toInt());
}

void TestLinearMenu::failingTrial()
{
    MessageRecorder boxes;
    LinearMenu menu;
    LinearState s = record(13, QStringLiteral("123456789012"));
    QVERIFY(menu.setState(&s));
    Recorder rec(&menu);
    QPushButton *light = child<QPushButton>(&menu, "validButton");
    QLineEdit *field = child<QLineEdit>(&menu, "data");

    // Typed key by key: every keystroke is tried and refused, and the status bar, not a
    // message box, says why.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("12345678901a"));
    QCOMPARE(boxes.count(), 0);
    QVERIFY(rec.events.isEmpty());
    // One status text for clearing the field and one for each of the 12 keys.
    QCOMPARE(rec.status.size(), 13);
    QCOMPARE(rec.status.last(), layerError(13, "12345678901a"));
    QVERIFY(rec.status.last().contains(QLatin1String("digits")));
    QCOMPARE(lightOf(light), QStringLiteral("red"));
    // The refused text is still kept in the record and only marked as not valid, so the record and
    // the field do not drift apart.
    QCOMPARE(menu.state()->data, QStringLiteral("12345678901a"));
    QVERIFY(!menu.state()->valid);

    // Nothing is added; the lock goes through without a trial.
    child<QPushButton>(&menu, "add")->click();
    QVERIFY(rec.events.isEmpty());
    child<QPushButton>(&menu, "lock")->click();
    QCOMPARE(rec.events, QStringList{"apply 0x1"});
    QVERIFY(rec.last.lock);

    // Mended data goes out with its own bit only, and the add goes through.
    rec.clear();
    // After the backspace 11 digits are left, which is refused and sends nothing. The "2" makes it
    // 12, so the two keys together give a single apply.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("2"));
    QCOMPARE(rec.events, QStringList{"apply 0x8"});
    QCOMPARE(rec.status.last(), QStringLiteral("Ok"));
    QCOMPARE(lightOf(light), QStringLiteral("green"));
    child<QPushButton>(&menu, "add")->click();
    QCOMPARE(rec.events, (QStringList{"apply 0x8", "add"}));
    QCOMPARE(rec.last.data, QStringLiteral("123456789012"));
    QCOMPARE(boxes.count(), 0);    // Every trial, failed or not, closed its handle and let go of the library.
    QCOMPARE(barcodeAttachCount(), 0);
}

void TestLinearMenu::recordTypesOutsideTheList()
{
    LinearMenu menu;
    Recorder rec(&menu);
    // Code 2 of 5 standard is not in the list: Code128 shows, the record keeps 2.
    LinearState s = record(2, QStringLiteral("1234"));
    s.checkDigit = true;
    QVERIFY(menu.setState(&s));
    QCOMPARE(child<QComboBox>(&menu, "typeList")->currentText(), QStringLiteral("Code128"));
    QCOMPARE(menu.state()->type, 2);
    QVERIFY(menu.state()->checkDigit);

    // A number the library does not know fails with its text, as a setState result.
    s = record(999, QStringLiteral("1234"));
    QVERIFY(!menu.setState(&s));
    QCOMPARE(menu.state()->type, 999);
    QVERIFY(!menu.state()->valid);
    QCOMPARE(rec.status.last(), layerError(999, "1234"));
    QCOMPARE(lightOf(child<QPushButton>(&menu, "validButton")), QStringLiteral("red"));
    // Loading a record reports through the return value, the light and the status text. An apply
    // here would send the main window's own record back to it.
    QVERIFY(rec.events.isEmpty());
}

void TestLinearMenu::mergeKeys()
{
    // The columns the fake window can resolve: "Price" gives digits, "Name" gives letters that
    // type 13 refuses further down.
    m_window.values = {{"Price", "4711"}, {"Name", "abc"}};
    LinearMenu menu;
    menu.setMergeList(mergeList({"Price", "Name"}));
    Recorder rec(&menu);
    QComboBox *keys = child<QComboBox>(&menu, "mergeKey");
    QLineEdit *field = child<QLineEdit>(&menu, "data");

    // A column: the field shows its value, which becomes the data.
    chooseText(keys, QStringLiteral("Price"));
    QVERIFY(!field->isEnabled());
    QCOMPARE(field->text(), QStringLiteral("4711"));
    QCOMPARE(menu.state()->data, QStringLiteral("4711"));
    // The data goes out before the key that it belongs to.
    QCOMPARE(rec.events, (QStringList{"apply 0x8", "key Price 65539"}));

    // "None": an empty key, the last shown value stays as data.
    rec.clear();
    chooseText(keys, QStringLiteral("None"));
    QVERIFY(field->isEnabled());
    // The two spaces are right: the recorder puts an empty key between "key " and " 65539".
    QCOMPARE(rec.events, QStringList{"key  65539"});
    QCOMPARE(menu.state()->data, QStringLiteral("4711"));
    QVERIFY(menu.state()->mergeKey.isEmpty());

    // "_SPECIAL": the field stays editable and holds the special text; the trial
    // encodes its expansion.
    field->setText(QStringLiteral("%Price%-%Name%"));
    // Drops what setting the text has just sent, so that the list below holds only the effect of
    // choosing the key.
    rec.clear();
    chooseText(keys, QStringLiteral("_SPECIAL"));
    QVERIFY(field->isEnabled());
    QCOMPARE(rec.events, QStringList{"key _SPECIAL 65539"});
    QCOMPARE(menu.state()->data, QStringLiteral("%Price%-%Name%"));

    // A key whose value the type cannot hold is kept, but not sent.
    LinearState ean = record(13, QStringLiteral("123456789012"));
    menu.setState(&ean);
    rec.clear();
    chooseText(keys, QStringLiteral("Name"));
    // "Name" stands for "abc", which EAN13 cannot encode, so both the apply and the key signal are
    // held back.
    QCOMPARE(rec.events, QStringList{});
    QCOMPARE(menu.state()->mergeKey, QStringLiteral("Name"));
    QCOMPARE(lightOf(child<QPushButton>(&menu, "validButton")), QStringLiteral("red"));

    // A new list without the key shows "None" and opens the field; the record keeps it.
    rec.clear();
    menu.setMergeList(mergeList({"Other"}));
    // Index 0 is "None", which mergeList puts first.
    QCOMPARE(keys->currentIndex(), 0);
    QVERIFY(field->isEnabled());
    QCOMPARE(menu.state()->mergeKey, QStringLiteral("Name"));
    QVERIFY(rec.events.isEmpty());

    // A record's key missing from the list is appended and shown.
    LinearState keyed = record(20, QStringLiteral("1"));
    keyed.mergeKey = QStringLiteral("Gone");
    menu.setState(&keyed);
    QCOMPARE(keys->currentText(), QStringLiteral("Gone"));
    QCOMPARE(keys->currentIndex(), keys->count() - 1);
    QVERIFY(!field->isEnabled());
    QVERIFY(rec.events.isEmpty());
}

void TestLinearMenu::mergeValueThatChangesStaysBounded()
{
    // Each read of the key gives a new value: writing it into the field runs the trial
    // again, which must not write (and recurse) once more.
    LinearMenu menu;
    menu.setMergeList(mergeList({"Counter"}));
    // Switched off again by init before the next test.
    m_window.counting = true;
    Recorder rec(&menu);
    chooseText(child<QComboBox>(&menu, "mergeKey"), QStringLiteral("Counter"));
    // The choice reads the key once, and the trial started by writing the field reads it a second
    // time. If that trial wrote again, the count would go on rising and more applies would follow.
    QCOMPARE(m_window.lookups, 2);
    QCOMPARE(rec.events, (QStringList{"apply 0x8", "key Counter 65539"}));
    QCOMPARE(menu.state()->data, QStringLiteral("1"));
}

// A new menu has size 6, so 6 in the last column means that the text was ignored and nothing was
// sent. Numbers above zero are rounded to a whole size, 7.5 to 8, and held to at most 720.
void TestLinearMenu::fontSizeBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("size");
    QTest::newRow("number") << "13" << QStringList{"apply 0x200"} << 13;
    QTest::newRow("entry") << "8" << QStringList{"apply 0x200"} << 8;
    QTest::newRow("letters") << "abc" << QStringList{} << 6;
    QTest::newRow("empty") << "" << QStringList{} << 6;
    QTest::newRow("zero") << "0" << QStringList{} << 6;
    QTest::newRow("negative") << "-5" << QStringList{} << 6;
    QTest::newRow("fraction rounded") << "7.5" << QStringList{"apply 0x200"} << 8;
    QTest::newRow("capped") << "99999" << QStringList{"apply 0x200"} << 720;
}

void TestLinearMenu::fontSizeBox()
{
    QFETCH(QString, text);
    QFETCH(QStringList, events);
    QFETCH(int, size);
    LinearMenu menu;
    QComboBox *box = child<QComboBox>(&menu, "fontSize");
    box->setEditText(QStringLiteral("x")); // from a text that changes nothing
    Recorder rec(&menu);
    box->setEditText(text);
    QCOMPARE(rec.events, events);
    QCOMPARE(menu.state()->fontSize, size);
    // The box is still being typed in at this point; giving the focus back would take it away
    // between two digits.
    QCOMPARE(rec.focus, 0);
}

void TestLinearMenu::fontSizesFromRecords()
{
    LinearMenu menu;
    QComboBox *box = child<QComboBox>(&menu, "fontSize");
    LinearState s = record(20, QStringLiteral("1"));
    // A size the list lacks shows as itself, the size the barcode's text has.
    s.fontSize = 7;
    menu.setState(&s);
    QCOMPARE(box->currentText(), QStringLiteral("7"));
    QCOMPARE(menu.state()->fontSize, 7);
    // reset shows the menu's own record again, and keeps what the list cannot show.
    menu.reset();
    QCOMPARE(menu.state()->fontSize, 7);

    s.fontSize = 26;
    menu.setState(&s);
    // No entry is selected, so the size is carried by the edit text alone. Code that reads the
    // size from the current index would get nothing here.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), QStringLiteral("26"));
    QCOMPARE(menu.state()->fontSize, 26);
}

void TestLinearMenu::fontFamilies()
{
    LinearMenu menu;
    Recorder rec(&menu);
    auto *fonts = child<QFontComboBox>(&menu, "fontComboBox");
    // A Windows family shows the family that draws it and keeps its own name.
    LinearState s = record(20, QStringLiteral("1"));
    s.fontFamily = QStringLiteral("Arial");
    menu.setState(&s);
    // Needs a system on which Arial is drawn with Liberation Sans. The choice of Liberation Serif
    // further down needs that family installed too.
    QCOMPARE(fonts->currentText(), QStringLiteral("Liberation Sans"));
    QCOMPARE(menu.state()->fontFamily, QStringLiteral("Arial"));
    // A family nothing stands in for shows the family it is drawn in, and keeps its name.
    s.fontFamily = QStringLiteral("Kelvane Missing Family");
    menu.setState(&s);
    // The fallback family depends on the installed fonts, so it is asked for instead of written
    // down.
    QCOMPARE(fonts->currentText(), QFontInfo(QFont(s.fontFamily)).family());
    QCOMPARE(menu.state()->fontFamily, QStringLiteral("Kelvane Missing Family"));

    chooseText(fonts, QStringLiteral("Liberation Serif"));
    QCOMPARE(rec.events, QStringList{"apply 0x100"});
    QCOMPARE(menu.state()->fontFamily, QStringLiteral("Liberation Serif"));
    rec.clear();
    chooseText(fonts, QStringLiteral("Liberation Serif"));
    QVERIFY(rec.events.isEmpty());
    // Choosing the family that is already set changes nothing but still gives the focus back,
    // once.
    QCOMPARE(rec.focus, 1);
}

void TestLinearMenu::alignmentButtons()
{
    LinearMenu menu;
    Recorder rec(&menu);
    QPushButton *left = child<QPushButton>(&menu, "left");
    QPushButton *center = child<QPushButton>(&menu, "center");

    // Centre is already checked in a new menu. A second click must neither uncheck it nor send an
    // apply.
    center->click();
    QVERIFY(center->isChecked());
    QVERIFY(rec.events.isEmpty());

    left->click();
    QVERIFY(left->isChecked() && !center->isChecked());
    QCOMPARE(rec.events, QStringList{"apply 0x80"});
    // Alignment 1 is left; the 0 of a new menu is centre.
    QCOMPARE(menu.state()->alignment, 1);

    // Hiding the text disables the alignment, font and top buttons and applies 0x10.
    rec.clear();
    child<QPushButton>(&menu, "showText")->click();
    QCOMPARE(rec.events, QStringList{"apply 0x10"});
    // The name is also the failure message, so a failing run tells which button stayed enabled.
    for (const char *name : {"bold", "left", "center", "right", "top"})
        QVERIFY2(!child<QWidget>(&menu, name)->isEnabled(), name);
    QVERIFY(!child<QWidget>(&menu, "fontComboBox")->isEnabled());
    QVERIFY(!child<QWidget>(&menu, "fontSize")->isEnabled());
}

void TestLinearMenu::code39Ratios()
{
    LinearMenu menu;
    Recorder rec(&menu);
    QComboBox *ratio = child<QComboBox>(&menu, "ratio");
    chooseText(child<QComboBox>(&menu, "typeList"), QStringLiteral("Code39"));
    QVERIFY(ratio->isEnabled());
    QCOMPARE(ratio->count(), 4);
    QCOMPARE(ratio->currentText(), QStringLiteral("Default"));
    QVERIFY(child<QPushButton>(&menu, "checkDigit")->isEnabled());

    rec.clear();
    chooseText(ratio, QStringLiteral("3:1"));
    QCOMPARE(rec.events, QStringList{"apply 0x800"});
    // The list shows a short form and the record holds the long one: "3:1" is stored as "1:3:1:3",
    // and "Default" as an empty text.
    QCOMPARE(menu.state()->ratio, QStringLiteral("1:3:1:3"));
    chooseText(ratio, QStringLiteral("Default"));
    QCOMPARE(menu.state()->ratio, QString());
    chooseText(ratio, QStringLiteral("2:1"));
    // Three choices since the clear, and going back to "Default" counts as a change like the
    // others.
    QCOMPARE(rec.events, (QStringList{"apply 0x800", "apply 0x800", "apply 0x800"}));
    QCOMPARE(rec.last.ratio, QStringLiteral("1:2:1:2"));

    // Leaving Code 39 empties and disables the list; the record keeps its ratio.
    chooseText(child<QComboBox>(&menu, "typeList"), QStringLiteral("Code128"));
    QVERIFY(!ratio->isEnabled());
    QCOMPARE(ratio->count(), 0);
    QCOMPARE(menu.state()->ratio, QStringLiteral("1:2:1:2"));

    // A record's ratio shows its entry.
    LinearState s = record(8, QStringLiteral("ABC"));
    s.ratio = QStringLiteral("1:2.5:1:2.5");
    menu.setState(&s);
    QCOMPARE(ratio->currentText(), QStringLiteral("2.5:1"));
}

void TestLinearMenu::codabarStartStop()
{
    LinearMenu menu;
    Recorder rec(&menu);
    chooseText(child<QComboBox>(&menu, "typeList"), QStringLiteral("Codabar"));
    // Just the type bit: "123" is neither filled nor cut, so no data bit comes with it.
    QCOMPARE(rec.events, QStringList{"apply 0x4"});
    QVERIFY(!child<QPushButton>(&menu, "checkDigit")->isEnabled());

    // The start and stop characters come from the settings.
    Config::instance()->setCodabarStartStop(QStringLiteral("X&Y"));
    rec.clear();
    child<QLineEdit>(&menu, "data")->setText(QStringLiteral("1234"));
    QVERIFY(rec.events.isEmpty());
    QVERIFY(rec.status.last().contains(QLatin1String("start/stop")));
    Config::instance()->setCodabarStartStop(QStringLiteral("C&D"));
    // The text has to differ from "1234", since a line edit reports only real changes. Setting the
    // same text again would start no trial, and the new characters would not be tried.
    child<QLineEdit>(&menu, "data")->setText(QStringLiteral("12345"));
    QCOMPARE(rec.events, QStringList{"apply 0x8"});
}

void TestLinearMenu::languageChange()
{
    LinearMenu menu;
    QPushButton *top = child<QPushButton>(&menu, "top");
    top->click();
    QCOMPARE(top->toolTip(), QStringLiteral("Put Human-Readable Text Below Barcode"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers the event before it returns, so the texts can be checked right away.
    QApplication::sendEvent(&menu, &change);
    QCOMPARE(top->toolTip(), QStringLiteral("Put Human-Readable Text Above Barcode"));
    // Setting the texts again for a new language must not put words on the buttons that show
    // pictures.
    QVERIFY(child<QPushButton>(&menu, "validButton")->text().isEmpty());
    QVERIFY(child<QPushButton>(&menu, "add")->text().isEmpty());

    Recorder rec(&menu);
    child<QPushButton>(&menu, "exit")->click();
    QCOMPARE(rec.events, QStringList{"exit"});
    // Finishing an edit of the data gives the focus back.
    emit child<QLineEdit>(&menu, "data")->editingFinished();
    // The count also covers the exit click, which must not add a focus return of its own.
    QCOMPARE(rec.focus, 1);
}

void TestLinearMenu::pictures()
{
    LinearMenu menu;
    menu.resize(330, 480);
    menu.setMergeList(mergeList({"Price"}));
    QPushButton *light = child<QPushButton>(&menu, "validButton");
    // Reads the pixel at the middle of the light from a picture of the whole menu. geometry() is
    // relative to the button's parent, so this holds while the button sits directly in the menu
    // and the picture has one pixel per layout unit.
    const auto lightColour = [&] {
        const QImage image = menu.grab().toImage();
        const QPoint centre = light->geometry().center();
        return QColor(image.pixel(centre));
    };
    LinearState good = record(13, QStringLiteral("400638133393"));
    menu.setState(&good);
    savePicture(&menu, QStringLiteral("linear-good"));
    const QColor green = lightColour();
    // Compares the two channels with a margin of 40 instead of an exact colour, so a different
    // shade of green in the picture does not break the test.
    QVERIFY2(green.green() > green.red() + 40, qPrintable(green.name()));

    // The X at the end is no digit, so the trial for type 13 fails and the light has to change.
    child<QLineEdit>(&menu, "data")->setText(QStringLiteral("40063813339X"));
    savePicture(&menu, QStringLiteral("linear-failing"));
    const QColor red = lightColour();
    QVERIFY2(red.red() > red.green() + 40, qPrintable(red.name()));
}

// A page deleted while its data field has the focus: the field's focus-out during the
// page's destruction must not reach the half-destroyed page.
void TestLinearMenu::destroyedWhileEditing()
{
    // Created on the heap so that the test itself picks the moment of destruction, while the field
    // is being edited.
    auto *menu = new LinearMenu;
    menu->show();
    // A field gets the keyboard focus only in an active window.
    QApplication::setActiveWindow(menu);
    auto *data = menu->findChild<QLineEdit *>(QStringLiteral("data"));
    QVERIFY(data);
    data->setFocus();
    // Focus may arrive only after events have been handled, so the test waits for it. Deleting the
    // menu earlier would skip the focus-out that this test is about.
    QVERIFY(QTest::qWaitFor([data] { return data->hasFocus(); }));
    // Nothing is compared afterwards: the test passes if the deletion runs through without a
    // crash.
    delete menu;
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included after it, as the last line does.
QTEST_MAIN(TestLinearMenu)
#include "tst_linearmenu.moc"
