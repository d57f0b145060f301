/*
 * Drives the text page through its widgets, as a user would, and through setState(), then compares
 * what the widgets show, what the record holds and which signals went out. Each apply signal
 * carries the page's own record and a mask naming the changed field. A fixture builds one page
 * with its spies, and tests clear the spies just before the step they measure. The screen override
 * has to be set before the fixture, because sizes are checked on a page built under it.
 */
#include "privatehome.h"
#include "folders.h"
#include "itemtypes.h"
#include "mergekeylist.h"
#include "screen.h"
#include "testsupport.h"
#include "textmenu.h"

#include "../markingtranslator.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

// Lets a QVariant hold this pointer type, so the arguments stored by a spy can be read back with
// value().
Q_DECLARE_METATYPE(const TextState *)

// The text page alone, shown offscreen, with a spy on each of its signals.
class MenuFixture
{
public:
    // The spies attach once the menu exists, so signals sent while it is being built are not
    // recorded. Showing the page matters too: isVisible() is false for the children of a hidden
    // window.
    MenuFixture()
        : apply(&menu, &TextMenu::textApplySignal)
        , add(&menu, &TextMenu::textAddSignal)
        , mergeKey(&menu, &TextMenu::setMergeKeySignal)
        , focus(&menu, &TextMenu::restoreFocusSignal)
        , exit(&menu, &TextMenu::textMenuExitSignal)
    {
        menu.show();
    }

    template<typename T = QPushButton>
    T *widget(const char *name) const
    {
        return kelvane::test::child<T>(&menu, name);
    }
    QPushButton *button(const char *name) const { return widget(name); }
    QComboBox *combo(const char *name) const { return widget<QComboBox>(name); }
    QLineEdit *field(const char *name) const { return widget<QLineEdit>(name); }

    // The masks of the apply signals so far, which all carry the menu's own record.
    QList<uint> masks() const
    {
        QList<uint> out;
        for (const QList<QVariant> &call : apply) {
            // QVERIFY returns without a value and so cannot stand in a function with a result;
            // qFatal ends the whole run instead. The addresses are compared, not the contents.
            if (call.at(0).value<const TextState *>() != menu.state())
                qFatal("apply without the menu's record");
            out << call.at(1).toUInt();
        }
        return out;
    }
    // Drops the recorded calls only; the page and its record keep their values, so a test can go
    // on from the state it has reached.
    void clearSpies()
    {
        apply.clear();
        add.clear();
        mergeKey.clear();
        focus.clear();
        exit.clear();
    }
    // Refers to the live record, so it follows later changes. A test that needs the values from
    // before a step has to copy them.
    const TextState &state() const { return *menu.state(); }

    // Must stay ahead of the spies: members are built in the order of declaration and destroyed in
    // reverse, so the spies find a complete menu and are gone before it is.
    TextMenu menu;
    QSignalSpy apply;
    QSignalSpy add;
    QSignalSpy mergeKey;
    QSignalSpy focus;
    QSignalSpy exit;
};

// Filled before main() runs, so before any translator can be installed. Tests choose by position:
// 0 is no key, 1 is "Name" and 2 is "Price".
static const QStringList mergeList = {noMergeKeyEntry(), QStringLiteral("Name"),
                                      QStringLiteral("Price"), QStringLiteral("_SEQUENCE")};

class TstTextMenu : public QObject
{
    Q_OBJECT

private slots:
    // Puts the normal size back before each test, whatever override the one before it used.
    void init() { kelvane::setLargeScreenOverride(0); }

