/*
 * Checks a DimMenu through its fields and buttons, the DimState it holds and the signals it sends.
 * Text is typed, pasted or set, and the tests then compare the state with the masks sent by
 * dimApplySignal: 1 for the lock, 2 for degrees, 4 for x, 8 for y and 16 for width. Units live
 * both in the shared Config and in the menu, so the tests that check converted values in a menu
 * set both. init() puts Config back to 0 before each test, since one test's setting would
 * otherwise reach the next.
 */
#include "config.h"
#include "dimmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

// The masks of every dimApplySignal a spy caught, in order.
QList<uint> masks(const QSignalSpy &spy)
{
    // Argument 0 is the pointer to the state, argument 1 the mask. An empty result means that
    // nothing was applied.
    QList<uint> result;
    for (const QList<QVariant> &args : spy)
        result.append(args.at(1).toUInt());
    return result;
}

QLineEdit *field(DimMenu &menu, const char *name)
{
    return menu.findChild<QLineEdit *>(QLatin1String(name));
}

QPushButton *button(DimMenu &menu, const char *name)
{
    return menu.findChild<QPushButton *>(QLatin1String(name));
}

// Types text key by key into an emptied field, through its validator.
QString type(QLineEdit *edit, const QString &text)
{
    // Returns what the field kept, which can be shorter than what was typed: "1e2" leaves "12",
    // because the refused letter is dropped and typing goes on.
    edit->clear();
    QTest::keyClicks(edit, text);
    return edit->text();
}

} // namespace

class TestDimMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before every test function and every data row, so a test may leave
    // Config in millimetres.
    void init() { Config::instance()->setUnits(0); }
    void cleanupTestCase() { Config::destroy(); }

    void typingIsFiltered_data();
    void typingIsFiltered();
    void pastedGroupSeparatorIsRefused();
    void parseLength_data();
    void parseLength();
    void degreesField();
    void sizeFieldsTakeOnlyPositiveNumbers();
    void millimetresBecomeThousandthsOfAnInch();
    void setStateShowsRoundedValuesWithoutApplying();
    void lockDisablesPositionAndAppliesAlways();
    void labelRecordHidesItemButtons();
    void buttonsEmitOnlyTheirOwnSignal_data();
    void buttonsEmitOnlyTheirOwnSignal();
    void sizeEnabledPerAxis();
    void unknownUnitsKeepValidators();
};

void TestDimMenu::typingIsFiltered_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Rows in the C locale's writing; German ones trade the decimal point and the group
    // separator, as a German writes the same numbers.
    for (const bool german : {false, true}) {
        const QString locale = QLatin1String(german ? "de_DE" : "C");
        const auto local = [german](QString text) {
            if (german) {
                // Both signs are swapped in one pass; two replacements in a row would turn the
                // first ones back. "1.5,5" becomes "1,5.5", and the expected "1.55" becomes
                // "1,55".
                for (QChar &c : text)
                    c = c == QLatin1Char('.') ? QLatin1Char(',') : c == QLatin1Char(',') ? QLatin1Char('.') : c;
            }
            return text;
        };
        const auto row = [&](const char *what, int units, const char *field, const char *typed,
                             const char *shown) {
            // The locale is part of the row name, which keeps the C and the German rows apart in
            // the test output.
            QTest::addRow("%s %s", qPrintable(locale), what)
                << locale << units << QString::fromLatin1(field) << local(QLatin1String(typed))
                << local(QLatin1String(shown));
        };
        // Only what can be no number of the field is refused: a number past the range is
        // kept as typed (a finished entry takes the nearest allowed), and a point and a
        // comma are both decimal separators.
        row("degrees minus", 0, "degreesText", "-", "-");
        // A lone separator is no number yet, but it must be let through or ".5" could not be
        // typed.
        row("degrees decimal separator alone", 0, "degreesText", ".", ".");
        row("degrees 400 kept", 0, "degreesText", "400", "400");
        row("degrees -360", 0, "degreesText", "-360", "-360");
        row("degrees fourth decimal", 0, "degreesText", "1.2345", "1.2345");
        row("degrees decimal", 0, "degreesText", "1.5", "1.5");
        row("degrees decimal comma", 0, "degreesText", "1,5", "1,5");
        // The comma is refused because a separator is already there, and the 5 after it is still
        // taken, hence "1.55".
        row("degrees second separator refused", 0, "degreesText", "1.5,5", "1.55");
        row("degrees letter refused", 0, "degreesText", "1e2", "12");
        row("x minus refused", 0, "xText", "-", "");
        // Position fields drop the minus and keep the digits after it, while the degrees field
        // accepts "-360".
        row("x minus before digits", 0, "xText", "-12", "12");
        row("x 121 inches kept", 0, "xText", "121", "121");
        row("height decimal separator alone", 0, "heightText", ".", ".");
        row("y millimetres third decimal", 1, "yText", "1.234", "1.234");
    }
}

