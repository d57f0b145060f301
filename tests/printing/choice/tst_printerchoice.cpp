// Printer choice with a scripted print dialog: re-entry, the model words, a change of
// printer (type, block, name and QPrinter follow; the length warning with Ok and Cancel;
// a new printer without a block changes nothing), the touch screen, copies kept, and the
// driver's page setup.
#include "config.h"
#include "fakedriver.h"
#include "printer.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QPrinterInfo>
#include <QtTest>

using namespace kelvane::test;

namespace {

// Answers the print dialog as scripted and records what it was offered.
struct ScriptedDialog
{
    // The tests fill it as {accepted, printerName, copies}.
    PrintDialogAnswer answer;
    int offeredCopies = 0;
    int runs = 0;
    // Called while the dialog counts as open, so that a test can act in the middle of
    // selectPrinter; when unset, nothing happens.
    std::function<void(Printer *)> during;

    Printer::PrintDialogRunner runner()
    {
        // The lambda holds this object's address, not a copy. The object must therefore outlive
        // every run, and in return a test may change answer or during after the runner has been
        // installed.
        return [this](Printer *printer, int copies) {
            // Counted before during is called, so a nested request that got as far as the dialog
            // would show up as a second run.
            ++runs;
            offeredCopies = copies;
            if (during)
                during(printer);
            return answer;
        };
    }
};

// Answers every message box run through execDialog, recording its text.
struct BoxAnswer
{
    QStringList texts;
    int button = QMessageBox::Ok;

    BoxAnswer()
    {
        // The hook keeps a pointer to this object, so it must be gone before the object is; the
        // destructor sees to that.
        kelvane::setDialogHook([this](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            // Any other kind of dialog is rejected and leaves no text behind.
            if (!box)
                return int(QDialog::Rejected);
            texts << box->text() + " / " + box->informativeText();
            return button;
        });
    }
    ~BoxAnswer() { kelvane::setDialogHook({}); }
};

// A Printer on a fake driver and spooler, with its print dialog scripted. Members are destroyed in
// reverse order, so the printer, which owns the driver, goes before the spooler whose address the
// driver was given.
struct Fixture
{
    FakeSpooler spooler;
    // Not owned: it lets a test reach the driver inside the Printer, for example to set failFill.
    FakeDriver *driver = nullptr;
    std::unique_ptr<Printer> printer;
    ScriptedDialog dialog;

    explicit Fixture(const QByteArray &name = "Korvel Pelix 300")
    {
        auto d = std::make_unique<FakeDriver>(&spooler);
        // Taken before the move below, after which d is empty.
        driver = d.get();
        printer = std::make_unique<Printer>(QPrinterInfo(), nullptr, std::move(d));
        printer->printerName = name;
        // The name goes in first, because the block fetched here belongs to that printer: "Korvel
        // Pelix 300" starts with 156 + 1068 bytes.
        printer->getDevMode();
        printer->setDialogRunners(dialog.runner(), {});
    }
};

// Config is a single instance that keeps what the previous test left in it, so each test calls
// this before it builds its Fixture.
void setLabel(int type, double widthInches, double lengthInches)
{
    Config *c = Config::instance();
    c->setDesktop(true);
    c->setPrinterType(type);
    c->setUserSelect(true);
    c->setOrientation(2); // width along x
    c->setUserLabelSize(QSizeF(widthInches, lengthInches));
}

} // namespace

// Each test sets the label in Config, scripts the answer, calls selectPrinter or pageSetupDialog,
// and then compares the state of the Printer, and mostly that of Config and the settings block,
// with what is expected.
class TestPrinterChoice : public QObject
{
    Q_OBJECT

private slots:
    void secondRequestWhileOpen();
    void samePrinterNoChange();
    void changeToAnotherPrinter();
    void changeTruncatesWithOk();
    void changeRefusedRestoresEverything();
    void changeToPrinterWithoutBlock_data();
    void changeToPrinterWithoutBlock();
    void touchScreenKeepsTheType();
    void cancelledDialog();
    void copiesKeptAfterAJob();
    void printerThatCannotBeOpened();
    void pageSetup();
};

void TestPrinterChoice::secondRequestWhileOpen()
{
    setLabel(1, 4, 6);
    Fixture f;
    // Starts as true, so that the check for false also fails when during is never called.
    bool inner = true;
    QWidget window;
    f.printer->mainWindow = &window;
    f.dialog.during = [&](Printer *p) { inner = p->selectPrinter(); };
    f.dialog.answer.accepted = true;
    f.dialog.answer.printerName = "Korvel Pelix 300";
    QVERIFY(f.printer->selectPrinter());
    QVERIFY(!inner);
    // One run in all: the inner request was turned away before it reached the dialog.
    QCOMPARE(f.dialog.runs, 1);
    QVERIFY(!f.printer->dialogOpen);
}

