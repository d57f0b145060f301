/*
 * Runs a separate cupsd for the tests in a folder under /tmp and drives it through the CUPS
 * command-line tools and libcups. start() lays out the folders, writes the two configuration
 * files, points CUPS_SERVER at the socket and launches the process. Jobs sent to a queue from
 * addRasterQueue end up in the output folder, which capturedJobs polls. start() needs the folder
 * made by the constructor, and the queue and job calls need a scheduler that is running.
 */
#include "privatecupsd.h"

#include "privatehome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cups/cups.h>

#include <csignal>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvane::test {
namespace {

// The folder that holds capture-backend and korvel-test.ppd.
QString here()
{
    return QStringLiteral(KELVANE_CUPSD_FIXTURE_DIR);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The scheduler runs its helpers as lp: the folders it writes belong to lp.
void giveToLp(const QString &path, mode_t mode)
{
    const QByteArray p = QFile::encodeName(path);
    // Without root rights chown fails, and that is let pass: the mode is set in any case, and 0777
    // lets lp write to a folder it does not own.
    if (const passwd *lp = getpwnam("lp"))
        (void)!chown(p.constData(), lp->pw_uid, lp->pw_gid);
    chmod(p.constData(), mode);
}

} // namespace

PrivateCupsd::PrivateCupsd()
{
    // A folder outside the test's private home, which lp could not reach; it goes with
    // the test process however that ends.
    char pattern[] = "/tmp/kelvane-cupsd-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real path. When it fails,
    // m_root stays empty and start() refuses to run.
    if (mkdtemp(pattern)) {
        m_root = QString::fromLocal8Bit(pattern);
        removeWhenProcessEnds(m_root);
    }
    // mkdtemp creates the folder with mode 0700, which would keep lp from passing through it.
    chmod(pattern, 0755);
}

PrivateCupsd::~PrivateCupsd()
{
    // The scheduler has to be gone before its folder is, as it writes its logs and spool there.
    stop();
    if (!m_root.isEmpty())
        QDir(m_root).removeRecursively();
}

bool PrivateCupsd::start()
{
    if (m_root.isEmpty()) {
        m_error = QStringLiteral("no folder");
        return false;
    }
    const QString r = m_root;
    for (const char *sub : {"spool", "spool/tmp", "cache", "state", "log", "out", "ppd"}) {
        QDir().mkpath(r + "/" + sub);
        giveToLp(r + "/" + sub, 0777);
    }
    // The server's programs: the system's filters and tools, our backend.
    QDir().mkpath(r + "/bin/backend");
    // ServerBin names a single folder, so the system's subfolders are linked in next to the
    // backend folder made here.
    for (const char *sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"})
        QFile::link(QStringLiteral("/usr/lib/cups/") + sub, r + "/bin/" + sub);
    QFile::copy(here() + "/capture-backend", r + "/bin/backend/capture");
    // The mode also decides the user: cupsd runs a backend that others may read and execute as the
    // unprivileged user, not as root.
    chmod(QFile::encodeName(r + "/bin/backend/capture").constData(), 0755);
    chmod(QFile::encodeName(r + "/bin/backend").constData(), 0755);
    chmod(QFile::encodeName(r + "/bin").constData(), 0755);

    const QByteArray files = "User lp\nGroup lp\nSystemGroup root lpadmin\n"
                             "ServerRoot " + r.toUtf8() + "\n"
                             "ServerBin " + r.toUtf8() + "/bin\n"
                             "DataDir /usr/share/cups\n"
                             "CacheDir " + r.toUtf8() + "/cache\n"
                             "StateDir " + r.toUtf8() + "/state\n"
                             "RequestRoot " + r.toUtf8() + "/spool\n"
                             "TempDir " + r.toUtf8() + "/spool/tmp\n"
                             "AccessLog " + r.toUtf8() + "/log/access_log\n"
                             "ErrorLog " + r.toUtf8() + "/log/error_log\n"
                             "PageLog " + r.toUtf8() + "/log/page_log\n";
    // A stock scheduler's limits, but for the jobs it holds when a test says so.
    const QByteArray maxJobs =
        m_maxJobs >= 0 ? "MaxJobs " + QByteArray::number(m_maxJobs) + "\n" : QByteArray();
    // No authentication is asked for and /admin is open, so that lpadmin works without a password
    // prompt.
    const QByteArray conf = "Listen " + socketPath().toUtf8() + "\n"
                            "LogLevel warn\n"
                            "Browsing No\n"
                            "DefaultAuthType None\n"
                            "PreserveJobFiles No\n"
                            + maxJobs
                            + "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    if (!writeFile(r + "/cups-files.conf", files) || !writeFile(r + "/cupsd.conf", conf)) {
        m_error = QStringLiteral("cannot write the configuration");
        return false;
    }
    // jobsTaken uses CUPS_HTTP_DEFAULT inside this process, which follows this variable; run()
    // sets it again for the tools it starts.
    qputenv("CUPS_SERVER", socketPath().toUtf8());

    m_process = new QProcess;
    // With both channels merged, the readAll() below also returns what cupsd wrote to standard
    // error.
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // The scheduler stops with the test process, also when that is stopped by a signal.
    m_process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // "-f" keeps cupsd in the foreground, so m_process is the scheduler itself and state() and
    // terminate() act on it.
    m_process->start(QStringLiteral("/usr/sbin/cupsd"),
                     {"-f", "-c", r + "/cupsd.conf", "-s", r + "/cups-files.conf"});
    if (!m_process->waitForStarted(5000)) {
        m_error = QStringLiteral("cupsd did not start");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // A started process does not answer at once, so lpstat asks again every 100 ms for about 15 s.
    // A scheduler that has exited ends the wait early.
    while (timer.elapsed() < 15000) {
        bool ok = false;
        const QByteArray out = run(QStringLiteral("lpstat"), {"-r"}, &ok);
        if (ok && out.contains("scheduler is running"))
            return true;
        if (m_process->state() != QProcess::Running)
            break;
        QThread::msleep(100);
    }
    QFile log(r + "/log/error_log");
    log.open(QIODevice::ReadOnly);
    m_error = QStringLiteral("cupsd not answering: ") + QString::fromLocal8Bit(m_process->readAll())
        + QString::fromLocal8Bit(log.readAll());
    return false;
}

void PrivateCupsd::stop()
{
    // The pointer is null before start() and after stop(), so the destructor's call does nothing
    // when a test has already stopped the scheduler.
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
    delete m_process;
    m_process = nullptr;
}

QByteArray PrivateCupsd::run(const QString &tool, const QStringList &arguments, bool *ok)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socketPath());
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    // Also false when the tool could not be started, so a missing program counts as a failure.
    const bool finished = process.waitForFinished(15000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!finished || process.exitCode() != 0)
        m_error = QString::fromLocal8Bit(process.readAllStandardError());
    return process.readAllStandardOutput();
}

