// The private machine of a test program, seen from outside: a program run in a temporary
// folder and test root of the test's making leaves them as it found them, however it
// ends, and of what others left there it removes only the marked folders of processes
// of its own PID namespace and boot that no longer run.
#include "privatehome.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

using kelvane::test::freshDir;
using kelvane::test::writeFile;

namespace {

// A process id that no process can have: beyond the system's largest.
qint64 deadProcess()
{
    const QByteArray max = kelvane::test::readFile(QStringLiteral("/proc/sys/kernel/pid_max")).trimmed();
    return max.isEmpty() ? 4194305 : max.toLongLong() + 1;
}

// This process's PID namespace and boot, as a marker names them.
QString ownNamespace()
{
    return QFileInfo(QStringLiteral("/proc/self/ns/pid")).symLinkTarget().section(QLatin1Char('['), 1).chopped(1);
}

QString ownBoot()
{
    return QString::fromLatin1(kelvane::test::readFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed());
}

// A marker naming the owner, in this process's PID namespace and boot unless others are
// given.
QString marker(qint64 owner, const QString &pidNamespace = ownNamespace(), const QString &boot = ownBoot())
{
    return QStringLiteral("Kelvane private folder: removed when its owner ends\nowner %1\npidns %2\nboot %3\n")
        .arg(owner)
        .arg(pidNamespace, boot);
}

// Everything below folder, as relative paths ("a", "a/b"), links not followed.
QStringList contents(const QString &folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot)) {
        out << entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString &inner : contents(entry.filePath()))
                out << entry.fileName() + QLatin1Char('/') + inner;
        }
    }
    out.sort();
    return out;
}

} // namespace

class TestPrivateHome : public QObject
{
    Q_OBJECT

private:
    // Runs the probe program with this temporary folder and test root, ending as asked
    // ("return", "_exit", "abort", or a signal's number once it has made its folders);
    // its home and temporary folder. Stopped by a signal, markedAsProbes tells whether
    // the folders' markers named the running probe.
    QStringList runProbe(const QString &ending, const QString &temp, const QString &root,
                         bool *markedAsProbes = nullptr);

    QString m_sweep;  // the folders of others, before and after a program's run
    QString m_outside;
    QStringList m_outsideBefore;

private slots:
    void initTestCase();
    void othersFoldersStay_data();
    void othersFoldersStay();
    void nothingElseGoesOrStays();
    void endings_data();
    void endings();
};

QStringList TestPrivateHome::runProbe(const QString &ending, const QString &temp, const QString &root,
                                      bool *markedAsProbes)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), temp);
    env.insert(QStringLiteral("KELVANE_TEST_ROOT"), root);
    probe.setProcessEnvironment(env);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const int signal = ending.toInt();
    probe.start(QStringLiteral(KELVANE_PROBE_PROGRAM), {signal ? QStringLiteral("wait") : ending});
    if (!probe.waitForStarted(30000))
        return {};
    QStringList folders;
    while (folders.size() < 2 && probe.waitForReadyRead(60000)) {
        while (probe.canReadLine())
            folders << QString::fromLocal8Bit(probe.readLine().trimmed());
    }
    if (signal) {
        const QByteArray owner = "owner " + QByteArray::number(probe.processId());
        bool marked = !folders.isEmpty();
        for (const QString &folder : folders) {
            const QString file = folder + QLatin1Char('/') + kelvane::test::PrivateFolderMarker;
            marked = marked && kelvane::test::readFile(file).split('\n').value(1) == owner;
        }
        if (markedAsProbes)
            *markedAsProbes = marked;
        ::kill(pid_t(probe.processId()), signal);
    }
    if (!probe.waitForFinished(60000))
        probe.kill();
    return folders;
}