void TestPrinterChoice::samePrinterNoChange()
{
    setLabel(1, 4, 6);
    BoxAnswer boxes;
    Fixture f;
    f.dialog.answer = {true, "Korvel Pelix 300", 2};
    QVERIFY(f.printer->selectPrinter());
    QCOMPARE(Config::instance()->printerType(), 1);
    QCOMPARE(f.printer->savedPrinterType, 1);
    // Choosing the printer already in use is no change, so no previous name is noted.
    QVERIFY(f.printer->previousPrinterName.isEmpty());
    QCOMPARE(f.printer->copies, 2);
    QCOMPARE(f.printer->devMode().copies(), 2);
    QVERIFY(boxes.texts.isEmpty());
    // The block holds the label's paper (6 in at 304.8 dpi): 1524 tenths.
    QCOMPARE(f.printer->devMode().paperLength(), 1524);
}

void TestPrinterChoice::changeToAnotherPrinter()
{
    setLabel(1, 4, 6);
    BoxAnswer boxes;
    Fixture f;
    // A public part of 156 bytes and a private one of 1068. The size differs between the two
    // printers, so the check after the selection shows that the old block was not kept.
    QCOMPARE(f.printer->devMode().size(), 156 + 1068);
    f.dialog.answer = {true, "Office", 1};
    QVERIFY(f.printer->selectPrinter());
    // A name without a known model gives -1, while "Korvel Kesta" gives 4 in the next test.
    QCOMPARE(Config::instance()->printerType(), -1);
    QCOMPARE(f.printer->printerName, QByteArray("Office"));
    QCOMPARE(f.printer->previousPrinterName, QByteArray("Korvel Pelix 300"));
    // The new printer's own block (no private part), holding the label's paper.
    QCOMPARE(f.printer->devMode().size(), 156);
    QCOMPARE(f.printer->devMode().deviceName(), QByteArray("Office"));
    QCOMPARE(f.printer->devMode().layoutBOffset(), -1);
    QVERIFY(f.printer->devMode().paperLength() > 0);
    QVERIFY(boxes.texts.isEmpty()); // 6 in fits every printer
}

void TestPrinterChoice::changeTruncatesWithOk()
{
    // 50 in is within what the present printer takes but over the 45 in of the one chosen, so it
    // is the change that brings up the warning.
    setLabel(1, 4, 50);
    BoxAnswer boxes;
    Fixture f;
    f.dialog.answer = {true, "Korvel Kesta", 1};
    QVERIFY(f.printer->selectPrinter());
    QCOMPARE(boxes.texts, QStringList{"Printer has been changed! / Changing printers will truncate "
                                      "the resulting label to fit the acceptable length for the printer."});
    QCOMPARE(Config::instance()->printerType(), 4);
    QCOMPARE(f.printer->devMode().paperLength(), 11430); // 45 in
    // The cut reaches Config as well, so label and block agree: 45 x 254 = 11430 tenths of a
    // millimetre.
    QCOMPARE(Config::instance()->userLabelLength(), 45.0);
    QVERIFY(!f.printer->dialogOpen);
}

void TestPrinterChoice::changeRefusedRestoresEverything()
{
    setLabel(1, 4, 50);
    BoxAnswer boxes;
    // The hook reads the button when a box is shown, so setting it after the hook is installed
    // still works.
    boxes.button = QMessageBox::Cancel;
    Fixture f;
    // selectPrinter puts the label's paper into the block. Doing the same before the copy is taken
    // keeps the paper fields from making a difference in the byte comparison below.
    const DriverSettingsBlock before = [&] {
        f.printer->setPaperSize();
        return f.printer->devMode();
    }();
    f.dialog.answer = {true, "Korvel Kesta", 1};
    QVERIFY(!f.printer->selectPrinter());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY(!f.printer->dialogOpen);
    QCOMPARE(Config::instance()->printerType(), 1);
    QCOMPARE(f.printer->printerName, QByteArray("Korvel Pelix 300"));
    // The whole block is compared, private part included, not just the paper.
    QCOMPARE(f.printer->devMode().bytes(), before.bytes());
    QCOMPARE(Config::instance()->userLabelLength(), 50.0);
}

void TestPrinterChoice::changeToPrinterWithoutBlock_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("failFill");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("printer gone") << "Korvel Vonta" << false << QStringList{"Could not open printer"};
    // Here the printer opens but its block cannot be filled, which gives a message of its own
    // before the one that both rows share.
    QTest::newRow("block not filled") << "Korvel Kesta" << true
                                      << QStringList{"getDevMode failed", "Could not open printer"};
}

