#include "shellmessageendpoint.h"

#include "quilletbus.h"

#include <QList>
#include <QSocketNotifier>

namespace kelvane::platform {

ShellMessageEndpoint::ShellMessageEndpoint(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{
    m_fd = quillet::openEndpoint(&m_path);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] { readAll(); });
}

ShellMessageEndpoint::~ShellMessageEndpoint()
{
    delete m_notifier;
    quillet::closeEndpoint(m_fd, m_path);
}

void ShellMessageEndpoint::readAll()
{
    // Everything waiting is taken off the socket before any is handled: a handler that
    // runs a nested event loop then sees the later messages arrive in order.
    QList<ShellMessage> messages;
    quillet::Frame frame;
    while (quillet::readFrame(m_fd, &frame))
        messages.append({frame.id, frame.wParam, frame.lParam, frame.time});
    for (const ShellMessage &m : messages)
        m_handler(m);
}

bool ShellMessageEndpoint::post(const ShellMessage &message)
{
    quillet::Frame frame;
    frame.magic = quillet::FrameMagic;
    frame.id = message.id;
    frame.wParam = message.wParam;
    frame.lParam = message.lParam;
    frame.time = message.time;
    return quillet::broadcast(frame) > 0;
}

uint ShellMessageEndpoint::tickCount()
{
    return quillet::tickCount();
}

int ShellMessageEndpoint::messageNumber(const char *name)
{
    return quillet::messageNumber(name);
}

} // namespace kelvane::platform
