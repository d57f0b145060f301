// Kelvane-Remote printing for real: with one of the maker's printers on USB and a
// private CUPS scheduler whose default queue captures each job, PRINT sends the label
// to the spooler, and the copy count it names is kept for the prints after it; a print
// the spooler refuses is answered as failed; another client's undo and add wait for a
// print that has put the selection aside, and so do the window's own keys; a print that
// waits for a full queue is cancelled from afar, and so is the print dialog. An edit that
// would leave a barcode undrawable is refused ("failed") and a GET reads what the item
// holds; a label holding a barcode it cannot draw is not printed.

#include "capturedraster.h"
#include "privatecupsd.h"
#include "remoteprogram.h"
#include "virtualscreen.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

using namespace kelvane::test;

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");
constexpr int MaxJobs = 3;

// The copy count of a captured raster job's first page; -1 when it is no raster.
int rasterCopies(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return -1;
    int copies = -1;
    if (cups_raster_t *raster = cupsRasterOpen(fd, CUPS_RASTER_READ)) {
        cups_page_header2_t header;
        if (cupsRasterReadHeader2(raster, &header))
            copies = int(header.NumCopies);
        cupsRasterClose(raster);
    }
    ::close(fd);
    return copies;
}

// The lines of the program's message log from the one numbered from on.
QStringList messagesFrom(const RemoteProgram &program, int from)
{
    QFile log(program.messageLog());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts).mid(from);
}

// Changes the type of the linear barcode whose data is `data` in a saved label file:
// the record that follows the data is the special text, the merge key and the type.
bool changeBarcodeType(const QString &path, const QString &data, qint32 from, qint32 to)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    QByteArray text;
    {
        QDataStream out(&text, QIODevice::WriteOnly);
        out << data;
    }
    const qsizetype at = bytes.indexOf(text);
    if (at < 0 || bytes.indexOf(text, at + 1) >= 0)
        return false;
    QDataStream in(bytes.mid(at + text.size()));
    QString special, key;
    qint32 type = 0;
    in >> special >> key;
    const qint64 typeAt = at + text.size() + in.device()->pos();
    in >> type;
    if (in.status() != QDataStream::Ok || type != from)
        return false;
    QByteArray changed;
    QDataStream(&changed, QIODevice::WriteOnly) << to;
    bytes.replace(typeAt, changed.size(), changed);
    return file.seek(0) && file.write(bytes) == bytes.size();
}

} // namespace

class TstRemotePrint : public QObject
{
    Q_OBJECT

    PrivateCupsd cupsd;
    QProcessEnvironment printerEnvironment;
    RemoteProgram program;

private slots:
    void initTestCase()
    {
        // Few jobs fill the scheduler, so that a print waits for room.
        cupsd.setMaxJobs(MaxJobs);
        QVERIFY2(cupsd.start(), qPrintable(cupsd.error()));
        QVERIFY2(cupsd.addRasterQueue(Queue), qPrintable(cupsd.error()));
        bool ok = false;
        cupsd.run("lpadmin", {"-d", Queue}, &ok);
        QVERIFY(ok);
        printerEnvironment.insert("KELVANE_USB_SYSFS_ROOT", RemoteProgram::usbWithPrinter());
        // The scheduler's socket is in this process's environment, which the program gets.
        QVERIFY2(program.start(printerEnvironment), "Kelvane-Remote did not answer");
    }

    void printALabel()
    {
        const QString added = program.addItem("text");
        QCOMPARE(program.ask("SET TEXT " + added + " Printed remotely"), added + "=Printed remotely");

        QCOMPARE(program.ask("PRINT"), QString("PRINT done"));
        QStringList jobs = cupsd.capturedJobs(1);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(rasterCopies(jobs.last()), 1);

        // The first print made the printer object, which keeps the count from now on.
        QCOMPARE(program.ask("PRINT 2"), QString("PRINT 2 done"));
        jobs = cupsd.capturedJobs(2);
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(rasterCopies(jobs.last()), 2);
        QVERIFY(program.isRunning());
    }

    // A Code 128 whose text is set to 200 points needs more dots than its box has, and a
    // UPC-A takes no letters: both edits answer "failed" with one message each, the item
    // keeps its record and the page shows it, so a GET reads what the item holds, and the
    // label prints its barcode. A label file whose barcode's type its data does not fit
    // opens with the barcode undrawable and is not printed: "failed", one message naming
    // the barcode, nothing sent.
    void undrawableEditsFailFromAfar()
    {
        RemoteProgram edits;
        QVERIFY2(edits.start(printerEnvironment), "Kelvane-Remote did not answer");
        const QString barcode = edits.addItem("linear");
        QVERIFY2(barcode.startsWith('L'), qPrintable(barcode));
        const QString size = edits.ask("GET CTEXT fontSize");
        int said = messagesFrom(edits, 0).size();
        QCOMPARE(edits.ask("SET CTEXT fontSize 200"), QString("fontSize failed"));
        QCOMPARE(edits.ask("GET CTEXT fontSize"), size);
        QStringList told = messagesFrom(edits, said);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains("cannot be drawn so, and stays as it was: bcSaveImageToBufferEx: "
                                       "The barcode needs at least"),
                 qPrintable(told.first()));

