// Every number field of the program, typed as an English and a German user type them: a
// decimal with a point and with a comma, a number grouped in thousands, a number past the
// field's range, a single digit. Once the entry is finished (the focus moves on) the
// field shows the number the label uses: decimal fields take the language's separator
// and a point in every language, whole-number fields round a decimal and drop a group
// separator, and a number outside the range is never shown as taken. One window per
// language runs the whole table.
#include "mainwindowtest.h"

#include "barcodeitem.h"
#include "canvasitem.h"
#include "config.h"
#include "dimmenu.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "mergemenu.h"
#include "messages.h"
#include "preferences.h"
#include "seqmenu.h"
#include "supplydialog.h"
#include "textitem.h"
#include "textmenu.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <vector>

using kelvane::test::child;

namespace {

enum Field {
    SetupWidth,
    SetupLength,
    OffsetH,
    OffsetV,
    Degrees,
    X,
    Width,
    TextWidth,
    TextHeight,
    TextSize,
    LinearSize,
    SupplyWidth,
    SupplyLength,
    SeqStart,
    SeqEnd,
    SeqStep,
    SeqCurrent,
    MergeStart,
    MergeEnd,
    MergeCurrent,
};

struct Case
{
    const char *typed;
    const char *shown;
};

struct Row
{
    Field field;
    const char *name;
    std::vector<Case> english, german;
};

// Lengths in millimetres. Decimal fields show the language's separator; a point typed
// in German is a decimal point, a comma typed in English a group separator, which
// decimal fields refuse. Whole-number fields round a number with the language's decimal
// separator and drop its group separator. A keystroke past the end of the range is
// refused; a number short of its start becomes the start.
const Row rows[] = {
    // The label's width reaches 9 inches (228.6 mm), its length 100 inches; both are
    // shown as the printer's dots make them, and 0.2 inches is the least.
    {SetupWidth, "setup width",
     {{"50.5", "50.5"}, {"50,5", "228.6"}, {"1,000", "228.6"}, {"300", "228.6"}, {"7", "7.0"}},
     {{"50.5", "50,5"}, {"50,5", "50,5"}, {"1.000", "5,1"}, {"300", "228,6"}, {"7", "7,0"}}},
    {SetupLength, "setup length",
     {{"50.5", "50.5"}, {"50,5", "505.0"}, {"1,000", "1000.0"}, {"99999", "2540.0"}, {"7", "7.0"}},
     {{"50.5", "50,5"}, {"50,5", "50,5"}, {"1.000", "5,1"}, {"99999", "2540,0"}, {"7", "7,0"}}},
    // Offsets in dots: 0 to 399 across, -100 to 100 along.
    {OffsetH, "horizontal offset",
     {{"12.5", "13"}, {"12,5", "125"}, {"1,000", "100"}, {"500", "50"}, {"7", "7"}},
     {{"12.5", "125"}, {"12,5", "13"}, {"1.000", "100"}, {"500", "50"}, {"7", "7"}}},
    {OffsetV, "vertical offset",
     {{"-12.5", "-12"}, {"12,5", "12"}, {"1,000", "100"}, {"-200", "-20"}, {"7", "7"}},
     {{"-12.5", "-12"}, {"-12,5", "-12"}, {"1.000", "100"}, {"-200", "-20"}, {"7", "7"}}},
    // Degrees go from -360 to 360 and show one decimal.
    {Degrees, "degrees",
     {{"1.5", "1.5"}, {"1,5", "15.0"}, {"1,000", "100.0"}, {"400", "40.0"}, {"7", "7.0"}},
     {{"1.5", "1,5"}, {"1,5", "1,5"}, {"1.000", "1,0"}, {"400", "40,0"}, {"7", "7,0"}}},
    // Positions and sizes: up to 3048 mm with two decimals, shown with one.
    {X, "x",
     {{"1.5", "1.5"}, {"1,5", "15.0"}, {"1,000", "1000.0"}, {"4000", "400.0"}, {"7", "7.0"}},
     {{"1.5", "1,5"}, {"1,5", "1,5"}, {"1.000", "1,0"}, {"4000", "400,0"}, {"7", "7,0"}}},
    {Width, "width",
     {{"2.25", "2.3"}, {"2,25", "225.0"}, {"1,000", "1000.0"}, {"4000", "400.0"}, {"7", "7.0"}},
     {{"2.25", "2,3"}, {"2,25", "2,3"}, {"1.000", "1,0"}, {"4000", "400,0"}, {"7", "7,0"}}},
    // A text box is at most 30 inches wide (762 mm) and 9 high (228.6 mm).
    {TextWidth, "text width",
     {{"30.5", "30.5"}, {"30,5", "305"}, {"1,000", "100"}, {"800", "80"}, {"7", "7"}},
     {{"30.5", "30,5"}, {"30,5", "30,5"}, {"1.000", "1,00"}, {"800", "80"}, {"7", "7"}}},
    {TextHeight, "text height",
     {{"30.5", "30.5"}, {"30,5", "30"}, {"1,000", "100"}, {"300", "30"}, {"7", "7"}},
     {{"30.5", "30,5"}, {"30,5", "30,5"}, {"1.000", "1,00"}, {"300", "30"}, {"7", "7"}}},
    // Whole points, 6 to 720 on the text page, 1 to 720 for a barcode's text; a digit is
    // never completed from the list (7 to 72).
    {TextSize, "text size",
     {{"12.5", "13"}, {"12,5", "125"}, {"1,000", "100"}, {"999", "99"}, {"7", "7"}, {"4", "6"}},
     {{"12.5", "125"}, {"12,5", "13"}, {"1.000", "100"}, {"999", "99"}, {"7", "7"}, {"4", "6"}}},
    {LinearSize, "linear size",
     {{"12.5", "13"}, {"12,5", "125"}, {"1,000", "100"}, {"999", "99"}, {"7", "7"}},
     {{"12.5", "125"}, {"12,5", "13"}, {"1.000", "100"}, {"999", "99"}, {"7", "7"}}},
    // The supply record: a width below 64 inches, a length of 0 to 1023 feet.
    {SupplyWidth, "supply width",
     {{"1.5", "1.5"}, {"1,5", "15"}, {"1,000", "10"}, {"70", "7"}, {"7", "7"}},
     {{"1.5", "1,5"}, {"1,5", "1,5"}, {"1.000", "1,000"}, {"70", "7"}, {"7", "7"}}},
    {SupplyLength, "supply length",
     {{"12.5", "13"}, {"12,5", "125"}, {"1,000", "1000"}, {"2000", "200"}, {"7", "7"}},
     {{"12.5", "125"}, {"12,5", "13"}, {"1.000", "1000"}, {"2000", "200"}, {"7", "7"}}},
    // A sequence from 0 to 999999 in steps of 1 to 9999; its current number within 1..5,
    // where a refused keystroke leaves the 1 it had.
    {SeqStart, "sequence start",
     {{"12.5", "13"}, {"12,5", "125"}, {"1,000", "1000"}, {"1234567", "123456"}, {"7", "7"}},
     {{"12.5", "125"}, {"12,5", "13"}, {"1.000", "1000"}, {"1234567", "123456"}, {"7", "7"}}},
    {SeqEnd, "sequence end",
     {{"12.5", "13"}, {"12,5", "125"}, {"1,000", "1000"}, {"1234567", "123456"}, {"7", "7"}},
     {{"12.5", "125"}, {"12,5", "13"}, {"1.000", "1000"}, {"1234567", "123456"}, {"7", "7"}}},
    {SeqStep, "sequence step",
     {{"2.5", "3"}, {"2,5", "25"}, {"1,000", "1000"}, {"12345", "1234"}, {"7", "7"}, {"0", "1"}},
     {{"2.5", "25"}, {"2,5", "3"}, {"1.000", "1000"}, {"12345", "1234"}, {"7", "7"}, {"0", "1"}}},
    {SeqCurrent, "sequence current",
     {{"2.5", "3"}, {"2,5", "2"}, {"1,000", "1"}, {"9", "1"}, {"4", "4"}},
     {{"2.5", "2"}, {"2,5", "3"}, {"1.000", "1"}, {"9", "1"}, {"4", "4"}}},
    // A table of four rows; start and end rows bound each other and the current row.
    {MergeStart, "merge start",
     {{"2.5", "3"}, {"2,5", "2"}, {"1,000", "1"}, {"7", "1"}, {"3", "3"}},
     {{"2.5", "2"}, {"2,5", "3"}, {"1.000", "1"}, {"7", "1"}, {"3", "3"}}},
    {MergeEnd, "merge end",
     {{"2.5", "3"}, {"2,5", "2"}, {"1,000", "1"}, {"7", "4"}, {"3", "3"}},
     {{"2.5", "2"}, {"2,5", "3"}, {"1.000", "1"}, {"7", "4"}, {"3", "3"}}},
    {MergeCurrent, "merge current",
     {{"2.5", "3"}, {"2,5", "2"}, {"1,000", "1"}, {"7", "1"}, {"3", "3"}},
     {{"2.5", "2"}, {"2,5", "3"}, {"1.000", "1"}, {"7", "1"}, {"3", "3"}}},
};

} // namespace