void TestDimMenu::typingIsFiltered()
{
    QFETCH(QString, locale);
    QFETCH(int, units);
    QFETCH(QString, fieldName);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    // The menu is made under the user's locale, whose decimal separator its fields take.
    QLocale::setDefault(QLocale(locale));
    // The guard runs on every way out, also when a failed check returns early, so the German
    // locale cannot leak into later tests.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    DimMenu menu;
    menu.setUnits(units);
    QLineEdit *edit = menu.findChild<QLineEdit *>(fieldName);
    QVERIFY(edit);
    QCOMPARE(type(edit, typed), shown);
}

void TestDimMenu::pastedGroupSeparatorIsRefused()
{
    // Pasted at once a text is read as it would be typed: "3,000" is 3 millimetres in any
    // language, "1,234.5" no number, which leaves the field as it was.
    Config::instance()->setUnits(1);
    DimMenu menu;
    menu.setUnits(1);
    QSignalSpy apply(&menu, &DimMenu::dimApplySignal);
    QLineEdit *width = field(menu, "widthText");
    const auto paste = [width](const char *text) {
        // With everything selected the paste replaces the whole text, so a refused paste has to
        // bring back the full old text, not just leave out the new part.
        width->selectAll();
        QApplication::clipboard()->setText(QLatin1String(text));
        // Ctrl+V inserts the text in one step, unlike typing, so the validator judges it as a
        // whole.
        QTest::keyClick(width, Qt::Key_V, Qt::ControlModifier);
        return width->text();
    };
    const QString before = width->text();
    QCOMPARE(paste("1,234.5"), before);
    QVERIFY(apply.isEmpty());
    QCOMPARE(paste("3,000"), QStringLiteral("3,000"));
    // One paste is one change and sends one mask, for the width.
    QCOMPARE(masks(apply), QList<uint>{16});
    // 3 / 25.4 = 0.1181, kept as 0.118. Read with a group separator the text would mean 3000 mm,
    // about 118 inches.
    QCOMPARE(menu.state()->width, 0.118);
}

void TestDimMenu::parseLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("inches");

    // Inches pass through unrounded; the rounding to thousandths belongs to the conversion from
    // millimetres.
    QTest::newRow("inches as typed") << "1.23456" << 0 << true << 1.23456;
    // 50 / 25.4 = 1.9685, which rounds to 1.969.
    QTest::newRow("millimetres 50") << "50" << 1 << true << 1.969;
    QTest::newRow("millimetres 5") << "5" << 1 << true << 0.197;
    QTest::newRow("millimetres 25.4") << "25.4" << 1 << true << 1.0;
    // 0.0635 mm is 2.5 thousandths: halves go upward on both sides of zero.
    QTest::newRow("positive half") << "0.0635" << 1 << true << 0.003;
    // -0.0635 / 25.4 is -2.5 thousandths, and upward means towards -2. Rounding halves away from
    // zero would give -0.003.
    QTest::newRow("negative half") << "-0.0635" << 1 << true << -0.002;
    // -0.5 thousandths goes up to 0 by the same rule.
    QTest::newRow("negative half to zero") << "-0.0127" << 1 << true << 0.0;
    QTest::newRow("empty") << "" << 0 << false << 0.0;
    QTest::newRow("dot") << "." << 1 << false << 0.0;
    QTest::newRow("comma") << "1,5" << 0 << true << 1.5;
    QTest::newRow("two separators") << "1,5.5" << 0 << false << 0.0;
}

