// Kelvane-Remote with real boxes and dialogs that nobody at the machine closes, and
// commands that come in while another command waits in one: a scale that another
// client's undo and add would pull an item from under, file dialogs opened from afar
// and closed again, down to the end of the program. (Printing: tst_remoteprint.)

#include "remoteprogram.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace kelvane::test;

class TstRemoteWaits : public QObject
{
    Q_OBJECT

private slots:
    // Scaling walks the selection; a barcode that would grow too large says so in a box,
    // half-way. Another client's undo and add would delete the other selected barcode,
    // which the scale and its undo record still hold; they wait until the scale is done.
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

        QCOMPARE(scale.readToEnd(15000).first, QByteArray("scalePlus pressed\n"));
        const QByteArray changed = change.readToEnd(15000).first;
        QVERIFY2(QRegularExpression("^undo pressed\nadd returned B\\d+\n$").match(changed).hasMatch(),
                 changed.constData());
        const QStringList states = program.undoAll();
        QCOMPARE(states.last(), QString());
        QVERIFY(states.join(',').contains(grown));
        QVERIFY(states.join(',').contains(other));
        QVERIFY(program.isRunning());
    }

    // File dialogs that commands open are closed from afar with BUTTON=, as Cancel: the
    // save dialog after "Save modified label?" was answered Yes, and eight open dialogs
    // from clients that went away, one after the other. Then the program can still be
    // ended from afar.
    void fileDialogsCloseFromAfar()
    {
        RemoteProgram program;
        program.logMessages = false;
        QVERIFY2(program.start(), "Kelvane-Remote did not answer");
        const QString item = program.addItem("text");

        RawClient fresh(program.port());
        QVERIFY(fresh.send("BUTTON=newLabel\n"));
        QCOMPARE(program.ask("BUTTON="), QString("pressed")); // Yes, save it
        QCOMPARE(program.ask("BUTTON="), QString("pressed")); // no file after all
        QCOMPARE(fresh.readToEnd(15000).first, QByteArray("newLabel pressed\n"));
        QCOMPARE(program.ask("LIST ITEMS"), item);

        for (int i = 0; i < 8; ++i)
            QVERIFY(RawClient(program.port()).send("BUTTON=openLabel\n"));
        for (int i = 0; i < 8; ++i)
            QCOMPARE(program.ask("BUTTON=;LIST ITEMS"), "pressed\n" + item);
        QCOMPARE(program.ask("BUTTON="), QString("not found"));

        RawClient exit(program.port());
        QVERIFY(exit.send("BUTTON=exitProgram\n"));
        QCOMPARE(program.ask("VERSION"), QString("VERSION=2.0.18.224"));
        // "Exit without saving changes".
        QCOMPARE(program.ask("BUTTON="), QString("pressed"));
        QCOMPARE(exit.readToEnd(15000).first, QByteArray("exitProgram pressed\n"));
        QVERIFY(program.finishes(15000));
    }
};

QTEST_MAIN(TstRemoteWaits)
#include "tst_remotewaits.moc"