        QCOMPARE(edits.ask("SET COMBO typeList 7"), QString("typeList=7")); // UPC-A
        QCOMPARE(edits.ask("GET EDIT data"), QString("data=12345678901"));
        said = messagesFrom(edits, 0).size();
        QCOMPARE(edits.ask("SET EDIT data ABCDEF"), QString("data failed"));
        QCOMPARE(edits.ask("GET EDIT data"), QString("data=12345678901"));
        QCOMPARE(messagesFrom(edits, said).size(), 1);

        const int jobs = cupsd.capturedJobs(0).size();
        QCOMPARE(edits.ask("PRINT"), QString("PRINT done"));
        const QStringList printed = cupsd.capturedJobs(jobs + 1);
        QCOMPARE(printed.size(), jobs + 1);
        const QList<RasterPage> pages = readRaster(printed.last());
        QCOMPARE(pages.size(), 1);
        QCOMPARE(decodeBarcode(pages.first().image, pages.first().image.rect()), QString("UPC-A:123456789012"));

        // The starter template of a product label, its EAN-13 changed in the file to a
        // UPC-A, which needs 11 digits where the data has 12.
        const QString file = freshDir("undrawable") + "/product.cnv";
        QVERIFY(QFile::copy(sourceDir() + "/data/shell/roc/Layouts/Product.roc", file));
        QVERIFY(changeBarcodeType(file, "590123412345", 13, 34));

