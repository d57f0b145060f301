/*
 * Counts nested event deliveries by wrapping notify(), and announces the return to depth 0 when
 * askForTopLevel() has requested it.
 */
#include "remoteapplication.h"

#include <QThread>

namespace {

RemoteApplication *remoteApplication()
{
    return qobject_cast<RemoteApplication *>(QCoreApplication::instance());
}

} // namespace

RemoteApplication::RemoteApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool RemoteApplication::notify(QObject *receiver, QEvent *event)
{
    // Other threads deliver events of their own (a child added to an object of theirs,
    // say); only this thread's count.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    struct Depth
    {
        RemoteApplication *app;
        explicit Depth(RemoteApplication *a) : app(a) { ++app->m_depth; }
        ~Depth()
        {
            // Runs after the handler has returned. Going from depth 2 to 1 emits nothing; going
            // from 1 to 0 does. The flag is cleared before the signal, so a slot called directly
            // may ask again, and it sees eventDepth() as 0.
            if (--app->m_depth == 0 && app->m_topLevelAsked) {
                app->m_topLevelAsked = false;
                emit app->topLevelSignal();
            }
        }
    } depth(this);
    return QApplication::notify(receiver, event);
}

int RemoteApplication::eventDepth()
{
    const RemoteApplication *app = remoteApplication();
    return app ? app->m_depth : 0;
}

void RemoteApplication::askForTopLevel()
{
    if (RemoteApplication *app = remoteApplication())
        app->m_topLevelAsked = true;
}
