// Every item page, walked as a user works it: an item of the page's kind on the label in
// the main window (text, smart text, linear and 2D barcodes, shape, symbol, picture, and
// the dimension page and the command strip over one item of every kind), the page's controls found by the walk
// itself (line edits, text boxes, combo boxes, spin boxes, buttons), each changed as a
// user changes it, undone and done again, and the label printed through a private CUPS
// scheduler. The printed page is the page printed from a label made fresh from the same
// record (saved and opened again), dot for dot, and a barcode on it reads as the fresh
// label's does. A typed entry prints once the window's events have settled, as a user
// pauses before Print; a click or a choice prints at once, while a drawing may still
// wait. A control the walk finds that the table does not know, or a change that leaves
// the label's record as it was, fails the test.
#include "mainwindowtest.h"

#include "barcodeitem.h"
#include "capturedraster.h"
#include "config.h"
#include "dimmenu.h"
#include "displayview.h"
#include "filedialogs.h"
#include "generalmenu.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "linearstate.h"
#include "mergemenu.h"
#include "messages.h"
#include "pixmapitem.h"
#include "privatecupsd.h"
#include "scene.h"
#include "seqmenu.h"
#include "shapeitem.h"
#include "shapemenu.h"
#include "symbolitem.h"
#include "symbolmenu.h"
#include "textitem.h"
#include "textmenu.h"
#include "twodmenu.h"
#include "twodstate.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

using kelvane::test::RasterPage;

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

// What the walk does with a control: types text into it (then Tab, but in a text box),
// steps a combo box or spin box to its next entry, chooses an entry by its text, clicks
// it; or leaves it, because it changes no item (the reason in the table).
enum class Act { Type, Next, Choose, Click, Leave };

struct Control
{
    const char *row;
    const char *name; // object name, or class name for the unnamed
    Act act;
    const char *value = ""; // typed or chosen; why a control is left
};

