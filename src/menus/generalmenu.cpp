#include "generalmenu.h"
#include "ui_generalmenu.h"

#include "buttonpictures.h"

#include <QEvent>

GeneralMenu::GeneralMenu(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GeneralMenu)
{
    ui->setupUi(this);
    stretchXIcon.addFile(QStringLiteral(":/b/stretch-x.png"));
    stretchYIcon.addFile(QStringLiteral(":/b/stretch-y.png"));
    stretchBothIcon.addFile(QStringLiteral(":/b/stretch-proportional.png"));

    // Each button, its picture and the signal a click sends (the axis button has a slot).
    using Signal = void (GeneralMenu::*)();
    const struct {
        QPushButton *button;
        const char *image;
        Signal signal;
    } buttons[] = {
        {ui->newLabel, ":/b/new.png", &GeneralMenu::newLabelSignal},
        {ui->openLabel, ":/b/openFile.png", &GeneralMenu::openLabelSignal},
        {ui->openTemplate, ":/b/open-template.png", &GeneralMenu::openTemplateSignal},
        {ui->saveLabel, ":/b/save.png", &GeneralMenu::saveLabelSignal},
        {ui->print, ":/b/print.png", &GeneralMenu::printSignal},
        {ui->pageSetup, ":/b/page-setup.png", &GeneralMenu::preferencesSignal},
        {ui->copyItems, ":/b/copy.png", &GeneralMenu::copySignal},
        {ui->cutItems, ":/b/cut.png", &GeneralMenu::cutSignal},
        {ui->pasteItems, ":/b/paste.png", &GeneralMenu::pasteSignal},
        {ui->undo, ":/b/undo.png", &GeneralMenu::undoSignal},
        {ui->deleteItems, ":/b/delete.png", &GeneralMenu::deleteSignal},
        {ui->rotateItems, ":/b/rotate.png", &GeneralMenu::rotateSignal},
        {ui->scalePlus, ":/b/plus.png", &GeneralMenu::enlargeItemsSignal},
        {ui->scaleMinus, ":/b/minus.png", &GeneralMenu::shrinkItemsSignal},
        {ui->scaleAxis, ":/b/stretch-proportional.png", nullptr},
        {ui->centerH, ":/b/align-h.png", &GeneralMenu::centerHSignal},
        {ui->centerV, ":/b/align-v.png", &GeneralMenu::centerVSignal},
        {ui->help, ":/b/help.png", &GeneralMenu::helpSignal},
        {ui->minimize, ":/b/minimize.png", &GeneralMenu::minimizeSignal},
        {ui->exitProgram, ":/b/close-program.png", &GeneralMenu::genMenuExitSignal},
    };
    for (const auto &b : buttons)
        installButtonPressHandler(b.button);
    for (const auto &b : buttons)
        makeButtonPixmap(b.button, QString::fromLatin1(b.image), QString());

    axis = 1;
    xScalable = false;
    yScalable = true;
    resetScaleAxis();

    for (const auto &b : buttons) {
        if (b.signal)
            connect(b.button, &QPushButton::clicked, this, b.signal);
    }
}

GeneralMenu::~GeneralMenu()
{
    delete ui;
}

void GeneralMenu::setScaleAxis(int value)
{
    if (value == axis)
        return;
    axis = value;
    refreshAxisButtons();
}

void GeneralMenu::resetScaleAxis()
{
    setScaleAxis(3);
}

void GeneralMenu::setScalable(bool x, bool y)
{
    if (x == xScalable && y == yScalable)
        return;
    xScalable = x;
    yScalable = y;
    refreshAxisButtons();
    ui->scaleAxis->setEnabled(x || y);
}

void GeneralMenu::setUndoEnabled(bool enabled)
{
    ui->undo->setEnabled(enabled);
}

void GeneralMenu::setPasteEnabled(bool enabled)
{
    ui->pasteItems->setEnabled(enabled);
}

void GeneralMenu::setSelectionEnabled(bool selected, bool unlocked)
{
    ui->copyItems->setEnabled(selected);
    ui->rotateItems->setEnabled(selected);
    const bool editable = selected && unlocked;
    ui->cutItems->setEnabled(editable);
    ui->deleteItems->setEnabled(editable);
    ui->centerH->setEnabled(editable);
    ui->centerV->setEnabled(editable);
}

// The axis button shows the axis; enlarging and shrinking are possible when some
// selected item can be scaled along it.
void GeneralMenu::refreshAxisButtons()
{
    bool scalable;
    switch (axis) {
    case 1:
        ui->scaleAxis->setIcon(stretchXIcon);
        scalable = xScalable;
        break;
    case 2:
        ui->scaleAxis->setIcon(stretchYIcon);
        scalable = yScalable;
        break;
    default:
        ui->scaleAxis->setIcon(stretchBothIcon);
        scalable = xScalable || yScalable;
        break;
    }
    ui->scalePlus->setEnabled(scalable);
    ui->scaleMinus->setEnabled(scalable);
}

void GeneralMenu::on_scaleAxis_clicked()
{
    setScaleAxis(axis % 3 + 1);
    emit restoreFocusSignal();
}

void GeneralMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