void TestPrivateHome::initTestCase()
{
    // What others keep in a temporary folder, beside the marked folders of a process that
    // no longer runs; and a folder outside that links point to.
    const QString dead = QString::number(deadProcess());
    const QString self = QString::number(QCoreApplication::applicationPid());
    m_sweep = freshDir(QStringLiteral("sweep"));
    m_outside = freshDir(QStringLiteral("outside"));
    writeFile(m_outside + QStringLiteral("/precious/data.txt"), "kept");
    writeFile(m_outside + QStringLiteral("/marked/") + kelvane::test::PrivateFolderMarker, marker(deadProcess()).toUtf8());
    writeFile(m_outside + QStringLiteral("/marked/data.txt"), "kept");
    m_outsideBefore = contents(m_outside);

    const auto folder = [&](const QString &name) -> QString { return m_sweep + QLatin1Char('/') + name; };
    writeFile(folder("home-" + dead + "/data.txt"), "kept");
    writeFile(folder("home-999999-keep/important.txt"), "kept");
    writeFile(folder("kelvane-tmp-" + dead + "-AbC123/data.txt"), "kept");
    writeFile(folder("kelvane-private-home-" + dead + "-Unmark/data.txt"), "kept");
    writeFile(folder("kelvane-private-home-" + dead + "-Living/") + kelvane::test::PrivateFolderMarker, marker(QCoreApplication::applicationPid()).toUtf8());
    writeFile(folder("kelvane-private-home-" + self + "-OwnOne/") + kelvane::test::PrivateFolderMarker, marker(QCoreApplication::applicationPid()).toUtf8());
    writeFile(folder("kelvane-private-home-" + dead + "-Forged/") + kelvane::test::PrivateFolderMarker, "owner " + dead.toUtf8() + '\n');
    QDir().mkpath(folder("kelvane-private-home-" + dead + "-LinkMk"));
    QFile::link(m_outside + QStringLiteral("/marked/") + kelvane::test::PrivateFolderMarker,
                folder("kelvane-private-home-" + dead + "-LinkMk/") + kelvane::test::PrivateFolderMarker);
    QFile::link(m_outside + QStringLiteral("/marked"), folder("kelvane-private-tmp-" + dead + "-Linked"));
    writeFile(folder("kelvane-private-home-" + dead + "-AFile"), marker(deadProcess()).toUtf8());
    // Marked by a process that no longer runs in this PID namespace, or by one of another
    // namespace (a container sharing the folder) or boot, which may well run: they stay.
    writeFile(folder("kelvane-private-tmp-" + dead + "-OtherN/") + kelvane::test::PrivateFolderMarker,
              marker(deadProcess(), QStringLiteral("1")).toUtf8());
    writeFile(folder("kelvane-private-tmp-" + dead + "-OtherB/") + kelvane::test::PrivateFolderMarker,
              marker(deadProcess(), ownNamespace(), QStringLiteral("00000000-0000-0000-0000-000000000000")).toUtf8());
    writeFile(folder("kelvane-private-tmp-" + dead + "-NoScop/") + kelvane::test::PrivateFolderMarker,
              QStringLiteral("Kelvane private folder: removed when its owner ends\nowner %1\n").arg(dead).toUtf8());
    // Left by a process that no longer runs: goes, with what it holds, but not what its
    // links point to.
    writeFile(folder("kelvane-private-tmp-" + dead + "-Gone12/") + kelvane::test::PrivateFolderMarker, marker(deadProcess()).toUtf8());
    writeFile(folder("kelvane-private-tmp-" + dead + "-Gone12/deep/er/data.txt"), "gone");
    QFile::link(m_outside + QStringLiteral("/precious"), folder("kelvane-private-tmp-" + dead + "-Gone12/deep/precious"));
    QFile::link(m_outside + QStringLiteral("/precious/data.txt"), folder("kelvane-private-tmp-" + dead + "-Gone12/data.txt"));

    const QStringList folders = runProbe(QStringLiteral("return"), m_sweep, m_sweep);
    QCOMPARE(folders.size(), 2);
}