// The rows and their controls, in the order the walk takes them: a control that only an
// earlier one enables (bold after the text is shown) comes after it, and the lock last.
const Control controls[] = {
    {"text", "fontComboBox", Act::Next},
    {"text", "fontSize", Act::Type, "18"},
    {"text", "bold", Act::Click},
    {"text", "italic", Act::Click},
    {"text", "underline", Act::Click},
    {"text", "right", Act::Click},
    {"text", "center", Act::Click},
    {"text", "left", Act::Click},
    {"text", "inverse", Act::Click},
    {"text", "opaque", Act::Click},
    {"text", "lineStyle", Act::Next},
    {"text", "lineWidth", Act::Next},
    {"text", "mergeKey", Act::Choose, "_SEQUENCE"},
    {"text", "lock", Act::Click},
    {"text", "add", Act::Leave, "adds an item"},
    {"text", "smartText", Act::Leave, "shows the smart text controls"},
    {"text", "exit", Act::Leave, "leaves the page"},

    {"smart text", "widthText", Act::Type, "2.5"},
    {"smart text", "heightText", Act::Type, "0.6"},
    {"smart text", "verticalText", Act::Click},
    {"smart text", "anchor", Act::Click},
    {"smart text", "mergeKey", Act::Choose, "_SEQUENCE"},
    {"smart text", "lock", Act::Click},
    {"smart text", "add", Act::Leave, "adds an item"},
    {"smart text", "smartText", Act::Leave, "shows the text controls"},
    {"smart text", "smartTextHelp", Act::Leave, "shows a picture"},
    {"smart text", "exit", Act::Leave, "leaves the page"},

    {"linear", "data", Act::Type, "KV-2026-0815"},
    {"linear", "typeList", Act::Choose, "Code39"},
    {"linear", "checkDigit", Act::Click},
    {"linear", "ratio", Act::Next},
    {"linear", "showText", Act::Click},
    {"linear", "showText", Act::Click},
    {"linear", "bold", Act::Click},
    {"linear", "left", Act::Click},
    {"linear", "right", Act::Click},
    {"linear", "center", Act::Click},
    {"linear", "top", Act::Click},
    {"linear", "fontComboBox", Act::Next},
    {"linear", "fontSize", Act::Type, "10"},
    {"linear", "typeList", Act::Choose, "Code128"},
    {"linear", "mergeKey", Act::Choose, "_SEQUENCE"},
    {"linear", "lock", Act::Click},
    {"linear", "validButton", Act::Leave, "shows whether the data can be drawn"},
    {"linear", "add", Act::Leave, "adds an item"},
    {"linear", "exit", Act::Leave, "leaves the page"},

    {"2D", "typeList", Act::Choose, "QR"},
    {"2D", "data", Act::Type, "https://kelvane.example/KV-2026-0815"},
    {"2D", "errCorrList", Act::Next},
    {"2D", "escapeList", Act::Next},
    {"2D", "typeList", Act::Choose, "PDF417"},
    {"2D", "rowNumList", Act::Next},
    {"2D", "colNumList", Act::Next},
    {"2D", "mergeKey", Act::Choose, "_SEQUENCE"},
    {"2D", "lock", Act::Click},
    {"2D", "validButton", Act::Leave, "shows whether the data can be drawn"},
    {"2D", "add", Act::Leave, "adds an item"},
    {"2D", "exit", Act::Leave, "leaves the page"},

    {"shape", "shape", Act::Next},
    {"shape", "fill", Act::Next},
    {"shape", "lineStyle", Act::Next},
    {"shape", "lineWidth", Act::Next},
    {"shape", "lock", Act::Click},
    {"shape", "add", Act::Leave, "adds an item"},
    {"shape", "exit", Act::Leave, "leaves the page"},

    {"symbol", "lock", Act::Click},
    {"symbol", "categoryButton", Act::Leave, "chooses the symbols shown"},
    {"symbol", "categoryArrow", Act::Leave, "chooses the symbols shown"},
    {"symbol", "up", Act::Leave, "scrolls the symbols"},
    {"symbol", "down", Act::Leave, "scrolls the symbols"},
    {"symbol", "LibraryButton", Act::Leave, "shows a category's symbols, or adds a symbol"},
    {"symbol", "exit", Act::Leave, "leaves the page"},

    {"picture", "degreesText", Act::Type, "30"},
    {"picture", "xText", Act::Type, "0.35"},
    {"picture", "yText", Act::Type, "0.45"},
    {"picture", "widthText", Act::Type, "1.3"},
    {"picture", "heightText", Act::Type, "0.7"},
    {"picture", "fitWidth", Act::Click},
    {"picture", "fitHeight", Act::Click},
    {"picture", "lock", Act::Click},
    {"picture", "zPlus", Act::Leave, "stacks the item over others: it is alone"},
    {"picture", "zMinus", Act::Leave, "stacks the item under others: it is alone"},
    {"picture", "exit", Act::Leave, "leaves the page"},

    {"dimension", "degreesText", Act::Type, "90"},
    {"dimension", "xText", Act::Type, "0.3"},
    {"dimension", "yText", Act::Type, "0.4"},
    {"dimension", "widthText", Act::Type, "1.2"},
    {"dimension", "heightText", Act::Type, "0.9"},
    {"dimension", "zMinus", Act::Click},
    {"dimension", "zPlus", Act::Click},
    {"dimension", "fitWidth", Act::Click},
    {"dimension", "fitHeight", Act::Click},
    {"dimension", "lock", Act::Click},
    {"dimension", "exit", Act::Leave, "leaves the page"},

    {"command strip", "rotateItems", Act::Click},
    {"command strip", "scalePlus", Act::Click},
    {"command strip", "scaleMinus", Act::Click},
    {"command strip", "centerH", Act::Click},
    {"command strip", "centerV", Act::Click},
    {"command strip", "scaleAxis", Act::Leave, "chooses the axis that enlarging acts along"},
    {"command strip", "undo", Act::Leave, "takes back the last change: the walk undoes every change"},
    {"command strip", "copyItems", Act::Leave, "copies to the clipboard"},
    {"command strip", "cutItems", Act::Leave, "takes items away"},
    {"command strip", "deleteItems", Act::Leave, "takes items away"},
    {"command strip", "pasteItems", Act::Leave, "adds the clipboard's items"},
    {"command strip", "newLabel", Act::Leave, "starts another label"},
    {"command strip", "openLabel", Act::Leave, "opens another label"},
    {"command strip", "openTemplate", Act::Leave, "opens another label"},
    {"command strip", "saveLabel", Act::Leave, "saves the label: the walk saves after every change"},
    {"command strip", "print", Act::Leave, "prints: the walk prints after every change"},
    {"command strip", "pageSetup", Act::Leave, "opens the label setup"},
    {"command strip", "help", Act::Leave, "shows the help"},
    {"command strip", "minimize", Act::Leave, "minimizes the window"},
    {"command strip", "exitProgram", Act::Leave, "ends the program"},
};