bool PrivateCupsd::addRasterQueue(const QString &name, const QStringList &options,
                                  double secondsPerJob)
{
    bool ok = false;
    // With secondsPerJob 2 the device is "capture:", the output folder and "?delay=2"; with 0 the
    // last part is left off.
    QString device = "capture:" + outputFolder();
    if (secondsPerJob > 0)
        device += "?delay=" + QString::number(secondsPerJob);
    // The place of "-E" matters to lpadmin: after "-p" it enables the queue and makes it accept
    // jobs, while before it the option asks for encryption.
    QStringList args{"-p", name, "-E", "-v", device, "-P", here() + "/korvel-test.ppd"};
    args << options;
    run(QStringLiteral("lpadmin"), args, &ok);
    return ok;
}

bool PrivateCupsd::startWithDefaultQueue(const QString &name)
{
    bool ok = start() && addRasterQueue(name);
    // Each step runs only when the one before it succeeded, and this last one overwrites ok with
    // its own result.
    if (ok)
        run(QStringLiteral("lpadmin"), {"-d", name}, &ok);
    return ok;
}

int PrivateCupsd::jobsTaken(const QString &queue) const
{
    cups_job_t *jobs = nullptr;
    // The 0 asks for the jobs of all users, not just one's own. A failed request gives -1, which
    // is returned as it is, so a caller can tell it from an empty queue.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

QStringList PrivateCupsd::capturedJobs(int count, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    QStringList files;
    for (;;) {
        files.clear();
        QDir out(outputFolder());
        const QStringList names = out.entryList({"job-*"}, QDir::Files);
        for (const QString &name : names) {
            if (!name.endsWith(QLatin1String(".part")))
                files << out.filePath(name);
        }
        // Compares what follows the last '-' as a number: job-10 comes after job-9, where a sort
        // by name would put it first.
        std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
            return a.section('-', -1).toInt() < b.section('-', -1).toInt();
        });
        // After the timeout the list may be shorter than count, so the caller has to check its
        // size.
        if (files.size() >= count || timer.elapsed() > timeoutMs)
            return files;
        QThread::msleep(50);
    }
}

} // namespace kelvane::test
