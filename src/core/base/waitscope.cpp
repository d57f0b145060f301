/*
 * Keeps the open scopes in a list, in order of construction: a constructor appends its scope, the
 * destructor removes it and then calls the closed handler, which so finds the list already without
 * it.
 */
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

WaitScope::WaitScope(QWidget *window, Inside inside)
    : WaitScope(inside)
{
    m_window = window;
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

QWidget *WaitScope::shownWindow()
{
    // From the innermost outwards, passing over scopes whose window is hidden, destroyed or was
    // never given.
    for (auto scope = s_open.crbegin(); scope != s_open.crend(); ++scope) {
        if ((*scope)->m_window && (*scope)->m_window->isVisible())
            return (*scope)->m_window;
    }
    return nullptr;
}

void WaitScope::setClosedHandler(std::function<void()> handler)
{
    s_closed = std::move(handler);
}