// The controls below a page that a user works: line edits (but those inside a combo or
// spin box), text boxes, combo boxes, spin boxes and buttons, as far as the page shows
// them (enabled or not). Named by object name, or by class name when they have none.
std::multimap<QString, QWidget *> controlsOf(QWidget *page)
{
    std::multimap<QString, QWidget *> found;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page))
            continue;
        const bool inner = qobject_cast<QLineEdit *>(w)
                           && (qobject_cast<QComboBox *>(w->parentWidget())
                               || qobject_cast<QAbstractSpinBox *>(w->parentWidget()));
        if (inner || !(qobject_cast<QLineEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)
                       || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractButton *>(w)))
            continue;
        // The library's buttons, one for each category and symbol, go by their kind.
        QString name = w->objectName();
        if (w->inherits("LibraryButton"))
            name = QStringLiteral("LibraryButton");
        else if (name.isEmpty())
            name = QString::fromLatin1(w->metaObject()->className());
        found.emplace(name, w);
    }
    return found;
}

// The label's record: every item's, in the scene's order.
QByteArray labelRecord(const Scene *scene)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    scene->save(out);
    return bytes;
}

bool anyDrawPending(const Scene *scene)
{
    const QList<QGraphicsItem *> items = scene->canvasItems();
    return std::any_of(items.cbegin(), items.cend(), [](QGraphicsItem *item) {
        const CanvasItem *canvas = toCanvasItem(item);
        return canvas && canvas->isDrawPending();
    });
}

// Every control's value on a page, by name: what it shows.
QStringList pageValues(QWidget *page)
{
    QStringList values;
    for (const auto &[name, w] : controlsOf(page)) {
        QString value;
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            value = edit->text();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(w))
            value = text->toPlainText();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            value = combo->currentText();
        else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
            value = spin->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w); button && button->isCheckable())
            value = button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        values << name + QLatin1Char('=') + value + (w->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    return values;
}

} // namespace

class TestMainWindowItemPages : public MainWindowTest
{
    Q_OBJECT

    kelvane::test::PrivateCupsd m_cupsd;
    QTemporaryDir m_dir;
    int m_saves = 0;

private slots:
    void initTestCase()
    {
        MainWindowTest::initTestCase();
        QVERIFY2(m_cupsd.startWithDefaultQueue(Queue), qPrintable(m_cupsd.error()));
    }
    void cleanupTestCase() { m_cupsd.stop(); }

    void init()
    {
        MainWindowTest::init();
        m_boxes.clear();
        Config *config = Config::instance();
        config->setUnits(0); // inches
        config->setSnapToGrid(false);
        // The print dialog is confirmed as it stands; the file dialogs answer the walk's
        // own files.
        kelvane::setDialogHook([](QDialog *) { return int(QDialog::Accepted); });
        kelvane::setFileDialogHook([this](const kelvane::FileDialogRequest &) {
            return m_dir.filePath(QStringLiteral("walk-%1.cnv").arg(++m_saves));
        });
    }
    void cleanup()
    {
        kelvane::setDialogHook({});
        kelvane::setFileDialogHook({});
        MainWindowTest::cleanup();
    }

    void everyControlPrintsWhatTheLabelHolds_data();
    void everyControlPrintsWhatTheLabelHolds();
    void undrawableEditsAreRefusedWhole_data();
    void undrawableEditsAreRefusedWhole();
    void labelWithAnUndrawableItemIsNotPrinted();

private:
    // The row's items on a new label, selected.
    void addItemsFor(const QString &row);
    // Selects the row's items on the label as it stands and opens their page.
    QWidget *openPage(const QString &row);
    void act(QWidget *control, const Control &c);
    // Prints the label as the Print button does; its one page.
    RasterPage print();
    // Saves the label and opens it again.
    void reopen();
    static void selectForRestack(Scene *scene, bool toBack);
    // A barcode of the record, on the label at (40, 160) dots, size in inches, selected.
    BarcodeItem *addBarcode(const LinearState &state, const QSizeF &size);
    BarcodeItem *addBarcode(const TwoDState &state, const QSizeF &size);
    // Pastes text into a field with the keyboard focus, as a user does, and finishes the
    // entry with Tab.
    void pasteInto(QWidget *field, const QString &text);
    QString openTable(const QByteArray &csv);
};

void TestMainWindowItemPages::everyControlPrintsWhatTheLabelHolds_data()
{
    QTest::addColumn<QString>("row");
    std::set<QString> rows;
    for (const Control &c : controls) {
        if (rows.insert(QString::fromLatin1(c.row)).second)
            QTest::newRow(c.row) << QString::fromLatin1(c.row);
    }
}

