// Kelvane-Remote with real boxes and dialogs that nobody at the machine closes, and
// commands that come in while another command waits in one: a print and a scale that
// another client's undo and add would pull items from under, file dialogs opened from
// afar and closed again, down to the end of the program.

#include "privatecupsd.h"
#include "remoteprogram.h"

#include <QRegularExpression>
#include <QTest>

using namespace kelvane::test;

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

// Adds an item on a page of the object menu; its name.
QString addItem(RemoteProgram &program, const QString &page)
{
    program.ask("BUTTON=" + page);
    const QString reply = program.ask("BUTTON=add");
    const QRegularExpressionMatch m = QRegularExpression("^add returned ([A-Z]\\d+)$").match(reply);
    return m.hasMatch() ? m.captured(1) : reply;
}

// Undoes more steps than were made: the items after each step that changed them. A
// label and history that stayed consistent go back to an empty label without a fault.
QStringList undoAll(RemoteProgram &program)
{
    QStringList states{program.ask("LIST ITEMS")};
    for (int i = 0; i < 20 && program.isRunning(); ++i) {
        const QString items = program.ask("BUTTON=undo;LIST ITEMS").section('\n', 1);
        if (items != states.last())
            states << items;
    }
    return states;
}

} // namespace

class TstRemoteWaits : public QObject
{
    Q_OBJECT

private slots:
    // A print puts the selected items aside and runs a pass of the event loop before it
    // renders a label over 5,760,000 dots. Another client's undo and add would take the
    // selected item off and delete it meanwhile; they wait until the print has returned.
    // Two prints come in before them, so that the second print has its turn while the
    // first one renders, and the undo and add theirs inside a print (where the selection
    // is set aside: LIST SELECTED answers nothing), unless they only came once both were
    // done.
    void undoAndAddWaitForAPrint()
    {
        PrivateCupsd cupsd;
        QVERIFY2(cupsd.start(), qPrintable(cupsd.error()));
        QVERIFY2(cupsd.addRasterQueue(Queue), qPrintable(cupsd.error()));
        bool ok = false;
        cupsd.run("lpadmin", {"-d", Queue}, &ok);
        QVERIFY(ok);
        QProcessEnvironment env;
        env.insert("KELVANE_USB_SYSFS_ROOT", RemoteProgram::usbWithPrinter());
        RemoteProgram program;
        program.logMessages = false;
        // 4 x 40 inches.
        const QVariantMap label = {
            {"config/dynamicLength", false}, {"config/userLabelWidth", 4.0}, {"config/userLabelLength", 40.0}};
        QVERIFY2(program.start(env, label),
                 "Kelvane-Remote did not answer");
        const QString kept = addItem(program, "text");
        const QString printed = addItem(program, "text");
        QCOMPARE(program.ask("LIST SELECTED"), printed);

        std::vector<std::unique_ptr<RawClient>> prints;
        for (int i = 0; i < 2; ++i) {
            prints.push_back(std::make_unique<RawClient>(program.port()));
            QVERIFY(prints.back()->send("PRINT 1\n"));
        }
        RawClient change(program.port());
        QVERIFY(change.send("LIST SELECTED;BUTTON=undo;BUTTON=add\n"));

        for (const auto &print : prints)
            QCOMPARE(print->readToEnd(60000).first, QByteArray("PRINT 1 done\n"));
        const QByteArray changed = change.readToEnd(15000).first;
        const QRegularExpressionMatch m =
            QRegularExpression("^(" + printed + ")?\nundo pressed\nadd returned (T\\d+)\n$").match(changed);
        QVERIFY2(m.hasMatch(), changed.constData());
        QCOMPARE(cupsd.capturedJobs(2).size(), 2);

        QCOMPARE(undoAll(program), QStringList({kept + ',' + m.captured(2), kept, QString()}));
        QVERIFY(program.isRunning());
    }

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
        const QString grown = addItem(program, "twoD");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(program.ask("BUTTON=scalePlus"), QString("scalePlus pressed"));
        const QString other = addItem(program, "twoD");
        QCOMPARE(program.ask("SELECT ALL;LIST SELECTED").count(','), 1);

        RawClient scale(program.port());
        QVERIFY(scale.send("BUTTON=scalePlus\n"));
        QCOMPARE(program.ask("VERSION"), QString("VERSION=2.0.18.224"));
        RawClient change(program.port());
        QVERIFY(change.send("BUTTON=undo;BUTTON=add\n"));
        QCOMPARE(program.ask("VERSION"), QString("VERSION=2.0.18.224"));
        // The box is there, and closes.
        QCOMPARE(program.ask("BUTTON="), QString("pressed"));

        QCOMPARE(scale.readToEnd(15000).first, QByteArray("scalePlus pressed\n"));
        const QByteArray changed = change.readToEnd(15000).first;
        QVERIFY2(QRegularExpression("^undo pressed\nadd returned B\\d+\n$").match(changed).hasMatch(),
                 changed.constData());
        const QStringList states = undoAll(program);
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
        const QString item = addItem(program, "text");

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
