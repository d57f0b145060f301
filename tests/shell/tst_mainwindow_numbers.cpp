// Every field that takes a decimal, and the text-size boxes, typed as an English and a
// German user type them: a decimal with the language's separator, a number grouped in
// thousands, a plain number. Once the entry is finished the field shows the number the
// label uses, in the user's language: a German "3,5" is three and a half, never 35, and
// a grouped number is never read as another.
#include "mainwindowtest.h"

#include "barcodeitem.h"
#include "canvasitem.h"
#include "config.h"
#include "dimmenu.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "preferences.h"
#include "textitem.h"
#include "textmenu.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <cmath>

using kelvane::test::child;

namespace {

enum Field {
    SetupWidth,
    SetupLength,
    Degrees,
    X,
    Y,
    Width,
    Height,
    TextWidth,
    TextHeight,
    TextSize,
    LinearSize,
};

const char *const fieldNames[] = {"setup width", "setup length", "degrees", "x", "y", "width",
                                  "height", "text width", "text height", "text size", "linear size"};

// A number written the English way, as a German writes it: the decimal point and the
// thousands separator trade places.
QString inGerman(QString text)
{
    for (QChar &c : text) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char(','))
            c = QLatin1Char('.');
    }
    return text;
}

} // namespace

class TestMainWindowNumbers : public MainWindowTest
{
    Q_OBJECT

private slots:
    // The program takes the user's language as it starts: each row's window is made in
    // the language that begins the row's name.
    void init()
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0)));
        m_item = nullptr;
        MainWindowTest::init();
        Config::instance()->setUnits(1);
    }
    void cleanup()
    {
        MainWindowTest::cleanup();
        QLocale::setDefault(QLocale::c());
    }

    void typedNumbersShowWhatTheLabelUses_data();
    void typedNumbersShowWhatTheLabelUses();

private:
    QLineEdit *openField(Field field);
    double usedValue(Field field);

    QGraphicsItem *m_item = nullptr;
    QWidget *m_setup = nullptr;
};

void TestMainWindowNumbers::typedNumbersShowWhatTheLabelUses_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Lengths in millimetres, on the 2 mm grid that positions snap to. In English form;
    // German rows write the same numbers the German way.
    const struct
    {
        Field field;
        const char *decimal, *decimalShown;
        const char *grouped, *groupedShown;
        const char *plain, *plainShown;
    } rows[] = {
        // The label's width reaches 9 inches (228.6 mm) at most, and both sides are
        // shown as the printer's dots make them.
        {SetupWidth, "50.5", "50.5", "1,000", "228.6", "60", "60.0"},
        {SetupLength, "50.5", "50.5", "1,000", "1000.0", "60", "60.0"},
        // Degrees go to 360: "1000" stops at "100".
        {Degrees, "3.5", "3.5", "1,000", "100.0", "20", "20.0"},
        // Positions snap to the grid: 3.5 mm to 4.
        {X, "3.5", "4.0", "1,000", "1000.0", "20", "20.0"},
        {Y, "3.5", "4.0", "1,000", "1000.0", "20", "20.0"},
        {Width, "3.5", "3.5", "1,000", "1000.0", "20", "20.0"},
        {Height, "3.5", "3.5", "1,000", "1000.0", "20", "20.0"},
        // A text box is at most 30 inches wide (762 mm) and 9 high (228.6 mm).
        {TextWidth, "3.5", "3.5", "1,000", "100", "20", "20"},
        {TextHeight, "3.5", "3.5", "1,000", "100", "20", "20"},
        // Whole points: the separator is refused and the digits stand.
        {TextSize, "12.5", "125", "1,000", "100", "20", "20"},
        {LinearSize, "12.5", "125", "1,000", "100", "20", "20"},
    };
    for (const bool german : {false, true}) {
        const QString locale = QLatin1String(german ? "de_DE" : "en_US");
        const auto local = [german](const char *text) {
            return german ? inGerman(QLatin1String(text)) : QString::fromLatin1(text);
        };
        for (const auto &r : rows) {
            const char *name = fieldNames[r.field];
            QTest::addRow("%s %s decimal", qPrintable(locale), name)
                << locale << int(r.field) << local(r.decimal) << local(r.decimalShown);
            QTest::addRow("%s %s grouped", qPrintable(locale), name)
                << locale << int(r.field) << local(r.grouped) << local(r.groupedShown);
            QTest::addRow("%s %s plain", qPrintable(locale), name)
                << locale << int(r.field) << local(r.plain) << local(r.plainShown);
        }
    }
}

