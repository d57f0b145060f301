#include "kelvaneapplication.h"


#include <algorithm>

KelvaneApplication::KelvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    WaitScope::setClosedHandler([this] {
        if (!m_queue.isEmpty())
            postTurn();
    });
}

KelvaneApplication::~KelvaneApplication()
{
    WaitScope::setClosedHandler({});
    m_startUp.reset();
}

KelvaneApplication *KelvaneApplication::instance()
{
    return qobject_cast<KelvaneApplication *>(QCoreApplication::instance());
}

bool KelvaneApplication::commandWaits()
{
    const KelvaneApplication *app = instance();
    return app && !WaitScope::openScopes().isEmpty();
}

void KelvaneApplication::whenNothingWaits(QObject *context, std::function<void()> work)
{
    KelvaneApplication *app = instance();
    if (!app || (!commandWaits() && deferredWork() == 0)) {
        work();
        return;
    }
    app->queue(context, [work = std::move(work)](bool) {
        work();
        return Turn::Done;
    }, false);
}

void KelvaneApplication::takeTurns(QObject *context, std::function<Turn(bool)> work)
{
    if (KelvaneApplication *app = instance())
        app->queue(context, std::move(work), true);
    else
        work(false);
}

int KelvaneApplication::deferredWork()
{
    const KelvaneApplication *app = instance();
    if (!app)
        return 0;
    return int(std::count_if(app->m_queue.cbegin(), app->m_queue.cend(),
                             [](const Work &w) { return !w.context.isNull(); }));
}

void KelvaneApplication::holdUntilMainLoop()
{
    m_startUp = std::make_unique<WaitScope>(WaitScope::Inside::NoTurns);
}

int KelvaneApplication::exec()
{
    if (KelvaneApplication *app = instance()) {
        app->m_startUp.reset();
        if (app->m_exitAsked)
            return 0;
    }
    return QApplication::exec();
}

void KelvaneApplication::exitProgram()
{
    // Quitting before the main loop runs would be forgotten by the time it does.
    if (KelvaneApplication *app = instance())
        app->m_exitAsked = true;
    QCoreApplication::quit();
}

void KelvaneApplication::queue(QObject *context, std::function<Turn(bool)> run, bool whileWaiting)
{
    m_queue.append({++m_tickets, context, std::move(run), whileWaiting});
    postTurn();
}

qsizetype KelvaneApplication::nextTurn()
{
    m_queue.removeIf([](const Work &w) { return w.context.isNull(); });
    // No turns inside a scope that holds them (the start-up's), unless a box or dialog
    // opened inside it waits for its user or a client to answer.
    const QList<const WaitScope *> &scopes = WaitScope::openScopes();
    const bool turns = scopes.isEmpty() || scopes.last()->inside() == WaitScope::Inside::Turns;
    if (!turns)
        return -1;
    const bool waits = commandWaits();
    const auto next = std::find_if(m_queue.cbegin(), m_queue.cend(),
                                   [waits](const Work &w) { return !waits || w.whileWaiting; });
    return next == m_queue.cend() ? -1 : next - m_queue.cbegin();
}

void KelvaneApplication::postTurn()
{
    // From a turn of the event loop of its own, so that what the work opens (a box, say)
    // is a command that waits like any other. Work that cannot have its turn yet gets it
    // when a scope closes.
    if (m_turnPosted)
        return;
    m_turnPosted = true;
    QMetaObject::invokeMethod(this, &KelvaneApplication::runTurn, Qt::QueuedConnection);
}

void KelvaneApplication::runTurn()
{
    m_turnPosted = false;
    const qsizetype index = nextTurn();
    if (index < 0)
        return;
    Work work = m_queue.takeAt(index);
    // The next piece has its turn after this one, or inside a dialog that this one opens.
    if (nextTurn() >= 0)
        postTurn();
    if (work.run(commandWaits()) == Turn::Done)
        return;
    work.whileWaiting = false;
    const auto place = std::find_if(m_queue.cbegin(), m_queue.cend(),
                                    [&work](const Work &w) { return w.ticket > work.ticket; });
    m_queue.insert(place - m_queue.cbegin(), std::move(work));
    // What it waited for may have ended meanwhile.
    postTurn();
}
