/*
 * Polls one printer on a background thread and reports its values when they differ from the last
 * ones. run owns the loop: waitForStop paces and ends it, a change in the spooler's state is
 * handled first, and otherwise readStatus runs when the open handle's refresh returns true. The
 * last values live on run's stack and need no lock; the stop flag, which other threads may set, is
 * guarded by the mutex.
 */
#include "statusthread.h"

#include "printerstatussource.h"

#include <QDebug>
#include <QMutexLocker>

#include <atomic>

using kelvane::platform::PrinterStatusHandle;
using kelvane::platform::PrinterStatusSource;

namespace {

const QString SpoolerStopped = QStringLiteral("254");
const QString Offline = QStringLiteral("255");

std::atomic_int s_defaultPollMs{StatusThread::DefaultPollMs};

} // namespace

StatusThread::StatusThread(std::unique_ptr<PrinterStatusSource> source, int pollMs)
    : m_source(source ? std::move(source) : kelvane::platform::createStatusSource()),
      m_pollMs(pollMs > 0 ? pollMs : defaultPollMs())
{
}

int StatusThread::defaultPollMs()
{
    return s_defaultPollMs;
}

void StatusThread::setDefaultPollMs(int pollMs)
{
    s_defaultPollMs = pollMs > 0 ? pollMs : DefaultPollMs;
}

StatusThread::~StatusThread()
{
    // Has to come before the members are destroyed, because run still uses the source, the mutex
    // and the condition. The wait has no time limit, so it lasts as long as a source call under
    // way.
    stop();
    wait();
}

void StatusThread::stop()
{
    QMutexLocker lock(&m_stopMutex);
    // Never cleared again: a thread started anew after this would read once and end.
    m_stopRequested = true;
    m_stopCondition.wakeAll();
}

bool StatusThread::waitForStop()
{
    QMutexLocker lock(&m_stopMutex);
    // Checked under the mutex that stop takes, so a stop arriving just before the wait is not
    // missed and does not cost a full poll.
    if (!m_stopRequested)
        m_stopCondition.wait(&m_stopMutex, QDeadlineTimer(m_pollMs));
    return m_stopRequested;
}

bool StatusThread::isSupportedPrinter(const QString &name)
{
    return m_source->driverName(name).contains(QLatin1String("Vonta"), Qt::CaseSensitive);
}

void StatusThread::run()
{
    // The watched printer: its change is looked for at every poll. None while the
    // printer cannot be opened; only a change of the spooler's state opens it again.
    std::unique_ptr<PrinterStatusHandle> watched = m_source->openPrinter(m_printerName);
    if (!watched)
        qDebug().noquote() << "Unable to open printer" << m_printerName;

    LastValues last;
    readStatus(false, watched.get(), last);
    bool spoolerRunning = m_source->spoolerRunning();
    qDebug("Beginning infinite loop\n");

    while (!waitForStop()) {
        const bool running = m_source->spoolerRunning();
        if (running != spoolerRunning) {
            spoolerRunning = running;
            watched.reset();
            if (running)
                watched = m_source->openPrinter(m_printerName);
            if (!watched) {
                // Reported at every change of the spooler, whatever was reported before.
                last.status = SpoolerStopped;
                // Supply and name keep their last values, so once the spooler is back they are
                // emitted only if they differ.
                emit printerStatusChanged(SpoolerStopped);
            } else {
                readStatus(false, watched.get(), last);
            }
            continue;
        }
        // A printer that reported itself offline is read through a fresh connection.
        if (watched && watched->refresh())
            readStatus(last.status != Offline, watched.get(), last);
    }
}

void StatusThread::readStatus(bool useGivenHandle, PrinterStatusHandle *given, LastValues &last)
{
    // Declared at this level so that a freshly opened printer stays open until its values are
    // read. If opening fails while the spooler runs, the given handle is used, which may be null.
    std::unique_ptr<PrinterStatusHandle> own;
    PrinterStatusHandle *handle = given;
    if (!useGivenHandle) {
        own = m_source->openPrinter(m_printerName);
        if (own) {
            handle = own.get();
        } else if (!m_source->spoolerRunning()) {
            return; // the spooler stopped: the next poll reports that, once
        } else {
            qDebug().noquote() << "Failed to open printer" << m_printerName;
        }
    }
    // No printer: every value reads empty.
    QString supply = handle ? handle->supplyIdentifier() : QString();
    if (supply.size() != kelvane::platform::SupplyIdentifierLength)
        supply.clear();
    const QString status = handle ? handle->statusCode() : QString();
    const QString name = handle ? handle->printerName() : QString();

    // A null and an empty QString compare equal, so a first reading without a printer emits
    // nothing.
    if (supply != last.supply) {
        last.supply = supply;
        emit supplyIdChanged(supply);
    }
    if (status != last.status) {
        last.status = status;
        emit printerStatusChanged(status);
    }
    if (name != last.name) {
        last.name = name;
        emit printerNameChanged(name);
    }
}