void TestDimMenu::parseLength()
{
    QFETCH(QString, text);
    QFETCH(int, units);
    QFETCH(bool, ok);
    QFETCH(double, inches);

    // A marker no row expects as a length: when parsing fails it must still be there, so
    // parseLength leaves the caller's value alone on failure.
    double result = -99.0;
    QCOMPARE(DimMenu::parseLength(text, units, &result), ok);
    QCOMPARE(result, ok ? inches : -99.0);
}

void TestDimMenu::degreesField()
{
    DimMenu menu;
    QSignalSpy apply(&menu, &DimMenu::dimApplySignal);
    QSignalSpy focus(&menu, &DimMenu::restoreFocusSignal);
    QLineEdit *degrees = field(menu, "degreesText");

    // setText sends textChanged but not textEdited, so this reaches the state only if the menu
    // follows every change of the text, not just typing.
    degrees->setText(QStringLiteral("45"));
    QCOMPARE(menu.state()->degrees, 45.0);
    // Empty, "-" and "." are no number yet: the angle in use stays, and nothing applies.
    degrees->setText(QString());
    degrees->setText(QStringLiteral("-"));
    degrees->setText(QStringLiteral("."));
    QCOMPARE(menu.state()->degrees, 45.0);
    QCOMPARE(masks(apply), QList<uint>({2}));
    // The signal carries a pointer to the menu's own state, not a copy, so a receiver that reads
    // it later sees the values of that later moment.
    QCOMPARE(apply.at(0).at(0).value<const DimState *>(), menu.state());
    // Number fields apply on every change and leave the focus alone until editing ends.
    QCOMPARE(focus.count(), 0);
    // Sent by hand, because setText alone never ends an edit.
    emit degrees->editingFinished();
    QCOMPARE(focus.count(), 1);
}

void TestDimMenu::sizeFieldsTakeOnlyPositiveNumbers()
{
    DimMenu menu;
    QSignalSpy apply(&menu, &DimMenu::dimApplySignal);
    QLineEdit *width = field(menu, "widthText");
    QLineEdit *height = field(menu, "heightText");

    // Empty text, 0 and 0.000 are refused as sizes, so both fields keep the 4.0 a new menu starts
    // with.
    width->setText(QString());
    width->setText(QStringLiteral("0"));
    height->setText(QStringLiteral("0.000"));
    QCOMPARE(menu.state()->width, 4.0);
    QCOMPARE(menu.state()->height, 4.0);
    QCOMPARE(apply.count(), 0);

    width->setText(QStringLiteral("2"));
    height->setText(QStringLiteral("4"));    // the value it already has
    QCOMPARE(menu.state()->width, 2.0);
    // Only the width was applied. The height was set to the 4 it already had, and an equal value
    // sends nothing.
    QCOMPARE(masks(apply), QList<uint>({16}));

    // Position fields take 0 and text that is no number changes nothing.
    field(menu, "xText")->setText(QStringLiteral("1.5"));
    field(menu, "xText")->setText(QStringLiteral("."));
    field(menu, "yText")->setText(QStringLiteral("0"));
    QCOMPARE(menu.state()->x, 1.5);
    // The "." sends nothing, and neither does y: it is set to the 0 it already holds, so mask 8 is
    // missing.
    QCOMPARE(masks(apply), QList<uint>({16, 4}));
}

void TestDimMenu::millimetresBecomeThousandthsOfAnInch()
{
    Config::instance()->setUnits(1);
    DimMenu menu;
    menu.setUnits(1);
    QSignalSpy apply(&menu, &DimMenu::dimApplySignal);
    QLineEdit *x = field(menu, "xText");
    x->clear();
    // Emptied after clear(), so that only signals caused by the keystrokes below are counted.
    apply.clear();

    // Digit by digit: each keystroke that changes the value applies it.
    QTest::keyClicks(x, QStringLiteral("50"));
    QCOMPARE(masks(apply), QList<uint>({4, 4}));
    // The first signal was sent at "5", when x was 0.197. It reads 1.969 here because its pointer
    // leads to the live state, which "50" has changed since.
    QCOMPARE(apply.at(0).at(0).value<const DimState *>()->x, 1.969);
    QCOMPARE(menu.state()->x, 1.969);
}

