// The label setup dialog over a settings object with a small LabelType.csv: the size
// fields and their limits, the buttons, what OK writes into the settings (and when it
// asks for a fit), cancelling, the label-type tree window and its state in the settings
// file.

#include "csvtreemodel.h"
#include "preferences.h"
#include "screen.h"
#include "setupfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace kelvane::test;

namespace {

template<typename T = QPushButton>
T *find(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QLineEdit *edit(QWidget *dialog, const char *name)
{
    return find<QLineEdit>(dialog, name);
}

// Types into a field as the user does and confirms with Return.
void typeAndReturn(QLineEdit *field, const QString &text)
{
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

void leave(QLineEdit *field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

void typeAndLeave(QLineEdit *field, const QString &text)
{
    field->clear();
    QTest::keyClicks(field, text);
    leave(field);
}

// A settings object on a desktop PC with a printer model, the label following the
// user's choice (or the installed supply) and a fixed length.
Config *desktopConfig(int printerType, bool userSelect = true)
{
    Config *config = freshSetupConfig(true);
    config->setPrinterType(printerType);
    if (!userSelect)
        config->setSupplyDetected(true);
    config->setDynamicLength(false);
    return config;
}

QVariant storedValue(const QString &key)
{
    return IniSettings(settingsFile()).value(key);
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction();
    void languageChangeKeepsDataTexts();
    void largeScreenSizes();
    void sizeEntry_data();
    void sizeEntry();
    void leavingAFieldFallsBackToTypeZero();
    void typedSizeSticksWithTheShippedTable();
    void stepButtons();
    void offsetButtons_data();
    void offsetButtons();
    void orientationAndModeButtons();

    void okWithoutChangeAsksNoFit_data();
    void okWithoutChangeAsksNoFit();
    void leavingAnUnchangedSizeKeepsIt_data();
    void leavingAnUnchangedSizeKeepsIt();
    void okTakesOrientation();
    void okSwitchesDynamicLengthOffFirstAndOnLast();
    void okWithDynamicLengthIgnoresTheLength();
    void okFollowingTheSupplyTakesAContinuousLengthOnly();
    void okClampsOffsets_data();
    void okClampsOffsets();
    void okStoresTheManualChoice();
    void fixedLengthTypesTurnDynamicLengthOff();
    void portraitTypesTurnTheLabelOnOk();
    void cancelEscapeAndTitleBarDropEdits();

    void treeWindowStandsInForTheDialog();
    void treeStateRoundTrip();
    void treeStateNotStoredOnCancel();
    void noLabelTypeTable();
    void pageSetup();
};

void TestPreferences::init()
{
    // Every slot of the dialog is bound to a widget of its form.
    QTest::failOnWarning(QRegularExpression("connectSlotsByName"));
}

void TestPreferences::cleanup()
{
    Config::destroy();
    kelvane::setLargeScreenOverride(-1);
}

void TestPreferences::construction()
{
    desktopConfig(8);
    Preferences dialog;
    QVERIFY(dialog.isWindow());
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.pos(), QPoint(220, 20));
    QCOMPARE(dialog.windowTitle(), "Preferences");
    QCOMPARE(find<QLabel>(&dialog, "title")->text(), "Kelvane Setup");
    QCOMPARE(find<QLabel>(&dialog, "about1")->text(), "Korvel" + QString(28, ' ') + "2.1.3.30");
    QVERIFY(find<QLabel>(&dialog, "about2")->text().endsWith(QDate::currentDate().toString("yyyy")));
    QVERIFY(!find(&dialog, "pageSetupButton")->isEnabled());
    QVERIFY(!find(&dialog, "matchSupplyButton")->isEnabled()); // no supply to match
    QCOMPARE(dialog.labelType(), -1);

    auto *ribbons = find<QComboBox>(&dialog, "ribbonType");
    QCOMPARE(ribbons->count(), 3);
    QCOMPARE(ribbons->itemText(2), "Blue Resin");

    // The arrow lies over the right end of the label-type button.
    auto *grid = find<QGridLayout>(&dialog, "gridLayout_7");
    const int at = grid->indexOf(find(&dialog, "labelTypeArrow"));
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(column, 1);
    QCOMPARE(grid->itemAt(at)->alignment(), Qt::AlignRight);

    // The size fields take a number with a point or a comma as its decimal separator, in
    // every language, and no sign.
    QCOMPARE(edit(&dialog, "lengthEdit")->validator(), edit(&dialog, "widthEdit")->validator());
    const auto sizeTexts = [](Preferences &setup) {
        const QValidator *size = edit(&setup, "widthEdit")->validator();
        QStringList taken;
        for (QString text : {"1.5", "1,5", "1.2345", "1,2345", "-1", "12"}) {
            int pos = 0;
            if (size->validate(text, pos) == QValidator::Acceptable)
                taken << text;
        }
        return taken;
    };
    const QStringList numbers = {"1.5", "1,5", "1.2345", "1,2345", "12"};
    QCOMPARE(sizeTexts(dialog), numbers);
    QLocale::setDefault(QLocale(QLocale::German));
    {
        Preferences german;
        QCOMPARE(sizeTexts(german), numbers);
    }
    QLocale::setDefault(QLocale::c());

    freshSetupConfig(false);
    Preferences touch;
    QVERIFY(touch.isWindow());
    QVERIFY(touch.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!touch.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(find(&touch, "pageSetupButton")->isEnabled());
    QCOMPARE(find<QComboBox>(&touch, "ribbonType")->itemText(0), "R-1: Black Resin");
}

// The form's texts come back on a language change; the version, the year and the label
// type's face stay.
void TestPreferences::languageChangeKeepsDataTexts()
{
    desktopConfig(8);
    Preferences dialog;
    dialog.setLabelType(1);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&dialog, &change);
    QVERIFY(find<QLabel>(&dialog, "about1")->text().endsWith("2.1.3.30"));
    QVERIFY(find<QLabel>(&dialog, "about2")->text().endsWith(QDate::currentDate().toString("yyyy")));
    QCOMPARE(find<QLabel>(&dialog, "title")->text(), "Kelvane Setup");
    QVERIFY(find(&dialog, "labelTypeButton")->text().isEmpty()); // painted, not "Unknown"
    QVERIFY(!find(&dialog, "labelTypeButton")->icon().isNull());
}

// Large screens: 90-pixel buttons, and the dialog's fixed sizes by the kind of stock.
void TestPreferences::largeScreenSizes()
{
    kelvane::setLargeScreenOverride(1);
    desktopConfig(8);
    Preferences dialog;
    for (const char *name : {"okButton", "cancelButton", "labelTypeArrow", "userSelectButton", "snapToGridButton"}) {
        QCOMPARE(find(&dialog, name)->minimumHeight(), 90);
        QCOMPARE(find(&dialog, name)->maximumHeight(), 90);
    }
    QCOMPARE(find<QComboBox>(&dialog, "ribbonType")->maximumHeight(), 90);
    for (const char *name : {"widthDown", "lengthUp", "offsetLeft", "offsetUp"}) {
        QCOMPARE(find(&dialog, name)->minimumSize(), QSize(90, 90));
        QCOMPARE(find(&dialog, name)->maximumSize(), QSize(90, 90));
    }
    // Each layout keeps the labels whole, and the label-type face is painted for the
    // button's width in it (the button centres the picture less its padding).
    auto *face = find<QPushButton>(&dialog, "labelTypeButton");
    for (const auto &[type, size] : {std::pair{0, QSize(580, 900)}, std::pair{5, QSize(875, 900)}}) {
        dialog.setLabelType(type);
        QCOMPARE(dialog.size(), size);
        for (const char *name : {"widthLabel", "lengthLabel"})
            QVERIFY2(find<QLabel>(&dialog, name)->width() >= find<QLabel>(&dialog, name)->sizeHint().width(), name);
        QCOMPARE(face->iconSize().width(), face->width() - 12);
    }
}

void TestPreferences::sizeEntry_data()
{
    QTest::addColumn<int>("printerType");
    QTest::addColumn<bool>("userSelect");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byLeaving");
    QTest::addColumn<QString>("shown");

    // Printers: 2 is 203 x 203 dpi, 4 inches wide, 68 long; 4 is 203 dpi, 7 inches
    // wide; 8 is 300 x 300 dpi, 9 inches wide; 1 is 300 x 304.8 dpi.
    QTest::newRow("203 dpi: 0.1 comes up to 41 dots") << 2 << true << "widthEdit" << "0.1" << false << "0.202";
    QTest::newRow("300 dpi: 0.1 comes up to 60 dots") << 8 << true << "widthEdit" << "0.1" << false << "0.200";
    QTest::newRow("user's choice: 12 is 9 on a 9 inch printer") << 8 << true << "widthEdit" << "12" << false
                                                               << "9.000";
    QTest::newRow("user's choice: 12 is 9 on a 4 inch printer") << 2 << true << "widthEdit" << "12" << false
                                                               << "9.000";
    QTest::newRow("supply: 8 is the printer's 7") << 4 << false << "widthEdit" << "8" << false << "7.000";
    QTest::newRow("within the limits as the printer makes it") << 8 << true << "widthEdit" << "3.5" << false << "3.500";
    QTest::newRow("length up to the printer's longest") << 2 << true << "lengthEdit" << "70" << false << "68.000";
    QTest::newRow("length down to 0.2") << 2 << true << "lengthEdit" << "0.05" << false << "0.202";
    QTest::newRow("304.8: leaving 1 shows 305 dots") << 1 << true << "lengthEdit" << "1" << true << "1.000";
    QTest::newRow("304.8: leaving 0.75 shows 229 dots") << 1 << true << "lengthEdit" << "0.75" << true << "0.750";
    QTest::newRow("leaving applies the limits too") << 2 << true << "lengthEdit" << "100" << true << "68.000";
}

void TestPreferences::sizeEntry()
{
    QFETCH(int, printerType);
    QFETCH(bool, userSelect);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, byLeaving);
    QFETCH(QString, shown);

    desktopConfig(printerType, userSelect);
    Preferences dialog;
    dialog.setVisible(true);
    if (!userSelect)
        find(&dialog, "userSelectButton")->click(); // the dialog's choice, not the settings'
    QLineEdit *line = edit(&dialog, field.toLatin1().constData());
    QVERIFY(line->isEnabled());
    if (byLeaving)
        typeAndLeave(line, typed);
    else
        typeAndReturn(line, typed);
    QCOMPARE(line->text(), shown);
}

// Leaving a size field with a size other than the label type's own switches to type 0;
// the type's own size, or a type without one, stays.
void TestPreferences::leavingAFieldFallsBackToTypeZero()
{
    Config *config = desktopConfig(2);
    config->setUserLabelType(1); // 0.5 inches wide: 102 dots
    Preferences dialog;
    dialog.setVisible(true);
    QCOMPARE(dialog.labelType(), 1);
    QLineEdit *width = edit(&dialog, "widthEdit");

    typeAndLeave(width, "0.5");
    QCOMPARE(width->text(), "0.502");
    QCOMPARE(dialog.labelType(), 1);

    typeAndLeave(width, "2");
    QCOMPARE(dialog.labelType(), 0);
    QCOMPARE(dialog.labelTypeTree()->windowTitle(), "Custom Continuous");
    QCOMPARE(width->text(), "2.000");

    typeAndLeave(width, "3"); // type 0 has no width of its own
    QCOMPARE(dialog.labelType(), 0);

    typeAndLeave(edit(&dialog, "lengthEdit"), "3");
    QCOMPARE(dialog.labelType(), 0);
}

// With the shipped table, type 0 is the custom size: a width typed over a stock's own
// is kept, in the field and on OK, and the width stays open for the next entry.
void TestPreferences::typedSizeSticksWithTheShippedTable()
{
    Config *config = freshSetupConfig(true, sourceDir() + "/data/shell");
    config->setPrinterType(1); // 300 dots per inch across
    config->setDynamicLength(false);
    int twoInch = -1;
    for (int r = 0; r < config->labelTypeCount() && twoInch < 0; ++r) {
        if (config->labelTypeCell(r, 0).toString() == "KC-200-01")
            twoInch = r;
    }
    QVERIFY(twoInch > 0);
    Preferences dialog;
    QSignalSpy fit(&dialog, &Preferences::zoomFitSignal);
    dialog.setVisible(true);
    dialog.selectSlot(twoInch);
    QLineEdit *width = edit(&dialog, "widthEdit");
    QCOMPARE(width->text(), "2.000");

    typeAndLeave(width, "3.25");
    QCOMPARE(dialog.labelType(), 0);
    QCOMPARE(dialog.labelTypeTree()->windowTitle(), "Custom");
    QCOMPARE(width->text(), "3.250");
    QVERIFY(width->isEnabled());
    QVERIFY(edit(&dialog, "lengthEdit")->isEnabled());

    typeAndLeave(width, "2.5");
    QCOMPARE(width->text(), "2.500");
    typeAndLeave(edit(&dialog, "lengthEdit"), "1.5");
    QCOMPARE(edit(&dialog, "lengthEdit")->text(), "1.500");
    QCOMPARE(dialog.labelType(), 0);

    find(&dialog, "okButton")->click();
    QCOMPARE(config->userLabelType(), 0);
    const QSize size = config->userCanvasSize();
    QCOMPARE(config->isWidthHorizontal() ? size.width() : size.height(), 750);
    QCOMPARE(fit.count(), 1);
}

void TestPreferences::stepButtons()
{
    Config *config = desktopConfig(2);
    Preferences dialog;
    dialog.setVisible(true);
    QLineEdit *width = edit(&dialog, "widthEdit");
    QLineEdit *length = edit(&dialog, "lengthEdit");

    width->setText("0.300");
    find(&dialog, "widthDown")->click();
    QCOMPARE(width->text(), "0.250");
    find(&dialog, "widthDown")->click();
    QCOMPARE(width->text(), "0.250");
    width->setText("3.900");
    find(&dialog, "widthUp")->click();
    QCOMPARE(width->text(), "4.000");
    find(&dialog, "widthUp")->click();
    QCOMPARE(width->text(), "4.000");
    QCOMPARE(dialog.labelType(), 0);

    length->setText("67.9");
    find(&dialog, "lengthUp")->click();
    QCOMPARE(length->text(), "68.000");
    find(&dialog, "lengthDown")->click();
    QCOMPARE(length->text(), "67.750");

    config->setUnits(1);
    dialog.setVisible(false);
    dialog.setVisible(true);
    length->setText("7.0");
    find(&dialog, "lengthDown")->click();
    QCOMPARE(length->text(), "5.0");
    QVERIFY(!find(&dialog, "widthUp")->autoRepeat());
}

void TestPreferences::offsetButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // An emptied field keeps the offset in use, 0 here.
    QTest::newRow("right from empty") << "offsetRight" << "horizontalOffset" << "" << "1";
    QTest::newRow("left from empty") << "offsetLeft" << "horizontalOffset" << "" << "0";
    QTest::newRow("down from empty") << "offsetDown" << "verticalOffset" << "" << "1";
    QTest::newRow("up from empty") << "offsetUp" << "verticalOffset" << "" << "-1";
    QTest::newRow("left at 0") << "offsetLeft" << "horizontalOffset" << "0" << "0";
    QTest::newRow("left") << "offsetLeft" << "horizontalOffset" << "5" << "4";
    QTest::newRow("right to 399") << "offsetRight" << "horizontalOffset" << "398" << "399";
    QTest::newRow("right at 399") << "offsetRight" << "horizontalOffset" << "399" << "399";
    QTest::newRow("up at -100") << "offsetUp" << "verticalOffset" << "-100" << "-100";
    QTest::newRow("up") << "offsetUp" << "verticalOffset" << "3" << "2";
    QTest::newRow("down to 100") << "offsetDown" << "verticalOffset" << "99" << "100";
    QTest::newRow("down at 100") << "offsetDown" << "verticalOffset" << "100" << "100";
}

void TestPreferences::offsetButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, after);

    desktopConfig(8);
    Preferences dialog;
    edit(&dialog, field.toLatin1().constData())->setText(before);
    find(&dialog, button.toLatin1().constData())->click();
    QCOMPARE(edit(&dialog, field.toLatin1().constData())->text(), after);
}