void TestMainWindowItemPages::everyControlPrintsWhatTheLabelHolds()
{
    QFETCH(QString, row);
    QStringList faults;
    QStringList table; // control | dots differing from the fresh label's, twice | decoded

    addItemsFor(row);
    QWidget *page = openPage(row);
    QVERIFY(page);
    // The walk: the controls found are the table's, no more, no fewer.
    QStringList found, known;
    for (const auto &entry : controlsOf(page))
        if (found.isEmpty() || found.last() != entry.first)
            found << entry.first;
    for (const Control &c : controls)
        if (row == QLatin1String(c.row) && !known.contains(QLatin1String(c.name)))
            known << QString::fromLatin1(c.name);
    found.sort();
    known.sort();
    if (found != known)
        faults << QStringLiteral("the page holds %1, the table knows %2").arg(found.join(' '), known.join(' '));

    const bool barcodes = row == QLatin1String("linear") || row == QLatin1String("2D");
    for (const Control &c : controls) {
        if (row != QLatin1String(c.row) || c.act == Act::Leave)
            continue;
        const QString what = QLatin1String(c.name) + (*c.value ? QStringLiteral(" ") + QLatin1String(c.value) : QString());
        page = openPage(row);
        const auto onPage = controlsOf(page);
        const auto at = onPage.find(QLatin1String(c.name));
        if (at == onPage.end()) {
            faults << what + QStringLiteral(": not on the page");
            continue;
        }
        QWidget *control = at->second;
        if (!control->isEnabled()) {
            faults << what + QStringLiteral(": not enabled when the walk reaches it");
            continue;
        }
        Scene *scene = m_window->scene();
        const bool restack = qstrcmp(c.name, "zMinus") == 0 || qstrcmp(c.name, "zPlus") == 0;
        if (restack)
            selectForRestack(scene, qstrcmp(c.name, "zMinus") == 0);
        const QByteArray before = labelRecord(scene);
        act(control, c);
        if (QTest::currentTestFailed())
            return;
        const QByteArray changed = labelRecord(scene);
        if (changed == before)
            faults << what + QStringLiteral(": the label's record did not change");
        if (c.act == Act::Type)
            QTRY_VERIFY_WITH_TIMEOUT(!anyDrawPending(scene), 60000); // the user pauses
        else
            QCoreApplication::processEvents(); // and prints at once
        const RasterPage edited = print();
        // Undone and done again (the undo button, Ctrl+Y), and printed at once: the
        // history's records draw their items anew too.
        m_window->undoSlot();
        m_window->redoSlot();
        // The dimension page's records give back the values the page shows, to the
        // thousandth: then the edited page has no fresh label of its own to match.
        const bool sameRecord = labelRecord(scene) == changed;
        const RasterPage redone = print();
        reopen();
        const RasterPage fresh = print();
        if (QTest::currentTestFailed())
            return;
        const QString freshDecoded = barcodes ? kelvane::test::decodeBarcode(fresh.image, fresh.image.rect()) : QString();
        QString decoded;
        QList<int> differing;
        for (const auto &[how, page] : {std::pair{"", &edited}, std::pair{" undone and redone", &redone}}) {
            const QString printed = what + QLatin1String(how);
            if (page == &edited && !sameRecord) {
                differing << 0;
                continue;
            }
            differing << kelvane::test::differentDots(page->image, fresh.image);
            if (differing.last() < 0)
                faults << printed + QStringLiteral(": a page of %1 x %2 dots, the fresh label's %3 x %4")
                                        .arg(page->image.width()).arg(page->image.height())
                                        .arg(fresh.image.width()).arg(fresh.image.height());
            else if (differing.last() != 0)
                faults << printed + QStringLiteral(": %1 dots differ from the fresh label's page").arg(differing.last());
            if (barcodes) {
                decoded = kelvane::test::decodeBarcode(page->image, page->image.rect());
                if (decoded.isEmpty() || decoded != freshDecoded)
                    faults << printed + QStringLiteral(": the page reads \"%1\", the fresh label's \"%2\"").arg(decoded, freshDecoded);
            }
        }
        table << QStringLiteral("%1 | %2 | %3 | %4")
                     .arg(what, sameRecord ? QString::number(differing.at(0)) : QStringLiteral("(record rounded by undo)"))
                     .arg(differing.at(1))
                     .arg(decoded);
    }
    qInfo().noquote() << QStringLiteral("\n%1: control | dots differing: edited, undone and redone | decoded\n").arg(row)
                             + table.join('\n');
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "the controls above");
    QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(QLatin1Char('\n'))));
}