class TestMainWindowNumbers : public MainWindowTest
{
    Q_OBJECT

private slots:
    // The program takes the user's language as it starts: the window is made in the
    // language the row names.
    void init()
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(QTest::currentDataTag())));
        MainWindowTest::init();
        Config::instance()->setUnits(1);
        Config::instance()->setSnapToGrid(false);
    }
    void cleanup()
    {
        kelvane::setDialogHook({});
        MainWindowTest::cleanup();
        QLocale::setDefault(QLocale::c());
    }

    void everyFieldShowsWhatTheLabelUses_data();
    void everyFieldShowsWhatTheLabelUses();

private:
    // Shows the field's page (with an item of the kind it edits selected, a sequence or a
    // table of four rows as the row expects) and gives the field.
    QLineEdit *openField(Field field);
    // Types over the field's text and moves the focus on, as a user finishes an entry.
    void typeAndFinish(QLineEdit *edit, const QString &text);
    // What the label takes from the field, in its unit (millimetres, degrees, points,
    // dots, inches, numbers); the label setup is confirmed with OK first.
    double usedValue(Field field);

    QGraphicsItem *m_item = nullptr;
    QWidget *m_setup = nullptr;
    QTemporaryDir m_dir;
};

void TestMainWindowNumbers::everyFieldShowsWhatTheLabelUses_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("en_US") << false;
    QTest::newRow("de_DE") << true;
}