    void newMenuShowsThePlainModeAndTheDefaultFormat()
    {
        MenuFixture f;
        QCOMPARE(f.widget<QLabel>("title")->text(), QStringLiteral("Text Details"));
        // These widgets belong to the plain mode, those in the next loop to the smart mode; a new
        // page starts in the plain one.
        for (const char *name : {"fontComboBox", "fontSize", "bold", "inverse", "left", "opaque",
                                 "lineStyle", "lineWidth"})
            QVERIFY2(f.widget<QWidget>(name)->isVisible(), name);
        for (const char *name : {"widthText", "heightText", "anchor", "verticalText", "smartTextHelp"})
            QVERIFY2(!f.widget<QWidget>(name)->isVisible(), name);
        QVERIFY(!f.button("smartText")->isChecked());

        // "Arial" is shown through the family the system draws it with, and stays "Arial".
        QCOMPARE(f.state().fontFamily, QStringLiteral("Arial"));
        QVERIFY(!f.widget<QFontComboBox>("fontComboBox")->currentText().isEmpty());
        QCOMPARE(f.combo("fontSize")->currentText(), QStringLiteral("6"));
        QCOMPARE(f.combo("fontSize")->count(), 21);
        QCOMPARE(f.combo("lineStyle")->currentText(), QStringLiteral("None"));
        QCOMPARE(f.combo("lineStyle")->count(), 6);
        QCOMPARE(f.combo("lineWidth")->currentText(), QStringLiteral("2"));
        QCOMPARE(f.combo("lineWidth")->count(), 19);
        for (const char *name : {"left", "center", "right", "bold", "inverse", "opaque", "lock"})
            QVERIFY2(!f.button(name)->isChecked(), name);
        QVERIFY(f.field("widthText")->text().isEmpty());
        QVERIFY(f.field("heightText")->text().isEmpty());
        // The list stays empty until setMergeList() is called.
        QCOMPARE(f.combo("mergeKey")->count(), 0);
        QCOMPARE(f.menu.lastFontSize, 6.0);
        // The record's value for an automatic size is -1, which the page shows as an empty field.
        QCOMPARE(f.state().width, -1.0);
        QCOMPARE(f.state().lineWidth, 2);

        // Applying is on once the page is built.
        f.clearSpies();
        QTest::mouseClick(f.button("bold"), Qt::LeftButton);
        QCOMPARE(f.masks(), QList<uint>{TextState::BoldBit});
    }

    void theSwitchesApplyOnEveryToggle()
    {
        const struct {
            const char *button;
            uint mask;
            // A pointer to the member lets one loop read a different flag of the record for each
            // row.
            bool TextState::*field;
            // The mode in which the button is visible, since a simulated click needs a button on
            // show.
            bool smart;
        } table[] = {
            {"bold", TextState::BoldBit, &TextState::bold, false},
            {"italic", TextState::ItalicBit, &TextState::italic, false},
            {"underline", TextState::UnderlineBit, &TextState::underline, false},
            {"lock", TextState::LockBit, &TextState::lock, false},
            {"anchor", TextState::AnchorBit, &TextState::anchor, true},
            {"verticalText", TextState::VerticalBit, &TextState::vertical, true},
        };
        MenuFixture f;
        for (const auto &row : table) {
            // Done before the spies are cleared, so nothing sent by the mode switch is counted as
            // part of the click.
            f.button("smartText")->setChecked(row.smart);
            // Switching on and switching off send the same mask: it tells which field changed, not
            // to what value.
            for (bool expected : {true, false}) {
                f.clearSpies();
                QTest::mouseClick(f.button(row.button), Qt::LeftButton);
                // QVERIFY2 rather than QCOMPARE, so a failure names the button of the row.
                QVERIFY2(f.masks() == QList<uint>{row.mask}, row.button);
                QVERIFY2(f.state().*row.field == expected, row.button);
                QVERIFY2(f.focus.count() == 1, row.button);
            }
        }
    }

    void alignmentButtonsAreOneChoiceThatMayBeEmpty()
    {
        MenuFixture f;
        QTest::mouseClick(f.button("left"), Qt::LeftButton);
        // The record codes the alignment as 3 for left, 2 for center, 1 for right and 0 for none.
        QCOMPARE(f.state().alignment, 3);

        f.clearSpies();
        QTest::mouseClick(f.button("center"), Qt::LeftButton);
        // Two buttons change here, left going up and center going down, yet just one signal may go
        // out.
        QCOMPARE(f.masks(), QList<uint>{TextState::AlignmentBit});
        QCOMPARE(f.apply.at(0).at(0).value<const TextState *>()->alignment, 2);
        QVERIFY(!f.button("left")->isChecked());
        QVERIFY(f.button("center")->isChecked());

        f.clearSpies();
        QTest::mouseClick(f.button("right"), Qt::LeftButton);
        QCOMPARE(f.masks(), QList<uint>{TextState::AlignmentBit});
        QCOMPARE(f.state().alignment, 1);
        QVERIFY(!f.button("center")->isChecked());

        f.clearSpies();
        // A second click on the checked button releases it, which an ordinary exclusive group
        // would not allow, and the alignment becomes 0.
        QTest::mouseClick(f.button("right"), Qt::LeftButton);
        QCOMPARE(f.masks(), QList<uint>{TextState::AlignmentBit});
        QCOMPARE(f.state().alignment, 0);
        QVERIFY(!f.button("left")->isChecked() && !f.button("center")->isChecked()
                && !f.button("right")->isChecked());
    }