void TestDimMenu::setStateShowsRoundedValuesWithoutApplying()
{
    DimMenu menu;
    QSignalSpy apply(&menu, &DimMenu::dimApplySignal);
    // A copy, so the record can be altered without touching the menu until setState is called.
    DimState record = *menu.state();
    record.x = 1.23456;
    record.degrees = 12.34;
    record.width = 0.0001;    // shows as 0.000, which is not taken back
    record.showsLabel = false;
    menu.setState(&record);

    QCOMPARE(field(menu, "xText")->text(), QStringLiteral("1.235"));
    QCOMPARE(field(menu, "degreesText")->text(), QStringLiteral("12.3"));
    QCOMPARE(field(menu, "widthText")->text(), QStringLiteral("0.000"));
    // The state takes the value the field shows, 1.235 rather than 1.23456, so the two agree.
    QCOMPARE(menu.state()->x, 1.235);
    QCOMPARE(menu.state()->degrees, 12.3);
    // The shown 0.000 is no valid size, so the exact width of the record stays instead of becoming
    // 0.
    QCOMPARE(menu.state()->width, 0.0001);
    QCOMPARE(apply.count(), 0);

    field(menu, "yText")->setText(QStringLiteral("2"));
    // Mask 8 alone: the values rounded by setState are not sent along with the next edit.
    QCOMPARE(masks(apply), QList<uint>({8}));

    // In millimetres the record keeps what the tenth of a millimetre shows.
    Config::instance()->setUnits(1);
    menu.setUnits(1);
    record.x = 1.0;
    record.y = 0.1;    // 2.54 mm shows as 2.5, read back as 0.098 inches
    menu.setState(&record);
    QCOMPARE(field(menu, "xText")->text(), QStringLiteral("25.4"));
    QCOMPARE(field(menu, "yText")->text(), QStringLiteral("2.5"));
    QCOMPARE(menu.state()->x, 1.0);
    // 0.1 inch is 2.54 mm, shown as 2.5; 2.5 / 25.4 = 0.0984, kept as 0.098.
    QCOMPARE(menu.state()->y, 0.098);
    // The one signal is the y edit above; neither setUnits nor setState added another.
    QCOMPARE(apply.count(), 1);
}

void TestDimMenu::lockDisablesPositionAndAppliesAlways()
{
    DimMenu menu;
    QSignalSpy apply(&menu, &DimMenu::dimApplySignal);
    QSignalSpy focus(&menu, &DimMenu::restoreFocusSignal);
    QPushButton *lock = button(menu, "lock");

    lock->click();
    QVERIFY(menu.state()->locked);
    QVERIFY(!field(menu, "xText")->isEnabled());
    QVERIFY(!field(menu, "yText")->isEnabled());
    // The lock holds the position only, so the size can still be edited.
    QVERIFY(field(menu, "widthText")->isEnabled());
    lock->click();
    QVERIFY(!menu.state()->locked);
    QVERIFY(field(menu, "xText")->isEnabled());
    // Locking and unlocking both send mask 1, and each click hands the focus back at once, unlike
    // a number field, which waits for the end of editing.
    QCOMPARE(masks(apply), QList<uint>({1, 1}));
    QCOMPARE(focus.count(), 2);

    // Loading a locked record sets the fields the same way but applies nothing.
    DimState record = *menu.state();
    record.locked = true;
    menu.setState(&record);
    QVERIFY(lock->isChecked());
    QVERIFY(!field(menu, "yText")->isEnabled());
    // Still the two signals of the clicks.
    QCOMPARE(apply.count(), 2);
}