void TestMainWindowNumbers::typedNumbersShowWhatTheLabelUses()
{
    QFETCH(QString, locale);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    QCOMPARE(QLocale().name(), locale);
    QLineEdit *edit = openField(Field(field));
    QWidget *window = edit->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // The entry is finished as a user finishes it: the focus moves on.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
    QCOMPARE(edit->text(), shown);

    // The number shown is the one used, to the decimals shown.
    bool ok = false;
    const double shownValue = QLocale().toDouble(shown, &ok);
    QVERIFY(ok);
    const qsizetype point = shown.indexOf(QLocale().decimalPoint());
    const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
    const double used = usedValue(Field(field));
    QVERIFY2(std::abs(used - shownValue) <= 0.5 * std::pow(10.0, -decimals) + 1e-9,
             qPrintable(QStringLiteral("shows %1, uses %2").arg(shown).arg(used)));
}

// Shows the page of the field, with an item of the kind it edits selected, and gives the
// field; the label setup is set to the user's own size, fixed in length.
QLineEdit *TestMainWindowNumbers::openField(Field field)
{
    switch (field) {
    case SetupWidth:
    case SetupLength: {
        m_window->preferencesSlot();
        Preferences *setup = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<Preferences *>(w))
                setup = p;
        }
        if (!setup)
            qFatal("no label setup");
        child<QPushButton>(setup, "userSelectButton")->click();
        child<QPushButton>(setup, "staticLengthButton")->click();
        m_setup = setup;
        return child<QLineEdit>(setup, field == SetupWidth ? "widthEdit" : "lengthEdit");
    }
    case Degrees:
    case X:
    case Y:
    case Width:
    case Height: {
        m_item = addItemOfKind(ItemType::Shape);
        m_window->dimMenuSlot();
        const char *names[] = {"degreesText", "xText", "yText", "widthText", "heightText"};
        return child<QLineEdit>(m_window->findChild<DimMenu *>(), names[field - Degrees]);
    }
    case TextWidth:
    case TextHeight:
    case TextSize: {
        m_item = addItemOfKind(ItemType::Text);
        m_window->textMenuSlot();
        auto *page = m_window->findChild<TextMenu *>();
        if (field == TextSize)
            return child<QComboBox>(page, "fontSize")->lineEdit();
        child<QPushButton>(page, "smartText")->setChecked(true);
        return child<QLineEdit>(page, field == TextWidth ? "widthText" : "heightText");
    }
    case LinearSize:
        m_item = addItemOfKind(ItemType::Linear);
        m_window->linearMenuSlot();
        return child<QComboBox>(m_window->findChild<LinearMenu *>(), "fontSize")->lineEdit();
    }
    qFatal("no such field");
}

// What the label takes from the field, in its unit (millimetres, degrees, points).
double TestMainWindowNumbers::usedValue(Field field)
{
    const CanvasItem *item = field >= Degrees ? toCanvasItem(m_item) : nullptr;
    TextState text;
    if (field == TextWidth || field == TextHeight || field == TextSize)
        static_cast<const TextItem *>(item)->textState(&text);
    switch (field) {
    case SetupWidth:
    case SetupLength: {
        child<QPushButton>(m_setup, "okButton")->click();
        const Config *config = Config::instance();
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
    case Y:
        return item->posInches().y() * 25.4;
    case Width:
        return item->size().width() * 25.4;
    case Height:
        return item->size().height() * 25.4;
    case TextWidth:
        return text.width * 25.4;
    case TextHeight:
        return text.height * 25.4;
    case TextSize:
        return text.fontSize;
    case LinearSize: {
        LinearState linear;
        static_cast<const BarcodeItem *>(item)->getLinearState(&linear);
        return linear.fontSize;
    }
    }
    return 0;
}

QTEST_MAIN(TestMainWindowNumbers)
#include "tst_mainwindow_numbers.moc"
