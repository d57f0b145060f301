#include "objectmenu.h"
#include "ui_objectmenu.h"

#include "buttonpictures.h"
#include "screen.h"

#include <QEvent>

namespace {
// The least height of a button on a large screen, where the buttons share the page's
// height: at this height every button picture still shows the whole of its drawing.
constexpr int LargeButtonLeastHeight = 84;
} // namespace

ObjectMenu::ObjectMenu(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ObjectMenu)
{
    ui->setupUi(this);

    // Each button, its picture on large screens, its caption and the signal it sends.
    using Signal = void (ObjectMenu::*)();
    const struct {
        QPushButton *button;
        const char *largeImage;
        QString caption;
        Signal signal;
    } buttons[] = {
        {ui->text, ":/b/Add-text-plus-sign.png", tr("Text"), &ObjectMenu::textSignal},
        {ui->symbol, ":/b/symbol.png", tr("Symbols"), &ObjectMenu::symbolSignal},
        {ui->shape, ":/b/shapes.png", tr("Shapes"), &ObjectMenu::shapeSignal},
        {ui->linear, ":/b/Add-linear-barcode.png", tr("Linear"), &ObjectMenu::barcodeLinearSignal},
        {ui->twoD, ":/b/Add-2d-barcode.png", tr("2D Bars"), &ObjectMenu::barcode2DSignal},
        {ui->graphic, ":/b/Insert-Graphic.png", tr("Import"), &ObjectMenu::graphicSignal},
        {ui->sequence, ":/b/sequence.png", tr("Sequence"), &ObjectMenu::sequenceSignal},
        {ui->merge, ":/b/merge.png", tr("Merge"), &ObjectMenu::mergeSignal},
    };

    const bool large = kelvane::isLargeScreen();
    if (large) {
        // Eight buttons of 90 pixels, the title and the line fill all of the page's 750
        // pixels: the page keeps no margins, so the buttons reach from edge to edge and show
        // their 400-pixel pictures whole, and they share the height the title and the line
        // leave, up to 90 pixels each (89 or 90 with the usual fonts).
        ui->gridLayout->setContentsMargins(0, 0, 0, 0);
        ui->verticalLayout_2->setSpacing(0);
        ui->verticalLayout->setContentsMargins(0, 0, 0, 0);
    }
    for (const auto &b : buttons) {
        if (large) {
            makeButtonPixmap(b.button, QString::fromLatin1(b.largeImage), QString());
            b.button->setMinimumHeight(LargeButtonLeastHeight);
        } else {
            b.button->setFixedSize(200, 50);
        }
    }
    // The captions are painted into the pictures once, in the language of start-up.
    for (const auto &b : buttons)
        paintScaledButtonCaption(b.button, b.caption, b.button->icon(), 0);
    for (const auto &b : buttons)
        connect(b.button, &QPushButton::clicked, this, b.signal);
}

ObjectMenu::~ObjectMenu()
{
    delete ui;
}

void ObjectMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
