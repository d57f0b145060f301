#pragma once

#include <QDialog>

class QEventLoop;
class QLabel;
class QPushButton;

// The box a print shows while it cannot go on at once: a run of labels that takes a
// while, or a printer queue that has no room for the next label yet. It names the label
// under way and why it waits, and its Cancel button stops the print. It is modal, so
// while it stands the window redraws and moves but the label cannot be changed.
class PrintProgress : public QDialog
{
    Q_OBJECT

public:
    explicit PrintProgress(QWidget *parent);

    // Shows the box saying that `label` is printing ("" for a print outside a run).
    void showLabel(const QString &label);
    // Shows the box saying that the printer queue has no room for `label` (its own
    // words in `reason`; whether it is stopped, rather than full), and waits up to ms
    // with the window's events handled. False when the user cancelled.
    bool waitForQueue(const QString &label, const QString &reason, bool stopped, int ms);
    bool cancelled() const { return m_cancelled; }
    // Hidden, and ready for the next print.
    void finish();

protected:
    // Escape and closing the window cancel as the button does.
    void reject() override;

private:
    void setText(const QString &label, const QString &reason, bool stopped);

    QLabel *m_text;
    QPushButton *m_cancel;
    QEventLoop *m_wait = nullptr;
    bool m_cancelled = false;
};
