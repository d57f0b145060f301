#pragma once

// The built Kelvane-Remote run offscreen in a folder of its own, listening on a free
// port of 127.0.0.1 only, with message boxes written to a log instead of shown (unless
// asked for real ones), and the repository's shell folder as its fixed one.

#include "remoteclient.h"
#include "settingskeys.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

namespace kelvane::test {

class RemoteProgram
{
public:
    ~RemoteProgram() { stop(); }

    // Starts the program, with any further environment and settings, and waits until
    // it answers VERSION.
    bool start(const QProcessEnvironment &extra = {}, const QVariantMap &extraSettings = {})
    {
        m_home = freshDir("remote-home-" + QString::number(quintptr(this), 16));
        QDir().mkpath(m_home + "/xdg");
        {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            m_port = probe.serverPort();
        }
        // The touch screen ("config/isDesktop" false) keeps its settings in the documents.
        for (const QString folder : {"/.config/Kelvane", "/Documents/My Templates"}) {
            QDir().mkpath(m_home + folder);
            IniSettings settings(m_home + folder + "/Tessel.ini");
            settings.setValue("config/isDesktop", true);
            settings.setValue("remote/loopbackOnly", true);
            settings.setValue("remote/port", m_port);
            for (auto it = extraSettings.begin(); it != extraSettings.end(); ++it)
                settings.setValue(it.key(), it.value());
            settings.sync();
        }

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home);
        env.insert("XDG_CONFIG_HOME", m_home + "/.config");
        env.insert("XDG_CONFIG_DIRS", m_home + "/xdg");
        env.insert("XDG_RUNTIME_DIR", m_home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KELVANE_REMOTE_SHELL_DIR", sourceDir() + "/data/shell");
        if (logMessages)
            env.insert("KELVANE_MESSAGE_LOG", messageLog());
        // A small allocator quarantine, so that the memory the program holds shows.
        env.insert("ASAN_OPTIONS", "detect_leaks=0:quarantine_size_mb=8:abort_on_error=1");
        env.insert(extra);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(KELVANE_REMOTE_PROGRAM), arguments);
        if (!m_process.waitForStarted(10000))
            return false;
        for (int i = 0; i < 240 && m_process.state() == QProcess::Running; ++i) {
            RequestOptions quick;
            quick.timeoutMs = 2000;
            if (exchange(m_port, "VERSION\n", quick).reply == "VERSION=2.0.18.224\n")
                return true;
            QThread::msleep(250);
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }
    // Waits for the program to end by itself; whether it ended well.
    bool finishes(int timeoutMs)
    {
        return m_process.waitForFinished(timeoutMs) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }
    // Set before start: false shows the program's boxes, where nobody closes them.
    bool logMessages = true;
    // Set before start: the program's arguments (a label file to open at start-up).
    QStringList arguments;
    quint16 port() const { return m_port; }
    QString messageLog() const { return m_home + "/messages.log"; }

    // The reply lines of one request; a request of much work waits longer than the usual
    // 15 seconds.
    QStringList send(const QString &request, int timeoutMs = RequestOptions().timeoutMs) const
    {
        RequestOptions options;
        options.timeoutMs = timeoutMs;
        QByteArray reply = exchange(m_port, request.toLatin1() + '\n', options).reply;
        if (reply.endsWith('\n'))
            reply.chop(1);
        return QString::fromLatin1(reply).split('\n');
    }
    QString ask(const QString &command) const { return send(command).join('\n'); }

    // Adds an item with the add button of a page of the object menu: its name, or the
    // reply when none was added.
    QString addItem(const QString &page) const
    {
        ask("BUTTON=" + page);
        const QString reply = ask("BUTTON=add");
        return reply.startsWith("add returned ") ? reply.mid(13) : reply;
    }

    // Undoes more steps than were made: the items after each step that changed them. A
    // label and history that stayed consistent go back to an empty label, no fault met.
    QStringList undoAll() const
    {
        QStringList states{ask("LIST ITEMS")};
        for (int i = 0; i < 20 && isRunning(); ++i) {
            const QString items = ask("BUTTON=undo;LIST ITEMS").section('\n', 1);
            if (items != states.last())
                states << items;
        }
        return states;
    }

    // The program's resident memory in kB.
    qint64 residentKb() const
    {
        QFile status(QString("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
        return -1;
    }

    // A sysfs folder with one of the maker's printers in it.
    static QString usbWithPrinter()
    {
        const QString usb = freshDir("usb");
        QDir().mkpath(usb + "/1-1");
        for (const auto &[file, value] : {std::pair{"idVendor", "3a5d"}, std::pair{"idProduct", "0411"}}) {
            QFile f(usb + "/1-1/" + file);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(value) + '\n');
        }
        return usb;
    }

private:
    QProcess m_process;
    QString m_home;
    quint16 m_port = 0;
};

} // namespace kelvane::test
