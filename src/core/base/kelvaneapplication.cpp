#include "kelvaneapplication.h"

#include <QThread>

namespace {

KelvaneApplication *kelvaneApplication()
{
    return qobject_cast<KelvaneApplication *>(QCoreApplication::instance());
}

} // namespace

KelvaneApplication::KelvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool KelvaneApplication::notify(QObject *receiver, QEvent *event)
{
    // Other threads deliver events of their own (a child added to an object of theirs,
    // say); only this thread's count.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    struct Depth
    {
        KelvaneApplication *app;
        explicit Depth(KelvaneApplication *a) : app(a) { ++app->m_depth; }
        ~Depth()
        {
            if (--app->m_depth == 0 && !app->m_deferred.isEmpty())
                app->postDeferred();
        }
    } depth(this);
    return QApplication::notify(receiver, event);
}

int KelvaneApplication::eventDepth()
{
    const KelvaneApplication *app = kelvaneApplication();
    return app ? app->m_depth : 0;
}

void KelvaneApplication::whenNothingWaits(QObject *context, std::function<void()> work)
{
    KelvaneApplication *app = kelvaneApplication();
    if (!app || app->m_depth <= 1) {
        work();
        return;
    }
    app->m_deferred.append({context, std::move(work)});
}

int KelvaneApplication::deferredWork()
{
    const KelvaneApplication *app = kelvaneApplication();
    return app ? int(app->m_deferred.size()) : 0;
}

void KelvaneApplication::postDeferred()
{
    // Run from a turn of its own, so that what the work opens (a box, say) is a command
    // that waits like any other.
    if (m_deferredPosted)
        return;
    m_deferredPosted = true;
    QMetaObject::invokeMethod(this, &KelvaneApplication::runDeferred, Qt::QueuedConnection);
}

void KelvaneApplication::runDeferred()
{
    m_deferredPosted = false;
    // Handed out inside a command that began meanwhile: the work waits for its end.
    if (m_depth > 1 || m_deferred.isEmpty())
        return;
    const Deferred next = m_deferred.takeFirst();
    if (!m_deferred.isEmpty())
        postDeferred();
    if (next.context)
        next.work();
}
