// Kelvane-Remote with real boxes and dialogs that nobody at the machine closes, and
// commands that come in while another command waits in one: a scale that another
// client's undo and add would pull an item from under, questions that guard the label
// and file dialogs opened from afar and left again, down to the end of the program,
// Escape at the screen in the save prompt, and a question that the start-up file asks.
// (Printing: tst_remoteprint.)

#include "remoteprogram.h"
#include "virtualscreen.h"

#include <QDataStream>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace kelvane::test;

namespace {

// Waits until a shown button of that name is there to press, as a client would look.
bool hasButton(const RemoteProgram &program, const QString &name)
{
    return QTest::qWaitFor([&] { return program.ask("LIST BUTTON").split(',').contains(name); }, 15000);
}

} // namespace

class TstRemoteWaits : public QObject
{
    Q_OBJECT

private slots:
    // A scale of the selection that would make one barcode too large is refused whole in
    // its box, inside the command. Another client's undo and add wait until the scale is
    // done.
    void undoAndAddWaitForAScale()
    {
        RemoteProgram program;
        program.logMessages = false;
        // Every press doubles the selection's size: from an inch, three presses make 8
        // inches, and a fourth would make 16.
        QVERIFY2(program.start({}, {{"config/scale", "1/2"}}), "Kelvane-Remote did not answer");
        const QString grown = program.addItem("twoD");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(program.ask("BUTTON=scalePlus"), QString("scalePlus pressed"));
        const QString other = program.addItem("twoD");
        QCOMPARE(program.ask("SELECT ALL;LIST SELECTED").count(','), 1);

        RawClient scale(program.port());
        QVERIFY(scale.send("BUTTON=scalePlus\n"));
        QCOMPARE(program.ask("VERSION"), QString("VERSION=2.0.18.224"));
        RawClient change(program.port());
        QVERIFY(change.send("LIST ITEMS;BUTTON=undo;BUTTON=add\n"));
        // The line runs inside the scale's box as far as it reads, and there it waits.
        const QString before = QString::fromLatin1(change.readUntil("\n", 15000)).trimmed();
        const QStringList names = before.split(',');
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()), QSet<QString>({grown, other}));
        QCOMPARE(program.ask("LIST ITEMS"), before);
        // The box is there, and closes.
        QCOMPARE(program.ask("BUTTON="), QString("pressed"));

        QCOMPARE(scale.readToEnd(15000).first, QByteArray("scalePlus failed\n"));
        const QByteArray changed = change.readToEnd(15000).first;
        QVERIFY2(QRegularExpression("^undo pressed\nadd returned B\\d+\n$").match(changed).hasMatch(),
                 changed.constData());
        // The scale left the label as it was: the undo took the other barcode's add back.
        const QStringList states = program.undoAll();
        QCOMPARE(states.last(), QString());
        QVERIFY(states.join(',').contains(grown));
        QVERIFY(!states.join(',').contains(other));
        QVERIFY(program.isRunning());
    }

    // A question that guards the label keeps it unless a client names the answer that
    // goes on, and file dialogs that commands open are left from afar without a file:
    // "Save modified label?" left with BUTTON=, then answered "yes" and its save dialog
    // cancelled; eight open dialogs from clients that went away, one after the other; the
    // exit prompt left with BUTTON=, then answered "exitWithoutSaving", which ends the
    // program.
    void questionsAndFileDialogsLeftFromAfar()
    {
        RemoteProgram program;
        program.logMessages = false;
        QVERIFY2(program.start(), "Kelvane-Remote did not answer");
        const QString item = program.addItem("text");

        RawClient fresh(program.port());
        QVERIFY(fresh.send("BUTTON=newLabel;BUTTON=newLabel\n"));
        QVERIFY(hasButton(program, "no"));
        QCOMPARE(program.ask("BUTTON="), QString("pressed")); // Cancel
        QVERIFY(hasButton(program, "yes"));
        QCOMPARE(program.ask("BUTTON=yes"), QString("yes pressed"));
        QVERIFY(hasButton(program, "accept")); // the save dialog's
        QCOMPARE(program.ask("BUTTON=cancel"), QString("cancel pressed"));
        QCOMPARE(fresh.readToEnd(15000).first, QByteArray("newLabel pressed\nnewLabel pressed\n"));
        QCOMPARE(program.ask("LIST ITEMS"), item);

        for (int i = 0; i < 8; ++i)
            QVERIFY(RawClient(program.port()).send("BUTTON=openLabel\n"));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(program.ask("BUTTON=;LIST ITEMS"), "pressed\n" + item);
        QCOMPARE(program.ask("BUTTON="), QString("not found"));

        RawClient exit(program.port());
        QVERIFY(exit.send("BUTTON=exitProgram;BUTTON=exitProgram\n"));
        QVERIFY(hasButton(program, "exitWithoutSaving"));
        QCOMPARE(program.ask("BUTTON="), QString("pressed")); // Cancel
        QCOMPARE(program.ask("LIST ITEMS"), item);
        QVERIFY(hasButton(program, "exitWithoutSaving"));
        QCOMPARE(program.ask("BUTTON=exitWithoutSaving"), QString("exitWithoutSaving pressed"));
        QCOMPARE(exit.readToEnd(15000).first, QByteArray("exitProgram pressed\nexitProgram pressed\n"));
        QVERIFY(program.finishes(15000));
    }

    // Escape pressed at the screen in "Save modified label?" keeps the label.
    void escapeInTheSavePromptKeepsTheLabel()
    {
        VirtualScreen screen;
        QVERIFY2(screen.start(), qPrintable(screen.error()));
        RemoteProgram program;
        program.logMessages = false;
        QVERIFY2(program.start(screen.environment()), "Kelvane-Remote did not answer");
        const QString item = program.addItem("text");

        RawClient fresh(program.port());
        QVERIFY(fresh.send("BUTTON=newLabel\n"));
        const QString box = screen.xdotool({"search", "--sync", "--all", "--onlyvisible", "--pid",
                                            QString::number(program.processId()), "--name", "^Unsaved changes$"});
        QVERIFY2(!box.isEmpty() && !box.contains('\n'), qPrintable(box));
        bool ok = false;
        screen.xdotool({"windowfocus", "--sync", box}, &ok);
        QVERIFY(ok);
        screen.xdotool({"key", "Escape"}, &ok);
        QVERIFY(ok);
        QCOMPARE(fresh.readToEnd(15000).first, QByteArray("newLabel pressed\n"));
        QCOMPARE(program.ask("LIST ITEMS"), item);
        QVERIFY(program.isRunning());
    }

    // Started with a label file that asks a question: the port answers while it stands,
    // a client answers it, and a change sent meanwhile runs once the start-up is over.
    void startUpQuestionAnsweredFromAfar()
    {
        const QString file = freshDir("start-up") + "/newer.cnv";
        {
            QFile newer(file);
            QVERIFY(newer.open(QIODevice::WriteOnly));
            QDataStream out(&newer);
            out << qint32(12) << qint32(2000025); // a label of a later program
        }
        RemoteProgram program;
        program.logMessages = false;
        program.arguments = QStringList{file};
        QVERIFY2(program.start(), "Kelvane-Remote did not answer");
        RawClient change(program.port());
        QVERIFY(change.send("BUTTON=text\n"));
        QCOMPARE(program.ask("VERSION"), QString("VERSION=2.0.18.224"));
        // "Invalid canvas file version (2000025 != 2000024)", answered.
        QCOMPARE(program.ask("BUTTON="), QString("pressed"));
        QCOMPARE(change.readToEnd(15000).first, QByteArray("text pressed\n"));
        QCOMPARE(program.ask("BUTTON="), QString("not found"));
        QCOMPARE(program.ask("LIST ITEMS"), QString());
        QVERIFY(program.isRunning());
    }
};

QTEST_MAIN(TstRemoteWaits)
#include "tst_remotewaits.moc"
