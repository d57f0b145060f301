/*
 * Shows a modal box during a print and lets the print wait without freezing the window. The text
 * goes in through setText; waitForQueue then runs a local event loop until its time is up or the
 * user cancels. A cancel goes through reject, which sets a flag and ends that loop. The flag holds
 * for later labels until finish clears it, so finish has to come between two prints.
 */
#include "printprogress.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

PrintProgress::PrintProgress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_text(new QLabel(this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("printProgress"));
    setWindowTitle(tr("Printer"));
    setWindowModality(Qt::ApplicationModal);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setMinimumWidth(320);
    m_text->setWordWrap(true);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintProgress::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
    // The box takes the size its text needs, wrapped, each time the text changes: a
    // longer label or a reason of several lines makes it grow, in every language.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PrintProgress::setText(const QString &label, const QString &reason, bool stopped)
{
    QString text = label.isEmpty() ? tr("Printing the label") : tr("Printing %1").arg(label);
    if (stopped)
        text += QLatin1Char('\n') + tr("Waiting for the printer queue, which is stopped: %1").arg(reason);
    else if (!reason.isEmpty())
        text += QLatin1Char('\n') + tr("Waiting for the printer queue: %1").arg(reason);
    m_text->setText(text);
}

void PrintProgress::showLabel(const QString &label)
{
    setText(label, QString(), false);
    if (!isVisible())
        show();
}

bool PrintProgress::waitForQueue(const QString &label, const QString &reason, bool stopped, int ms)
{
    setText(label, reason, stopped);
    if (!isVisible())
        show();
    // A cancel made before this call, say while a label was printing, ends it here without a wait.
    if (m_cancelled)
        return false;
    QEventLoop wait;
    m_wait = &wait;
    // The timer is bound to the loop, so after an early cancel it goes with the loop and cannot
    // fire later.
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    wait.exec();
    m_wait = nullptr;
    return !m_cancelled;
}

void PrintProgress::finish()
{
    hide();
    m_cancelled = false;
}

// Leaves out QDialog::reject, so the box stays visible after a cancel until finish hides it.
void PrintProgress::reject()
{
    m_cancelled = true;
    if (m_wait)
        m_wait->quit();
}
