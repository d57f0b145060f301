// Every number field of the program, found by walking the widgets of every page and
// dialog that holds one: line edits with a validator, editable combo boxes with one, and
// spin boxes. Each is typed into as an English and a German user type, with lengths in
// millimetres and in inches (the unit the program starts in): a decimal with a
// point and with a comma, a number grouped in thousands each way, an emptied field, a
// number short of the field's range and one past it. Once the entry is finished (Tab),
// the field shows the number the label, the run or the dialog uses (the item's rotation
// and size, the numbers a sequence run prints through the scheduler, each label
// decoded), and that number is the one meant: a point and a comma are decimal separators
// in every field, but for the language's group separator before three digits in a
// whole-number field; a whole number is rounded halves up; a number outside the range is
// the nearest allowed; an emptied field keeps the number in use, and shows it again. A field the walk finds that the table does not
// know fails the test.
#include "mainwindowtest.h"

#include "barcodeitem.h"
#include "canvasitem.h"
#include "capturedraster.h"
#include "config.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "linearstate.h"
#include "mergemenu.h"
#include "messages.h"
#include "odbcoptionsdialog.h"
#include "preferences.h"
#include "printer.h"
#include "privatecupsd.h"
#include "rounding.h"
#include "scene.h"
#include "seqmenu.h"
#include "sorbeldialog.h"
#include "supply.h"
#include "supplydialog.h"
#include "dimmenu.h"
#include "textitem.h"
#include "textitemchild.h"
#include "textmenu.h"
#include "twodmenu.h"
#include "twodstate.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using kelvane::test::child;

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

// The pages and dialogs that hold number fields, each opened as the user opens it.
enum Place {
    LabelSetup,
    LabelSetupLabels,
    Dimension,
    Text,
    SmartText,
    Linear,
    Sequence,
    Merge,
    SupplyContinuous,
    SupplyLabels,
    OdbcOptions,
    PrintDialog,
    TwoD, // last: a large barcode does not fit the label that the supply's width sets
};

const char *const placeNames[] = {"label setup", "label setup (labels)", "dimension", "text", "smart text", "linear", "sequence",
                                  "merge", "supply (continuous)", "supply (labels)", "ODBC options",
                                  "print dialog", "2D"};

enum class Kind { Decimal, Whole };

// What an emptied field stands for once finished: the number in use before, or the
// meaning its page gives empty.
enum class Empty { InUse, Automatic };

struct Field
{
    Place place;
    const char *name;
    Kind kind;
    // The range in the field's unit (millimetres, degrees, points, dots, numbers).
    double low;
    double high;
    // Decimals shown, and how far what is used may lie from the number meant (a size
    // the printer makes in whole dots).
    int decimals;
    double tolerance;
    Empty empty = Empty::InUse;
    // Used only by stock of the other kind (supply): shown, and written by no record.
    bool unused = false;
};

