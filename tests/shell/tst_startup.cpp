// The real program started as separate processes in the test's private home: one copy
// per user, the hand-over of a file argument, and a fresh start after a copy was killed.
#include "picturereader.h"
#include "singleinstance.h"
#include "startup.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <memory>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondCopyWithoutFileIsRefused();
    void secondCopyHandsItsFileOver();
    void killedCopyLocksNobodyOut();
    void touchScreenKeepsOutWithoutServer();
    void noLockWithoutTemporaryFolder();
    void startRaisesTheImageReaderLimit();

private:
    void writeSettings(bool desktop);
    // A copy that runs on; its message boxes go to the log "first".
    std::unique_ptr<QProcess> start(const QStringList &arguments = {}, const QString &log = QStringLiteral("first"));
    // Runs a copy to its end and returns its exit code.
    // Its message boxes go to the log "second", apart from those of the copy it meets.
    int run(const QStringList &arguments = {});
    bool waitUntilReachable(int timeoutMs = 60000);
    QStringList messages(const QString &log) const;

    QString m_home;
    QProcessEnvironment m_environment;
    QList<std::shared_ptr<QProcess>> m_running;
};

void TestStartup::init()
{
    // A fresh home per case, so that each gets its own lock and server names.
    m_home = QDir::homePath() + QStringLiteral("/run-") + QString::fromLatin1(QTest::currentTestFunction());
    QDir(m_home).removeRecursively();
    QVERIFY(QDir().mkpath(m_home + QStringLiteral("/.config/Kelvane")));
    m_environment = QProcessEnvironment::systemEnvironment();
}

void TestStartup::cleanup()
{
    for (const std::shared_ptr<QProcess> &p : m_running) {
        p->kill();
        p->waitForFinished(10000);
    }
    m_running.clear();
}

void TestStartup::writeSettings(bool desktop)
{
    QFile ini(m_home + QStringLiteral("/.config/Kelvane/Tessel.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(desktop ? "[config]\nisDesktop=true\n" : "[config]\nisDesktop=false\n");
}

std::unique_ptr<QProcess> TestStartup::start(const QStringList &arguments, const QString &log)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = m_environment;
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_home + QStringLiteral("/xdg"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KELVANE_MESSAGE_LOG"), m_home + QLatin1Char('/') + log + QStringLiteral(".log"));
    process->setProcessEnvironment(env);
    process->setWorkingDirectory(m_home);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(KELVANE_PROGRAM), arguments);
    return process;
}

int TestStartup::run(const QStringList &arguments)
{
    std::unique_ptr<QProcess> process = start(arguments, QStringLiteral("second"));
    if (!process->waitForFinished(60000) || process->exitStatus() != QProcess::NormalExit)
        return 1000;
    return qint8(process->exitCode()); // exit(-1) arrives as 255
}

bool TestStartup::waitUntilReachable(int timeoutMs)
{
    const QString name = SingleInstance::serverName(m_home + QStringLiteral("/.config/Kelvane"));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return true;
        QTest::qWait(100);
    }
    return false;
}

QStringList TestStartup::messages(const QString &log) const
{
    QFile file(m_home + QLatin1Char('/') + log + QStringLiteral(".log"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TestStartup::secondCopyWithoutFileIsRefused()
{
    writeSettings(true);
    m_running.append(start());
    QVERIFY(waitUntilReachable());
    QCOMPARE(run(), -1);
    QCOMPARE(messages(QStringLiteral("second")), QStringList{QStringLiteral("Kelvane\tApplication already running")});
    QCOMPARE(m_running.first()->state(), QProcess::Running);
}

void TestStartup::secondCopyHandsItsFileOver()
{
    writeSettings(true);
    m_running.append(start());
    QVERIFY(waitUntilReachable());
    // A relative name reaches the first copy as the absolute path the second one meant;
    // the file is missing, so the first copy says so by name.
    QCOMPARE(run({QStringLiteral("labels/missing.cnv")}), 0);
    const QString expected = QStringLiteral("Open Label File\tFile '%1/labels/missing.cnv' not found.").arg(m_home);
    QTRY_COMPARE_WITH_TIMEOUT(messages(QStringLiteral("first")), QStringList{expected}, 20000);
}

void TestStartup::killedCopyLocksNobodyOut()
{
    writeSettings(true);
    std::shared_ptr<QProcess> first = start();
    m_running.append(first);
    QVERIFY(waitUntilReachable());
    first->kill(); // SIGKILL: the lock file and the socket file stay behind
    QVERIFY(first->waitForFinished(10000));

    m_running.append(start());
    QVERIFY(waitUntilReachable());
    QTest::qWait(500);
    QCOMPARE(m_running.last()->state(), QProcess::Running);
    QCOMPARE(run(), -1);
    QCOMPARE(messages(QStringLiteral("second")), QStringList{QStringLiteral("Kelvane\tApplication already running")});
}

void TestStartup::touchScreenKeepsOutWithoutServer()
{
    writeSettings(false);
    m_running.append(start());
    // The touch screen keeps its settings among the user's documents; the lock file
    // names the first copy once it holds it.
    QFile lock(SingleInstance::lockFileName(m_home + QStringLiteral("/Documents/My Templates")));
    const QByteArray pid = QByteArray::number(m_running.first()->processId());
    const auto ownedByFirst = [&] {
        if (!lock.open(QIODevice::ReadOnly))
            return false;
        const bool owned = lock.readLine().trimmed() == pid;
        lock.close();
        return owned;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ownedByFirst(), 60000);
    QCOMPARE(run(), -1);
    QCOMPARE(messages(QStringLiteral("second")), QStringList{QStringLiteral("Kelvane\tApplication already running")});
    QVERIFY(!waitUntilReachable(500));
}

void TestStartup::noLockWithoutTemporaryFolder()
{
    // Neither the lock file nor the server can be made: the program starts all the same.
    writeSettings(true);
    m_environment.insert(QStringLiteral("TMPDIR"), m_home + QStringLiteral("/missing"));
    m_running.append(start());
    QVERIFY(m_running.first()->waitForStarted(10000));
    QVERIFY(!m_running.first()->waitForFinished(5000));
    QCOMPARE(messages(QStringLiteral("first")), QStringList());
}

// The start both programs share gives Qt's image readers the program's limit in place of
// Qt's own (which every test process has from its set-up as well).
void TestStartup::startRaisesTheImageReaderLimit()
{
    QImageReader::setAllocationLimit(128);
    QVERIFY(!startApplication().has_value());
    QCOMPARE(QImageReader::allocationLimit(), int(kelvane::MaxDecodedPictureBytes >> 20));
    QVERIFY(int(kelvane::MaxDecodedPictureBytes >> 20) > 128);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
