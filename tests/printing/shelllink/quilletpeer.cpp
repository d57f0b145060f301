// quillet-peer: a stand-in for the printer's shell program on the shell link's bus.
//
//   quillet-peer [--rfid TEXT] [--status N] [--length N] [--log FILE]
//
// It answers the "Len/SI/Status Request" group of requests ("QT2S" with wParam 1) the way
// the shell does: an announcement ("S2QT" 4 with the reply's kind) followed by the reply
// framed one byte per message ("MSG_ST", "MSG_CONT", "MSG_END"). It prints "ready" once
// it listens, and runs until it is ended. With --log it appends a line for every request
// it sees ("QT2S <group> <item>").
#include "shellmessageendpoint.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

using kelvane::platform::ShellMessage;
using kelvane::platform::ShellMessageEndpoint;

namespace {

uint id(const char *name)
{
    return uint(ShellMessageEndpoint::messageNumber(name));
}

void post(const char *name, uint wParam, qint64 lParam)
{
    ShellMessageEndpoint::post({id(name), wParam, lParam, ShellMessageEndpoint::tickCount()});
}

void reply(uint kind, const QByteArray &text)
{
    post("S2QT", 4, kind);
    if (text.isEmpty())
        return;
    const uint total = uint(text.size());
    post("MSG_ST", total, uchar(text[0]));
    for (uint i = 1; i < total; ++i)
        post("MSG_CONT", total - i, uchar(text[int(i)]));
    post("MSG_END", 0, 0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QByteArray rfid = "00098C8021004040ABCD";
    QByteArray status = "0";
    QByteArray length = "4";
    QString logFile;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--rfid"))
            rfid = args[i + 1].toLatin1();
        else if (args[i] == QLatin1String("--status"))
            status = args[i + 1].toLatin1();
        else if (args[i] == QLatin1String("--length"))
            length = args[i + 1].toLatin1();
        else if (args[i] == QLatin1String("--log"))
            logFile = args[i + 1];
    }

    const uint request = id("QT2S");
    ShellMessageEndpoint endpoint([&](const ShellMessage &m) {
        if (m.id != request)
            return;
        if (!logFile.isEmpty()) {
            QFile log(logFile);
            if (log.open(QIODevice::Append))
                log.write(QByteArray("QT2S ") + QByteArray::number(m.wParam) + ' ' + QByteArray::number(m.lParam) + '\n');
        }
        if (m.wParam != 1)
            return;
        if (m.lParam == 0)
            reply(0, length);
        else if (m.lParam == 1)
            reply(1, rfid);
        else if (m.lParam == 2)
            reply(2, status);
    });
    if (!endpoint.isOpen()) {
        std::fprintf(stderr, "quillet-peer: cannot open an endpoint on the bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
