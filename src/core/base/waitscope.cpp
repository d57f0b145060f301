#include "waitscope.h"

namespace {

QList<const WaitScope *> s_open;
std::function<void()> s_closed;

} // namespace

WaitScope::WaitScope(Inside inside)
    : m_inside(inside)
{
    s_open.append(this);
}

WaitScope::~WaitScope()
{
    s_open.removeOne(this);
    if (s_closed)
        s_closed();
}

const QList<const WaitScope *> &WaitScope::openScopes()
{
    return s_open;
}

void WaitScope::setClosedHandler(std::function<void()> handler)
{
    s_closed = std::move(handler);
}