namespace {

// What others keep in a temporary folder, by name, and whether it stays when a program
// makes its private folders there.
QList<std::pair<QString, bool>> othersFolders()
{
    const QString dead = QString::number(deadProcess());
    const QString self = QString::number(QCoreApplication::applicationPid());
    return {{"home-" + dead, true},
            {"home-999999-keep", true},
            {"kelvane-tmp-" + dead + "-AbC123", true},
            {"kelvane-private-home-" + dead + "-Unmark", true},
            {"kelvane-private-home-" + dead + "-Living", true},
            {"kelvane-private-home-" + self + "-OwnOne", true},
            {"kelvane-private-home-" + dead + "-Forged", true},
            {"kelvane-private-home-" + dead + "-LinkMk", true},
            {"kelvane-private-tmp-" + dead + "-Linked", true},
            {"kelvane-private-home-" + dead + "-AFile", true},
            {"kelvane-private-tmp-" + dead + "-OtherN", true},
            {"kelvane-private-tmp-" + dead + "-OtherB", true},
            {"kelvane-private-tmp-" + dead + "-NoScop", true},
            {"kelvane-private-tmp-" + dead + "-Gone12", false}};
}

} // namespace

void TestPrivateHome::othersFoldersStay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stays");
    const QStringList cases = {"plain home-<process id>",
                               "home-<process id> with a suffix",
                               "the former name",
                               "our name, no marker",
                               "marker names a running process",
                               "marked by a running process",
                               "marker without its first line",
                               "marker is a link",
                               "link to a marked folder",
                               "a file",
                               "marked in another PID namespace",
                               "marked in another boot",
                               "marker naming no namespace or boot",
                               "marked by a process that ended"};
    const auto folders = othersFolders();
    for (qsizetype i = 0; i < folders.size(); ++i)
        QTest::newRow(qPrintable(cases[i])) << folders[i].first << folders[i].second;
}

void TestPrivateHome::othersFoldersStay()
{
    QFETCH(QString, name);
    QFETCH(bool, stays);
    const QFileInfo entry(m_sweep + QLatin1Char('/') + name);
    QCOMPARE(entry.exists() || entry.isSymLink(), stays);
}

void TestPrivateHome::nothingElseGoesOrStays()
{
    // Nothing that a link pointed to went, and the program left nothing of its own.
    QCOMPARE(contents(m_outside), m_outsideBefore);
    QStringList staying;
    for (const auto &[name, stays] : othersFolders()) {
        if (stays)
            staying << name;
    }
    staying.sort();
    QStringList left = QDir(m_sweep).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, staying);
}

void TestPrivateHome::endings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<bool>("atOnce"); // removed before the program has ended
    QTest::newRow("returns from main") << "return" << true;
    QTest::newRow("_exit") << "_exit" << false;
    QTest::newRow("abort") << "abort" << false;
    QTest::newRow("SIGINT") << QString::number(SIGINT) << false;
    QTest::newRow("SIGTERM") << QString::number(SIGTERM) << false;
    QTest::newRow("SIGKILL") << QString::number(SIGKILL) << false;
}

void TestPrivateHome::endings()
{
    QFETCH(QString, ending);
    QFETCH(bool, atOnce);
    const QString temp = freshDir(QStringLiteral("temp"));
    const QString root = freshDir(QStringLiteral("root"));
    writeFile(temp + QStringLiteral("/home-999999-keep/important.txt"), "kept");
    bool marked = false;
    const QStringList folders = runProbe(ending, temp, root, &marked);
    QCOMPARE(folders.size(), 2);
    if (ending.toInt()) // while it ran, its folders' markers named it
        QVERIFY(marked);
    QVERIFY(folders[0].startsWith(root + QStringLiteral("/kelvane-private-home-")));
    QVERIFY(folders[1].startsWith(temp + QStringLiteral("/kelvane-private-tmp-")));
    // What the program does not remove itself, its watcher does once it has ended.
    if (atOnce) {
        QCOMPARE(contents(root), QStringList());
        QCOMPARE(contents(temp), QStringList({"home-999999-keep", "home-999999-keep/important.txt"}));
    }
    QTRY_COMPARE_WITH_TIMEOUT(contents(root), QStringList(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(contents(temp), QStringList({"home-999999-keep", "home-999999-keep/important.txt"}), 30000);
}

QTEST_MAIN(TestPrivateHome)
#include "tst_privatehome.moc"
