#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <string>

class QSocketNotifier;

namespace kelvane::platform {

// One message of the shell link as it arrived: its number, its two parameters and the
// time its sender posted it.
struct ShellMessage
{
    uint id = 0;
    uint wParam = 0;
    qint64 lParam = 0;
    uint time = 0;

    bool operator==(const ShellMessage &o) const
    {
        return id == o.id && wParam == o.wParam && lParam == o.lParam && time == o.time;
    }
};

// This process's endpoint on the shell link's message bus (see quilletbus.h): it takes
// every message posted on the bus, this process's own included, and hands each to the
// handler on the thread that owns the endpoint, in the order they came.
class ShellMessageEndpoint : public QObject
{
public:
    using Handler = std::function<void(const ShellMessage &)>;

    explicit ShellMessageEndpoint(Handler handler, QObject *parent = nullptr);
    ~ShellMessageEndpoint() override;

    // False when the endpoint could not be opened (the bus folder is not writable).
    bool isOpen() const { return m_fd >= 0; }

    // Posts a message with the given time stamp (tests and the test peer: a real sender
    // stamps the current time).
    static bool post(const ShellMessage &message);
    static uint tickCount();
    static int messageNumber(const char *name);

private:
    void readAll();

    Handler m_handler;
    int m_fd = -1;
    std::string m_path;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace kelvane::platform
