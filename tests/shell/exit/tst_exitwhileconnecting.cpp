// The program's end while an ODBC connection job sits in its connect, the host (this
// test's listening socket, which outlives the program) having taken the connection and
// said nothing: the window closes at once, and the program ends without waiting for the
// job, which would hold it for its 99-second login timeout. The process then ends with
// the job still in the driver's connect, so nothing the job would do afterwards can be
// seen; a second run lets the job end first: the host hangs up once the window has gone,
// and the program waits for the job before it ends, so that the address sanitizer the
// helper is built with sees all the job does once the window's objects are freed (any
// access to them ends the program with an error). Either way the program leaves nothing
// in its temporary and runtime folders.
#include "odbcfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

class TestExitWhileConnecting : public QObject
{
    Q_OBJECT

private slots:
    void endsWithoutWaiting_data();
    void endsWithoutWaiting();
};

void TestExitWhileConnecting::endsWithoutWaiting_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("ending");
    for (const char *ending : {"at once", "after the job"}) {
        QTest::addRow("table load cancelled, ends %s", ending) << QStringLiteral("load") << ending;
        QTest::addRow("source dialog closed during its test, ends %s", ending) << QStringLiteral("test") << ending;
    }
}

void TestExitWhileConnecting::endsWithoutWaiting()
{
    QFETCH(QString, mode);
    QFETCH(QString, ending);
    const QString driver = odbctest::driverPath(QStringLiteral("psqlodbcw.so"));
    if (driver.isEmpty())
        QSKIP("the PostgreSQL ODBC driver is not installed");

    // A home of the program's own on the desktop settings, inside this test's, with its
    // own temporary and runtime folders.
    const QString home = QDir::homePath() + QStringLiteral("/run-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString temp = home + QStringLiteral("/tmp");
    const QString runtime = home + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/Kelvane")));
    QVERIFY(QDir().mkpath(temp));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile ini(home + QStringLiteral("/.config/Kelvane/Tessel.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[config]\nisDesktop=true\n");
    ini.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home + QStringLiteral("/xdg"));
    environment.insert(QStringLiteral("TMPDIR"), temp);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.setReadChannel(QProcess::StandardOutput);
    program.start(QStringLiteral(EXIT_WHILE_CONNECTING),
                  {mode, driver, QString::number(silent.serverPort()), ending});
    QVERIFY(program.waitForStarted());

    // The job's connection is taken and never answered; the program is told, and goes on
    // as the user: it lets the job go and closes the window.
    QVERIFY(silent.waitForNewConnection(60000));
    QTcpSocket *connection = silent.nextPendingConnection();
    program.write("connected\n");
    QVERIFY(program.waitForBytesWritten());

    // "closed <ms>" comes once the window has gone; the program must then end at once.
    QVERIFY(program.waitForReadyRead(60000) || program.canReadLine());
    while (!program.canReadLine() && program.waitForReadyRead(60000)) {
    }
    const QByteArray closed = program.readLine().trimmed();
    QElapsedTimer end;
    end.start();
    QVERIFY2(closed.startsWith("closed "), closed.constData());
    // Let go of, the job ends once the host hangs up, and the program after it.
    if (ending == QLatin1String("after the job"))
        connection->abort();
    QVERIFY(program.waitForFinished(30000));
    const qint64 endedMs = end.elapsed();
    // The sanitizer's report, if any, is on the program's error output.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().constData());

    // The window's end is a matter of milliseconds; a wait for the job would last until
    // its login timeout, 99 seconds after the connection was made.
    const qint64 closedMs = closed.mid(7).toLongLong();
    qInfo("window closed in %lld ms, program ended %lld ms later", closedMs, endedMs);
    QVERIFY2(closedMs < 1000, closed.constData());
    QVERIFY2(endedMs < 30000, qPrintable(QString::number(endedMs)));

    const auto contents = [](const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    QCOMPARE(contents(temp), QStringList());
    QCOMPARE(contents(runtime), QStringList());
}

QTEST_MAIN(TestExitWhileConnecting)
#include "tst_exitwhileconnecting.moc"
