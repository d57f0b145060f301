#pragma once

#include <QDialog>

namespace Ui {
class PrintType;
}

// The small "Print" window that asks what to print when the label takes part in a
// sequence or a merge: the current label, the sequence run or the merge run. It prints
// nothing itself: each choice hides the window and then emits its signal. Not modal,
// always on top, without close button; its size follows its captions (at least
// 203 x 249) and the user cannot change it.
class PrintType : public QDialog
{
    Q_OBJECT

public:
    explicit PrintType(QWidget *parent = nullptr);
    ~PrintType() override;

    // Enables the sequence and merge choices by the flags and shows the window (again).
    void showChoices(bool sequence, bool merge);

signals:
    void printCurrentSignal();
    void printSequenceSignal();
    void printMergeSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_current_clicked();
    void on_sequence_clicked();
    void on_merge_clicked();
    void on_cancel_clicked();

private:
    void clearAccessibleNames();
    void fitToTexts();

    Ui::PrintType *ui;
};
