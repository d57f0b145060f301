#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

// A command that waits, for as long as the object lives: it says so itself, whoever
// called it (a click, a remote line, a test, the start-up). Opened by every dialog and
// box that execDialog runs, a print (its pass of the event loop and its waits for the
// printer queue), a run of labels, the label setup while it or its label-type tree is
// shown, and the start-up until the main loop runs. Nothing else waits: a window that
// a command shows and waits in opens a scope of its own (see KelvaneApplication, which
// keeps the work from outside until no command waits).
//
// Scopes nest; the innermost says whether outside work takes any turns inside it.
class WaitScope
{
public:
    enum class Inside {
        Turns,   // work that may run inside a wait (a remote line answering a box) does
        NoTurns, // no outside work runs, until a scope opened inside this one or its end
    };

    explicit WaitScope(Inside inside = Inside::Turns);
    // A wait in a window that is not modal (the touch screen's label-type tree): while
    // it is shown, it is the window that the wait can be ended from.
    explicit WaitScope(QWidget *window, Inside inside = Inside::Turns);
    ~WaitScope();
    WaitScope(const WaitScope &) = delete;
    WaitScope &operator=(const WaitScope &) = delete;

    Inside inside() const { return m_inside; }

    // The scopes open at this moment, innermost last. For the GUI thread only.
    static const QList<const WaitScope *> &openScopes();
    // The window of the innermost scope that has one shown, or null.
    static QWidget *shownWindow();
    // Called as each scope closes.
    static void setClosedHandler(std::function<void()> handler);

private:
    Inside m_inside;
    QPointer<QWidget> m_window;
};