// The label's width reaches 9 inches (228.6 mm), its length 100 inches, at least 0.2
// (5.08 mm); both are what the printer's dots make. A text box is at most 30 x 9 inches.
// The supply's lengths are kept to the sixteenth of an inch.
const double Dot = 25.4 / 300;
const double Sixteenth = 1.0 / 32;
const Field fields[] = {
    {LabelSetup, "widthEdit", Kind::Decimal, 5.08, 228.6, 1, Dot},
    {LabelSetup, "lengthEdit", Kind::Decimal, 5.08, 2540, 1, Dot},
    {LabelSetupLabels, "horizontalOffset", Kind::Whole, 0, 399, 0, 0},
    {LabelSetupLabels, "verticalOffset", Kind::Whole, -100, 100, 0, 0},
    {Dimension, "degreesText", Kind::Decimal, -360, 360, 1, 0.05},
    {Dimension, "xText", Kind::Decimal, 0, 3048, 1, 0.05},
    {Dimension, "yText", Kind::Decimal, 0, 3048, 1, 0.05},
    {Dimension, "widthText", Kind::Decimal, 0, 3048, 1, 0.05},
    {Dimension, "heightText", Kind::Decimal, 0, 3048, 1, 0.05},
    {Text, "fontSize", Kind::Whole, 6, 720, 0, 0},
    {SmartText, "widthText", Kind::Decimal, 0, 762, 1, 0.05, Empty::Automatic},
    {SmartText, "heightText", Kind::Decimal, 0, 228.6, 1, 0.05, Empty::Automatic},
    {Linear, "fontSize", Kind::Whole, 1, 720, 0, 0},
    {Sequence, "startVal", Kind::Whole, 0, 999999, 0, 0},
    {Sequence, "endVal", Kind::Whole, 0, 999999, 0, 0},
    {Sequence, "incVal", Kind::Whole, 1, 9999, 0, 0},
    {Sequence, "currentVal", Kind::Whole, 1, 9, 0, 0},
    {Sequence, "zeroPad", Kind::Whole, 1, 99, 0, 0},
    {Merge, "startRow", Kind::Whole, 1, 4, 0, 0},
    {Merge, "endRow", Kind::Whole, 1, 4, 0, 0},
    {Merge, "currentRow", Kind::Whole, 1, 4, 0, 0},
    {SupplyContinuous, "Width", Kind::Decimal, 0, 63.96875, 3, Sixteenth},
    {SupplyContinuous, "Color", Kind::Whole, 0, 511, 0, 0},
    {SupplyContinuous, "Format", Kind::Whole, 0, 63, 0, 0},
    {SupplyContinuous, "Material", Kind::Whole, 0, 255, 0, 0},
    {SupplyContinuous, "Length", Kind::Whole, 0, 1023, 0, 0},
    {SupplyContinuous, "Secondary Color", Kind::Whole, 0, 15, 0, 0},
    {SupplyContinuous, "Secondary Color Width", Kind::Decimal, 0, 63.96875, 3, Sixteenth},
    {SupplyContinuous, "Slit Liner", Kind::Whole, 0, 7, 0, 0},
    {SupplyContinuous, "Label Length", Kind::Decimal, 0, 63.96875, 3, Sixteenth, Empty::Automatic, true},
    {SupplyContinuous, "Separator Width", Kind::Whole, 0, 3, 0, 0, Empty::Automatic, true},
    {SupplyLabels, "Width", Kind::Decimal, 0, 63.96875, 3, Sixteenth},
    {SupplyLabels, "Color", Kind::Whole, 0, 511, 0, 0},
    {SupplyLabels, "Format", Kind::Whole, 0, 63, 0, 0},
    {SupplyLabels, "Material", Kind::Whole, 0, 255, 0, 0},
    {SupplyLabels, "Length", Kind::Whole, 0, 1023, 0, 0},
    {SupplyLabels, "Secondary Color", Kind::Whole, 0, 15, 0, 0, Empty::Automatic, true},
    {SupplyLabels, "Secondary Color Width", Kind::Decimal, 0, 63.96875, 3, Sixteenth, Empty::Automatic, true},
    {SupplyLabels, "Slit Liner", Kind::Whole, 0, 7, 0, 0, Empty::Automatic, true},
    {SupplyLabels, "Label Length", Kind::Decimal, 0, 63.96875, 3, Sixteenth},
    {SupplyLabels, "Separator Width", Kind::Whole, 0, 3, 0, 0},
    {OdbcOptions, "portSpinBox", Kind::Whole, 0, 65535, 0, 0},
    {OdbcOptions, "connectionTimeoutSpinBox", Kind::Whole, 0, 99, 0, 0},
    {OdbcOptions, "loginTimeoutSpinBox", Kind::Whole, 0, 99, 0, 0},
    {PrintDialog, "copies", Kind::Whole, 1, 999, 0, 0},
    {TwoD, "rowNumList", Kind::Whole, 3, 90, 0, 0},
    {TwoD, "colNumList", Kind::Whole, 2, 30, 0, 0},
};

// Whether the field takes a length in the display unit: the table gives its range,
// decimals and tolerance in millimetres.
bool isLength(const Field &f)
{
    return f.place == LabelSetup || f.place == SmartText
           || (f.place == Dimension && QLatin1String(f.name) != QLatin1String("degreesText"));
}

// The field as it stands in inches, the unit the program starts in: a length field's
// range and tolerance are the table's over 25.4, shown to three decimals. A shape takes a
// new size by scaling the one it has, within a dot and a half of the size typed.
Field inInches(Field f)
{
    if (!isLength(f))
        return f;
    f.low /= 25.4;
    f.high /= 25.4;
    f.decimals = 3;
    const QLatin1String name(f.name);
    const bool shapeSize = f.place == Dimension && (name == QLatin1String("widthText") || name == QLatin1String("heightText"));
    f.tolerance = shapeSize ? 1.5 / 300 : f.tolerance / 25.4;
    return f;
}

// The number a user means by one of the entries, before the field's range.
double meant(const QString &typed, Kind kind, bool german)
{
    const bool whole = kind == Kind::Whole;
    double v = 0;
    if (typed == QLatin1String("1.000"))
        v = whole && german ? 1000 : 1;
    else if (typed == QLatin1String("1,000"))
        v = whole && !german ? 1000 : 1;
    else
        v = QString(typed).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return whole ? roundHalfUp(v) : v;
}

