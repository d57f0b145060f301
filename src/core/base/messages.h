#pragma once

#include <QString>
#include <functional>

class QDialog;
class QMessageBox;
class QPixmap;
class QWidget;

// The program's message boxes: modal, on top, with a title bar but no system menu or
// close button. They return the QMessageBox::StandardButton that closed the box.
int showInformation(QWidget *parent, const QString &title, const QString &text, int minWidth = 0);
int showWarning(QWidget *parent, const QString &title, const QString &text, int minWidth = 0);
int showCritical(QWidget *parent, const QString &title, const QString &text, int minWidth = 0);
// A question: Yes carries the object name "yes", by which a client presses it; No,
// the answer of Escape and of closing the box, is its one button without a name.
int askYesNo(QWidget *parent, const QString &title, const QString &text, int minWidth = 0);
// A question that guards unsaved work: Yes and No, the answers that let the work go
// on, carry the object names "yes" and "no", by which a client presses them; Escape and
// closing the box answer Cancel, the box's one button without a name.
int askYesNoCancel(QWidget *parent, const QString &title, const QString &text, int minWidth = 0);
int showPixmapMessage(QWidget *parent, const QString &title, const QPixmap &pixmap);

// Makes the box at least width pixels wide (shows it to lay it out).
void addMessageBoxSpacer(QMessageBox *box, int width);

// Runs any dialog modally and returns its result. Every modal dialog of the program
// goes through here, so that a test can answer it; the command that runs it waits
// meanwhile (WaitScope). Its buttons, and those of every box that Qt opens from inside
// it, are named first (nameDialogButtons): a press without a name meets only the answer
// that keeps the work.
int execDialog(QDialog *dialog);
// The innermost modal dialog open at this moment, or null: the one on top of those
// shown (the program's own, Qt's own opened from inside them, a print's wait box), the
// window that a command waits in without its being modal (WaitScope), or the innermost
// that execDialog runs while a test's hook answers it unseen.
QWidget *currentModalDialog();

namespace kelvane {

enum class MessageKind { Information, Warning, Critical, Question, Pixmap };

struct MessageRecord
{
    MessageKind kind;
    QString title;
    QString text;
};

// A test installs a hook that records each box and returns the button that answers it;
// while a hook is installed no box is shown. An empty hook restores the real boxes.
using MessageHook = std::function<int(const MessageRecord &)>;
void setMessageHook(MessageHook hook);
// The hook that answers while no hook of setMessageHook is installed; by default none,
// so the real boxes show. A test process installs one that fails the running test, so
// that a box nobody expected can never wait for a click.
void setFallbackMessageHook(MessageHook hook);

// With KELVANE_MESSAGE_LOG naming a file, installs a hook that shows no box but appends
// each one to that file as a "title<TAB>text" line and answers it with its default
// button (Yes for a question, Ok otherwise): for unattended runs and programs driven
// from afar, where nobody could close a box. Does nothing when the variable is unset.
void logMessagesIfAsked();

// Likewise for execDialog: the hook gets the dialog (set up, not shown) and returns
// the result, after it has driven the dialog as it likes.
using DialogHook = std::function<int(QDialog *)>;
void setDialogHook(DialogHook hook);
// The hook that answers while no hook of setDialogHook is installed (see
// setFallbackMessageHook): none in the program, one that fails the test in a test.
void setFallbackDialogHook(DialogHook hook);

// While one lives, no modal dialog opens and no hook is asked: execDialog answers
// QDialog::Rejected, a message box QMessageBox::NoButton and a file dialog an empty
// name, at once, and the work goes on as if the dialog had been dismissed. For work
// that must not open another modal loop inside those already open. They nest.
class ModalDialogRefusal
{
public:
    ModalDialogRefusal();
    ~ModalDialogRefusal();
    ModalDialogRefusal(const ModalDialogRefusal &) = delete;
    ModalDialogRefusal &operator=(const ModalDialogRefusal &) = delete;

    // The dialogs refused since this one began.
    int refused() const;

private:
    int m_before;
};

// Whether a modal dialog about to open must be refused now (it is then counted).
bool refuseModalDialog();

// While one lives, only the first information, warning or critical box opens; the others
// are answered Ok at once, unseen, and no hook hears of them: an edit of many items that
// fails on many of them says so once. Questions are asked all the same. They nest: the
// outermost decides.
class TellOnce
{
public:
    TellOnce();
    ~TellOnce();
    TellOnce(const TellOnce &) = delete;
    TellOnce &operator=(const TellOnce &) = delete;
};

} // namespace kelvane