    void inverseTextForcesAnOpaqueBackground()
    {
        MenuFixture f;
        QTest::mouseClick(f.button("inverse"), Qt::LeftButton);
        // Two separate signals in this order: the opaque button is switched on and applies its own
        // bit before the inverse bit goes out.
        QCOMPARE(f.masks(), (QList<uint>{TextState::OpaqueBit, TextState::InverseBit}));
        QVERIFY(f.state().inverse && f.state().opaque);
        // The tips tell what the next click will do, not what is set now.
        QCOMPARE(f.button("inverse")->toolTip(), QStringLiteral("Set Text to Ribbon Color"));
        QCOMPARE(f.button("opaque")->statusTip(), QStringLiteral("Use Transparent Background"));

        f.clearSpies();
        QTest::mouseClick(f.button("inverse"), Qt::LeftButton);
        // Going back is not symmetric: the background stays opaque, so only the inverse bit is
        // sent.
        QCOMPARE(f.masks(), QList<uint>{TextState::InverseBit});
        QVERIFY(!f.state().inverse);
        QVERIFY(f.state().opaque);
        QVERIFY(f.button("opaque")->isChecked());
        QCOMPARE(f.button("inverse")->toolTip(), QStringLiteral("Set Text to Label Color"));

        f.clearSpies();
        QTest::mouseClick(f.button("opaque"), Qt::LeftButton);
        QCOMPARE(f.masks(), QList<uint>{TextState::OpaqueBit});
        QCOMPARE(f.button("opaque")->toolTip(), QStringLiteral("Use Opaque Background"));
    }

    // The lists apply only a real change; the family and merge-key lists are reached
    // through textActivated, so this also proves those slots are connected.
    void listsApplyOnlyWhatChanged()
    {
        MenuFixture f;
        QComboBox *width = f.combo("lineWidth");
        // Entry 0 is on show already, so nothing is applied, but the focus is still handed back.
        kelvane::test::choose(width, 0);
        QVERIFY(f.masks().isEmpty());
        QCOMPARE(f.focus.count(), 1);
        kelvane::test::choose(width, 3);
        QCOMPARE(f.masks(), QList<uint>{TextState::LineWidthBit});
        // The width list starts at 2, so the width is the index plus 2: entry 3 gives 5. The style
        // list stores the index itself.
        QCOMPARE(f.state().lineWidth, 5);

        f.clearSpies();
        kelvane::test::choose(f.combo("lineStyle"), 2);
        QCOMPARE(f.masks(), QList<uint>{TextState::LineStyleBit});
        QCOMPARE(f.state().lineStyle, 2);

        f.clearSpies();
        auto *family = f.widget<QFontComboBox>("fontComboBox");
        family->setFocus();
        // Steps to the next family in the list, so the system must offer one below the family on
        // show.
        QTest::keyClick(family, Qt::Key_Down);
        QCOMPARE(f.masks(), QList<uint>{TextState::FontFamilyBit});
        QCOMPARE(f.state().fontFamily, family->currentText());
        QCOMPARE(f.focus.count(), 1);
        f.clearSpies();
        // Sent by hand with the family already stored, which must count as no change.
        emit family->textActivated(family->currentText());
        QVERIFY(f.masks().isEmpty());
    }

