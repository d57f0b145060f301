/*
 * Checks the message and dialog helpers two ways: with a hook that answers in place of a box, and
 * with real boxes that a timer finds and closes from inside the event loop they run. A hook set
 * through setDialogHook or logMessagesIfAsked outlives the call that set it, so the tests that do
 * so clear it again for those that follow. The last test stands apart: it writes an INI file and
 * reads it back with the keys in other letter case.
 */
#include "messages.h"
#include "settingskeys.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

using namespace kelvane;

namespace {

// The button texts in the translation context the boxes look them up in, and nothing
// else: a box that asks elsewhere keeps its English words.
class ButtonTranslator : public QTranslator
{
public:
    // A null string means "not translated" to Qt, which then shows the source text. That covers a
    // foreign context and also a word not in the table, such as "Cancel".
    QString translate(const char *context, const char *text, const char *, int) const override
    {
        if (qstrcmp(context, "Utilities") != 0)
            return QString();
        static const QHash<QByteArray, QString> words{{"Yes", "Ja"}, {"No", "Nein"}, {"Ok", "Gut"}};
        return words.value(text);
    }
    // QTranslator calls itself empty until a file is loaded, and installTranslator returns false
    // for an empty one, so the QVERIFY around it would fail without this.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void hookRecordsAndAnswers();
    void realBoxesCarryTheirButtonsAndWidth_data();
    void realBoxesCarryTheirButtonsAndWidth();
    void dialogHookAnswers();
    void unexpectedDialogsFailTheTest_data();
    void unexpectedDialogsFailTheTest();
    void messageLogWritesAndAnswersBoxes();
    void settingsKeysIgnoreCase();
};

void TestMessages::hookRecordsAndAnswers()
{
    test::MessageRecorder recorder(QMessageBox::No);
    QCOMPARE(askYesNo(nullptr, "Title", "Really?"), int(QMessageBox::No));
    // The recorder gives its one fixed answer whatever the kind of box, so even a warning returns
    // No here.
    QCOMPARE(showWarning(nullptr, "W", "careful", 400), int(QMessageBox::No));
    showPixmapMessage(nullptr, "P", QPixmap(4, 4));
    QCOMPARE(recorder.count(), 3);
    QCOMPARE(recorder.records().at(0).kind, MessageKind::Question);
    QCOMPARE(recorder.records().at(1).kind, MessageKind::Warning);
    QCOMPARE(recorder.records().at(1).text, QString("careful"));
    QCOMPARE(recorder.records().at(2).kind, MessageKind::Pixmap);
    QCOMPARE(recorder.titles(), QStringList({"Title", "W", "P"}));
}

void TestMessages::realBoxesCarryTheirButtonsAndWidth_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<bool>("escape"); // Escape pressed instead of the default button
    // The first number picks the case of the switch in the test. A number without a case opens no
    // box, and the row fails at QVERIFY(found).
    QTest::newRow("information") << 0 << 0 << QStringList{"Ok"} << int(QMessageBox::Ok) << false << false;
    QTest::newRow("critical wide") << 2 << 400 << QStringList{"Ok"} << int(QMessageBox::Ok) << false << false;
    QTest::newRow("question") << 3 << 0 << QStringList{"Yes", "No"} << int(QMessageBox::Yes) << false << false;
    QTest::newRow("question, escape") << 3 << 0 << QStringList{"Yes", "No"} << int(QMessageBox::No) << false
                                      << true;
    // A question that guards unsaved work: Escape is its Cancel, never No.
    QTest::newRow("question with cancel, escape") << 4 << 0 << QStringList{"Yes", "No", "Cancel"}
                                                  << int(QMessageBox::Cancel) << false << true;
    // Only the button's text changes with the language; the value returned is still Ok.
    QTest::newRow("information translated") << 0 << 0 << QStringList{"Gut"} << int(QMessageBox::Ok) << true
                                            << false;
    QTest::newRow("question translated") << 3 << 0 << QStringList{"Ja", "Nein"} << int(QMessageBox::Yes)
                                         << true << false;
}

void TestMessages::realBoxesCarryTheirButtonsAndWidth()
{
    QFETCH(int, kind);
    QFETCH(int, minWidth);
    QFETCH(QStringList, buttons);
    QFETCH(int, answer);
    QFETCH(bool, translated);
    QFETCH(bool, escape);
    // QTranslator's destructor takes it out of the application, so a translated row leaves no
    // German words to the next.
    ButtonTranslator translator;
    const test::RealBoxes realBoxes;
    if (translated)
        QVERIFY(QCoreApplication::installTranslator(&translator));

    // The box is looked for from the event loop it runs; whatever is found, it is closed,
    // and the checks run after the call, so a missing or odd box fails instead of hanging.
    QStringList seen;
    int width = 0;
    Qt::WindowFlags flags;
    bool found = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    // The lambda works on this function's locals by reference. The timer is declared after them
    // and so is destroyed first.
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        QMessageBox *box = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                box = b;
        }
        if (!box) {
            if (waited.elapsed() > 5000)
                poll.stop();
            return;
        }
        // Stopped before the box is handled: a second tick on the same box would add its buttons
        // to seen again.
        poll.stop();
        // A box that is visible but not modal counts as not found.
        found = box == QApplication::activeModalWidget();
        for (QAbstractButton *b : box->buttons())
            seen << b->text();
        // The larger of the actual width and what the layout demands counts: a box 380 wide whose
        // layout needs 400 gives 400 and meets a minWidth of 400.
        width = qMax(box->width(), box->layout()->totalMinimumSize().width());
        flags = box->windowFlags();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (QPushButton *b = box->defaultButton())
            b->click();
        else
            box->reject();
    });
    // Has to run before the switch, since each call there returns only once its box is closed.
    poll.start();

    // 0 is QMessageBox::NoButton, which no row expects as its answer.
    int result = 0;
    switch (kind) {
    case 0: result = showInformation(nullptr, "T", "text", minWidth); break;
    case 2: result = showCritical(nullptr, "T", "text", minWidth); break;
    case 3: result = askYesNo(nullptr, "T", "text", minWidth); break;
    case 4: result = askYesNoCancel(nullptr, "T", "text", minWidth); break;
    }
    QVERIFY(found);
    // Button order differs between platforms, so both lists are sorted: Yes, No becomes No, Yes on
    // either side.
    seen.sort();
    buttons.sort();
    QCOMPARE(seen, buttons);
    QCOMPARE(result, answer);
    QVERIFY(width >= minWidth);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
}