void TestPreferences::orientationAndModeButtons()
{
    Config *config = desktopConfig(8);
    config->setSupplyDetected(true);
    config->setUserSelect(true);
    Preferences dialog;
    dialog.setVisible(true);
    auto *portrait = find(&dialog, "portraitButton");
    auto *landscape = find(&dialog, "landscapeButton");

    portrait->click();
    QVERIFY(portrait->isChecked());
    QVERIFY(!landscape->isChecked());
    portrait->click(); // a second press keeps it checked
    QVERIFY(portrait->isChecked());
    QCOMPARE(find(&dialog, "widthDown")->icon().pixmap(48).toImage(), QIcon(":/b/Left.png").pixmap(48).toImage());
    landscape->click();
    QVERIFY(!portrait->isChecked());
    QCOMPARE(find(&dialog, "widthDown")->icon().pixmap(48).toImage(), QIcon(":/b/Down.png").pixmap(48).toImage());
    QCOMPARE(find(&dialog, "lengthUp")->icon().pixmap(48).toImage(), QIcon(":/b/Right.png").pixmap(48).toImage());
    QCOMPARE(config->orientation(), 1); // the dialog alone changes

    // Dynamic length disables the length; Fixed enables it again for continuous stock.
    find(&dialog, "dynamicLengthButton")->click();
    QVERIFY(!find(&dialog, "staticLengthButton")->isChecked());
    QVERIFY(!edit(&dialog, "lengthEdit")->isEnabled());
    find(&dialog, "staticLengthButton")->click();
    QVERIFY(!find(&dialog, "dynamicLengthButton")->isChecked());
    QVERIFY(edit(&dialog, "lengthEdit")->isEnabled());

    // Auto shows the supply's type and remembers the user's; Manual brings it back.
    dialog.setLabelType(2);
    find(&dialog, "matchSupplyButton")->click();
    QVERIFY(!find(&dialog, "userSelectButton")->isChecked());
    QVERIFY(!find(&dialog, "labelTypeButton")->isEnabled());
    QVERIFY(find(&dialog, "labelTypeArrow")->isHidden());
    QCOMPARE(dialog.labelType(), config->supplyLabelType());
    QVERIFY(!edit(&dialog, "widthEdit")->isEnabled());
    find(&dialog, "userSelectButton")->click();
    QVERIFY(!find(&dialog, "matchSupplyButton")->isChecked());
    QVERIFY(find(&dialog, "labelTypeButton")->isEnabled());
    QVERIFY(!find(&dialog, "labelTypeArrow")->isHidden());
    QCOMPARE(dialog.labelType(), 2);
    QVERIFY(edit(&dialog, "widthEdit")->isEnabled());

    // A type of fixed-length stock: offsets shown, sizes and dynamic length disabled.
    QVERIFY(find<QWidget>(&dialog, "offsetGroup")->isHidden());
    QCOMPARE(dialog.width(), 480);
    dialog.setLabelType(5);
    QVERIFY(!find<QWidget>(&dialog, "offsetGroup")->isHidden());
    QCOMPARE(dialog.width(), 775);
    QVERIFY(!find(&dialog, "dynamicLengthButton")->isEnabled());
    QVERIFY(!edit(&dialog, "widthEdit")->isEnabled());
    QVERIFY(!edit(&dialog, "lengthEdit")->isEnabled());
    QCOMPARE(edit(&dialog, "widthEdit")->text(), "2.000");
    QCOMPARE(edit(&dialog, "lengthEdit")->text(), "1.000");
}

