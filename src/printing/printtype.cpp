#include "printtype.h"

#include "ui_printtype.h"

#include <QEvent>
#include <QLayout>

PrintType::PrintType(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PrintType)
{
    ui->setupUi(this);
    clearAccessibleNames();
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                   | Qt::CustomizeWindowHint);
    setWindowTitle(tr("Print"));
    move(200, 50);
    fitToTexts();
}

PrintType::~PrintType()
{
    delete ui;
}

void PrintType::clearAccessibleNames()
{
#ifdef KELVANE_REMOTE
    // The older release names no buttons for accessibility.
    for (QWidget *button : {static_cast<QWidget *>(ui->current), static_cast<QWidget *>(ui->sequence),
                            static_cast<QWidget *>(ui->merge), static_cast<QWidget *>(ui->cancel)})
        button->setAccessibleName(QString());
#endif
}

void PrintType::fitToTexts()
{
    // The layout fixes the window to the size its buttons ask for: 203 x 249 at the
    // least, wider where a caption needs it (translations, large fonts). A hidden window
    // hears of no caption change, so the layout is redone here.
    layout()->invalidate();
    layout()->activate();
}

void PrintType::showChoices(bool sequence, bool merge)
{
    ui->sequence->setEnabled(sequence);
    ui->merge->setEnabled(merge);
    show();
}

void PrintType::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        clearAccessibleNames();
        setWindowTitle(tr("Print"));
        fitToTexts();
    }
}

void PrintType::on_current_clicked()
{
    setVisible(false);
    emit printCurrentSignal();
}

void PrintType::on_sequence_clicked()
{
    setVisible(false);
    emit printSequenceSignal();
}

void PrintType::on_merge_clicked()
{
    setVisible(false);
    emit printMergeSignal();
}

void PrintType::on_cancel_clicked()
{
    setVisible(false);
}