void TestDimMenu::labelRecordHidesItemButtons()
{
    DimMenu menu;
    DimState record = *menu.state();
    // Going from true to false and back checks that the buttons return after being hidden and can
    // be hidden again.
    for (const bool label : {true, false, true}) {
        record.showsLabel = label;
        menu.setState(&record);
        for (const char *name : {"lock", "zPlus", "zMinus"})
            QCOMPARE(button(menu, name)->isHidden(), label);
        QVERIFY(!button(menu, "exit")->isHidden());
        QCOMPARE(menu.state()->showsLabel, label);
    }
}

void TestDimMenu::buttonsEmitOnlyTheirOwnSignal_data()
{
    QTest::addColumn<QString>("buttonName");
    // The index is a place in the spies list of buttonsEmitOnlyTheirOwnSignal(), so the rows and
    // that list must change together.
    QTest::addColumn<int>("signalIndex");
    QTest::newRow("zPlus") << "zPlus" << 0;
    QTest::newRow("zMinus") << "zMinus" << 1;
    QTest::newRow("exit") << "exit" << 2;
    QTest::newRow("fitWidth") << "fitWidth" << 3;
    QTest::newRow("fitHeight") << "fitHeight" << 4;
}

void TestDimMenu::buttonsEmitOnlyTheirOwnSignal()
{
    QFETCH(QString, buttonName);
    QFETCH(int, signalIndex);

    DimMenu menu;
    DimState record = *menu.state();
    // A label record hides zPlus and zMinus, so an item record is loaded to have all five buttons
    // in use.
    record.showsLabel = false;
    menu.setState(&record);
    QSignalSpy front(&menu, &DimMenu::moveToFrontSignal);
    QSignalSpy back(&menu, &DimMenu::moveToBackSignal);
    QSignalSpy exit(&menu, &DimMenu::dimMenuExitSignal);
    QSignalSpy fitWidth(&menu, &DimMenu::fitWidthSignal);
    QSignalSpy fitHeight(&menu, &DimMenu::fitHeightSignal);
    QSignalSpy apply(&menu, &DimMenu::dimApplySignal);
    QSignalSpy focus(&menu, &DimMenu::restoreFocusSignal);

    menu.findChild<QPushButton *>(buttonName)->click();
    const QList<QSignalSpy *> spies{&front, &back, &exit, &fitWidth, &fitHeight};
    // Checks the other four spies as well, so a button wired to a second signal fails here.
    for (int i = 0; i < spies.size(); ++i)
        QCOMPARE(spies.at(i)->count(), i == signalIndex ? 1 : 0);
    QCOMPARE(apply.count(), 0);
    QCOMPARE(focus.count(), 0);
    // The fit buttons only announce the request; the menu does not change its own width or height.
    QVERIFY(*menu.state() == record);
}

void TestDimMenu::sizeEnabledPerAxis()
{
    DimMenu menu;
    // All four combinations are tried, so an axis that followed the other one's flag would show
    // up. A field and its fit button go on and off together.
    for (const bool h : {false, true}) {
        for (const bool v : {false, true}) {
            menu.setSizeEnabled(h, v);
            QCOMPARE(field(menu, "widthText")->isEnabled(), h);
            QCOMPARE(button(menu, "fitWidth")->isEnabled(), h);
            QCOMPARE(field(menu, "heightText")->isEnabled(), v);
            QCOMPARE(button(menu, "fitHeight")->isEnabled(), v);
        }
    }
}

void TestDimMenu::unknownUnitsKeepValidators()
{
    DimMenu menu;
    menu.setUnits(1);
    // Kept only to compare addresses: the same pointer later means the validator was not replaced.
    const QValidator *mm = field(menu, "xText")->validator();
    // 2 is neither of the units used elsewhere here (0 inches, 1 millimetres), and the length
    // fields must keep the validators they had.
    menu.setUnits(2);
    for (const char *name : {"xText", "yText", "widthText", "heightText"})
        QCOMPARE(field(menu, name)->validator(), mm);
    // Degrees have a validator of their own, separate from the one the length fields share.
    QVERIFY(field(menu, "degreesText")->validator() != mm);
    menu.setUnits(0);
    QVERIFY(field(menu, "xText")->validator() != mm);
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestDimMenu)
#include "tst_dimmenu.moc"
