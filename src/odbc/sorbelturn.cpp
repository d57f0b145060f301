#include "sorbelturn.h"

#include <QRecursiveMutex>
#include <QThreadPool>

namespace {

// Never destroyed, as the pool: a job may hold it while the process ends.
QRecursiveMutex &turnMutex()
{
    static QRecursiveMutex *const mutex = new QRecursiveMutex;
    return *mutex;
}

} // namespace

SorbelTurn::SorbelTurn()
{
    turnMutex().lock();
}

SorbelTurn::~SorbelTurn()
{
    turnMutex().unlock();
}

QThreadPool *sorbelJobPool()
{
    static QThreadPool *const pool = [] {
        auto *jobs = new QThreadPool;
        jobs->setMaxThreadCount(1);
        return jobs;
    }();
    return pool;
}

bool sorbelJobsRunning()
{
    return sorbelJobPool()->activeThreadCount() > 0;
}