// The entries typed into every field: the table, a number short of the range
// (where one can be typed: no minus sign goes into a field that takes no number below 0)
// and one past it.
QStringList entriesFor(const Field &f)
{
    QStringList entries = {"1.5", "1,5", "12.5", "12,5", "1.000", "1,000", ""};
    if (f.low != 0)
        entries << QString::number(qlonglong(std::ceil(f.low)) - 1);
    entries << QString::number(qlonglong(std::floor(f.high)) + 1);
    return entries;
}

// The field's line edit, where its text is.
QLineEdit *editOf(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        return spin->findChild<QLineEdit *>();
    return qobject_cast<QLineEdit *>(field);
}

// Which number fields below root a walk takes: those the user can type into now, or all,
// whatever the state of their page shows or enables.
enum class Reach { Shown, All };

// The number fields below root: a line edit with a validator, an editable combo box with
// one, a spin box. Named by object name.
std::map<QString, QWidget *> numberFields(QWidget *root, Reach reach = Reach::Shown)
{
    std::map<QString, QWidget *> found;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (reach == Reach::Shown && (!w->isVisibleTo(root) || !w->isEnabled()))
            continue;
        const bool spin = qobject_cast<QAbstractSpinBox *>(w) != nullptr;
        auto *combo = qobject_cast<QComboBox *>(w);
        auto *edit = qobject_cast<QLineEdit *>(w);
        const bool inner = edit && (qobject_cast<QComboBox *>(w->parentWidget())
                                    || qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
        if (spin || (combo && combo->isEditable() && combo->lineEdit()->validator())
            || (edit && !inner && edit->validator()))
            found[w->objectName()] = w;
    }
    return found;
}

// The text of the Data Matrix on a printed page; empty when there is none.
QString dataMatrixText(const QImage &page)
{
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::Result r =
        ZXing::ReadBarcode({grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())},
                           ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::DataMatrix));
    return r.isValid() ? QString::fromStdWString(r.text()) : QString();
}

} // namespace

class TestMainWindowNumbers : public MainWindowTest
{
    Q_OBJECT

    kelvane::test::PrivateCupsd m_cupsd;

private slots:
    void initTestCase()
    {
        MainWindowTest::initTestCase();
        QVERIFY2(m_cupsd.start(), qPrintable(m_cupsd.error()));
        QVERIFY2(m_cupsd.addRasterQueue(Queue), qPrintable(m_cupsd.error()));
        bool ok = false;
        m_cupsd.run(QStringLiteral("lpadmin"), {"-d", Queue}, &ok);
        QVERIFY2(ok, qPrintable(m_cupsd.error()));
    }
    void cleanupTestCase() { m_cupsd.stop(); }

    // The program takes the user's language as it starts: the window is made in the
    // language the row names, in millimetres, or in inches where the row says "in".
    void init()
    {
        const QStringList tag = QString::fromLatin1(QTest::currentDataTag()).split(QLatin1Char(' '));
        QLocale::setDefault(QLocale(tag.first().isEmpty() ? QStringLiteral("en_US") : tag.first()));
        MainWindowTest::init();
        m_boxes.clear();
        m_item = nullptr;
        m_numbered = false;
        Config::instance()->setUnits(tag.size() > 1 && tag.at(1) == QLatin1String("in") ? 0 : 1);
        Config::instance()->setSnapToGrid(false);
    }
    void cleanup()
    {
        kelvane::setDialogHook({});
        MainWindowTest::cleanup();
        QLocale::setDefault(QLocale::c());
    }

    void everyFieldShowsWhatIsUsed_data();
    void everyFieldShowsWhatIsUsed();
    void leastTextSizeIsWhatTheItemDraws();
    void refusedSizeShowsWhatTheItemsHold();
    void noFieldOfTheWindowEscapesTheWalk();

private:
    // Opens the place as the user does, runs work on the widget that holds its fields and
    // closes it as the user confirms it; then `used` gives what the label, run or dialog
    // takes of the field named (NAN when there is nothing to read).
    void atPlace(Place place, const std::function<void(QWidget *root)> &work);
    double usedValue(const Field &f);
    void typeEntries(const Field &f, bool german, QStringList &faults, QStringList &table);
    // The label numbered by a Data Matrix bound to the sequence, alone.
    void numberTheLabel();
    // The sequence the sequence page's finished fields show, when it is short, against
    // the one a run prints.
    void compareSequenceRun(const QString &what, QStringList &faults);
    // The numbers a sequence run started from the print entry prints, one a label.
    QStringList printedSequence();
    // Types over the field's text (or empties it) and finishes the entry with Tab.
    void typeAndFinish(QWidget *field, const QString &text);

