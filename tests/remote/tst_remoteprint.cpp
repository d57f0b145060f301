// Kelvane-Remote printing for real: with one of the maker's printers on USB and a
// private CUPS scheduler whose default queue captures each job, PRINT sends the label
// to the spooler, and the copy count it names is kept for the prints after it; a print
// the spooler refuses is answered as failed.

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
    RemoteProgram program;

private slots:
    void initTestCase()
    {
        QVERIFY2(cupsd.start(), qPrintable(cupsd.error()));
        QVERIFY2(cupsd.addRasterQueue(Queue), qPrintable(cupsd.error()));
        bool ok = false;
        cupsd.run("lpadmin", {"-d", Queue}, &ok);
        QVERIFY(ok);
        QProcessEnvironment env;
        env.insert("KELVANE_USB_SYSFS_ROOT", RemoteProgram::usbWithPrinter());
        // The scheduler's socket is in this process's environment, which the program gets.
        QVERIFY2(program.start(env), "Kelvane-Remote did not answer");
    }

    void printALabel()
    {
        QCOMPARE(program.ask("BUTTON=text"), QString("text pressed"));
        const QString added = program.ask("BUTTON=add");
        const QRegularExpressionMatch m = QRegularExpression("^add returned (T\\d+)$").match(added);
        QVERIFY2(m.hasMatch(), qPrintable(added));
        QCOMPARE(program.ask("SET TEXT " + m.captured(1) + " Printed remotely"),
                 m.captured(1) + "=Printed remotely");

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
};

QTEST_MAIN(TstRemotePrint)
#include "tst_remoteprint.moc"
