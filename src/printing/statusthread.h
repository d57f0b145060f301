#pragma once

#include "printerstatussource.h"

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <memory>

// A background thread that watches one printer and reports, through its signals, the
// printer's status code and the identifier of its loaded supply whenever they change.
// It never touches widgets or the settings object: receivers on the GUI thread get the
// reports queued, each with its own copy of the text.
class AbstractStatusThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

    // The printer to watch; set before start(), fixed for the thread's run.
    QString printerName() const { return m_printerName; }
    void setPrinterName(const QString &name) { m_printerName = name; }

    // Whether the named printer prints through a Vonta driver (the one model that
    // reports its supply).
    virtual bool isSupportedPrinter(const QString &name) = 0;

public slots:
    // Asks the thread to end; it does so within one wait. Callable from any thread.
    virtual void stop() = 0;

signals:
    // The supply identifier (20 characters) or empty.
    void supplyIdChanged(const QString &id);
    // The status code text (first comma-separated field a decimal code), empty when
    // the printer cannot be read, "254" when the spooler stopped.
    void printerStatusChanged(const QString &status);
    // The printer's name as the spooler reports it.
    void printerNameChanged(const QString &name);

protected:
    QString m_printerName;
};

class StatusThread : public AbstractStatusThread
{
    Q_OBJECT

public:
    // Watches through the given source (by default createStatusSource()), looking at
    // the spooler and the printer every pollMs milliseconds (by default defaultPollMs()).
    explicit StatusThread(std::unique_ptr<kelvane::platform::PrinterStatusSource> source = {},
                          int pollMs = 0);
    // Stops the thread and waits for it.
    ~StatusThread() override;

    bool isSupportedPrinter(const QString &name) override;

    // The poll of the threads made without one of their own: DefaultPollMs, unless a
    // test has set another (0 restores it).
    static constexpr int DefaultPollMs = 5000;
    static int defaultPollMs();
    static void setDefaultPollMs(int pollMs);

public slots:
    void stop() override;

protected:
    void run() override;

private:
    struct LastValues
    {
        QString supply;
        QString status;
        QString name;
    };

    // Reads the printer's three values and reports those that differ from the last;
    // through a freshly opened printer unless useGivenHandle (none, when the spooler
    // stopped: that is the next poll's to report).
    void readStatus(bool useGivenHandle, kelvane::platform::PrinterStatusHandle *given, LastValues &last);
    // Waits one poll; true when stop() was asked for.
    bool waitForStop();

    std::unique_ptr<kelvane::platform::PrinterStatusSource> m_source;
    const int m_pollMs;
    QMutex m_stopMutex;
    QWaitCondition m_stopCondition;
    bool m_stopRequested = false;
};