void TestMainWindowNumbers::everyFieldShowsWhatTheLabelUses()
{
    QFETCH(bool, german);
    const QLocale locale;
    QCOMPARE(locale.name(), QLatin1String(german ? "de_DE" : "en_US"));

    QStringList faults;
    for (const Row &row : rows) {
        for (const Case &c : german ? row.german : row.english) {
            const QString typed = QString::fromUtf8(c.typed);
            QString shown;
            double used = 0;
            m_item = nullptr;
            if (row.field == SupplyWidth || row.field == SupplyLength) {
                // The supply dialog runs modally: it is typed into while it runs.
                kelvane::setDialogHook([&](QDialog *dialog) {
                    dialog->show();
                    auto *edit = static_cast<SupplyDialog *>(dialog)->edit(row.field == SupplyWidth ? "Width" : "Length");
                    typeAndFinish(edit, typed);
                    shown = edit->text();
                    return int(QDialog::Accepted);
                });
                m_window->supplyInfoDialog();
                kelvane::setDialogHook({});
                used = usedValue(row.field);
            } else {
                QLineEdit *edit = openField(row.field);
                typeAndFinish(edit, typed);
                shown = edit->text();
                used = usedValue(row.field);
                // Text of 99 points and more does not fit a barcode's image: the barcode's
                // own message says so, and the size stands until a smaller one is typed.
                if (row.field == LinearSize) {
                    typeAndFinish(edit, QStringLiteral("8"));
                    m_boxes.clear();
                }
            }
            if (QTest::currentTestFailed())
                return;

            const QString what = QStringLiteral("%1 \"%2\"").arg(QLatin1String(row.name), typed);
            if (shown != QLatin1String(c.shown)) {
                faults << QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(what, shown, QLatin1String(c.shown));
                continue;
            }
            // The number shown is the one used, to the decimals shown.
            bool ok = false;
            const double shownValue = locale.toDouble(shown, &ok);
            const qsizetype point = shown.indexOf(locale.decimalPoint());
            const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
            if (!ok || std::abs(used - shownValue) > 0.5 * std::pow(10.0, -decimals) + 1e-9)
                faults << QStringLiteral("%1 shows \"%2\" and uses %3").arg(what, shown).arg(used);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(QLatin1Char('\n'))));
}