void TestPreferences::okWithoutChangeAsksNoFit_data()
{
    QTest::addColumn<int>("printerType");
    QTest::addColumn<int>("units");
    QTest::addColumn<bool>("dynamic");

    QTest::newRow("300 dpi, inches") << 8 << 0 << false;
    QTest::newRow("300 dpi, millimetres") << 8 << 1 << false;
    QTest::newRow("304.8 dpi, millimetres") << 1 << 1 << false;
    QTest::newRow("203 dpi, millimetres, dynamic") << 2 << 1 << true;
}

// A size shown in millimetres reads back a dot off; unchanged, OK keeps the size as it
// was, and asks for no fit.
void TestPreferences::okWithoutChangeAsksNoFit()
{
    QFETCH(int, printerType);
    QFETCH(int, units);
    QFETCH(bool, dynamic);

    Config *config = desktopConfig(printerType);
    config->setUnits(units);
    config->setDynamicLength(dynamic);
    config->setUserCanvasSize(QSize(1001, 1203));
    const QSize before = config->userCanvasSize();
    Preferences dialog;
    QSignalSpy fit(&dialog, &Preferences::zoomFitSignal);
    QSignalSpy canvas(config, &Config::canvasSizeChangedSignal);
    dialog.setVisible(true);
    find(&dialog, "okButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(config->userCanvasSize(), before);
    QCOMPARE(config->dynamicLength(), dynamic);
    QCOMPARE(fit.count(), 0);
    QCOMPARE(canvas.count(), 0);
}

void TestPreferences::leavingAnUnchangedSizeKeepsIt_data()
{
    QTest::addColumn<int>("labelType");
    QTest::addColumn<int>("widthDots");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("tab"); // the field is left by Tab, else by a click on OK
    // 300 dots per inch in millimetres: 1001 dots show as 84.8 (1002 read back), the
    // 0.51 inch type's 153 dots as 13.0 (154 read back).
    QTest::newRow("click on OK") << 0 << 1001 << "84.8" << false;
    QTest::newRow("0.51 inch type, Tab") << 2 << 153 << "13.0" << true;
}

// The width field has the focus and is left unchanged, by a click on OK or by Tab: its
// rounded text stands for the dots it was written from, so the size, the label type and
// the view stay as they were.
void TestPreferences::leavingAnUnchangedSizeKeepsIt()
{
    QFETCH(int, labelType);
    QFETCH(int, widthDots);
    QFETCH(QString, shown);
    QFETCH(bool, tab);
    Config *config = desktopConfig(8);
    config->setUnits(1);
    config->setUserLabelType(labelType);
    config->setUserCanvasSize(config->isWidthHorizontal() ? QSize(widthDots, 1203) : QSize(1203, widthDots));
    const QSize before = config->userCanvasSize();
    Preferences dialog;
    QSignalSpy fit(&dialog, &Preferences::zoomFitSignal);
    dialog.setVisible(true);
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit *width = edit(&dialog, "widthEdit");
    QCOMPARE(width->text(), shown);
    width->setFocus();
    QVERIFY(width->hasFocus());
    if (tab) {
        QTest::keyClick(width, Qt::Key_Tab);
        QVERIFY(!width->hasFocus());
        QCOMPARE(width->text(), shown);
        QCOMPARE(dialog.labelType(), labelType);
        find(&dialog, "okButton")->click();
    } else {
        QTest::mouseClick(find(&dialog, "okButton"), Qt::LeftButton);
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(config->userCanvasSize(), before);
    QCOMPARE(config->userLabelType(), labelType);
    QCOMPARE(fit.count(), 0);
}

void TestPreferences::okTakesOrientation()
{
    Config *config = desktopConfig(8);
    Preferences dialog;
    QSignalSpy fit(&dialog, &Preferences::zoomFitSignal);
    dialog.setVisible(true);
    QVERIFY(find(&dialog, "landscapeButton")->isChecked());
    find(&dialog, "portraitButton")->click();
    QCOMPARE(config->orientation(), 1);
    find(&dialog, "okButton")->click();
    QCOMPARE(config->orientation(), 0);
    QCOMPARE(fit.count(), 1);
}

// Dynamic length goes off before the size is stored and on after it; only switching it
// on asks for a fit.
void TestPreferences::okSwitchesDynamicLengthOffFirstAndOnLast()
{
    Config *config = desktopConfig(8);
    Preferences dialog;
    QSignalSpy fit(&dialog, &Preferences::zoomFitSignal);
    QStringList log;
    connect(config, &Config::dynamicLengthChangedSignal, this,
            [&log](bool on) { log << (on ? "dynamic on" : "dynamic off"); });
    connect(config, &Config::canvasSizeChangedSignal, this, [&log] { log << "size"; });

    dialog.setVisible(true);
    find(&dialog, "dynamicLengthButton")->click();
    edit(&dialog, "widthEdit")->setText("2");
    find(&dialog, "okButton")->click();
    QCOMPARE(log, (QStringList{"size", "dynamic on"}));
    QCOMPARE(fit.count(), 1);

    log.clear();
    dialog.setVisible(true);
    QVERIFY(find(&dialog, "dynamicLengthButton")->isChecked());
    find(&dialog, "staticLengthButton")->click();
    edit(&dialog, "widthEdit")->setText("3");
    find(&dialog, "okButton")->click();
    QCOMPARE(log, (QStringList{"dynamic off", "size"}));
    QCOMPARE(fit.count(), 2); // the width changed, by the user's choice

    log.clear();
    dialog.setVisible(true);
    find(&dialog, "dynamicLengthButton")->click();
    find(&dialog, "okButton")->click();
    dialog.setVisible(true);
    find(&dialog, "staticLengthButton")->click();
    find(&dialog, "okButton")->click();
    QCOMPARE(log, (QStringList{"dynamic on", "dynamic off"}));
    QCOMPARE(fit.count(), 3); // on asks for a fit, off alone does not
}

void TestPreferences::okWithDynamicLengthIgnoresTheLength()
{
    Config *config = desktopConfig(8);
    config->setDynamicLength(true);
    const QSize before = config->userCanvasSize();
    Preferences dialog;
    dialog.setVisible(true);
    QVERIFY(!edit(&dialog, "lengthEdit")->isEnabled());
    edit(&dialog, "lengthEdit")->setText("9");
    find(&dialog, "okButton")->click();
    QCOMPARE(config->userCanvasSize(), before);
}

// Following the supply, OK takes the length of continuous stock and nothing else.
void TestPreferences::okFollowingTheSupplyTakesAContinuousLengthOnly()
{
    Config *config = desktopConfig(8, false);
    QCOMPARE(config->labelTypeClass(config->supplyLabelType()), 2);
    const QSize before = config->userCanvasSize(); // landscape: x is the length
    Preferences dialog;
    QSignalSpy fit(&dialog, &Preferences::zoomFitSignal);
    dialog.setVisible(true);
    QVERIFY(find(&dialog, "matchSupplyButton")->isChecked());
    edit(&dialog, "widthEdit")->setText("2");
    edit(&dialog, "lengthEdit")->setText("5");
    find(&dialog, "okButton")->click();
    QCOMPARE(config->userCanvasSize(), QSize(1500, before.height()));
    QVERIFY(!config->isUserSelect());
    QCOMPARE(fit.count(), 0);

    // Die-cut stock as the supply's type: no size at all.
    const QString shell = freshDir("diecut");
    QFile file(shell + "/LabelType.csv");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SKU,Name,Printers,Color,Background,Format,Orientation,Width,Length\n"
               "A,Any,7F,1,,1,1,1,0\n"
               "B,Die Cut,7F,1,,4,1,2,1\n");
    file.close();
    config = freshSetupConfig(true, shell);
    config->setPrinterType(8);
    config->setSupplyDetected(true);
    config->setDynamicLength(false);
    const QSize dieCutBefore = config->userCanvasSize();
    Preferences dieCut;
    dieCut.setVisible(true);
    edit(&dieCut, "lengthEdit")->setText("5");
    edit(&dieCut, "widthEdit")->setText("2");
    find(&dieCut, "okButton")->click();
    QCOMPARE(config->userCanvasSize(), dieCutBefore);
}

void TestPreferences::okClampsOffsets_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKeys");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");

    // Typed or set as text (a remote client's way), a number outside the range is the
    // nearest allowed once OK stores it; a text that is no number keeps the offset.
    QTest::newRow("horizontal 500 typed") << "horizontalOffset" << "500" << true << 399 << 0;
    QTest::newRow("vertical 150 typed") << "verticalOffset" << "150" << true << 0 << 100;
    QTest::newRow("horizontal above 399") << "horizontalOffset" << "500" << false << 399 << 0;
    QTest::newRow("vertical above 100") << "verticalOffset" << "150" << false << 0 << 100;
    QTest::newRow("vertical below -100") << "verticalOffset" << "-150" << false << 0 << -100;
    QTest::newRow("horizontal below 0") << "horizontalOffset" << "-3" << false << 0 << 0;
    QTest::newRow("no number") << "horizontalOffset" << "abc" << false << 7 << 0;
    QTest::newRow("in range") << "verticalOffset" << "-42" << true << 0 << -42;
}

