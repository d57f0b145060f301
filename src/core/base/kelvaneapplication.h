#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>

#include <functional>

// The application object of both programs. It knows how deeply the handling of events
// is nested at this moment, so that the event loop's own turn, with nothing else under
// way, can be told from a turn taken inside the handling of another event: a command
// (remote or by hand) that waits in a message box, a file dialog or any other modal
// loop, or that runs a pass of the event loop, as a print does.
//
// What comes from outside the command under way (a remote line, the file that a second
// launch hands over, a printer report) must not change the label that command still
// uses; it is put off with whenNothingWaits() until the program is back at its top
// level. (The user's own input is held off by the command's modal box or picture.)
class KelvaneApplication : public QApplication
{
    Q_OBJECT

public:
    KelvaneApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Events of the GUI thread being handled at this moment, one inside the other: 0
    // outside any, 1 while the event loop hands one out, more while its handler runs a
    // loop that hands out another. 0 when the application object is no
    // KelvaneApplication. For the GUI thread only.
    static int eventDepth();
    // Whether a command waits or runs a pass of the event loop at this moment.
    static bool commandWaits() { return eventDepth() > 1; }

    // Runs work now, unless a command waits; then in a turn of the event loop of its own
    // once none waits any more. Work put off runs in the order it came, one piece a
    // turn, and is dropped when context has gone by then.
    static void whenNothingWaits(QObject *context, std::function<void()> work);
    // The pieces of work put off at this moment.
    static int deferredWork();

private:
    void postDeferred();
    void runDeferred();

    struct Deferred
    {
        QPointer<QObject> context;
        std::function<void()> work;
    };

    int m_depth = 0;
    QList<Deferred> m_deferred;
    bool m_deferredPosted = false;
};