QLineEdit *TestMainWindowNumbers::openField(Field field)
{
    switch (field) {
    case SetupWidth:
    case SetupLength:
    case OffsetH:
    case OffsetV: {
        m_window->preferencesSlot();
        Preferences *setup = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<Preferences *>(w); p && p->isVisible())
                setup = p;
        }
        if (!setup)
            qFatal("no label setup");
        child<QPushButton>(setup, "userSelectButton")->click();
        child<QPushButton>(setup, "staticLengthButton")->click();
        m_setup = setup;
        const char *names[] = {"widthEdit", "lengthEdit", "horizontalOffset", "verticalOffset"};
        return child<QLineEdit>(setup, names[field - SetupWidth]);
    }
    case Degrees:
    case X:
    case Width: {
        m_item = addItemOfKind(ItemType::Shape);
        m_window->dimMenuSlot();
        const char *names[] = {"degreesText", "xText", "widthText"};
        return child<QLineEdit>(m_window->findChild<DimMenu *>(), names[field - Degrees]);
    }
    case TextWidth:
    case TextHeight:
    case TextSize: {
        m_item = addItemOfKind(ItemType::Text);
        m_window->textMenuSlot();
        auto *page = m_window->findChild<TextMenu *>();
        // The font size belongs to plain text, the box's sizes to smart text.
        child<QPushButton>(page, "smartText")->setChecked(field != TextSize);
        if (field == TextSize)
            return child<QComboBox>(page, "fontSize")->lineEdit();
        return child<QLineEdit>(page, field == TextWidth ? "widthText" : "heightText");
    }
    case LinearSize:
        m_item = addItemOfKind(ItemType::Linear);
        m_window->linearMenuSlot();
        return child<QComboBox>(m_window->findChild<LinearMenu *>(), "fontSize")->lineEdit();
    case SeqStart:
    case SeqEnd:
    case SeqStep:
    case SeqCurrent: {
        m_window->seqMenuSlot();
        auto *page = m_window->findChild<SeqMenu *>();
        page->reset();
        if (field == SeqCurrent) {
            child<QLineEdit>(page, "startVal")->setText(QStringLiteral("1"));
            child<QLineEdit>(page, "endVal")->setText(QStringLiteral("5"));
        }
        const char *names[] = {"startVal", "endVal", "incVal", "currentVal"};
        return child<QLineEdit>(page, names[field - SeqStart]);
    }
    case MergeStart:
    case MergeEnd:
    case MergeCurrent: {
        m_window->mergeMenuSlot();
        auto *page = m_window->findChild<MergeMenu *>();
        if (!page->tableModel()) {
            const QString csv = m_dir.filePath(QStringLiteral("rows.csv"));
            QFile file(csv);
            if (!file.open(QIODevice::WriteOnly) || file.write("Name\nA\nB\nC\nD\n") < 0)
                qFatal("no table");
            file.close();
            if (!page->openDataSource(csv, MergeMenu::CsvHeaders))
                qFatal("table not opened");
        }
        child<QLineEdit>(page, "startRow")->setText(QStringLiteral("1"));
        child<QLineEdit>(page, "endRow")->setText(QStringLiteral("4"));
        const char *names[] = {"startRow", "endRow", "currentRow"};
        return child<QLineEdit>(page, names[field - MergeStart]);
    }
    case SupplyWidth:
    case SupplyLength:
        break;
    }
    qFatal("no such field");
}

void TestMainWindowNumbers::typeAndFinish(QLineEdit *edit, const QString &text)
{
    // The window in front takes the keys, as a user's click on it makes it: a label setup
    // put away with OK leaves none active.
    QWidget *window = edit->window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::activeWindow(), window);
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
}

double TestMainWindowNumbers::usedValue(Field field)
{
    const Config *config = Config::instance();
    const CanvasItem *item = m_item ? toCanvasItem(m_item) : nullptr;
    switch (field) {
    case SetupWidth:
    case SetupLength:
    case OffsetH:
    case OffsetV: {
        child<QPushButton>(m_setup, "okButton")->click();
        if (field == OffsetH)
            return config->offsetH();
        if (field == OffsetV)
            return config->offsetV();
        // The width is counted at the horizontal resolution and the length at the vertical
        // one, whichever way the label runs.
        const QSize dots = config->userCanvasSize();
        const bool width = field == SetupWidth;
        const int side = width == config->isWidthHorizontal() ? dots.width() : dots.height();
        return side / (width ? config->printerDpiX() : config->printerDpiY()) * 25.4;
    }
    case Degrees:
        return item->rotationAngle();
    case X:
        return item->posInches().x() * 25.4;
    case Width:
        return item->size().width() * 25.4;
    case TextWidth:
    case TextHeight:
    case TextSize: {
        TextState text;
        static_cast<const TextItem *>(item)->textState(&text);
        return field == TextSize ? text.fontSize : (field == TextWidth ? text.width : text.height) * 25.4;
    }
    case LinearSize: {
        LinearState linear;
        static_cast<const BarcodeItem *>(item)->getLinearState(&linear);
        return linear.fontSize;
    }
    case SupplyWidth:
        return currentSupplyFields().width;
    case SupplyLength:
        return currentSupplyFields().length;
    case SeqStart:
    case SeqEnd:
    case SeqStep:
    case SeqCurrent: {
        const SeqMenu *page = m_window->findChild<SeqMenu *>();
        const int values[] = {page->startNumber(), page->endNumber(), page->incrementNumber(), page->current()};
        return values[field - SeqStart];
    }
    case MergeStart:
    case MergeEnd:
    case MergeCurrent: {
        const MergeMenu *page = m_window->findChild<MergeMenu *>();
        const int values[] = {page->startRowNumber(), page->endRowNumber(), page->currentRowNumber()};
        return values[field - MergeStart];
    }
    }
    return 0;
}

QTEST_MAIN(TestMainWindowNumbers)
#include "tst_mainwindow_numbers.moc"