    void mergeKeysGoOutDirectlyAndNoneMeansNoKey()
    {
        MenuFixture f;
        f.menu.setMergeList(mergeList);
        kelvane::test::choose(f.combo("mergeKey"), 2);
        QCOMPARE(f.mergeKey.count(), 1);
        // The key travels with the item type, in a signal of its own, and sets no bit in an apply
        // mask.
        QCOMPARE(f.mergeKey.at(0), (QList<QVariant>{QStringLiteral("Price"), int(ItemType::Text)}));
        QCOMPARE(f.state().mergeKey, QStringLiteral("Price"));
        QVERIFY(f.masks().isEmpty());

        f.clearSpies();
        kelvane::test::choose(f.combo("mergeKey"), 0);
        QCOMPARE(f.mergeKey.count(), 1);
        // The entry for no key goes out as an empty string, never as the text shown in the list.
        QCOMPARE(f.mergeKey.at(0), (QList<QVariant>{QString(), int(ItemType::Text)}));
        QVERIFY(f.state().mergeKey.isEmpty());
        QCOMPARE(f.focus.count(), 1);

        // The same key again sends nothing but the focus request.
        f.clearSpies();
        kelvane::test::choose(f.combo("mergeKey"), 0);
        QCOMPARE(f.mergeKey.count(), 0);
    }

    void noneIsOneTranslationForTheListAndTheMenu()
    {
        // However "None" is translated, the list's first entry means no key.
        ScopedMarking marking({QStringLiteral("MergeKeyList"), QStringLiteral("TextMenu")});
        MenuFixture f;
        // The translated first entry reads "[None]", while the second is a real key that happens
        // to be called "None". Choosing entry 1 must store that name and choosing entry 0 must
        // clear it, so comparing with the untranslated word would fail here.
        f.menu.setMergeList({noMergeKeyEntry(), QStringLiteral("None")});
        QCOMPARE(noMergeKeyEntry(), QStringLiteral("[None]"));
        kelvane::test::choose(f.combo("mergeKey"), 1);
        QCOMPARE(f.state().mergeKey, QStringLiteral("None"));
        kelvane::test::choose(f.combo("mergeKey"), 0);
        QVERIFY(f.state().mergeKey.isEmpty());
    }

    void fontSizeAppliesEachParsedSizeWithinRange()
    {
        MenuFixture f;
        QLineEdit *edit = f.combo("fontSize")->lineEdit();
        const struct {
            const char *typed;
            // The sizes applied in order, one key press at a time: "720" passes through 7 and 72
            // before it reaches 720.
            std::vector<int> applied;
        } table[] = {
            {"12", {1, 12}},
            {"72", {7, 72}},
            {"720", {7, 72, 720}},
            {"999", {9, 99}},   // Qt 6's validator lets "999" through as unfinished
            {"0", {}},
        };
        // The record is read while each signal is delivered, as the main window does.
        std::vector<int> sizes;
        // A spy keeps just the pointer to the shared record: after typing "72" both stored calls
        // would read 72. Copying the size during delivery keeps the 7 as well.
        QObject::connect(&f.menu, &TextMenu::textApplySignal, &f.menu,
                         [&sizes](const TextState *state, uint mask) {
                             if (mask == TextState::FontSizeBit)
                                 sizes.push_back(state->fontSize);
                         });
        for (const auto &row : table) {
            // Emptied before the spies and the list are cleared, so whatever this edit sends is
            // not counted for the row.
            edit->clear();
            f.clearSpies();
            sizes.clear();
            QTest::keyClicks(edit, QLatin1String(row.typed));
            QVERIFY2(sizes == row.applied, row.typed);
            QVERIFY2(f.masks().size() == int(row.applied.size()), row.typed);
            // Asking for the focus back while typing would take it from the field after the first
            // digit.
            QVERIFY2(f.focus.isEmpty(), row.typed);
        }
        // The last row, "0", applied nothing, so the 99 of the row before it is still stored.
        QCOMPARE(f.state().fontSize, 99);
    }

    void sizeFieldsParseInTheDisplayUnit_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("inches");