// An edit that would leave a barcode undrawable, through each door that reaches it: a
// box too small for the bars (a font too large, a narrower width, a shrink, data too
// long for a 2D barcode's box) or data its type refuses (set on the page, a type chosen,
// a merge row, a sequence number). The edit is refused whole: one box, the label's record
// as it was, the page showing what the items hold (as it shows them opened anew), and the
// label printing as it did before, dot for dot.
void TestMainWindowItemPages::undrawableEditsAreRefusedWhole_data()
{
    QTest::addColumn<QString>("door");
    for (const char *door : {"linear page: font size", "linear page: data its type refuses",
                             "linear page: type", "2D page: data", "dimension page: width",
                             "command strip: shrink", "merge page: next row", "sequence page: next number"})
        QTest::newRow(door) << QString::fromLatin1(door);
}

void TestMainWindowItemPages::undrawableEditsAreRefusedWhole()
{
    QFETCH(QString, door);
    Scene *scene = m_window->scene();
    QString row = QStringLiteral("linear"); // the page that shows the barcode
    LinearState code128;
    code128.fontFamily = QStringLiteral("Liberation Sans");
    code128.data = QStringLiteral("123");
    BarcodeItem *barcode = nullptr;
    if (door == QLatin1String("linear page: data its type refuses")) {
        LinearState upc = code128;
        upc.type = 34;
        upc.data = QStringLiteral("12345678901");
        barcode = addBarcode(upc, QSizeF(2, 0.8));
    } else if (door == QLatin1String("linear page: type")) {
        code128.data = QStringLiteral("ABC");
        barcode = addBarcode(code128, QSizeF(2, 0.8));
    } else if (door == QLatin1String("2D page: data")) {
        TwoDState qr;
        qr.type = 58;
        qr.data = QStringLiteral("old");
        barcode = addBarcode(qr, QSizeF(0.2, 0.2));
        row = QStringLiteral("2D");
    } else if (door == QLatin1String("command strip: shrink")) {
        barcode = addBarcode(code128, QSizeF(0.5, 0.3));
        Config::instance()->setScaleIncrement(Fraction(1, 4));
        row = QStringLiteral("command strip");
    } else if (door == QLatin1String("merge page: next row")) {
        QVERIFY(!openTable("Code\n12345678901\nABCDEF\n").isEmpty());
        LinearState upc = code128;
        upc.type = 34;
        upc.data = QStringLiteral("12345678901");
        barcode = addBarcode(upc, QSizeF(2, 0.8));
        m_window->setMergeKeySlot(QStringLiteral("Code"), ItemType::Linear);
        QCOMPARE(barcode->mergeKey(), QStringLiteral("Code"));
    } else if (door == QLatin1String("sequence page: next number")) {
        LinearState evenDigits = code128;
        evenDigits.type = 61; // Code 128 C: digits in pairs
        evenDigits.data = QStringLiteral("12");
        barcode = addBarcode(evenDigits, QSizeF(2, 0.8));
        auto *sequence = m_window->findChild<SeqMenu *>();
        sequence->setCurrent(98, true);
        m_window->setMergeKeySlot(MergeKeys::Sequence, ItemType::Linear);
        sequence->setCurrent(99, true);
        QCOMPARE(barcode->text(), QStringLiteral("99"));
    } else {
        barcode = addBarcode(code128, QSizeF(2, 0.8));
        if (door == QLatin1String("dimension page: width"))
            row = QStringLiteral("dimension");
    }
    QVERIFY(barcode && barcode->isValid());
    QCOMPARE(m_boxes.count(), 0);
    QWidget *page = openPage(row);
    if (door == QLatin1String("merge page: next row")) {
        m_window->mergeMenuSlot();
        page = m_window->findChild<MergeMenu *>();
    } else if (door == QLatin1String("sequence page: next number")) {
        m_window->seqMenuSlot();
        page = m_window->findChild<SeqMenu *>();
    }
    const QByteArray record = labelRecord(scene);
    const RasterPage printed = print();
    const QString decoded = kelvane::test::decodeBarcode(printed.image, printed.image.rect());
    QVERIFY(!decoded.isEmpty());
    m_boxes.clear();

    QApplication::setActiveWindow(m_window.get());
    if (door == QLatin1String("linear page: font size")) {
        pasteInto(kelvane::test::child<QComboBox>(page, "fontSize"), QStringLiteral("200"));
    } else if (door == QLatin1String("linear page: data its type refuses")) {
        pasteInto(kelvane::test::child<QLineEdit>(page, "data"), QStringLiteral("ABCDEF"));
    } else if (door == QLatin1String("linear page: type")) {
        auto *types = kelvane::test::child<QComboBox>(page, "typeList");
        kelvane::test::choose(types, types->findText(QStringLiteral("EAN13")));
    } else if (door == QLatin1String("2D page: data")) {
        // Set whole, as from afar: a QR code of 1,500 digits needs more dots than its box has.
        m_window->view()->setFocus();
        kelvane::test::child<QPlainTextEdit>(page, "data")->setPlainText(QString(1500, QLatin1Char('7')));
    } else if (door == QLatin1String("dimension page: width")) {
        auto *width = kelvane::test::child<QLineEdit>(page, "widthText");
        width->setFocus();
        width->selectAll();
        QTest::keyClicks(width, QStringLiteral("0.1"));
        QTest::keyClick(width, Qt::Key_Tab);
    } else if (door == QLatin1String("command strip: shrink")) {
        QTest::mouseClick(kelvane::test::child<QPushButton>(page, "scaleMinus"), Qt::LeftButton);
    } else {
        QTest::mouseClick(kelvane::test::child<QPushButton>(page, "next"), Qt::LeftButton);
    }
    QCoreApplication::processEvents();

    QCOMPARE(m_boxes.count(), 1);
    QVERIFY2(m_boxes.texts().constFirst().contains(QStringLiteral("stays as it was")),
             qPrintable(m_boxes.texts().constFirst()));
    QVERIFY(barcode->isValid());
    QVERIFY2(labelRecord(scene) == record, "the label's record changed");
    if (door == QLatin1String("merge page: next row")) {
        QCOMPARE(kelvane::test::child<QLineEdit>(page, "currentRow")->text(), QStringLiteral("1"));
    } else if (door == QLatin1String("sequence page: next number")) {
        QCOMPARE(kelvane::test::child<QLineEdit>(page, "currentVal")->text(), QStringLiteral("99"));
    } else {
        // The page shows what it shows of the items opened anew.
        const QStringList shown = pageValues(page);
        QCOMPARE(shown, pageValues(openPage(row)));
    }
    const RasterPage again = print();
    QCOMPARE(kelvane::test::differentDots(again.image, printed.image), 0);
    QCOMPARE(kelvane::test::decodeBarcode(again.image, again.image.rect()), decoded);
    QCOMPARE(m_boxes.count(), 1);
}