    QGraphicsItem *m_item = nullptr;
    bool m_numbered = false; // the label numbered for the sequence
    Preferences *m_setup = nullptr;
    // The ODBC options' port and timeouts, read while the source dialog that holds them
    // stood.
    std::array<double, 3> m_odbcUsed{};
    QTemporaryDir m_dir;
};

void TestMainWindowNumbers::everyFieldShowsWhatIsUsed_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("en_US") << false;
    QTest::newRow("de_DE") << true;
    QTest::newRow("en_US in") << false;
    QTest::newRow("de_DE in") << true;
}

void TestMainWindowNumbers::everyFieldShowsWhatIsUsed()
{
    QFETCH(bool, german);
    QStringList faults;
    QStringList table; // typed, shown, used: the check's result

    for (int p = LabelSetup; p <= TwoD; ++p) {
        const Place place = Place(p);
        // The walk: the fields found here are the table's, no more, no fewer.
        QStringList found, known;
        atPlace(place, [&](QWidget *root) {
            for (const auto &entry : numberFields(root))
                found << entry.first;
        });
        for (const Field &f : fields)
            if (f.place == place)
                known << QString::fromLatin1(f.name);
        found.sort();
        known.sort();
        if (found != known)
            faults << QStringLiteral("%1 holds the fields %2, the table knows %3")
                          .arg(QLatin1String(placeNames[place]), found.join(' '), known.join(' '));

        for (const Field &f : fields) {
            if (f.place == place)
                typeEntries(f, german, faults, table);
        }
        // Text of 99 points and more does not fit a barcode's image: the barcode's own
        // message says so, as again when the label changes, until a smaller size is set.
        if (place == Linear) {
            atPlace(Linear, [this](QWidget *root) { typeAndFinish(numberFields(root)["fontSize"], "8"); });
            m_boxes.clear();
        }
        if (QTest::currentTestFailed())
            return;
    }
    qInfo().noquote() << "\nplace | field | typed | shown | used\n" + table.join('\n');
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "the number fields above");
    QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(QLatin1Char('\n'))));
}

// Types the entries into the field one by one, each time in the place opened afresh, and
// checks what the field shows once finished against what is used.
void TestMainWindowNumbers::typeEntries(const Field &inTable, bool german, QStringList &faults, QStringList &table)
{
    const bool inches = Config::instance()->units() == 0;
    const Field f = inches ? inInches(inTable) : inTable;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    {
        for (const QString &typed : entriesFor(f)) {
            QString shown;
            double before = NAN;
            atPlace(f.place, [&](QWidget *) {});
            before = usedValue(f) / (inches && isLength(f) ? 25.4 : 1);
            atPlace(f.place, [&](QWidget *root) {
                QWidget *field = numberFields(root)[QLatin1String(f.name)];
                if (!field)
                    return;
                typeAndFinish(field, typed);
                shown = editOf(field)->text();
            });
            if (QTest::currentTestFailed())
                return;
            const double used = usedValue(f) / (inches && isLength(f) ? 25.4 : 1);
            // A text size the barcode cannot draw with its bars is refused, a box each
            // time, and the field shows the size the barcode keeps (typed key by key,
            // the last it took on the way).
            bool undrawable = false;
            if (f.place == Linear) {
                const QStringList said = m_boxes.texts();
                undrawable = !said.isEmpty() && std::all_of(said.cbegin(), said.cend(), [](const QString &text) {
                    return text.contains(QLatin1String("cannot be drawn so"));
                });
                m_boxes.clear();
            }

            const QString what = QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(placeNames[f.place]),
                                                                   QLatin1String(f.name), typed);
            // Once the fields show their numbers, the language and the unit change nothing
            // of a run: its labels are printed in one row of the table.
            if (f.place == Sequence && !german && !inches)
                compareSequenceRun(what, faults);
            table << QStringLiteral("%1 | %2 | %3 | %4 | %5")
                         .arg(QLatin1String(placeNames[f.place]), QLatin1String(f.name), typed, shown)
                         .arg(f.unused ? QStringLiteral("-") : QString::number(used));
            double expected = 0;
            if (undrawable)
                expected = used;
            else if (!typed.isEmpty())
                expected = std::clamp(meant(typed, f.kind, german), f.low, f.high);
            else if (f.empty == Empty::InUse)
                expected = before;
            if (typed.isEmpty() && f.empty == Empty::Automatic) {
                if (!shown.isEmpty())
                    faults << QStringLiteral("%1 shows \"%2\", not the automatic empty field").arg(what, shown);
                continue;
            }
            // What is shown is the number in the language's form, to the field's decimals.
            bool ok = false;
            const double shownValue = locale.toDouble(shown, &ok);
            if (!ok || shown != locale.toString(shownValue, 'f', f.decimals)) {
                faults << QStringLiteral("%1 shows \"%2\"").arg(what, shown);
                continue;
            }
            // Degrees are the same a turn apart: 360 is 0.
            auto differs = [&f](double a, double b, double by) {
                double d = std::abs(a - b);
                if (f.place == Dimension && QLatin1String(f.name) == QLatin1String("degreesText"))
                    d = std::min(d, std::abs(d - 360));
                return d > by + 1e-9;
            };
            if (differs(shownValue, expected, f.tolerance + 0.5 * std::pow(10.0, -f.decimals)))
                faults << QStringLiteral("%1 shows \"%2\", meant %3").arg(what, shown).arg(expected);
            else if (!f.unused && differs(used, shownValue, std::max(f.tolerance, 0.5 * std::pow(10.0, -f.decimals))))
                faults << QStringLiteral("%1 shows \"%2\" and uses %3").arg(what, shown).arg(used);
        }
    }
}

