#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QProcess;

namespace kelvane::test {

// A CUPS scheduler of the test's own: its configuration, spool and log in a fresh folder,
// reached only through a Unix socket there (CUPS_SERVER is pointed at it for this process
// and its children), with a capture backend that writes every job into a folder. Queues
// are made with lpadmin; the scheduler stops with the object. It keeps a stock
// scheduler's limits (at most 500 active jobs) unless told otherwise.
class PrivateCupsd
{
public:
    PrivateCupsd();
    ~PrivateCupsd();

    // The most jobs the scheduler holds at once ("MaxJobs"); set before start().
    void setMaxJobs(int jobs) { m_maxJobs = jobs; }

    // Starts the scheduler and waits until it answers; false, with the reason in error(),
    // when it does not.
    bool start();
    void stop();
    QString error() const { return m_error; }
    QString socketPath() const { return m_root + "/cups.sock"; }
    QString outputFolder() const { return m_root + "/out"; }

    // A raster queue of ours (the small PPD of these tests) printing into the capture
    // folder, enabled and accepting. "lpadmin" options may be added; a slow queue's
    // backend takes secondsPerJob over each job, as a printer does.
    bool addRasterQueue(const QString &name, const QStringList &options = {},
                        double secondsPerJob = 0);
    // Starts the scheduler with one raster queue of ours as its default queue; false,
    // with the reason in error(), when a step fails.
    bool startWithDefaultQueue(const QString &name);
    // Runs a CUPS command-line tool against the scheduler; its standard output.
    QByteArray run(const QString &tool, const QStringList &arguments, bool *ok = nullptr);

    // The captured job files, oldest first; waits up to timeoutMs for at least count.
    QStringList capturedJobs(int count, int timeoutMs = 10000) const;
    // How many jobs the scheduler has taken for the queue, done or not: a job is counted
    // as soon as it is sent, so that no wait is needed to know that none was.
    int jobsTaken(const QString &queue) const;

private:
    QString m_root;
    QString m_error;
    QProcess *m_process = nullptr;
    int m_maxJobs = -1;
};

} // namespace kelvane::test