        RemoteProgram opened;
        opened.arguments = QStringList{file};
        QVERIFY2(opened.start(printerEnvironment), "Kelvane-Remote did not answer");
        QCOMPARE(opened.ask("LIST ITEMS").split(',').size(), 3);
        said = messagesFrom(opened, 0).size();
        QCOMPARE(said, 1); // what the barcode said of its data as the file opened
        QCOMPARE(opened.ask("PRINT"), QString("PRINT failed"));
        QCOMPARE(messagesFrom(opened, said),
                 QStringList{"Print\tThe label is not printed: Linear barcode \"590123412345\" cannot be drawn: "
                             "Mismatch between required text length (11) and actual text length (12)"});
        QCOMPARE(cupsd.capturedJobs(jobs + 1, 3000).size(), jobs + 1);
        QVERIFY(edits.isRunning() && opened.isRunning());
    }

    // A queue that takes no jobs: the user is told, and so is the client.
    void printRefused()
    {
        bool ok = false;
        cupsd.run("cupsreject", {Queue}, &ok);
        QVERIFY(ok);
        QCOMPARE(program.ask("PRINT"), QString("PRINT failed"));
        QFile log(program.messageLog());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("Printer\tStartDoc failed\nDestination \"" + Queue.toUtf8()
                                           + "\" is not accepting jobs.\n"));
        cupsd.run("cupsaccept", {Queue}, &ok);
        QCOMPARE(program.ask("PRINT"), QString("PRINT done"));
    }

    // A print that waits for room at a stopped queue, filled to the scheduler's limit,
    // runs no command from afar that could change the label under it: another client's
    // undo and add wait (the line runs as far as it reads), and the wait box's Cancel,
    // pressed from afar, ends the print.
    // Then the program can be ended from afar.
    void waitingPrintCancelledFromAfar()
    {
        RemoteProgram waiting;
        QVERIFY2(waiting.start(printerEnvironment), "Kelvane-Remote did not answer");
        const QString kept = waiting.addItem("text");
        const QString printed = waiting.addItem("text");
        bool ok = false;
        cupsd.run("cupsdisable", {Queue}, &ok);
        QVERIFY(ok);
        const auto restartQueue = qScopeGuard([this] {
            cupsd.run("cancel", {"-a", Queue});
            cupsd.run("cupsenable", {Queue});
        });
        for (int i = 0; i < MaxJobs; ++i)
            QCOMPARE(waiting.ask("PRINT 1"), QString("PRINT 1 done"));

        RawClient print(waiting.port());
        QVERIFY(print.send("PRINT 1\n"));
        QVERIFY(QTest::qWaitFor([&] { return waiting.ask("GET BUTTON cancel") == "cancel=false"; }, 30000));
        RawClient change(waiting.port());
        QVERIFY(change.send("LIST SELECTED;BUTTON=undo;BUTTON=add\n"));
        QCOMPARE(change.readUntil("\n", 15000), printed.toLatin1() + '\n');
        QCOMPARE(waiting.ask("LIST ITEMS"), kept + ',' + printed);

        QCOMPARE(waiting.ask("BUTTON=cancel"), QString("cancel pressed"));
        QCOMPARE(print.readToEnd(15000).first, QByteArray("PRINT 1 failed\n"));
        const QByteArray changed = change.readToEnd(15000).first;
        const QRegularExpressionMatch m = QRegularExpression("^undo pressed\nadd returned (T\\d+)\n$").match(changed);
        QVERIFY2(m.hasMatch(), changed.constData());
        QCOMPARE(waiting.undoAll(), QStringList({kept + ',' + m.captured(1), kept, QString()}));

        RawClient exit(waiting.port());
        QVERIFY(exit.send("BUTTON=exitProgram\n"));
        QVERIFY(QTest::qWaitFor([&] { return waiting.ask("LIST BUTTON").split(',').contains("exitWithoutSaving"); },
                                15000));
        QCOMPARE(waiting.ask("BUTTON=exitWithoutSaving"), QString("exitWithoutSaving pressed"));
        QCOMPARE(exit.readToEnd(15000).first, QByteArray("exitProgram pressed\n"));
        QVERIFY(waiting.finishes(30000));
    }

    // Qt's print dialog, opened from afar, is left without printing: by "cancel", which
    // it has no button of, by Escape, and by the button without a name (its Cancel: the
    // program names Print "accept"). Its hidden properties button and file field are
    // neither listed nor pressed, and a field that nothing has is answered at once.
    void printDialogLeftFromAfar()
    {
        const int jobs = cupsd.capturedJobs(0).size();
        for (const QString leave : {"BUTTON=cancel", "KEY=1000000", "BUTTON="}) {
            RawClient print(program.port());
            QVERIFY(print.send("BUTTON=print\n"));
            QVERIFY(QTest::qWaitFor([&] { return program.ask("LIST BUTTON").split(',').contains("accept"); }, 30000));
            QVERIFY(!program.ask("LIST BUTTON").split(',').contains("properties"));
            QVERIFY(!program.ask("LIST EDIT").split(',').contains("filename"));
            QCOMPARE(program.ask("GET BUTTON properties"), QString("properties not found"));
            QCOMPARE(program.ask("GET EDIT filename"), QString("filename not found"));
            QCOMPARE(program.ask("SET EDIT nosuchfield x"), QString("nosuchfield not found"));
            QVERIFY2(program.ask(leave).endsWith("pressed"), qPrintable(leave));
            QCOMPARE(print.readToEnd(15000).first, QByteArray("print pressed\n"));
        }
        QVERIFY(!program.ask("LIST BUTTON").split(',').contains("accept"));
        QCOMPARE(cupsd.capturedJobs(jobs, 3000).size(), jobs);
        QVERIFY(program.isRunning());
    }

    // The window's own keys while a large label prints: the print shows its picture and
    // runs a pass of the event loop before it renders, with the selection put aside.
    // Undo and paste pressed then would take the selected item off the label and delete
    // it under the print; the picture is modal, so the window takes no keys meanwhile.
    // The keys are pressed once the first of a line of prints is under way, so they are
    // met inside a later one; pressed after the line, they act.
    void windowKeysWaitForALargePrint()
    {
        VirtualScreen screen;
        QVERIFY2(screen.start(), qPrintable(screen.error()));
        QProcessEnvironment env = printerEnvironment;
        env.insert(screen.environment());
        RemoteProgram large;
        // 4 x 40 inches.
        const QVariantMap label = {
            {"config/dynamicLength", false}, {"config/userLabelWidth", 4.0}, {"config/userLabelLength", 40.0}};
        QVERIFY2(large.start(env, label), "Kelvane-Remote did not answer");
        const QString kept = large.addItem("text");
        const QString printed = large.addItem("text");
        QCOMPARE(large.ask("LIST SELECTED"), printed);
        const QString window = screen.xdotool({"search", "--onlyvisible", "--pid", QString::number(large.processId()),
                                               "--name", "^Kelvane$"});
        QVERIFY2(!window.isEmpty() && !window.contains('\n'), qPrintable(window));
        bool ok = false;
        screen.xdotool({"windowfocus", "--sync", window}, &ok);
        QVERIFY(ok);

        const int jobs = cupsd.capturedJobs(0).size();
        constexpr int Prints = 5;
        RawClient prints(large.port());
        QVERIFY(prints.send(QByteArray("PRINT 1;").repeated(Prints) + '\n'));
        // Once a print has the selection put aside, the keys come while the prints run.
        QVERIFY(QTest::qWaitFor([&] { return large.ask("LIST SELECTED").isEmpty(); }, 60000));
        screen.xdotool({"key", "ctrl+z", "ctrl+v"}, &ok);
        QVERIFY(ok);
        QCOMPARE(prints.readToEnd(120000).first, QByteArray("PRINT 1 done\n").repeated(Prints));
        QCOMPARE(cupsd.capturedJobs(jobs + Prints, 30000).size(), jobs + Prints);
        QCOMPARE(large.ask("LIST ITEMS"), kept + ',' + printed);
        QCOMPARE(large.ask("LIST SELECTED"), printed);

        // The same keys reach the window once nothing waits.
        screen.xdotool({"key", "ctrl+z"}, &ok);
        QVERIFY(ok);
        QVERIFY(QTest::qWaitFor([&] { return large.ask("LIST ITEMS") == kept; }, 15000));
        QVERIFY(large.isRunning());
    }
};

QTEST_MAIN(TstRemotePrint)
#include "tst_remoteprint.moc"
