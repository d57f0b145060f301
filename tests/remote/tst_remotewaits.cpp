// Kelvane-Remote with real boxes and dialogs that nobody at the machine closes, and
// commands that come in while another command waits in one: every command that opens a
// wait holding a label change sent after it on its own line, the label setup's
// label-type tree left from afar on a desktop PC and on the touch screen, a scale that
// another client's undo and add would pull an item from under, questions that guard the
// label and file dialogs opened from afar and left again, down to the end of the
// program, Escape at the screen in the save prompt, and a question that the start-up
// file asks. (Printing: tst_remoteprint.)

#include "privatecupsd.h"
#include "remoteprogram.h"
#include "virtualscreen.h"

#include <QDataStream>
#include <QDirIterator>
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

// The program's source files (below src, with their folder) that open a wait: a
// WaitScope of their own, or a dialog run through execDialog or a file dialog.
QSet<QString> placesThatOpenAWait()
{
    const QRegularExpression opens(
        R"(^(?!\s*//).*(\bWaitScope\b(?!::)|\bexecDialog\(|\baskOpenFileName\(|\bopenFileDialog\(|\bsaveFileDialog\())",
        QRegularExpression::MultilineOption);
    const QString src = sourceDir() + "/src/";
    QSet<QString> places;
    QDirIterator files(src, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString place = path.mid(src.size());
        // Where scopes and dialogs are made, not where a command opens one.
        if (place.startsWith("core/base/"))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && opens.match(QString::fromUtf8(file.readAll())).hasMatch())
            places << place;
    }
    return places;
}

} // namespace

class TstRemoteWaits : public QObject
{
    Q_OBJECT

private slots:
    // Every command that opens a wait, sent on one line followed by a label change: the
    // change waits, the line answered as far as the wait, until the wait is ended from
    // afar, and is made then. The rows are the places in the program that open a wait a
    // client can reach; a new place has to join them (or say where else it is met).
    void everyWaitHoldsTheRestOfItsLine()
    {
        struct Wait
        {
            QString place;   // the source file that opens it
            QString opener;  // the commands that open it
            QString ready;   // a button shown once it stands
            QString hidden;  // a button not shown then
            QString end;     // the line that ends it
        };
        const QList<Wait> waits = {
            {"printing/preferences.h", "BUTTON=pageSetup", "cancelButton", "", "BUTTON=cancelButton"},
            {"printing/preferences.h", "BUTTON=pageSetup;BUTTON=labelTypeButton", "okButton", "cancelButton",
             "BUTTON=cancel;BUTTON=cancelButton"},
            {"shell/mainwindow_items.cpp", "BUTTON=graphic", "accept", "", "BUTTON=cancel"},
            {"merge/mergemenu.cpp", "BUTTON=merge;BUTTON=openTable", "accept", "", "BUTTON=cancel"},
            {"shell/mainwindow_files.cpp", "BUTTON=saveLabel", "accept", "", "BUTTON=cancel"},
            {"shell/mainwindow_files.cpp", "BUTTON=newLabel", "yes", "", "BUTTON="}, // a message box
            {"printing/printer.cpp", "BUTTON=print", "accept", "", "BUTTON=cancel"},
        };
        // Met elsewhere: a print that waits for the printer queue, alone or in a run of
        // labels (tst_remoteprint); the ODBC dialogs, which need a driver, and the touch
        // screen's supply details run through execDialog as the rows' dialogs do.
        const QSet<QString> elsewhere = {"printing/pagerender.cpp", "printing/printjob.cpp", "odbc/sorbeldialog.cpp",
                                         "odbc/odbcconnectionbuilderdialog.cpp", "printing/supplydialog.cpp"};
        QSet<QString> tabled = elsewhere;
        for (const Wait &wait : waits)
            tabled << wait.place;
        const QSet<QString> untabled = placesThatOpenAWait() - tabled;
        QVERIFY2(untabled.isEmpty(), qPrintable("a wait opened in " + QStringList(untabled.cbegin(), untabled.cend()).join(", ")));

        PrivateCupsd cupsd;
        QVERIFY2(cupsd.start(), qPrintable(cupsd.error()));
        QVERIFY2(cupsd.addRasterQueue("Korvel-Pelix-300"), qPrintable(cupsd.error()));
        bool ok = false;
        cupsd.run("lpadmin", {"-d", "Korvel-Pelix-300"}, &ok);
        QVERIFY(ok);
        QProcessEnvironment printer;
        printer.insert("KELVANE_USB_SYSFS_ROOT", RemoteProgram::usbWithPrinter());
        RemoteProgram program;
        program.logMessages = false;
        QVERIFY2(program.start(printer), "Kelvane-Remote did not answer");
        const QString item = program.addItem("text");
        QCOMPARE(program.ask("BUTTON=exit"), QString("exit pressed")); // back to the item kinds
        // The label change: the text item's text, read with GET TEXT while it waits.
        QString text;
        for (qsizetype i = 0; i < waits.size(); ++i) {
            const Wait &wait = waits.at(i);
            const QString name = wait.place + ": " + wait.opener;
            RawClient opener(program.port());
            QVERIFY(opener.send(QString("%1;SET TEXT %2 %3\n").arg(wait.opener, item).arg(i).toLatin1()));
            QVERIFY2(hasButton(program, wait.ready), qPrintable(name));
            QVERIFY2(wait.hidden.isEmpty() || !program.ask("LIST BUTTON").split(',').contains(wait.hidden),
                     qPrintable(name));
            QVERIFY2(program.ask("GET TEXT " + item) == item + '=' + text, qPrintable(name));
            QVERIFY2(program.send(wait.end).join('\n').endsWith("pressed"), qPrintable(name));
            QByteArray replies;
            for (const QString &command : wait.opener.split(';'))
                replies += command.mid(7).toLatin1() + " pressed\n";
            text = QString::number(i);
            QCOMPARE(opener.readToEnd(30000).first, replies + (item + '=' + text).toLatin1() + '\n');
            QCOMPARE(program.ask("GET TEXT " + item), item + '=' + text);
        }
        QCOMPARE(program.ask("LIST ITEMS"), item);
        QVERIFY(program.isRunning());
    }