        QTest::newRow("inches") << 0 << "1.5" << 1.5;
        // Unit 1 is millimetres, and 25.4 of them make an inch; the record holds inches whatever
        // the unit on show.
        QTest::newRow("millimetres") << 1 << "25.4" << 1.0;
        QTest::newRow("half an inch in mm") << 1 << "12.7" << 0.5;
        // Zero, negative numbers and text that is no number all mean automatic, stored as -1.
        QTest::newRow("zero") << 0 << "0" << -1.0;
        QTest::newRow("negative") << 1 << "-3" << -1.0;
        QTest::newRow("letters") << 0 << "abc" << -1.0;
        QTest::newRow("decimal comma") << 0 << "1,5" << 1.5;
        QTest::newRow("nan") << 0 << "nan" << -1.0;
        QTest::newRow("inf") << 1 << "inf" << -1.0;
        QTest::newRow("empty") << 0 << "" << -1.0;
    }

    void sizeFieldsParseInTheDisplayUnit()
    {
        QFETCH(int, units);
        QFETCH(QString, text);
        QFETCH(double, inches);
        MenuFixture f;
        f.button("smartText")->setChecked(true);
        // The unit is set before the text, because the same digits give another size in another
        // unit.
        f.menu.setUnits(units);
        for (const char *name : {"widthText", "heightText"}) {
            f.clearSpies();
            f.field(name)->setText(text);
            // Wrapping the literal in a QByteArray compares the characters; comparing two plain
            // pointers would compare addresses.
            const bool width = name == QByteArray("widthText");
            QCOMPARE(width ? f.state().width : f.state().height, inches);
            // Automatic was stored already: nothing changed, nothing applied.
            const QList<uint> expected = inches == -1.0
                ? QList<uint>{}
                : QList<uint>{width ? uint(TextState::WidthBit) : uint(TextState::HeightBit)};
            QCOMPARE(f.masks(), expected);
            QVERIFY(f.focus.isEmpty());
        }
    }

    void aSizeThatParsesToTheStoredValueAppliesNothing()
    {
        MenuFixture f;
        QLineEdit *width = f.field("widthText");
        width->setText(QStringLiteral("1.5"));
        f.clearSpies();
        // The text changes but the parsed value stays 1.5, so the decision to apply rests on the
        // number and not on the text.
        width->setText(QStringLiteral("1.50"));
        QVERIFY(f.masks().isEmpty());
        // Sent by hand in place of the Return key. The focus goes back when editing ends, not
        // while the text changes.
        emit width->editingFinished();
        QCOMPARE(f.focus.count(), 1);
    }

    void setUnitsShowsTheRoundedSizeAndTakesItBack()
    {
        MenuFixture f;
        TextState s = TextMenu::copyState(f.menu.state());
        s.width = 1.23456;
        f.menu.setState(&s);
        QCOMPARE(f.field("widthText")->text(), QStringLiteral("1.235"));
        // The record takes over the rounded number on show, so 1.23456 is stored as 1.235.
        QCOMPARE(f.state().width, 1.235);
        QVERIFY(f.masks().isEmpty());

        // 1.235 inches are 31.369 mm, shown with one decimal as 31.4. Reading that back gives
        // about 1.2362 inches, a new value, so unlike setState() the change of unit applies it.
        f.menu.setUnits(1);
        QCOMPARE(f.field("widthText")->text(), QStringLiteral("31.4"));
        QCOMPARE(f.masks(), QList<uint>{TextState::WidthBit});
        QCOMPARE(f.state().width, 31.4 / 25.4);
        QVERIFY(f.field("heightText")->text().isEmpty());

        f.clearSpies();
        f.menu.setUnits(0);
        // About 1.2362 is rounded to three decimals, which changes the stored width once more and
        // sends the bit again. Switching there and back does not restore 1.235.
        QCOMPARE(f.field("widthText")->text(), QStringLiteral("1.236"));
        QCOMPARE(f.masks(), QList<uint>{TextState::WidthBit});
    }

    void setStateShowsNoNumberAsAutomatic()
    {
        MenuFixture f;
        TextState s = TextMenu::copyState(f.menu.state());
        // NaN is not even equal to itself, so left in the record it would make every comparison
        // report a change.
        s.width = std::numeric_limits<double>::quiet_NaN();
        s.height = std::numeric_limits<double>::infinity();
        f.menu.setState(&s);
        QVERIFY(f.field("widthText")->text().isEmpty());
        QVERIFY(f.field("heightText")->text().isEmpty());
        QCOMPARE(f.state().width, -1.0);
        QCOMPARE(f.state().height, -1.0);
        // An automatic size has nothing to convert, so the field stays empty and no signal
        // follows.
        f.menu.setUnits(1);
        QVERIFY(f.field("widthText")->text().isEmpty());
        QVERIFY(f.masks().isEmpty());
    }

    void setStateClampsAndShowsWithoutApplying()
    {
        MenuFixture f;
        f.menu.setMergeList(mergeList);
        TextState s = TextMenu::copyState(f.menu.state());
        // The width lies below the smallest entry and the style above the last one, so they end at
        // 2 and 5, in the widgets and in the record alike.
        s.lineWidth = 0;
        s.lineStyle = 9;
        s.fontSize = 11;
        s.mergeKey = QStringLiteral("Weight");
        s.inverse = true;
        s.opaque = false;
        s.alignment = 2;
        s.bold = true;
        s.vertical = true;
        s.lock = true;
        f.menu.setState(&s);

        QVERIFY(f.masks().isEmpty());
        QVERIFY(f.add.isEmpty() && f.mergeKey.isEmpty());
        QCOMPARE(f.combo("lineWidth")->currentIndex(), 0);
        QCOMPARE(f.combo("lineStyle")->currentIndex(), 5);
        QCOMPARE(f.state().lineWidth, 2);
        QCOMPARE(f.state().lineStyle, 5);
        QCOMPARE(f.combo("fontSize")->currentText(), QStringLiteral("11"));
        QCOMPARE(f.menu.lastFontSize, 11.0);
        // "Weight" is not among the four entries given, so the page adds it instead of losing the
        // record's key.
        QCOMPARE(f.combo("mergeKey")->count(), mergeList.size() + 1);
        QCOMPARE(f.combo("mergeKey")->currentText(), QStringLiteral("Weight"));
        // Inverse text checks opaque on its way in, and the record keeps that.
        QVERIFY(f.state().opaque);
        QVERIFY(f.button("opaque")->isChecked());
        QVERIFY(f.button("center")->isChecked());
        QVERIFY(f.button("bold")->isChecked());
        QVERIFY(f.button("lock")->isChecked());
        QVERIFY(!f.button("left")->isEnabled() && !f.button("right")->isEnabled());

        s.fontSize = 72;
        s.mergeKey.clear();
        f.menu.setState(&s);
        // Here 72 has an entry of its own, so the list selects it by index, and an empty key
        // selects the first merge entry.
        QCOMPARE(f.combo("fontSize")->currentIndex(), 15);
        QCOMPARE(f.menu.lastFontSize, 72.0);
        QCOMPARE(f.combo("mergeKey")->currentIndex(), 0);
        QVERIFY(f.masks().isEmpty());

        // Applying is on again afterwards.
        QTest::mouseClick(f.button("italic"), Qt::LeftButton);
        QCOMPARE(f.masks(), QList<uint>{TextState::ItalicBit});
    }

    // A family without any font: the box shows the family it is drawn in, the record
    // keeps its own.
    void aFamilyWithoutAnyFontShowsTheFamilyItIsDrawnIn()
    {
        MenuFixture f;
        TextState s = TextMenu::copyState(f.menu.state());
        s.fontFamily = QStringLiteral("Kelvane Test Family That Is Nowhere");
        f.menu.setState(&s);
        // QFontInfo reports the family the system really uses for the request, which is what the
        // box has to show.
        QCOMPARE(f.widget<QFontComboBox>("fontComboBox")->currentText(), QFontInfo(QFont(s.fontFamily)).family());
        QCOMPARE(f.state().fontFamily, s.fontFamily);

        // An installed family needs no substitute, so the box and the record agree on it.
        const QString installed = f.widget<QFontComboBox>("fontComboBox")->itemText(0);
        s.fontFamily = installed;
        f.menu.setState(&s);
        QCOMPARE(f.widget<QFontComboBox>("fontComboBox")->currentText(), installed);
        QCOMPARE(f.state().fontFamily, installed);
    }

    void aNewListKeepsTheShownEntryAndTheRecordsKey()
    {
        MenuFixture f;
        f.menu.setMergeList(mergeList);
        kelvane::test::choose(f.combo("mergeKey"), 1);
        // "Name" moves from position 1 to position 2, so the selection has to be kept by text and
        // not by index.
        f.menu.setMergeList({noMergeKeyEntry(), QStringLiteral("Price"), QStringLiteral("Name")});
        QCOMPARE(f.combo("mergeKey")->currentText(), QStringLiteral("Name"));

        f.menu.setMergeList({noMergeKeyEntry(), QStringLiteral("Price")});
        // With "Name" gone the list falls back to its first entry, but the record keeps the key.
        QCOMPARE(f.combo("mergeKey")->currentIndex(), 0);
        QCOMPARE(f.state().mergeKey, QStringLiteral("Name"));
        // This is the one signal from the choice at the start; replacing the list sends none.
        QCOMPARE(f.mergeKey.count(), 1);
    }

    void resetKeepsTheFormatAndReturnsToThePlainMode()
    {
        MenuFixture f;
        f.menu.setMergeList(mergeList);
        TextState s = TextMenu::copyState(f.menu.state());
        s.fontSize = 24;
        s.bold = true;
        s.alignment = 3;
        s.lineStyle = 2;
        s.lineWidth = 7;
        s.inverse = true;
        s.opaque = true;
        s.lock = true;
        s.mergeKey = QStringLiteral("Name");
        s.width = 2;
        s.anchor = true;
        s.vertical = true;
        f.menu.setState(&s);
        // Loading a record with smart values does not switch the mode, so it takes this click to
        // get there.
        QTest::mouseClick(f.button("smartText"), Qt::LeftButton);
        QCOMPARE(f.widget<QLabel>("title")->text(), QStringLiteral("Smart Text"));
        QVERIFY(f.field("widthText")->isVisible());
        f.clearSpies();

        f.menu.reset();
        QVERIFY(!f.button("smartText")->isChecked());
        QCOMPARE(f.widget<QLabel>("title")->text(), QStringLiteral("Text Details"));
        QVERIFY(!f.field("widthText")->isVisible());
        QVERIFY(f.masks().isEmpty());

        // Reset clears the lock, the merge key and the smart values; size, style, alignment, lines
        // and colours have to survive.
        TextState expected = s;
        expected.lock = false;
        expected.mergeKey.clear();
        expected.width = -1;
        expected.anchor = false;
        expected.vertical = false;
        // Taken from the page itself, so the family has no part in the comparison.
        expected.fontFamily = f.state().fontFamily;
        QVERIFY(f.state() == expected);
        QVERIFY(f.field("widthText")->text().isEmpty());
        QCOMPARE(f.combo("mergeKey")->currentIndex(), 0);
        QVERIFY(f.button("left")->isEnabled());
    }

    void modeSwitchShowsOneSetOfWidgetsAndChangesNothing()
    {
        MenuFixture f;
        // A copy by value, because the pointer leads to the record that the clicks could change.
        TextState before = *f.menu.state();
        QTest::mouseClick(f.button("smartText"), Qt::LeftButton);
        QCOMPARE(f.button("smartText")->toolTip(), QStringLiteral("Switch to Text Menu"));
        QCOMPARE(f.button("exit")->statusTip(), QStringLiteral("Exit Smart Text Menu"));
        // The last few names, such as the lock and the merge key list, are used in both modes and
        // must not vanish with the switch.
        for (const char *name : {"widthText", "heightText", "anchor", "verticalText",
                                 "smartTextHelp", "lock", "mergeKey", "add", "exit"})
            QVERIFY2(f.widget<QWidget>(name)->isVisible(), name);
        for (const char *name : {"fontComboBox", "fontSize", "bold", "left", "opaque", "lineWidth"})
            QVERIFY2(!f.widget<QWidget>(name)->isVisible(), name);
        QVERIFY(f.masks().isEmpty());
        // Switching the mode asks for the focus back although it applies nothing.
        QCOMPARE(f.focus.count(), 1);
        QVERIFY(*f.menu.state() == before);

        QTest::mouseClick(f.button("smartText"), Qt::LeftButton);
        QCOMPARE(f.button("exit")->toolTip(), QStringLiteral("Exit Text Menu"));
        QVERIFY(f.button("bold")->isVisible());
    }

    void addAndExitAreSignalsOfTheirOwn()
    {
        MenuFixture f;
        QTest::mouseClick(f.button("add"), Qt::LeftButton);
        QCOMPARE(f.add.count(), 1);
        QCOMPARE(f.add.at(0).at(0).value<const TextState *>(), f.menu.state());
        QCOMPARE(f.focus.count(), 1);
        QVERIFY(f.masks().isEmpty());

        f.clearSpies();
        QTest::mouseClick(f.button("exit"), Qt::LeftButton);
        QCOMPARE(f.exit.count(), 1);
        // Unlike adding, leaving the page does not ask for the focus back.
        QVERIFY(f.focus.isEmpty());
    }

    void helpShowsTheShellFoldersPicture()
    {
        const QString shell = kelvane::test::freshDir(QStringLiteral("shell"));
        kelvane::setShellDirectoryOverride(shell);
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // The picture has to lie in the overridden shell folder under this name before the help
        // button is clicked.
        QVERIFY(picture.save(shell + QStringLiteral("/smart-text.jpg")));

        MenuFixture f;
        // The help button is visible in the smart mode only.
        f.button("smartText")->setChecked(true);
        kelvane::test::MessageRecorder boxes;
        f.clearSpies();
        QTest::mouseClick(f.button("smartTextHelp"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.records().at(0).kind, kelvane::MessageKind::Pixmap);
        QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Smart Text Help")});
        QCOMPARE(f.focus.count(), 1);

        // Without the picture the box still opens.
        QVERIFY(QFile::remove(shell + QStringLiteral("/smart-text.jpg")));
        QTest::mouseClick(f.button("smartTextHelp"), Qt::LeftButton);
        QCOMPARE(boxes.count(), 2);
        // Done here because init() resets the screen override but not the folder.
        kelvane::setShellDirectoryOverride(kelvane::test::privateShellDirectory());
    }

    void theShippedHelpPictureLoads()
    {
        const QString path = kelvane::test::sourceDir() + QStringLiteral("/data/shell/smart-text.jpg");
        // QPixmap is null both for a file that is absent and for one it cannot decode, so this
        // covers the path and the format.
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
    }

    void aLanguageChangeKeepsTheModesTexts()
    {
        MenuFixture f;
        QTest::mouseClick(f.button("smartText"), Qt::LeftButton);
        QTest::mouseClick(f.button("anchor"), Qt::LeftButton);
        // Back to the plain mode for a moment, as the inverse button cannot be clicked in the
        // smart one. Inverse also turns opaque on, so both tips are in their switched form when
        // the language changes.
        f.button("smartText")->setChecked(false);
        QTest::mouseClick(f.button("inverse"), Qt::LeftButton);
        f.button("smartText")->setChecked(true);
        {
            ScopedMarking marking({QStringLiteral("TextMenu")});
            QCOMPARE(f.widget<QLabel>("title")->text(), QStringLiteral("[Smart Text]"));
            QCOMPARE(f.button("smartText")->toolTip(), QStringLiteral("[Switch to Text Menu]"));
            QCOMPARE(f.button("inverse")->toolTip(), QStringLiteral("[Set Text to Ribbon Color]"));
            QCOMPARE(f.button("opaque")->toolTip(), QStringLiteral("[Use Transparent Background]"));
            QCOMPARE(f.widget<QLabel>("fontSizeLabel")->text(), QStringLiteral("[Font Size:]"));
            // Entries inside a list have to be translated again too, not just labels and tips.
            QCOMPARE(f.combo("lineStyle")->itemText(0), QStringLiteral("[None]"));
            QVERIFY(f.field("widthText")->isVisible());
            QVERIFY(f.button("anchor")->isChecked());
            // The button shows an icon only; had the change given it a caption, the text would be
            // in brackets.
            QVERIFY(f.button("bold")->text().isEmpty());
        }
        // Removing the translator is a language change as well, and the page returns to its source
        // texts without leaving the mode.
        QCOMPARE(f.widget<QLabel>("title")->text(), QStringLiteral("Smart Text"));
    }

    void buttonsAreSizedForTheScreen()
    {
        {
            // The inner block destroys this page before the override changes, so each page lives
            // under one screen size.
            MenuFixture f;
            for (const char *name : {"lock", "smartText", "exit"})
                QCOMPARE(f.button(name)->size(), QSize(50, 50));
            QCOMPARE(f.button("bold")->iconSize(), QSize(48, 48));
        }
        // Has to come before the second fixture, whose page is then built for the large screen.
        kelvane::setLargeScreenOverride(1);
        MenuFixture f;
        QCOMPARE(f.button("add")->size(), QSize(200, 100));
        QCOMPARE(f.button("lock")->size(), QSize(90, 90));
        QCOMPARE(f.button("bold")->iconSize(), QSize(90, 90));
    }
};

QTEST_MAIN(TstTextMenu)
#include "tst_textmenu.moc"