// A label file that holds a barcode it cannot draw opens with one box, and is not
// printed: neither alone nor in a sequence run, each stopped by one box naming the
// barcode, nothing sent. Mended on its page it prints; the undo that would take the
// mending back is refused, and the label prints as it is.
void TestMainWindowItemPages::labelWithAnUndrawableItemIsNotPrinted()
{
    Scene *scene = m_window->scene();
    {
        // Made as a label file of another program may hold it: no edit of this one makes it.
        const kelvane::ModalDialogRefusal quiet;
        auto *upc = new BarcodeItem;
        LinearState state;
        state.type = 34;
        state.data = QStringLiteral("ABC");
        upc->setLinearState(&state, AllFields);
        upc->setSize(QSizeF(2, 0.8));
        upc->setPos(40, 160);
        scene->addCanvasItem(upc);
        auto *counter = new TextItem;
        TextState text;
        text.fontSize = 14;
        counter->applyState(&text, AllFields);
        counter->setMergeKey(MergeKeys::Sequence);
        counter->setPos(40, 40);
        scene->addCanvasItem(counter);
    }
    m_window->saveLabelSlot();
    const QString file = m_dir.filePath(QStringLiteral("walk-%1.cnv").arg(m_saves));
    m_window->newLabelSlot();
    QVERIFY(scene->canvasItems().isEmpty());
    m_boxes.clear();
    m_window->openLabelNoDialog(file);
    QCOMPARE(scene->canvasItems().size(), 2);
    QCOMPARE(m_boxes.count(), 1); // what the barcode said of its data
    BarcodeItem *upc = nullptr;
    for (QGraphicsItem *item : scene->canvasItems())
        upc = upc ? upc : dynamic_cast<BarcodeItem *>(item);
    QVERIFY(upc && !upc->isValid());

    const QString notPrinted = QStringLiteral("The label is not printed: Linear barcode \"ABC\" cannot be drawn: "
                                              "Mismatch between required text length (11) and actual text length (3)");
    const int jobs = int(m_cupsd.capturedJobs(0).size());
    for (const char *run : {"current", "sequence"}) {
        m_boxes.clear();
        m_window->printSlot();
        QWidget *choices = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("PrintType") && w->isVisible())
                choices = w;
        }
        QVERIFY(choices);
        kelvane::test::child<QPushButton>(choices, run)->click();
        QCOMPARE(m_boxes.texts(), QStringList{notPrinted});
    }
    QCOMPARE(m_cupsd.capturedJobs(jobs, 3000).size(), jobs);

    // Mended on its page, it prints.
    m_window->contextMenuSlot(upc, true);
    QWidget *page = m_window->findChild<LinearMenu *>();
    QApplication::setActiveWindow(m_window.get());
    m_boxes.clear();
    pasteInto(kelvane::test::child<QLineEdit>(page, "data"), QStringLiteral("12345678901"));
    QCOMPARE(m_boxes.count(), 0);
    QVERIFY(upc->isValid());
    const RasterPage mended = print();
    QCOMPARE(kelvane::test::decodeBarcode(mended.image, mended.image.rect()), QStringLiteral("UPC-A:123456789012"));

    // Taking the mending back would make it undrawable again.
    const QByteArray record = labelRecord(scene);
    m_window->undoSlot();
    QCOMPARE(m_boxes.count(), 1);
    QVERIFY2(labelRecord(scene) == record, "the undo changed the label");
    const RasterPage kept = print();
    QCOMPARE(kelvane::test::differentDots(kept.image, mended.image), 0);
}