void TestPreferences::okClampsOffsets()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, byKeys);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);

    Config *config = desktopConfig(8);
    config->setOffsetH(7);
    config->setOffsetV(7);
    Preferences dialog;
    dialog.setVisible(true);
    dialog.setLabelType(5); // offsets show for fixed-length stock
    QLineEdit *line = edit(&dialog, field.toLatin1().constData());
    QLineEdit *other = edit(&dialog, field == "verticalOffset" ? "horizontalOffset" : "verticalOffset");
    other->setText("0");
    if (byKeys) {
        line->clear();
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), typed);
    } else {
        line->setText(typed);
    }
    find(&dialog, "okButton")->click();
    QCOMPARE(config->offsetH(), horizontal);
    QCOMPARE(config->offsetV(), vertical);
}

void TestPreferences::okStoresTheManualChoice()
{
    Config *config = desktopConfig(8);
    config->setRibbonType(0);
    config->setSnapToGrid(true);
    Preferences dialog;
    QSignalSpy fit(&dialog, &Preferences::zoomFitSignal);
    dialog.setVisible(true);
    dialog.selectSlot(2); // 0.51 inches wide continuous stock
    QCOMPARE(edit(&dialog, "widthEdit")->text(), "0.510");
    edit(&dialog, "lengthEdit")->setText("6");
    find<QComboBox>(&dialog, "ribbonType")->setCurrentIndex(2);
    find(&dialog, "snapToGridButton")->click();
    find(&dialog, "okButton")->click();
    QCOMPARE(config->userLabelType(), 2);
    QCOMPARE(config->userCanvasSize(), QSize(1800, 153)); // landscape: the width runs along y
    QCOMPARE(config->ribbonType(), 2);
    QVERIFY(!config->snapToGrid());
    QCOMPARE(fit.count(), 1);
}