// At a printer of 203 dots an inch the least text is drawn at 25 dots, 8.9 points: the
// text page's least size is 9, and a smaller size typed shows 9, the size drawn.
void TestMainWindowNumbers::leastTextSizeIsWhatTheItemDraws()
{
    Config::instance()->setPrinterType(2);
    QCOMPARE(Config::instance()->printerDpi().height(), 203.0);
    auto *item = static_cast<TextItem *>(addItemOfKind(ItemType::Text));
    m_window->textMenuSlot();
    auto *size = child<QComboBox>(m_window->findChild<TextMenu *>(), "fontSize");
    QCOMPARE(size->itemText(0), QStringLiteral("9"));
    for (const auto &[typed, shown] : {std::pair{"6", 9}, std::pair{"8", 9}, std::pair{"9", 9}, std::pair{"12", 12}}) {
        typeAndFinish(size, QString::fromLatin1(typed));
        QCOMPARE(size->currentText(), QString::number(shown));
        // The item draws the size shown: 25 dots for 9 points, 34 for 12.
        const int dots = item->child()->baseFont().pixelSize();
        QCOMPARE(dots, shown == 9 ? 25 : 34);
        QCOMPARE(roundHalfUp(dots * 72.0 / 203), shown);
    }
    QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(QLatin1Char('\n'))));
}

// A size refused is refused whole, in one box: every item keeps its own, and the
// dimension page shows the current item's, not the size typed. Barcodes take no picture
// of more than 32,767 dots a side: 3,048 mm high is 36,000 at 300 dpi.
void TestMainWindowNumbers::refusedSizeShowsWhatTheItemsHold()
{
    QList<QGraphicsItem *> codes;
    for (int i = 0; i < 4; ++i)
        codes << addItemOfKind(ItemType::Linear);
    m_window->scene()->selectItems(codes);
    m_window->dimMenuSlot();
    auto *height = qobject_cast<QLineEdit *>(numberFields(m_window->findChild<DimMenu *>()).at("heightText"));
    // The entry is not finished: the page shows the items at once, as from afar.
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, QStringLiteral("3048"));
    QVERIFY2(m_boxes.count() == 1, qPrintable(m_boxes.texts().join(QLatin1Char('\n'))));
    // "304", the last height taken, is what the items hold.
    QCOMPARE(height->text(), QStringLiteral("304.0"));
    QTest::keyClick(height, Qt::Key_Tab);
    QCOMPARE(height->text(), QStringLiteral("304.0"));
    for (QGraphicsItem *code : std::as_const(codes))
        QCOMPARE(roundHalfUp(toCanvasItem(code)->size().height() * 25.4 * 10), 3040);
}

