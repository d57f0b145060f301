#pragma once

#include "waitscope.h"

#include <QApplication>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

// The application object of both programs, and the one queue of the work that comes
// from outside the command under way: remote lines, the file that a second launch hands
// over, printer reports.
//
// A command waits while a WaitScope that it opened lives, and only then: the label
// setup, application-modal without a loop of its own, opens one while it is shown, as
// every dialog that execDialog runs does.
//
// Outside work must not change what a waiting command still uses. It takes its turns in
// the order it came, one piece a turn of the event loop, once nothing waits. Work that
// can tell what it may do inside a wait (a remote line that reads, or answers the open
// dialog) takes turns while a command waits too, and says when the rest of it has to
// wait for the end of that command.
class KelvaneApplication : public QApplication
{
    Q_OBJECT

public:
    KelvaneApplication(int &argc, char **argv);
    ~KelvaneApplication() override;

    // Whether a command waits at this moment: a scope is open. Without a
    // KelvaneApplication, never.
    static bool commandWaits();

    // What work did with a turn given inside a wait.
    enum class Turn {
        Done,
        Later, // the rest waits, in its place, for a turn once nothing waits
    };

    // Runs work now when nothing waits and no work is queued before it; otherwise it
    // takes its turn once nothing waits. Dropped when context has gone by then.
    static void whenNothingWaits(QObject *context, std::function<void()> work);
    // Queues work that also takes turns while a command waits: it is told whether one
    // does, and answers Later to have the rest wait for a turn once nothing waits. Its
    // first turn comes in a later turn of the event loop (at once, inside this call,
    // without a KelvaneApplication). Dropped when context has gone.
    static void takeTurns(QObject *context, std::function<Turn(bool commandWaits)> work);
    // The pieces of work queued at this moment.
    static int deferredWork();

    // The programs' start-up: from here until the main loop runs, outside work takes no
    // turns but inside a box or dialog that the start-up shows (so that a remote client
    // can answer it), and none of it that would change the label.
    void holdUntilMainLoop();
    // The main loop, which ends the start-up's hold; 0 at once when the program was asked
    // to exit before it ran.
    static int exec();
    // Ends the program: quits the main loop, or keeps it from running when asked before.
    static void exitProgram();

private:
    struct Work
    {
        quint64 ticket;
        QPointer<QObject> context;
        std::function<Turn(bool)> run;
        bool whileWaiting;
    };

    static KelvaneApplication *instance();
    void queue(QObject *context, std::function<Turn(bool)> run, bool whileWaiting);
    // The work whose turn comes next as things stand, or -1.
    qsizetype nextTurn();
    void postTurn();
    void runTurn();

    QList<Work> m_queue;
    quint64 m_tickets = 0;
    bool m_turnPosted = false;
    std::unique_ptr<WaitScope> m_startUp;
    bool m_exitAsked = false;
};