// With a type of fixed-length stock every show ends on "Fixed", so OK switches dynamic
// length off.
void TestPreferences::fixedLengthTypesTurnDynamicLengthOff()
{
    Config *config = desktopConfig(8);
    config->setDynamicLength(true);
    config->setUserLabelType(5);
    Preferences dialog;
    dialog.setVisible(true);
    QVERIFY(find(&dialog, "staticLengthButton")->isChecked());
    QVERIFY(!find(&dialog, "dynamicLengthButton")->isEnabled());
    find(&dialog, "okButton")->click();
    QVERIFY(!config->dynamicLength());
}

// A portrait type offers its orientation like any other field: the label turns on OK
// only. Showing the dialog for a label of such a type that was turned by hand, and
// cancelling it, leaves the label as it is.
void TestPreferences::portraitTypesTurnTheLabelOnOk()
{
    Config *config = desktopConfig(8);
    Preferences dialog;
    dialog.setVisible(true);
    QCOMPARE(config->orientation(), 1);
    dialog.selectSlot(23);
    QVERIFY(find(&dialog, "portraitButton")->isChecked());
    QCOMPARE(config->orientation(), 1);
    find(&dialog, "cancelButton")->click();
    QCOMPARE(config->orientation(), 1);

    dialog.setVisible(true);
    QVERIFY(find(&dialog, "landscapeButton")->isChecked());
    dialog.selectSlot(23);
    find(&dialog, "okButton")->click();
    QCOMPARE(config->orientation(), 0);
    QCOMPARE(config->labelType(), 23);

    // Turned by hand: every later show reads the label's own orientation.
    dialog.setVisible(true);
    find(&dialog, "landscapeButton")->click();
    find(&dialog, "okButton")->click();
    QCOMPARE(config->orientation(), 1);
    const QSize canvas = config->canvasSize();
    for (const char *button : {"cancelButton", "okButton"}) {
        dialog.setVisible(true);
        QVERIFY(find(&dialog, "landscapeButton")->isChecked());
        QCOMPARE(config->orientation(), 1);
        find(&dialog, button)->click();
        QCOMPARE(config->orientation(), 1);
        QCOMPARE(config->canvasSize(), canvas);
    }

    dialog.setVisible(true);
    dialog.selectSlot(24);
    QVERIFY(find(&dialog, "landscapeButton")->isChecked());
    find(&dialog, "okButton")->click();
    QCOMPARE(config->orientation(), 1);

    // A label file's top-edge-first portrait (2) stays through an untouched OK.
    config->setOrientation(2);
    dialog.setVisible(true);
    QVERIFY(find(&dialog, "portraitButton")->isChecked());
    find(&dialog, "okButton")->click();
    QCOMPARE(config->orientation(), 2);
}