// Every number field of the program's windows as they stand, on every page, shown or
// hidden, enabled or not: each lies in a place the walk opens, and that place's table knows
// it. A field added to a page, a page added to the window, or a field that only some state
// of its page shows cannot escape the walk.
void TestMainWindowNumbers::noFieldOfTheWindowEscapesTheWalk()
{
    // The widget each place opens, and the fields its table knows.
    std::map<QWidget *, QStringList> known;
    for (int p = LabelSetup; p <= TwoD; ++p) {
        const Place place = Place(p);
        // Most dialogs are gone once answered; the pages and the label setup stay.
        QPointer<QWidget> opened;
        atPlace(place, [&](QWidget *root) { opened = root; });
        for (const Field &f : fields)
            if (f.place == place)
                known[opened.data()] << QString::fromLatin1(f.name);
        m_boxes.clear();
    }
    QStringList faults;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (const auto &[name, field] : numberFields(top, Reach::All)) {
            QWidget *place = field->parentWidget();
            while (place && !known.count(place))
                place = place->parentWidget();
            if (!place)
                faults << QStringLiteral("%1 in %2 lies in no place the walk opens")
                              .arg(name, QLatin1String(field->parentWidget()->metaObject()->className()));
            else if (!known[place].contains(name))
                faults << QStringLiteral("%1 on %2 is not in the table")
                              .arg(name, QLatin1String(place->metaObject()->className()));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestMainWindowNumbers::atPlace(Place place, const std::function<void(QWidget *root)> &work)
{
    Config *config = Config::instance();
    auto modal = [&](std::function<int(QDialog *)> run, std::function<void()> open) {
        kelvane::setDialogHook(std::move(run));
        open();
        kelvane::setDialogHook({});
    };
    switch (place) {
    case LabelSetup:
    case LabelSetupLabels: {
        m_window->preferencesSlot();
        m_setup = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *p = qobject_cast<Preferences *>(w); p && p->isVisible())
                m_setup = p;
        }
        QVERIFY(m_setup);
        child<QPushButton>(m_setup, "userSelectButton")->click();
        child<QPushButton>(m_setup, "staticLengthButton")->click();
        // Continuous stock takes a width and a length, labels of their own an offset.
        int type = 0;
        while (type < config->labelTypeCount() - 1 && (config->labelTypeClass(type) == 2) != (place == LabelSetup))
            ++type;
        m_setup->setLabelType(type);
        work(m_setup);
        child<QPushButton>(m_setup, "okButton")->click();
        return;
    }
    case Dimension:
        if (!m_item || m_item->type() != ItemType::Shape)
            m_item = addItemOfKind(ItemType::Shape);
        m_window->dimMenuSlot();
        work(m_window->findChild<DimMenu *>());
        return;
    case Text:
    case SmartText: {
        if (!m_item || m_item->type() != ItemType::Text)
            m_item = addItemOfKind(ItemType::Text);
        m_window->textMenuSlot();
        auto *page = m_window->findChild<TextMenu *>();
        child<QPushButton>(page, "smartText")->setChecked(place == SmartText);
        work(page);
        return;
    }
    case Linear:
        if (!m_item || m_item->type() != ItemType::Linear)
            m_item = addItemOfKind(ItemType::Linear);
        m_window->linearMenuSlot();
        work(m_window->findChild<LinearMenu *>());
        return;
    case TwoD:
        if (!m_item || m_item->type() != ItemType::TwoD) {
            auto *barcode = new BarcodeItem;
            TwoDState state;
            state.type = 55; // PDF417: its rows and columns are chosen
            state.data = QStringLiteral("1");
            barcode->setTwoDState(&state, 0xFFFFFFFFu);
            m_window->addItem(barcode);
            // Room for the largest symbol the fields make, 30 columns or 90 rows.
            barcode->setSize(QSizeF(3, 12));
            QVERIFY(barcode->size().height() > 11);
            m_item = barcode;
        }
        m_window->twoDMenuSlot();
        work(m_window->findChild<TwoDMenu *>());
        return;
    case Sequence: {
        if (!m_numbered)
            numberTheLabel();
        m_window->seqMenuSlot();
        auto *page = m_window->findChild<SeqMenu *>();
        // 1 to 9 in steps of 3: the labels 1, 4 and 7.
        child<QLineEdit>(page, "startVal")->setText(QStringLiteral("1"));
        child<QLineEdit>(page, "endVal")->setText(QStringLiteral("9"));
        child<QLineEdit>(page, "incVal")->setText(QStringLiteral("3"));
        work(page);
        return;
    }
    case Merge: {
        m_window->mergeMenuSlot();
        auto *page = m_window->findChild<MergeMenu *>();
        if (!page->tableModel()) {
            const QString csv = m_dir.filePath(QStringLiteral("rows.csv"));
            QFile file(csv);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Name\nA\nB\nC\nD\n") > 0);
            file.close();
            QVERIFY(page->openDataSource(csv, MergeMenu::CsvHeaders));
        }
        child<QLineEdit>(page, "startRow")->setText(QStringLiteral("1"));
        child<QLineEdit>(page, "endRow")->setText(QStringLiteral("4"));
        work(page);
        return;
    }
    case SupplyContinuous:
    case SupplyLabels:
    {
        // A continuous roll of format 2, or labels of format 3 two inches long.
        config->updateSupply(DefaultSupplyRecord);
        if (place == SupplyLabels) {
            SupplyFields labels = currentSupplyFields();
            labels.format = 3;
            labels.labelLength = 2;
            labels.separatorWidth = 1;
            config->updateSupply(supplyRecordText(labels).constData());
        }
        modal(
            [&](QDialog *dialog) {
                dialog->show();
                work(dialog);
                dialog->reject();
                return int(QDialog::Rejected);
            },
            [&] { m_window->supplyInfoDialog(); });
        return;
    }
    case OdbcOptions:
        modal(
            [&](QDialog *dialog) {
                if (auto *options = qobject_cast<ODBCOptionsDialog *>(dialog)) {
                    options->show();
                    work(options);
                    options->reject();
                    return int(QDialog::Rejected);
                }
                dialog->show();
                child<QPushButton>(dialog, "optionsPushButton")->click();
                auto *options = dialog->findChild<ODBCOptionsDialog *>();
                const QString text = options->connectionOptions();
                static const QRegularExpression timeouts("LOGIN_TIMEOUT=(\\d+);SQL_ATTR_CONNECTION_TIMEOUT=(\\d+);");
                const QRegularExpressionMatch m = timeouts.match(text);
                m_odbcUsed = {double(options->port()), m.captured(2).toDouble(), m.captured(1).toDouble()};
                return int(QDialog::Rejected);
            },
            [&] {
                auto *page = m_window->findChild<MergeMenu *>();
                auto *sources = child<QComboBox>(page, "selectTable");
                sources->setCurrentIndex(sources->findData(int(MergeMenu::Odbc)));
                if (page->tableModel())
                    child<QPushButton>(page, "openTable")->click(); // closes the table
                child<QPushButton>(page, "openTable")->click();
            });
        return;
    case PrintDialog:
        modal(
            [&](QDialog *dialog) {
                if (!qobject_cast<QPrintDialog *>(dialog))
                    return int(QDialog::Rejected);
                dialog->show();
                // The copies stand among the options, which the dialog shows on request.
                for (QPushButton *button : dialog->findChildren<QPushButton *>())
                    if (button->text().endsWith(QLatin1String(">>")))
                        button->click();
                work(dialog);
                dialog->accept();
                return dialog->result();
            },
            [&] { m_window->printDialogSlot(); });
        return;
    }
}

