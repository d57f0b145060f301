#include "messages.h"

#include "dialogbuttons.h"
#include "numberfields.h"
#include "waitscope.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextStream>

namespace kelvane {
namespace {

MessageHook &messageHook()
{
    static MessageHook hook;
    return hook;
}

MessageHook &fallbackMessageHook()
{
    static MessageHook hook;
    return hook;
}

DialogHook &dialogHook()
{
    static DialogHook hook;
    return hook;
}

DialogHook &fallbackDialogHook()
{
    static DialogHook hook;
    return hook;
}

} // namespace

void setMessageHook(MessageHook hook)
{
    messageHook() = std::move(hook);
}

void setFallbackMessageHook(MessageHook hook)
{
    fallbackMessageHook() = std::move(hook);
}

void setDialogHook(DialogHook hook)
{
    dialogHook() = std::move(hook);
}

void setFallbackDialogHook(DialogHook hook)
{
    fallbackDialogHook() = std::move(hook);
}

void logMessagesIfAsked()
{
    const QString logFile = qEnvironmentVariable("KELVANE_MESSAGE_LOG");
    if (logFile.isEmpty())
        return;
    setMessageHook([logFile](const MessageRecord &record) {
        QFile file(logFile);
        if (file.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&file) << record.title << '\t' << record.text << '\n';
        return int(record.kind == MessageKind::Question ? QMessageBox::Yes : QMessageBox::Ok);
    });
}

} // namespace kelvane

namespace {

// The texts of the file dialogs and message boxes, in the "Utilities" translation context
// (a class of its own, so that lupdate finds them).
struct Utilities
{
    Q_DECLARE_TR_FUNCTIONS(Utilities)
};

// Whether a question offers Cancel beside Yes and No.
enum class Answers { YesNo, YesNoCancel };

int s_tellOnceDepth = 0; // TellOnce objects alive
bool s_told = false;     // a box has opened since the outermost began

int runBox(QWidget *parent, kelvane::MessageKind kind, const QString &title, const QString &text,
           int minWidth, const QPixmap *pixmap = nullptr, Answers answers = Answers::YesNo)
{
    if (kelvane::refuseModalDialog())
        return QMessageBox::NoButton;
    if (s_tellOnceDepth > 0 && kind != kelvane::MessageKind::Question) {
        if (s_told)
            return QMessageBox::Ok;
        s_told = true;
    }
    if (const kelvane::MessageHook &hook = kelvane::messageHook())
        return hook({kind, title, text});
    if (const kelvane::MessageHook &fallback = kelvane::fallbackMessageHook())
        return fallback({kind, title, text});

    QMessageBox box(parent);
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                       | Qt::WindowStaysOnTopHint);
    box.setWindowTitle(title);
    if (kind != kelvane::MessageKind::Pixmap)
        box.setText(text);

    if (kind == kelvane::MessageKind::Question) {
        const bool withCancel = answers == Answers::YesNoCancel;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No
                               | (withCancel ? QMessageBox::Cancel : QMessageBox::NoButton));
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(Utilities::tr("Yes"));
        box.button(QMessageBox::No)->setText(Utilities::tr("No"));
        // Qt makes Cancel (or, without one, No) the answer of Escape and of closing
        // the box; execDialog names the others, by which a client presses them.
        if (withCancel)
            box.button(QMessageBox::Cancel)->setText(Utilities::tr("Cancel"));
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(Utilities::tr("Ok"));
    }

    switch (kind) {
    case kelvane::MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case kelvane::MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case kelvane::MessageKind::Critical: box.setIcon(QMessageBox::Critical); break;
    case kelvane::MessageKind::Question: box.setIcon(QMessageBox::Question); break;
    case kelvane::MessageKind::Pixmap: box.setIconPixmap(*pixmap); break;
    }

    if (minWidth > 0)
        addMessageBoxSpacer(&box, minWidth);
    return execDialog(&box);
}

} // namespace

void addMessageBoxSpacer(QMessageBox *box, int width)
{
    box->setVisible(true);
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    if (!grid)
        return;
    auto *spacer = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    grid->addItem(spacer, grid->rowCount(), 0, 1, grid->columnCount());
}

namespace {
QDialog *s_currentDialog = nullptr;
int s_refusals = 0;       // ModalDialogRefusal objects alive
int s_refusedDialogs = 0; // dialogs refused, ever
} // namespace

kelvane::ModalDialogRefusal::ModalDialogRefusal()
    : m_before(s_refusedDialogs)
{
    ++s_refusals;
}

kelvane::ModalDialogRefusal::~ModalDialogRefusal()
{
    --s_refusals;
}

int kelvane::ModalDialogRefusal::refused() const
{
    return s_refusedDialogs - m_before;
}

kelvane::TellOnce::TellOnce()
{
    if (s_tellOnceDepth++ == 0)
        s_told = false;
}

kelvane::TellOnce::~TellOnce()
{
    --s_tellOnceDepth;
}

bool kelvane::refuseModalDialog()
{
    if (s_refusals == 0)
        return false;
    ++s_refusedDialogs;
    return true;
}

int execDialog(QDialog *dialog)
{
    if (kelvane::refuseModalDialog())
        return QDialog::Rejected;
    // The command that opened it waits for its answer, also when a test's hook gives it.
    const WaitScope wait;
    numberFieldsByTheRule(dialog);
    // A client presses its buttons by their names, and without a name only the one that
    // keeps the work; so too in every box and dialog that Qt opens from inside it.
    nameButtonsOfEveryDialogShown();
    nameDialogButtons(dialog);
    QDialog *const outer = s_currentDialog;
    s_currentDialog = dialog;
    const kelvane::DialogHook &hook = kelvane::dialogHook();
    const kelvane::DialogHook &fallback = kelvane::fallbackDialogHook();
    const int result = hook ? hook(dialog) : fallback ? fallback(dialog) : dialog->exec();
    s_currentDialog = outer;
    return result;
}

QWidget *currentModalDialog()
{
    // A dialog answered by a hook is not shown; any other is on Qt's stack of modal
    // windows, whose top may be one that no execDialog runs: Qt's own (a dialog opened
    // from inside one of its dialogs), or a box that a print shows while it waits.
    if (s_currentDialog && !s_currentDialog->isVisible())
        return s_currentDialog;
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    // A window that a command waits in without being modal (the touch screen's
    // label-type tree).
    if (QWidget *window = WaitScope::shownWindow())
        return window;
    return s_currentDialog;
}

int showInformation(QWidget *parent, const QString &title, const QString &text, int minWidth)
{
    return runBox(parent, kelvane::MessageKind::Information, title, text, minWidth);
}

int showWarning(QWidget *parent, const QString &title, const QString &text, int minWidth)
{
    return runBox(parent, kelvane::MessageKind::Warning, title, text, minWidth);
}

int showCritical(QWidget *parent, const QString &title, const QString &text, int minWidth)
{
    return runBox(parent, kelvane::MessageKind::Critical, title, text, minWidth);
}

int askYesNo(QWidget *parent, const QString &title, const QString &text, int minWidth)
{
    return runBox(parent, kelvane::MessageKind::Question, title, text, minWidth);
}

int askYesNoCancel(QWidget *parent, const QString &title, const QString &text, int minWidth)
{
    return runBox(parent, kelvane::MessageKind::Question, title, text, minWidth, nullptr,
                  Answers::YesNoCancel);
}

int showPixmapMessage(QWidget *parent, const QString &title, const QPixmap &pixmap)
{
    return runBox(parent, kelvane::MessageKind::Pixmap, title, QString(), 0, &pixmap);
}
