#include "sorbelturn.h"

#include <QRecursiveMutex>

namespace {

QRecursiveMutex &turnMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

// How often a waiter that may give up looks at its flag.
constexpr int GiveUpCheckMs = 20;

} // namespace

SorbelTurn::SorbelTurn(const std::atomic_bool *giveUp)
{
    if (!giveUp) {
        turnMutex().lock();
        m_held = true;
        return;
    }
    while (!giveUp->load()) {
        if (turnMutex().tryLock(GiveUpCheckMs)) {
            m_held = true;
            return;
        }
    }
}

SorbelTurn::~SorbelTurn()
{
    if (m_held)
        turnMutex().unlock();
}