BarcodeItem *TestMainWindowItemPages::addBarcode(const LinearState &state, const QSizeF &size)
{
    auto *item = new BarcodeItem;
    item->setLinearState(&state, AllFields);
    item->setSize(size);
    m_window->addItem(item);
    item->setPos(40, 160);
    return item;
}

BarcodeItem *TestMainWindowItemPages::addBarcode(const TwoDState &state, const QSizeF &size)
{
    auto *item = new BarcodeItem;
    item->setTwoDState(&state, AllFields);
    item->setSize(size);
    m_window->addItem(item);
    item->setPos(40, 160);
    return item;
}

void TestMainWindowItemPages::pasteInto(QWidget *field, const QString &text)
{
    auto *combo = qobject_cast<QComboBox *>(field);
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(field);
    QVERIFY(edit);
    field->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Tab);
}

QString TestMainWindowItemPages::openTable(const QByteArray &csv)
{
    const QString name = kelvane::test::writeFile(m_dir.filePath(QStringLiteral("table.csv")), csv);
    return m_window->findChild<MergeMenu *>()->openDataSource(name, MergeMenu::CsvHeaders) ? name : QString();
}

void TestMainWindowItemPages::addItemsFor(const QString &row)
{
    const auto add = [this](QGraphicsItem *item, const QPointF &at) {
        m_window->addItem(item);
        item->setPos(at);
    };
    const bool all = row == QLatin1String("dimension") || row == QLatin1String("command strip");
    if (all || row.endsWith(QLatin1String("text"))) {
        auto *text = new TextItem;
        TextState state;
        state.fontSize = 14;
        text->applyState(&state, AllFields);
        text->setText(QStringLiteral("Kelvane 0815"));
        add(text, QPointF(40, 40));
    }
    if (all || row == QLatin1String("linear")) {
        auto *linear = new BarcodeItem;
        LinearState state;
        state.fontFamily = QStringLiteral("Liberation Sans");
        state.data = QStringLiteral("123");
        linear->setLinearState(&state, AllFields);
        linear->setSize(QSizeF(2, 0.8));
        add(linear, QPointF(40, 160));
    }
    if (all || row == QLatin1String("2D")) {
        auto *twoD = new BarcodeItem;
        TwoDState state;
        state.type = 71; // Data Matrix
        state.data = QStringLiteral("old");
        twoD->setTwoDState(&state, AllFields);
        twoD->setSize(QSizeF(1.2, 1.2));
        add(twoD, QPointF(40, 440));
    }
    if (all || row == QLatin1String("shape")) {
        auto *shape = new ShapeItem;
        ShapeState state;
        state.shape = QStringLiteral("Octagon");
        state.lineWidth = 6;
        shape->setState(&state, AllFields);
        add(shape, QPointF(400, 60));
    }
    if (all || row == QLatin1String("symbol")) {
        auto *symbol = new SymbolItem;
        symbol->setSymbolFile(kelvane::test::sourceDir() + QStringLiteral("/data/shell/symbols/Arrows/Arrow Down.svg"));
        add(symbol, QPointF(400, 300));
    }
    if (all || row == QLatin1String("picture")) {
        // Stripes one and two dots wide: any scaling or turn shows in the dots.
        QImage image(90, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int x = 0; x < image.width(); x += 5)
            painter.fillRect(x, 0, 1 + x % 2, image.height(), Qt::black);
        painter.end();
        auto *picture = new PixmapItem;
        picture->setSourceImage(QPixmap::fromImage(image));
        add(picture, QPointF(400, 500));
    }
    QVERIFY(!m_window->scene()->canvasItems().isEmpty());
}