// Cancel, Escape and the title bar's close button all leave the settings alone; the next
// show reloads the fields.
void TestPreferences::cancelEscapeAndTitleBarDropEdits()
{
    Config *config = desktopConfig(8);
    const QSize before = config->userCanvasSize();
    Preferences dialog;
    const QList<std::function<void()>> ways = {
        [&] { find(&dialog, "cancelButton")->click(); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [&] { QVERIFY(dialog.close()); },
    };
    for (const auto &cancel : ways) {
        dialog.setVisible(true);
        edit(&dialog, "widthEdit")->setText("2");
        edit(&dialog, "horizontalOffset")->setText("12");
        cancel();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(config->userCanvasSize(), before);
        QCOMPARE(config->offsetH(), 0);
        dialog.setVisible(true);
        QCOMPARE(edit(&dialog, "widthEdit")->text(), "4.000");
        QCOMPARE(edit(&dialog, "horizontalOffset")->text(), "0");
        dialog.setVisible(false);
    }
}

// The tree stands in for the dialog: closing it by OK comes back with the edits and the
// type chosen in it, Escape with the edits and without the type, leaving it blocked
// drops them.
void TestPreferences::treeWindowStandsInForTheDialog()
{
    desktopConfig(8);
    Preferences dialog;
    TreeView *tree = dialog.labelTypeTree();
    // The command that shows the dialog waits while the dialog or its tree is up, and
    // the tree, not modal on the touch screen, is the window it is ended from.
    QVERIFY(WaitScope::openScopes().isEmpty());
    dialog.setVisible(true);
    QCOMPARE(WaitScope::openScopes().size(), 1);
    QCOMPARE(WaitScope::shownWindow(), nullptr);
    edit(&dialog, "lengthEdit")->setText("7.5");

    find(&dialog, "labelTypeArrow")->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(tree->isVisible());
    QCOMPARE(WaitScope::openScopes().size(), 1);
    QCOMPARE(WaitScope::shownWindow(), tree);
    auto *treeOk = tree->findChild<QPushButton *>("okButton");
    QCOMPARE(treeOk->geometry(), QRect(tree->width() - 125, 0, 90, tree->header()->height()));

    tree->setCurrentIndex(findName(tree->model(), "Eight"));
    QCOMPARE(dialog.labelType(), 0);
    QCOMPARE(tree->windowTitle(), "Eight");
    QTest::keyClick(tree, Qt::Key_Escape);
    QVERIFY(!tree->isVisible());
    QVERIFY(dialog.isVisible());
    QCOMPARE(edit(&dialog, "lengthEdit")->text(), "7.5");
    QCOMPARE(dialog.labelType(), 0);
    QVERIFY(tree->selectionModel()->selectedIndexes().isEmpty());

    find(&dialog, "labelTypeArrow")->click();
    tree->setCurrentIndex(findName(tree->model(), "Eight"));
    QTest::mousePress(treeOk, Qt::LeftButton);
    QTest::mouseRelease(treeOk, Qt::LeftButton);
    QVERIFY(!tree->isVisible());
    QVERIFY(dialog.isVisible());
    QCOMPARE(edit(&dialog, "lengthEdit")->text(), "7.5");
    QCOMPARE(dialog.labelType(), 10);

    find(&dialog, "labelTypeButton")->click();
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(tree, &blocked);
    QVERIFY(!tree->isVisible());
    QVERIFY(!dialog.isVisible());
    QVERIFY(WaitScope::openScopes().isEmpty());
    dialog.setVisible(true);
    QCOMPARE(edit(&dialog, "lengthEdit")->text(), "4.000");
    QCOMPARE(dialog.labelType(), 0);
}

// OK after opening the tree stores its expanded nodes (depth first) and the selected
// line with its parent; the next dialog expands and selects them again, and takes the
// line's label type.
void TestPreferences::treeStateRoundTrip()
{
    desktopConfig(8);
    {
        Preferences dialog;
        TreeView *tree = dialog.labelTypeTree();
        dialog.setVisible(true);
        find(&dialog, "labelTypeButton")->click();
        const QAbstractItemModel *model = tree->model();
        const QModelIndex half = findName(model, "Half Inch");
        tree->expand(model->index(2, 0)); // Die Cut
        tree->expand(half.parent());      // 1/2"
        tree->expand(model->index(0, 0)); // Continuous
        tree->setCurrentIndex(half);
        tree->close(); // by the title bar: the choice stands
        QVERIFY(dialog.isVisible());
        find(&dialog, "okButton")->click();
    }
    QCOMPARE(storedValue("config/ExpandedItems").toStringList(), (QStringList{"Continuous", "1/2\"", "Die Cut"}));
    QCOMPARE(storedValue("config/SelectedItem").toStringList(), (QStringList{"Half Inch", "1/2\""}));

    // A line directly below a category has that category as its parent text.
    Config::instance()->setUserLabelType(0);
    {
        Preferences dialog;
        QCOMPARE(dialog.labelType(), 1); // restored while it was built
        TreeView *tree = dialog.labelTypeTree();
        const QAbstractItemModel *model = tree->model();
        QVERIFY(tree->isExpanded(model->index(0, 0)));
        QVERIFY(tree->isExpanded(model->index(0, 0, model->index(0, 0))));
        QVERIFY(tree->isExpanded(model->index(2, 0)));
        QVERIFY(!tree->isExpanded(model->index(1, 0)));
        const QModelIndexList selected = tree->selectedIndexList();
        QCOMPARE(selected.size(), 3);
        QCOMPARE(selected.last().data().toString(), "Half Inch");

        dialog.setVisible(true);
        find(&dialog, "labelTypeButton")->click();
        tree->setCurrentIndex(findName(model, "Black Mark"));
        QTest::mouseClick(tree->findChild<QPushButton *>("okButton"), Qt::LeftButton);
        find(&dialog, "okButton")->click();
    }
    QCOMPARE(storedValue("config/SelectedItem").toStringList(), (QStringList{"Black Mark", "BlackMark Sensed"}));
    Preferences again;
    QCOMPARE(again.labelType(), 5);
}

// Opening the tree and cancelling, by the button, Escape or the title bar, stores
// nothing; neither does a later OK without the tree.
void TestPreferences::treeStateNotStoredOnCancel()
{
    desktopConfig(8);
    Preferences dialog;
    TreeView *tree = dialog.labelTypeTree();
    const QList<std::function<void()>> ways = {
        [&] { find(&dialog, "cancelButton")->click(); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [&] { dialog.close(); },
    };
    for (const auto &cancel : ways) {
        dialog.setVisible(true);
        find(&dialog, "labelTypeButton")->click();
        tree->expand(tree->model()->index(1, 0));
        tree->setCurrentIndex(findName(tree->model(), "Sleeve"));
        QTest::mouseClick(tree->findChild<QPushButton *>("okButton"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        cancel();
        QVERIFY(!dialog.isVisible());
        dialog.setVisible(true);
        find(&dialog, "okButton")->click();
        QVERIFY(!IniSettings(settingsFile()).contains("config/ExpandedItems"));
        QVERIFY(!IniSettings(settingsFile()).contains("config/SelectedItem"));
    }
}

// Without LabelType.csv the tree has no model: storing and restoring its state do
// nothing, and the dialog works on.
void TestPreferences::noLabelTypeTable()
{
    Config *config = freshSetupConfig(true, "/nonexistent");
    IniSettings(settingsFile()).setValue("config/ExpandedItems", QStringList{"Continuous"});
    IniSettings(settingsFile()).setValue("config/SelectedItem", QStringList{"Half Inch", "1/2\""});
    config->setPrinterType(8);
    Preferences dialog;
    QVERIFY(!dialog.labelTypeTree()->model());
    dialog.setVisible(true);
    find(&dialog, "labelTypeButton")->click();
    QVERIFY(dialog.labelTypeTree()->isVisible());
    dialog.labelTypeTree()->close();
    QVERIFY(dialog.isVisible());
    find(&dialog, "portraitButton")->click();
    find(&dialog, "okButton")->click();
    QCOMPARE(config->orientation(), 0);
    QCOMPARE(storedValue("config/ExpandedItems").toStringList(), QStringList{"Continuous"});
}

// On the printer's own computer the page-setup button applies the setup, lets the main
// window run the page setup, and shows the dialog again with what that changed.
void TestPreferences::pageSetup()
{
    Config *config = freshSetupConfig(false);
    config->setPrinterType(8);
    config->setDynamicLength(false);
    Preferences dialog;
    bool visibleDuringSetup = true;
    int offsetDuringSetup = -1;
    connect(&dialog, &Preferences::pageSetupDialogSignal, this, [&] {
        visibleDuringSetup = dialog.isVisible();
        offsetDuringSetup = config->offsetH();
        config->setUserCanvasSize(QSize(600, 900)); // the driver's paper size
    });
    dialog.setVisible(true);
    edit(&dialog, "horizontalOffset")->setText("25");
    find(&dialog, "pageSetupButton")->click();
    QVERIFY(!visibleDuringSetup);
    QCOMPARE(offsetDuringSetup, 25);
    QVERIFY(dialog.isVisible());
    // Landscape: the canvas's y extent is the width.
    QCOMPARE(edit(&dialog, "widthEdit")->text(), "3.000");
    QCOMPARE(edit(&dialog, "lengthEdit")->text(), "2.000");
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