    // The label setup's label-type tree, opened from afar on a desktop PC, where it is
    // modal, and on the touch screen, where it is not: a label change sent after it on
    // its line waits; the tree's keys choose a type; Escape and BUTTON=cancel leave it
    // without the type, its OK with it, and the setup stands again until its Cancel,
    // after which the change is made.
    void labelTypeTreeLeftFromAfar_data()
    {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("applies");
        for (const bool desktop : {true, false}) {
            const char *screen = desktop ? "desktop" : "touch screen";
            QTest::addRow("%s, Escape", screen) << desktop << "KEY=1000000" << false;
            QTest::addRow("%s, cancel", screen) << desktop << "BUTTON=cancel" << false;
            QTest::addRow("%s, OK", screen) << desktop << "BUTTON=okButton" << true;
        }
    }

    void labelTypeTreeLeftFromAfar()
    {
        QFETCH(bool, desktop);
        QFETCH(QString, leave);
        QFETCH(bool, applies);
        RemoteProgram program;
        program.logMessages = false;
        QVERIFY2(program.start({}, {{"config/isDesktop", desktop}}), "Kelvane-Remote did not answer");
        const QString item = program.addItem("text");
        QCOMPARE(program.ask("UNSELECT ALL;BUTTON=pageSetup"), QString("ALL unselected\npageSetup pressed"));
        const QString type = program.ask("GET TYPE");
        QCOMPARE(program.ask("BUTTON=cancelButton"), QString("cancelButton pressed"));

        RawClient opener(program.port());
        QVERIFY(opener.send("BUTTON=pageSetup;BUTTON=labelTypeButton;SELECT " + item.toLatin1() + '\n'));
        QVERIFY(hasButton(program, "okButton"));
        QVERIFY(!program.ask("LIST BUTTON").split(',').contains("cancelButton"));
        // Down to the first group, open it, down to its first type.
        QCOMPARE(program.ask("KEY=1000015;KEY=1000014;KEY=1000015"),
                 QString("1000015 pressed\n1000014 pressed\n1000015 pressed"));
        QCOMPARE(program.ask("GET TYPE"), type);
        QCOMPARE(program.ask(leave), leave.mid(leave.indexOf('=') + 1) + " pressed");
        QVERIFY(hasButton(program, "cancelButton"));
        QCOMPARE(program.ask("GET TYPE") != type, applies);
        QCOMPARE(program.ask("LIST SELECTED"), QString());
        QCOMPARE(program.ask("BUTTON=cancelButton"), QString("cancelButton pressed"));
        QCOMPARE(opener.readToEnd(15000).first, "pageSetup pressed\nlabelTypeButton pressed\n" + item.toLatin1() + " selected\n");
        QCOMPARE(program.ask("LIST SELECTED"), item);
        QVERIFY(program.isRunning());
    }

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