void TestMainWindowNumbers::numberTheLabel()
{
    // A label of 3 x 2 inches.
    const bool inches = Config::instance()->units() == 0;
    atPlace(LabelSetup, [&](QWidget *root) {
        typeAndFinish(numberFields(root)["widthEdit"], inches ? QStringLiteral("3") : QStringLiteral("76.2"));
        typeAndFinish(numberFields(root)["lengthEdit"], inches ? QStringLiteral("2") : QStringLiteral("50.8"));
    });
    Scene *scene = m_window->scene();
    scene->selectItems(scene->canvasItems());
    m_window->deleteItem();
    m_item = nullptr;
    auto *code = new BarcodeItem;
    TwoDState twoD;
    twoD.type = 71;
    twoD.data = QStringLiteral("0");
    code->setTwoDState(&twoD, 0xFFFFFFFFu);
    code->setMergeKey(QStringLiteral("_SEQUENCE"));
    code->setPos(40, 40);
    code->setSize(QSizeF(1.5, 1.5));
    QVERIFY(m_window->addItem(code));
    m_numbered = true;
}

void TestMainWindowNumbers::compareSequenceRun(const QString &what, QStringList &faults)
{
    const std::map<QString, QWidget *> fields = numberFields(m_window->findChild<SeqMenu *>());
    const QLocale locale;
    bool ok = true;
    const auto shown = [&](const char *name) {
        bool read = false;
        const int n = locale.toInt(editOf(fields.at(QLatin1String(name)))->text(), &read);
        ok = ok && read;
        return n;
    };
    const int start = shown("startVal");
    const int end = shown("endVal");
    const int step = shown("incVal");
    const int digits = shown("zeroPad");
    // A run of many labels, or of none, is left to the tests of runs.
    if (!ok || step < 1 || start > end || (end - start) / step >= 9)
        return;
    QStringList meant;
    for (int n = start; n <= end; n += step)
        meant << QString::number(n).rightJustified(digits, QLatin1Char('0'));
    const QStringList printed = printedSequence();
    if (printed != meant)
        faults << QStringLiteral("%1 shows the run %2, the run prints %3")
                      .arg(what, meant.join(QLatin1Char(' ')), printed.join(QLatin1Char(' ')));
}

QStringList TestMainWindowNumbers::printedSequence()
{
    const qsizetype seen = m_cupsd.capturedJobs(0).size();
    const int taken = m_cupsd.jobsTaken(Queue);
    // The print dialog is confirmed as it stands; the run is chosen on the print-type page.
    kelvane::setDialogHook([](QDialog *) { return int(QDialog::Accepted); });
    m_window->printSlot();
    QPushButton *sequence = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("PrintType") && w->isVisible())
            sequence = w->findChild<QPushButton *>(QStringLiteral("sequence"));
    }
    if (sequence)
        sequence->click();
    kelvane::setDialogHook({});
    if (!sequence)
        return {QStringLiteral("(no choice of run)")};
    // The run has sent its jobs by the time the print returns.
    const int count = m_cupsd.jobsTaken(Queue) - taken;
    QStringList numbers;
    for (const QString &job : m_cupsd.capturedJobs(int(seen) + count, 60000).mid(seen)) {
        const QList<kelvane::test::RasterPage> pages = kelvane::test::readRaster(job);
        numbers << (pages.size() == 1 ? dataMatrixText(pages.first().image)
                                      : QStringLiteral("(%1 pages)").arg(pages.size()));
    }
    return numbers;
}

