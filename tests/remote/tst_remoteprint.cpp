// Kelvane-Remote printing for real: with one of the maker's printers on USB and a
// private CUPS scheduler whose default queue captures each job, PRINT sends the label
// to the spooler, and the copy count it names is kept for the prints after it; a print
// the spooler refuses is answered as failed; another client's undo and add wait for a
// print that has put the selection aside.

#include "privatecupsd.h"
#include "remoteprogram.h"

#include <QRegularExpression>
#include <QTest>

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

using namespace kelvane::test;

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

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

    // A print puts the selected items aside and runs a pass of the event loop before it
    // renders a label over 5,760,000 dots. Another client's undo and add would take the
    // selected item off and delete it meanwhile; they wait until the print has returned.
    // Two prints come in before them, so that the second print has its turn while the
    // first one renders, and the undo and add theirs inside a print (where the selection
    // is set aside: LIST SELECTED answers nothing), unless they only came once both were
    // done.
    void undoAndAddWaitForAPrint()
    {
        const int jobs = cupsd.capturedJobs(0).size();
        RemoteProgram large;
        // 4 x 40 inches.
        const QVariantMap label = {
            {"config/dynamicLength", false}, {"config/userLabelWidth", 4.0}, {"config/userLabelLength", 40.0}};
        QVERIFY2(large.start(printerEnvironment, label), "Kelvane-Remote did not answer");
        const QString kept = large.addItem("text");
        const QString printed = large.addItem("text");
        QCOMPARE(large.ask("LIST SELECTED"), printed);

        std::vector<std::unique_ptr<RawClient>> prints;
        for (int i = 0; i < 2; ++i) {
            prints.push_back(std::make_unique<RawClient>(large.port()));
            QVERIFY(prints.back()->send("PRINT 1\n"));
        }
        RawClient change(large.port());
        QVERIFY(change.send("LIST SELECTED;BUTTON=undo;BUTTON=add\n"));

        for (const auto &print : prints)
            QCOMPARE(print->readToEnd(60000).first, QByteArray("PRINT 1 done\n"));
        const QByteArray changed = change.readToEnd(15000).first;
        const QRegularExpressionMatch m =
            QRegularExpression("^(" + printed + ")?\nundo pressed\nadd returned (T\\d+)\n$").match(changed);
        QVERIFY2(m.hasMatch(), changed.constData());
        qInfo("the undo and add came in %s", m.captured(1).isEmpty() ? "inside a print" : "after the prints");
        QCOMPARE(cupsd.capturedJobs(jobs + 2).size(), jobs + 2);

        QCOMPARE(large.undoAll(), QStringList({kept + ',' + m.captured(2), kept, QString()}));
        QVERIFY(large.isRunning());
    }
};

QTEST_MAIN(TstRemotePrint)
#include "tst_remoteprint.moc"