void TestPrinterChoice::changeToPrinterWithoutBlock()
{
    QFETCH(QString, chosen);
    QFETCH(bool, failFill);
    QFETCH(QStringList, messages);
    setLabel(1, 4, 6);
    Fixture f;
    f.printer->setPaperSize();
    const DriverSettingsBlock before = f.printer->devMode();
    // Printer has a printerName member that hides the function of QPrinter; the qualified call
    // reads the name that QPrinter itself holds.
    const QString qtName = f.printer->QPrinter::printerName();
    // Set only now, because the Fixture needs a block that can be filled in order to have an old
    // state to return to.
    f.driver->failFill = failFill;
    f.dialog.answer = {true, chosen, 2};
    // Made after the Fixture, so it records the messages of selectPrinter alone.
    MessageRecorder boxes;
    QVERIFY(!f.printer->selectPrinter());
    QCOMPARE(boxes.texts(), messages);
    // One "Printer" title for each message expected.
    QCOMPARE(boxes.titles(), QStringList(messages.size(), QStringLiteral("Printer")));
    // The old printer stays in force in every respect, its handle open again.
    QVERIFY(!f.printer->dialogOpen);
    QCOMPARE(Config::instance()->printerType(), 1);
    QCOMPARE(f.printer->printerName, QByteArray("Korvel Pelix 300"));
    QVERIFY(f.printer->previousPrinterName.isEmpty());
    QCOMPARE(f.printer->QPrinter::printerName(), qtName);
    QCOMPARE(f.printer->devMode().bytes(), before.bytes());
    QCOMPARE(f.driver->opened, QStringLiteral("Korvel Pelix 300"));
}

void TestPrinterChoice::touchScreenKeepsTheType()
{
    setLabel(1, 4, 50);
    // Has to follow setLabel, which turns the desktop mode on.
    Config::instance()->setDesktop(false);
    BoxAnswer boxes;
    Fixture f;
    f.dialog.answer = {true, "Korvel Kesta", 1};
    QVERIFY(f.printer->selectPrinter());
    QCOMPARE(Config::instance()->printerType(), 1);
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(f.printer->printerName, QByteArray("Korvel Pelix 300"));
    QCOMPARE(f.printer->devMode().paperLength(), 12700); // the length stays
    Config::instance()->setDesktop(true);
}

void TestPrinterChoice::cancelledDialog()
{
    setLabel(1, 4, 6);
    Fixture f;
    // Differs from the default, so that a copy count taken over from a cancelled dialog would
    // show.
    f.printer->copies = 4;
    f.dialog.answer.accepted = false;
    QVERIFY(!f.printer->selectPrinter());
    QVERIFY(!f.printer->dialogOpen);
    QCOMPARE(f.printer->copies, 4);
    QCOMPARE(Config::instance()->printerType(), 1);
}

// The job writes one copy into the block, yet the next dialog must offer 3 again. The number
// offered therefore has to come from Printer::copies and not from the block.
void TestPrinterChoice::copiesKeptAfterAJob()
{
    setLabel(1, 4, 6);
    Fixture f;
    f.printer->copies = 3;
    for (int i = 0; i < 2; ++i) {
        auto *page = new PrintPage;
        page->image = QImage(20, 20, QImage::Format_RGB32);
        page->image.fill(Qt::white);
        f.printer->pages << page;
    }
    f.printer->printImages();
    QCOMPARE(f.printer->devMode().copies(), 1); // each page told one copy
    f.dialog.answer = {true, "Korvel Pelix 300", 3};
    QVERIFY(f.printer->selectPrinter());
    QCOMPARE(f.dialog.offeredCopies, 3);
}

void TestPrinterChoice::printerThatCannotBeOpened()
{
    setLabel(1, 4, 6);
    // Stands before the Fixture, whose constructor already calls getDevMode for a printer that the
    // fake cannot open.
    MessageRecorder messages;
    Fixture f("Gone");
    QVERIFY(!f.printer->selectPrinter());
    QVERIFY(!f.printer->dialogOpen);
    QVERIFY(!f.printer->pageSetupDialog());
    QCOMPARE(messages.texts(), QStringList({"Could not open printer", "Could not open printer"}));
    // The failure comes before the dialog, so its runner is not called.
    QCOMPARE(f.dialog.runs, 0);
}

void TestPrinterChoice::pageSetup()
{
    setLabel(8, 4, 6); // 300 x 300 dpi
    Fixture f;
    // Plays the driver's page setup: it edits the block in place and returns true for Ok.
    f.printer->setDialogRunners(f.dialog.runner(), [](Printer *, DriverSettingsBlock &block) {
        block.setPaperWidth(508);  // 2 in
        block.setPaperLength(762); // 3 in
        return true;
    });
    QVERIFY(f.printer->pageSetupDialog());
    // 508 / 254 = 2 in, which is 600 dots at 300 dpi; 762 / 254 = 3 in, which is 900.
    QCOMPARE(Config::instance()->userCanvasSize(), QSize(600, 900));
    QVERIFY(f.printer->labelSizeFromDriver);
    QCOMPARE(f.printer->devMode().fields(), DriverSettingsBlock::DialogFields);
    QCOMPARE(f.printer->driverFlag, 1);

    // Returning false is a cancelled page setup, which pageSetupDialog passes on to its caller.
    f.printer->setDialogRunners(f.dialog.runner(), [](Printer *, DriverSettingsBlock &) { return false; });
    QVERIFY(!f.printer->pageSetupDialog());
}

// The tests create a QWidget and message boxes, so they need a full widget application, unlike
// tests that run without a GUI.
QTEST_MAIN(TestPrinterChoice)
#include "tst_printerchoice.moc"
