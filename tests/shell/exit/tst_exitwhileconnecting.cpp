// The program's end while an ODBC connection job sits in its connect, the host (this
// test's listening socket, which outlives the program) having taken the connection and
// said nothing: the window closes at once, and the program
// ends without waiting for the job (which would hold it for its 99-second login timeout)
// and without touching what it freed (the helper is built with the address sanitizer,
// which ends it with an error on any such access).
#include "odbcfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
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
    QTest::newRow("table load cancelled") << QStringLiteral("load");
    QTest::newRow("source dialog closed during its test") << QStringLiteral("test");
}

void TestExitWhileConnecting::endsWithoutWaiting()
{
    QFETCH(QString, mode);
    const QString driver = odbctest::driverPath(QStringLiteral("psqlodbcw.so"));
    if (driver.isEmpty())
        QSKIP("the PostgreSQL ODBC driver is not installed");

    // A home of the program's own on the desktop settings, inside this test's.
    const QString home = QDir::homePath() + QStringLiteral("/run-") + mode;
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config/Kelvane")));
    QFile ini(home + QStringLiteral("/.config/Kelvane/Tessel.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[config]\nisDesktop=true\n");
    ini.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home + QStringLiteral("/xdg"));

    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(home);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.setReadChannel(QProcess::StandardOutput);
    program.start(QStringLiteral(EXIT_WHILE_CONNECTING), {mode, driver, QString::number(silent.serverPort())});
    QVERIFY(program.waitForStarted());

    // The job's connection is taken and never answered; the program is told, and goes on
    // as the user: it lets the job go and closes the window.
    QVERIFY(silent.waitForNewConnection(60000));
    program.write("connected\n");
    QVERIFY(program.waitForBytesWritten());

    // "closed <ms>" comes once the window has gone; the program must then end at once.
    QVERIFY(program.waitForReadyRead(60000) || program.canReadLine());
    while (!program.canReadLine() && program.waitForReadyRead(60000)) {
    }
    const QByteArray closed = program.readLine().trimmed();
    QElapsedTimer ending;
    ending.start();
    QVERIFY2(closed.startsWith("closed "), closed.constData());
    QVERIFY(program.waitForFinished(30000));
    const qint64 endedMs = ending.elapsed();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());

    // The window's end is a matter of milliseconds; a wait for the job would last until
    // its login timeout, 99 seconds after the connection was made.
    const qint64 closedMs = closed.mid(7).toLongLong();
    qInfo("window closed in %lld ms, program ended %lld ms later", closedMs, endedMs);
    QVERIFY2(closedMs < 1000, closed.constData());
    QVERIFY2(endedMs < 30000, qPrintable(QString::number(endedMs)));
}

QTEST_MAIN(TestExitWhileConnecting)
#include "tst_exitwhileconnecting.moc"
