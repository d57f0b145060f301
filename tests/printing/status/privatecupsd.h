/*
 * Runs a cupsd process out of a temporary folder and offers the commands to fill it with queues.
 * start() writes both configuration files, points CUPS_SERVER at the socket, launches the
 * scheduler and asks lpstat until it answers. The static run() and addQueue() know no object: they
 * find the scheduler through that environment variable alone, so they have to come after start().
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// A CUPS scheduler of the test's own: its folders below /tmp (the scheduler runs as
// user lp, which must reach them), listening only on a Unix socket that CUPS_SERVER
// names for this process and its children. Stopped when the object goes.
class PrivateCupsd
{
public:
    PrivateCupsd() : m_dir(QStringLiteral("/tmp/kelvane-status-cupsd-XXXXXX")) {}
    // Stops the process first, as the folder it works in is deleted with m_dir afterwards.
    ~PrivateCupsd() { stop(); }

    static bool available() { return !QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/bin"}).isEmpty(); }

    QString socketPath() const { return m_dir.path() + QLatin1String("/cups.sock"); }

    // False when the process does not start within 5 seconds or lpstat gets no answer in 100
    // tries.
    bool start()
    {
        const QString d = m_dir.path();
        // QTemporaryDir creates the folder for its owner only; user lp has to be able to enter it.
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadOther | QFileDevice::ExeOther |
                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        for (const char *sub : {"spool", "spool/tmp", "cache", "state", "log"}) {
            QDir().mkpath(d + QLatin1Char('/') + QLatin1String(sub));
            // Qt's flags take one hex digit for each class of user, so 0x7777 is read, write and
            // execute for everyone.
            QFile::setPermissions(d + QLatin1Char('/') + QLatin1String(sub), QFileDevice::Permissions(0x7777));
        }
        // FileDevice Yes admits file: devices, which addQueue() depends on.
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("User lp\nGroup lp\nSystemGroup lpadmin root\nServerRoot %1\n"
                             "RequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nFileDevice Yes\n")
                  .arg(d));
        write(QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen %1\nWebInterface No\nLogLevel warn\nBrowsing No\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n")
                  .arg(socketPath()));
        qputenv("CUPS_SERVER", socketPath().toLocal8Bit());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -f the scheduler stays in the foreground, so m_process is the scheduler itself and
        // stop() can end it.
        m_process.start(QStringLiteral("cupsd"),
                        {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        if (!m_process.waitForStarted(5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            // A started process may not be listening yet. "scheduler is not running" does not
            // contain this text.
            if (run(QStringLiteral("lpstat"), {"-r"}).contains("scheduler is running"))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Runs a CUPS command against this scheduler; its standard output.
    static QByteArray run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        // A command that fails or cannot start is not reported; its output is just empty.
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    }

    // Adds a queue that prints into nothing and takes jobs.
    static void addQueue(const QString &name)
    {
        // -E has to follow -p: there it enables the queue, while before it the option asks for
        // encryption.
        run(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", "file:///dev/null"});
    }

private:
    void write(const QString &name, const QString &text)
    {
        QFile f(m_dir.path() + QLatin1Char('/') + name);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};
