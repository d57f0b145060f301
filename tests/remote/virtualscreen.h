#pragma once

// An X server of the test's own (Xvfb on a display number it picks itself), so that a
// program can be run in a real window and given keys as a user at the machine gives
// them (xdotool, through the server's test extension).

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace kelvane::test {

class VirtualScreen
{
public:
    ~VirtualScreen()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // Starts the server; false, with the reason in error(), when it does not start.
    bool start()
    {
        for (const char *tool : {"Xvfb", "xdotool"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                m_error = QString("%1 is not installed (scripts/setup.sh installs it)").arg(tool);
                return false;
            }
        }
        // The server writes the display it took to the descriptor named, then serves.
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted(10000)) {
            m_error = "Xvfb did not start";
            return false;
        }
        QByteArray number;
        while (!number.endsWith('\n') && m_server.waitForReadyRead(10000))
            number += m_server.readAllStandardOutput();
        m_display = ':' + QString::fromLatin1(number.trimmed());
        if (m_display == ":") {
            m_error = "Xvfb named no display: " + QString::fromLocal8Bit(m_server.readAllStandardError());
            return false;
        }
        return true;
    }

    QString error() const { return m_error; }

    // What a program needs to show its windows here.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env;
        env.insert("DISPLAY", m_display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }

    // Runs xdotool with the arguments on this display; its output, trimmed.
    QString xdotool(const QStringList &arguments, bool *ok = nullptr) const
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        tool.setProcessEnvironment(env);
        tool.start("xdotool", arguments);
        const bool finished = tool.waitForFinished(30000);
        if (ok)
            *ok = finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    }

private:
    QProcess m_server;
    QString m_display;
    QString m_error;
};

} // namespace kelvane::test
