// The main window's exit prompt: its text, buttons and default for each state of the
// label, and what each button does to the label's file.
#include "filecommandstest.h"

#include <QTest>

using windowfixture::FileDialogs;

// Each test brings the window's label into a state, creates an ExitBox, calls closePrompt() and
// then compares. The box has to exist before that call, because it records the prompt and clicks
// the chosen button. Two tests run from tables; the third covers a label opened from a template
// file.
class TestFileCommandsExit : public FileCommandsTest
{
    Q_OBJECT
private slots:
    void exitPromptButtons_data();
    void exitPromptButtons();
    void exitPromptActions_data();
    void exitPromptActions();
    void exitSavesOverTemplateAsLabel();
};

void TestFileCommandsExit::exitPromptButtons_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    const QString unsaved = QStringLiteral("Label contains unsaved changes. Would you like to save changes?");
    // withCancel is true here, yet only Yes and No are expected: the flag adds no Cancel button to
    // an unmodified label's prompt.
    QTest::newRow("unmodified") << false << true << true << "Would you like to exit now?"
                                << QStringList{"Yes", "No"} << "Yes";
    // A modified label's prompt can always be left with the label kept.
    QTest::newRow("modified, no file") << true << false << false << unsaved
                                       << QStringList{ExitWithout, SaveAs, "Cancel"} << QString();
    QTest::newRow("modified, file") << true << true << false << unsaved
                                    << QStringList{ExitWithout, SaveAs, Overwrite, "Cancel"} << QString();
    // Differs from the row above only in withCancel, which changes the default button and not the
    // set of buttons.
    QTest::newRow("modified, file, cancel") << true << true << true << unsaved
                                            << QStringList{ExitWithout, SaveAs, Overwrite, "Cancel"}
                                            << "Cancel";
}

void TestFileCommandsExit::exitPromptButtons()
{
    QFETCH(bool, modified);
    QFETCH(bool, named);
    QFETCH(bool, withCancel);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    // Saving comes before the shape is added, since a save leaves the label unmodified and would
    // undo the state the row asks for.
    if (named)
        savedLabel(QStringLiteral("exit.cnv"));
    if (modified)
        windowfixture::addShape(*m_window);
    ExitBox box;
    m_window->closePrompt(withCancel);
    QCOMPARE(box.shown, 1);
    QCOMPARE(box.text, text);
    QStringList shown = box.buttons;
    QStringList wanted = buttons;
    // Both lists are sorted, so the order of the buttons does not matter to the comparison.
    shown.sort();
    wanted.sort();
    QCOMPARE(shown, wanted);
    // An empty name in the table means the default button is not checked.
    if (!defaultButton.isEmpty())
        QCOMPARE(box.defaultButton, defaultButton);
    // Closed without a button: the program goes on.
    QVERIFY(m_window->isVisible());
}

void TestFileCommandsExit::exitPromptActions_data()
{
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer
    QTest::addColumn<bool>("exits");
    QTest::addColumn<QString>("written"); // the file that holds the label after
    // The label exits with its changes dropped, so no file is expected to hold them.
    QTest::newRow("exit without saving") << ExitWithout << QString() << true << QString();
    QTest::newRow("save as") << SaveAs << "new.cnv" << true << "new.cnv";
    QTest::newRow("save as cancelled") << SaveAs << QString() << false << QString();
    QTest::newRow("overwrite") << Overwrite << QString() << true << "exit.cnv";
    QTest::newRow("cancel") << "Cancel" << QString() << false << QString();
}

void TestFileCommandsExit::exitPromptActions()
{
    QFETCH(QString, click);
    QFETCH(QString, saveAs);
    QFETCH(bool, exits);
    QFETCH(QString, written);
    const QString file = savedLabel(QStringLiteral("exit.cnv"));
    // Taken before the second shape is added, so that an untouched file can be told from an
    // overwritten one.
    const QByteArray before = fileBytes(file);
    windowfixture::addShape(*m_window, QPointF(300, 50));
    {
        FileDialogs dialogs;
        // An empty answer stands for a cancelled dialog and must stay empty instead of becoming a
        // path in the test folder.
        dialogs.answer = saveAs.isEmpty() ? QString() : path(saveAs);
        ExitBox box;
        box.click = click;
        m_window->closePrompt(true);
    }
    QCOMPARE(m_boxes.texts(), QStringList());
    // Exiting clears the modified state even when nothing was saved; a cancelled prompt or save
    // dialog keeps it.
    QCOMPARE(m_window->isModified(), !exits);
    QCOMPARE(closesWithoutPrompt(), exits);
    if (!written.isEmpty()) {
        const QByteArray after = fileBytes(path(written));
        QVERIFY(after.size() > before.size()); // two shapes now
    }
    // Save as, for example, must put the larger label in new.cnv and leave exit.cnv byte for byte
    // as it was.
    if (written != QLatin1String("exit.cnv"))
        QCOMPARE(fileBytes(file), before);
}

void TestFileCommandsExit::exitSavesOverTemplateAsLabel()
{
    // A template named on the command line: its name ends in ".roc", and a folder of
    // the path holds ".roc" as well.
    QVERIFY(QDir().mkpath(path(QStringLiteral("my.rocket"))));
    const QString label = savedLabel(QStringLiteral("my.rocket/t.cnv"));
    const QString templ = path(QStringLiteral("my.rocket/t.roc"));
    // The rename leaves no t.cnv behind, so the one found at the end can only come from the exit
    // prompt.
    QVERIFY(QFile::rename(label, templ));
    const QByteArray before = fileBytes(templ);
    m_window->newLabelSlot();
    {
        FileDialogs dialogs; // the desktop's open dialog offers templates too
        dialogs.answer = templ;
        m_window->openLabelSlot();
    }
    QCOMPARE(m_window->fileName(), templ);

    windowfixture::addShape(*m_window);
    ExitBox box;
    box.click = Overwrite;
    m_window->closePrompt(false);
    // Overwrite leaves the template alone and writes a label beside it. Only the ending may
    // change: replacing each ".roc" in my.rocket/t.roc would give my.cnvket/t.cnv, and the next
    // check would fail.
    QCOMPARE(fileBytes(templ), before);
    QVERIFY(QFile::exists(path(QStringLiteral("my.rocket/t.cnv"))));
    QVERIFY(!m_window->isModified());
}

QTEST_MAIN(TestFileCommandsExit)
#include "tst_filecommands_exit.moc"