    // Questions go on only when a client names the answer that goes on. The label file
    // given at the start asks "Open table /labels/addresses?": a press without a name
    // opens none (which would fail, and say so). The save dialog on the label's own
    // file, its accept, and Qt's question whether to replace the file answered with a
    // press without a name: the file is kept byte for byte, and the dialog stands again;
    // "yes" there replaces it. The exit prompt of a label without changes is left by a
    // press without a name.
    void replaceQuestionKeepsTheFile()
    {
        const QString path = freshDir("replace") + "/label.cnv";
        const QByteArray label = readFile(sourceDir() + "/tests/shell/files/golden.cnv");
        writeFile(path, label);
        RemoteProgram program;
        program.logMessages = false;
        program.arguments = QStringList{path};
        QVERIFY2(program.start(), "Kelvane-Remote did not answer");
        QVERIFY(hasButton(program, "yes"));
        QCOMPARE(program.ask("BUTTON="), QString("pressed"));
        QCOMPARE(program.ask("BUTTON="), QString("not found"));
        QVERIFY(!program.ask("LIST ITEMS").isEmpty());
        program.addItem("text"); // a change that a replace writes

        // Saves the label, answering Qt's question that the accept raises with `answer`.
        const auto saveAnswering = [&](const QString &answer) {
            RawClient save(program.port());
            QVERIFY(save.send("BUTTON=saveLabel\n"));
            QVERIFY(hasButton(program, "accept"));
            RawClient accept(program.port());
            QVERIFY(accept.send("BUTTON=accept\n"));
            // The question opens inside the accept, over the dialog.
            QVERIFY(QTest::qWaitFor([&] { return !program.ask("LIST BUTTON").split(',').contains("accept"); }, 15000));
            QCOMPARE(program.ask("BUTTON=" + answer), QString(answer + " pressed").trimmed());
            QCOMPARE(accept.readToEnd(15000).first, QByteArray("accept pressed\n"));
            if (answer.isEmpty()) {
                // The dialog stands again, and is left.
                QVERIFY(hasButton(program, "accept"));
                QCOMPARE(program.ask("BUTTON=cancel"), QString("cancel pressed"));
            }
            QCOMPARE(save.readToEnd(15000).first, QByteArray("saveLabel pressed\n"));
        };
        saveAnswering(QString());
        QCOMPARE(readFile(path), label);
        if (QTest::currentTestFailed())
            return;
        saveAnswering("yes");
        QVERIFY(readFile(path) != label);
        QCOMPARE(program.ask("GET BUTTON yes"), QString("yes not found"));

        RawClient exit(program.port());
        QVERIFY(exit.send("BUTTON=exitProgram\n"));
        QVERIFY(hasButton(program, "yes")); // "Would you like to exit now?"
        QCOMPARE(program.ask("BUTTON="), QString("pressed"));
        QCOMPARE(exit.readToEnd(15000).first, QByteArray("exitProgram pressed\n"));
        QVERIFY(program.isRunning());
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