void TestMessages::dialogHookAnswers()
{
    // 7 is neither Accepted (1) nor Rejected (0), so it can only have come from the hook.
    setDialogHook([](QDialog *) { return 7; });
    QDialog dialog;
    QCOMPARE(execDialog(&dialog), 7);
    // Without this the hook would answer the dialogs of the next test, which needs execDialog to
    // find none.
    setDialogHook({});
}

void TestMessages::unexpectedDialogsFailTheTest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a prompt of the program's own") << "box";
    QTest::newRow("a password prompt") << "input";
    QTest::newRow("any other dialog") << "dialog";
}

// Every dialog run through execDialog without a hook fails the running test at once and
// is answered as a cancel: none waits for a person.
void TestMessages::unexpectedDialogsFailTheTest()
{
    QFETCH(QString, kind);
    std::unique_ptr<QDialog> dialog;
    if (kind == QLatin1String("box")) {
        auto *box = new QMessageBox(QMessageBox::Question, "Exit", "Would you like to exit now?",
                                    QMessageBox::Yes | QMessageBox::No);
        dialog.reset(box);
    } else if (kind == QLatin1String("input")) {
        auto *prompt = new QInputDialog;
        prompt->setWindowTitle("Password");
        prompt->setLabelText("Enter the password");
        dialog.reset(prompt);
    } else {
        dialog = std::make_unique<QDialog>();
        dialog->setWindowTitle("Data source");
    }
    // The next check to run takes up this expected failure, and it must be one inside execDialog.
    // If nothing failed there, the QCOMPARE below would pass unexpectedly, which counts as a
    // failure too.
    QEXPECT_FAIL("", "the dialog was not expected", Continue);
    const int result = execDialog(dialog.get());
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
}

void TestMessages::messageLogWritesAndAnswersBoxes()
{
    // Unset, the hook in place stays.
    test::MessageRecorder recorder(QMessageBox::No);
    qunsetenv("KELVANE_MESSAGE_LOG");
    logMessagesIfAsked();
    QCOMPARE(askYesNo(nullptr, "Kept", "hook?"), int(QMessageBox::No));
    QCOMPARE(recorder.count(), 1);

    // Set, each box is appended as one line and answered with its default button.
    QTemporaryDir dir;
    const QString logFile = dir.filePath("messages.log");
    qputenv("KELVANE_MESSAGE_LOG", logFile.toLocal8Bit());
    logMessagesIfAsked();
    // The boxes below must still reach the log, so the variable matters only while
    // logMessagesIfAsked runs.
    qunsetenv("KELVANE_MESSAGE_LOG");
    // Yes tells the log's answer from the recorder's, which would be No.
    QCOMPARE(askYesNo(nullptr, "Save", "Save changes?"), int(QMessageBox::Yes));
    QCOMPARE(showCritical(nullptr, "Error", "Cannot read file"), int(QMessageBox::Ok));
    showPixmapMessage(nullptr, "Picture", QPixmap(4, 4));
    setMessageHook({});
    QCOMPARE(recorder.count(), 1);

    QFile log(logFile);
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    // Title, tab, text, newline; the picture has no text, so its line ends right after the tab.
    QCOMPARE(QString::fromUtf8(log.readAll()),
             QString("Save\tSave changes?\nError\tCannot read file\nPicture\t\n"));
}

void TestMessages::settingsKeysIgnoreCase()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Tessel.ini");
    {
        // The inner scope destroys this object before the second one opens the file, so the values
        // read below have outlived their writer.
        IniSettings s(file);
        s.setValue("config/isDesktop", true);
        s.setValue("config/WindowYPos", 70);
    }
    IniSettings s(file);
    QCOMPARE(s.value("config/ISDESKTOP").toBool(), true);
    // Starts at a value other than the stored 70, so an unread key would show.
    int y = 50;
    readSetting(s, "config/windowYPos", y);
    QCOMPARE(y, 70);
    int missing = 5;
    readSetting(s, "config/nothing", missing);
    QCOMPARE(missing, 5);

    s.setValue("CONFIG/windowypos", 80); // written under the spelling already in the file
    s.sync();
    // A key stored under the new spelling as well would make this 3.
    QCOMPARE(s.settings().allKeys().count(), 2);
    QCOMPARE(s.settings().value("config/WindowYPos").toInt(), 80);
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
