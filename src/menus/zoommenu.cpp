/*
 * Dresses the four buttons once the form is built, then turns each click into a signal, keeping no
 * zoom state.
 */
#include "zoommenu.h"
#include "ui_zoommenu.h"

#include "buttonpictures.h"

#include <QEvent>

ZoomMenu::ZoomMenu(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ZoomMenu)
{
    // Must come first: it creates the buttons used below and connects the on_..._clicked slots by
    // name, so a renamed slot loses its clicks without a compile error.
    ui->setupUi(this);
    const struct {
        QPushButton *button;
        const char *image;
    } buttons[] = {
        {ui->zoomIn, ":/b/zoom-in.png"},
        {ui->zoomOut, ":/b/zoom-out.png"},
        {ui->zoomFit, ":/b/fit-zoom.png"},
        {ui->info, ":/b/Position-Size.png"},
    };
    for (const auto &b : buttons)
        installButtonPressHandler(b.button);
    for (const auto &b : buttons)
        makeButtonPixmap(b.button, QString::fromLatin1(b.image), QString());
}

ZoomMenu::~ZoomMenu()
{
    // Frees only the struct of pointers; the buttons, as child widgets, go with QWidget's
    // destructor.
    delete ui;
}

void ZoomMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // setupUi set the texts once, so a language switched at run time needs them set again.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void ZoomMenu::on_zoomIn_clicked()
{
    emit zoomInSignal();
}

void ZoomMenu::on_zoomOut_clicked()
{
    emit zoomOutSignal();
}

void ZoomMenu::on_zoomFit_clicked()
{
    emit zoomFitSignal();
}

void ZoomMenu::on_info_clicked()
{
    emit infoSignal();
}