QWidget *TestMainWindowItemPages::openPage(const QString &row)
{
    Scene *scene = m_window->scene();
    if (row == QLatin1String("dimension")) {
        scene->selectAll();
        m_window->dimMenuSlot();
        return m_window->findChild<DimMenu *>();
    }
    if (row == QLatin1String("command strip")) {
        scene->selectAll();
        return m_window->findChild<GeneralMenu *>();
    }
    QGraphicsItem *item = scene->canvasItems().value(0);
    m_window->contextMenuSlot(item, true);
    if (row.endsWith(QLatin1String("text"))) {
        auto *page = m_window->findChild<TextMenu *>();
        auto *smart = kelvane::test::child<QPushButton>(page, "smartText");
        if (smart->isChecked() != (row == QLatin1String("smart text")))
            smart->click();
        return page;
    }
    if (row == QLatin1String("linear"))
        return m_window->findChild<LinearMenu *>();
    if (row == QLatin1String("2D"))
        return m_window->findChild<TwoDMenu *>();
    if (row == QLatin1String("shape"))
        return m_window->findChild<ShapeMenu *>();
    if (row == QLatin1String("symbol"))
        return m_window->findChild<SymbolMenu *>();
    return m_window->findChild<DimMenu *>(); // a picture's page
}

void TestMainWindowItemPages::act(QWidget *control, const Control &c)
{
    // The window in front takes the keys, as a user's click on it makes it.
    QApplication::setActiveWindow(control->window());
    const QString value = QString::fromLatin1(c.value);
    auto *combo = qobject_cast<QComboBox *>(control);
    auto *spin = qobject_cast<QAbstractSpinBox *>(control);
    switch (c.act) {
    case Act::Type: {
        control->setFocus();
        if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
            text->selectAll();
            QTest::keyClicks(control, value);
            return;
        }
        QLineEdit *edit = combo ? combo->lineEdit() : spin ? spin->findChild<QLineEdit *>() : qobject_cast<QLineEdit *>(control);
        QVERIFY2(edit, c.name);
        edit->selectAll();
        QTest::keyClicks(control, value);
        QTest::keyClick(control, Qt::Key_Tab);
        return;
    }
    case Act::Next:
        control->setFocus();
        if (combo && combo->currentIndex() == combo->count() - 1)
            QTest::keyClick(control, Qt::Key_Up);
        else
            QTest::keyClick(control, spin ? Qt::Key_Up : Qt::Key_Down);
        if (spin)
            QTest::keyClick(control, Qt::Key_Tab);
        return;
    case Act::Choose: {
        QVERIFY2(combo, c.name);
        const int target = combo->findText(value);
        QVERIFY2(target >= 0, qPrintable(value));
        control->setFocus();
        // Picked in the open list: a step key by key would choose each entry on the way,
        // and one the items cannot take (Code 128 C for letters) is refused and shown back.
        kelvane::test::choose(combo, target);
        return;
    }
    case Act::Click:
        QTest::mouseClick(control, Qt::LeftButton);
        return;
    case Act::Leave:
        return;
    }
}

RasterPage TestMainWindowItemPages::print()
{
    const int before = int(m_cupsd.capturedJobs(0).size());
    m_window->printSlot();
    // A label that takes a sequence number asks what to print: this label.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("PrintType") && w->isVisible())
            kelvane::test::child<QPushButton>(w, "current")->click();
    }
    const QStringList jobs = m_cupsd.capturedJobs(before + 1, 120000);
    [&] { QCOMPARE(jobs.size(), before + 1); }();
    const QList<RasterPage> pages = jobs.size() > before ? kelvane::test::readRaster(jobs.last()) : QList<RasterPage>();
    [&] { QCOMPARE(pages.size(), 1); }();
    return pages.value(0);
}

// The stacking buttons move the first selected item, and the order of a selection is
// the scene's own: the item selected is the one on top (to send to the back) or at the
// bottom (to bring to the front) of those that overlap others, which the button must move.
void TestMainWindowItemPages::selectForRestack(Scene *scene, bool toBack)
{
    QGraphicsItem *chosen = nullptr;
    for (QGraphicsItem *item : scene->canvasItems()) {
        if (item->collidingItems().isEmpty())
            continue;
        if (!chosen || (toBack ? item->zValue() > chosen->zValue() : item->zValue() < chosen->zValue()))
            chosen = item;
    }
    QVERIFY(chosen);
    scene->clearSelection();
    chosen->setSelected(true);
}

void TestMainWindowItemPages::reopen()
{
    m_window->saveLabelSlot();
    const QString file = m_dir.filePath(QStringLiteral("walk-%1.cnv").arg(m_saves));
    QVERIFY(QFile::exists(file));
    m_window->openLabelNoDialog(file);
}

QTEST_MAIN(TestMainWindowItemPages)
#include "tst_mainwindow_itempages.moc"