double TestMainWindowNumbers::usedValue(const Field &f)
{
    const Config *config = Config::instance();
    const QLatin1String name(f.name);
    switch (f.place) {
    case LabelSetup:
    case LabelSetupLabels: {
        if (name == QLatin1String("horizontalOffset"))
            return config->offsetH();
        if (name == QLatin1String("verticalOffset"))
            return config->offsetV();
        // The width is counted at the horizontal resolution and the length at the vertical
        // one, whichever way the label runs.
        const QSize dots = config->userCanvasSize();
        const bool width = name == QLatin1String("widthEdit");
        const int side = width == config->isWidthHorizontal() ? dots.width() : dots.height();
        return side / (width ? config->printerDpiX() : config->printerDpiY()) * 25.4;
    }
    case Dimension: {
        const CanvasItem *item = toCanvasItem(m_item);
        if (name == QLatin1String("degreesText"))
            return item->rotationAngle();
        if (name == QLatin1String("xText"))
            return item->posInches().x() * 25.4;
        if (name == QLatin1String("yText"))
            return item->posInches().y() * 25.4;
        return (name == QLatin1String("widthText") ? item->size().width() : item->size().height()) * 25.4;
    }
    case Text:
    case SmartText: {
        TextState text;
        static_cast<const TextItem *>(m_item)->textState(&text);
        if (f.place == Text)
            return text.fontSize;
        const double inches = name == QLatin1String("widthText") ? text.width : text.height;
        return inches > 0 ? inches * 25.4 : NAN;
    }
    case Linear: {
        LinearState linear;
        static_cast<const BarcodeItem *>(m_item)->getLinearState(&linear);
        return linear.fontSize;
    }
    case TwoD: {
        TwoDState twoD;
        static_cast<const BarcodeItem *>(m_item)->getTwoDState(&twoD);
        return name == QLatin1String("rowNumList") ? twoD.rows : twoD.columns;
    }
    case Sequence: {
        SeqMenu *page = m_window->findChild<SeqMenu *>();
        if (name == QLatin1String("startVal"))
            return page->startNumber();
        if (name == QLatin1String("endVal"))
            return page->endNumber();
        if (name == QLatin1String("incVal"))
            return page->incrementNumber();
        if (name == QLatin1String("currentVal"))
            return page->current();
        // The digits the label shows at least: the current number, 1, padded with zeros.
        return page->sequenceText().size();
    }
    case Merge: {
        const MergeMenu *page = m_window->findChild<MergeMenu *>();
        if (name == QLatin1String("startRow"))
            return page->startRowNumber();
        if (name == QLatin1String("endRow"))
            return page->endRowNumber();
        return page->currentRowNumber();
    }
    case SupplyContinuous:
    case SupplyLabels: {
        const SupplyFields s = currentSupplyFields();
        const std::map<QString, double> values = {
            {"Width", s.width},
            {"Color", s.color},
            {"Format", s.format},
            {"Material", s.material},
            {"Length", s.length},
            {"Secondary Color", s.secondaryColor},
            {"Secondary Color Width", s.secondaryColorWidth},
            {"Slit Liner", s.slitLiner},
            {"Label Length", s.labelLength},
            {"Separator Width", s.separatorWidth},
        };
        return values.at(name);
    }
    case OdbcOptions:
        return name == QLatin1String("portSpinBox")                ? m_odbcUsed[0]
               : name == QLatin1String("connectionTimeoutSpinBox") ? m_odbcUsed[1]
                                                                    : m_odbcUsed[2];
    case PrintDialog:
        return m_window->printer() ? m_window->printer()->copies : NAN;
    }
    return NAN;
}

void TestMainWindowNumbers::typeAndFinish(QWidget *field, const QString &text)
{
    // The window in front takes the keys, as a user's click on it makes it.
    QWidget *window = field->window();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    field->setFocus();
    QVERIFY2(field->hasFocus(), field->objectName().toLatin1());
    editOf(field)->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY2(!field->hasFocus(), field->objectName().toLatin1());
}

QTEST_MAIN(TestMainWindowNumbers)
#include "tst_mainwindow_numbers.moc"
