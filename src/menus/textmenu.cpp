#include "textmenu.h"
#include "pageteardown.h"
#include "ui_textmenu.h"

#include "buttonpictures.h"
#include "config.h"
#include "folders.h"
#include "fontfamilies.h"
#include "itemtypes.h"
#include "mergekeylist.h"
#include "messages.h"
#include "numberfields.h"
#include "recordfield.h"
#include "screen.h"
#include "textitem.h"

#include <QEvent>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The sizes the font-size list offers, in points, of those the printer draws.
constexpr int fontSizes[] = {6,  8,  10, 12, 14, 16,  18,  20,  22,  24,  26,
                             28, 30, 36, 60, 72, 120, 144, 180, 240, 288};
// The largest size a finished entry takes; a size typed is applied on its way there
// within 1 to this.
constexpr int maximumFontSize = 720;
constexpr int minimumLineWidth = 2;
constexpr int maximumLineWidth = 20;
constexpr int maximumLineStyle = 5;   // dash-dot-dot

void setTip(QWidget *widget, const QString &tip)
{
    widget->setToolTip(tip);
    widget->setStatusTip(tip);
}

// A fixed size in inches as the field shows it in the unit: empty for automatic (0 or
// less) and for anything that is no finite number.
QString sizeText(double inches, int units)
{
    if (!std::isfinite(inches) || inches <= 0)
        return QString();
    return decimalFieldText(units == 1 ? inches * 25.4 : inches, Config::unitDecimals(units));
}

} // namespace

TextMenu::TextMenu(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TextMenu)
    , fontSizeValidator(new WholeNumberValidator(leastFontSize(), maximumFontSize, this))
    , widthValidator(new DoubleValidator(0.0, TextItem::MaxBoxWidth, 3, this))
    , heightValidator(new DoubleValidator(0.0, TextItem::MaxBoxHeight, 3, this))
{
    ui->setupUi(this);
    ui->fontSize->setValidator(fontSizeValidator);
    // A typed size is the size: no completion from the list turns a 7 into 72.
    ui->fontSize->setCompleter(nullptr);
    ui->widthText->setValidator(widthValidator);
    ui->heightText->setValidator(heightValidator);

    fillLists();
    makePictures();

    showInUseOnceFinished(ui->fontSize->lineEdit(), [this] { return QString::number(currentState.fontSize); });
    showInUseOnceFinished(ui->widthText, [this] { return sizeText(currentState.width, units); });
    showInUseOnceFinished(ui->heightText, [this] { return sizeText(currentState.height, units); });
    connect(ui->widthText, &QLineEdit::editingFinished, this, &TextMenu::restoreFocusSignal);
    connect(ui->heightText, &QLineEdit::editingFinished, this, &TextMenu::restoreFocusSignal);
    connect(ui->exit, &QPushButton::clicked, this, &TextMenu::textMenuExitSignal);
    // The least size follows the printer's resolution.
    connect(Config::instance(), &Config::printerDpiChangedSignal, this, &TextMenu::fitFontSizesToPrinter);

    // The record starts with the default format (Arial 6, no border, no alignment, plain
    // colours and style). The form starts in the smart mode; reset turns it to the plain.
    reset();
}

TextMenu::~TextMenu()
{
    disconnectChildrenFrom(this);
    delete ui;
}

void TextMenu::fillLists()
{
    fillFontSizes();

    QSize icon = ui->lineStyle->iconSize();
    icon.setWidth(icon.width() * 4);
    ui->lineStyle->setIconSize(icon);
    ui->lineStyle->addItem(tr("None"));
    for (int style = 1; style <= maximumLineStyle; ++style)
        ui->lineStyle->addItem(makePenIcon(icon, 2, Qt::PenStyle(style)), QString());

    // Two and a half icons wide: the widths up to 20 still fit beside the line.
    icon = ui->lineWidth->iconSize();
    icon.setWidth(icon.width() * 5 / 2);
    ui->lineWidth->setIconSize(icon);
    for (int width = minimumLineWidth; width <= maximumLineWidth; ++width)
        ui->lineWidth->addItem(makePenIcon(icon, width, Qt::SolidLine), QString::number(width));
}

// The sizes the printer draws: the least first, then the listed sizes above it.
void TextMenu::fillFontSizes()
{
    const int least = leastFontSize();
    fontSizeValidator->setBottom(least);
    ui->fontSize->clear();
    if (std::find(std::begin(fontSizes), std::end(fontSizes), least) == std::end(fontSizes))
        ui->fontSize->addItem(QString::number(least));
    for (int size : fontSizes) {
        if (size >= least)
            ui->fontSize->addItem(QString::number(size));
    }
}

// A printer of another resolution: the list and the least size follow it, and a size
// below the new least shows as the least, at which the text is drawn.
void TextMenu::fitFontSizesToPrinter()
{
    applyEnabled = false;
    const int size = currentState.fontSize;
    fillFontSizes();
    currentState.fontSize = size;
    setState(&currentState);
}

void TextMenu::makePictures()
{
    makeButtonPixmap(ui->lock, QStringLiteral(":/b/Unlocked.png"), QStringLiteral(":/b/Locked.png"));
    makeButtonPixmap(ui->smartText, QStringLiteral(":/b/SmartText.png"), QStringLiteral(":/b/Back.png"));
    makeButtonPixmap(ui->smartTextHelp, QStringLiteral(":/b/question-mark.png"), QString());
    makeButtonPixmap(ui->exit, QStringLiteral(":/b/close-program.png"), QString());
    if (kelvane::isLargeScreen()) {
        ui->add->setFixedSize(200, 100);
    } else {
        for (QPushButton *button : {ui->lock, ui->smartText, ui->smartTextHelp, ui->exit})
            button->setFixedSize(50, 50);
    }
    const struct {
        QPushButton *button;
        const char *image;
        const char *checkedImage;
    } buttons[] = {
        {ui->bold, ":/b/Bold.png", ""},
        {ui->italic, ":/b/Italic.png", ""},
        {ui->underline, ":/b/Underline.png", ""},
        {ui->left, ":/b/align-left.png", ""},
        {ui->center, ":/b/align-center.png", ""},
        {ui->right, ":/b/align-right.png", ""},
        {ui->inverse, ":/b/Normal.png", ":/b/Inverse.png"},
        {ui->opaque, ":/b/Transparent.png", ":/b/Opaque.png"},
        {ui->anchor, ":/b/thumbtack.png", ""},
        {ui->verticalText, ":/b/vertical-text.png", ""},
    };
    for (const auto &b : buttons)
        makeButtonPixmap(b.button, QString::fromLatin1(b.image), QString::fromLatin1(b.checkedImage));
}

void TextMenu::setState(const TextState *state)
{
    applyEnabled = false;
    if (state != &currentState)
        currentState = *state;

    // Each widget whose value changes runs its slot, which writes the value back into the
    // record; with applying off that sends nothing but focus requests.
    ui->lock->setChecked(currentState.lock);
    showMergeKey(ui->mergeKey, currentState.mergeKey);

    currentState.lineWidth = std::max(currentState.lineWidth, minimumLineWidth);
    currentState.lineStyle = std::max(currentState.lineStyle, 0);
    currentState.lineWidth = std::min(currentState.lineWidth, maximumLineWidth);
    currentState.lineStyle = std::min(currentState.lineStyle, maximumLineStyle);
    ui->lineWidth->setCurrentIndex(currentState.lineWidth - minimumLineWidth);
    ui->lineStyle->setCurrentIndex(currentState.lineStyle);

    // A family the box lacks shows its alias when the system draws it with one and keeps
    // its name, so labels made here name the same fonts as elsewhere; any other gives
    // way to the box's entry.
    currentState.fontFamily = showFontFamily(ui->fontComboBox, currentState.fontFamily);

    // No text is drawn smaller than the least size.
    currentState.fontSize = std::max(currentState.fontSize, leastFontSize());
    const int size = currentState.fontSize;
    const int position = std::max(0, ui->fontSize->findText(QString::number(size)));
    lastFontSize = size;
    const QString sizeString = QString::number(size);
    if (ui->fontSize->itemText(position) == sizeString)
        ui->fontSize->setCurrentIndex(position);
    if (ui->fontSize->currentText() != sizeString)
        ui->fontSize->setEditText(sizeString);

    ui->left->setChecked(currentState.alignment == 3);
    ui->center->setChecked(currentState.alignment == 2);
    ui->right->setChecked(currentState.alignment == 1);

    // Checking inverse checks opaque, and so sets the record's opaque, first.
    ui->inverse->setChecked(currentState.inverse);
    ui->opaque->setChecked(currentState.opaque);
    ui->bold->setChecked(currentState.bold);
    ui->italic->setChecked(currentState.italic);
    ui->underline->setChecked(currentState.underline);

    for (QPushButton *button : {ui->left, ui->center, ui->right})
        button->setEnabled(!currentState.vertical);

    setUnits(units);

    ui->anchor->setChecked(currentState.anchor);
    ui->verticalText->setChecked(currentState.vertical);
    applyEnabled = true;
}

void TextMenu::reset()
{
    currentState.lock = false;
    currentState.mergeKey.clear();
    currentState.width = -1;
    currentState.height = -1;
    currentState.anchor = false;
    currentState.vertical = false;
    setState(&currentState);
    ui->smartText->setChecked(false);
}

void TextMenu::setUnits(int newUnits)
{
    units = newUnits;
    widthValidator->setLengthRange(units, TextItem::MaxBoxWidth);
    heightValidator->setLengthRange(units, TextItem::MaxBoxHeight);
    // A changed text is parsed back into the record, which so takes the shown rounding.
    ui->widthText->setText(sizeText(currentState.width, units));
    ui->heightText->setText(sizeText(currentState.height, units));
    // A size that is no finite number shows as automatic, and the record follows even
    // when the field was empty already.
    if (!std::isfinite(currentState.width))
        sizeTextChanged(ui->widthText->text(), currentState.width, TextState::WidthBit);
    if (!std::isfinite(currentState.height))
        sizeTextChanged(ui->heightText->text(), currentState.height, TextState::HeightBit);
}

void TextMenu::setMergeList(const QStringList &list)
{
    setMergeKeyList(ui->mergeKey, list);
}

void TextMenu::applyChange(uint mask)
{
    if (applyEnabled)
        emit textApplySignal(&currentState, mask);
}

void TextMenu::setFlag(bool &field, bool value, uint mask)
{
    field = value;
    applyChange(mask);
    emit restoreFocusSignal();
}

void TextMenu::on_fontComboBox_textActivated(const QString &family)
{
    if (storeIfChanged(currentState.fontFamily, family))
        applyChange(TextState::FontFamilyBit);
    emit restoreFocusSignal();
}

// Every size that parses is applied as it is typed ("12" applies 1, then 12), but only
// within the sizes a text can have.
void TextMenu::on_fontSize_editTextChanged(const QString &text)
{
    int size = 0;
    if (!readWholeNumberField(text, &size) || size < 1 || size > maximumFontSize)
        return;
    currentState.fontSize = size;
    applyChange(TextState::FontSizeBit);
}

void TextMenu::on_bold_toggled(bool checked)
{
    setFlag(currentState.bold, checked, TextState::BoldBit);
}

void TextMenu::on_italic_toggled(bool checked)
{
    setFlag(currentState.italic, checked, TextState::ItalicBit);
}

void TextMenu::on_underline_toggled(bool checked)
{
    setFlag(currentState.underline, checked, TextState::UnderlineBit);
}

void TextMenu::on_lock_toggled(bool checked)
{
    setFlag(currentState.lock, checked, TextState::LockBit);
}

void TextMenu::on_anchor_toggled(bool checked)
{
    setFlag(currentState.anchor, checked, TextState::AnchorBit);
}

void TextMenu::on_verticalText_toggled(bool checked)
{
    setFlag(currentState.vertical, checked, TextState::VerticalBit);
}

// Inverse text needs a background to stand on: checking it also checks opaque.
void TextMenu::on_inverse_toggled(bool checked)
{
    currentState.inverse = checked;
    if (checked)
        ui->opaque->setChecked(true);
    showInverseTip();
    applyChange(TextState::InverseBit);
    emit restoreFocusSignal();
}

void TextMenu::on_opaque_toggled(bool checked)
{
    currentState.opaque = checked;
    showOpaqueTip();
    applyChange(TextState::OpaqueBit);
    emit restoreFocusSignal();
}

void TextMenu::showInverseTip()
{
    setTip(ui->inverse, ui->inverse->isChecked() ? tr("Set Text to Ribbon Color")
                                                 : tr("Set Text to Label Color"));
}

void TextMenu::showOpaqueTip()
{
    setTip(ui->opaque, ui->opaque->isChecked() ? tr("Use Transparent Background")
                                               : tr("Use Opaque Background"));
}

void TextMenu::on_left_toggled(bool checked)
{
    alignmentToggled(3, checked, ui->center, ui->right);
}

void TextMenu::on_center_toggled(bool checked)
{
    alignmentToggled(2, checked, ui->left, ui->right);
}

void TextMenu::on_right_toggled(bool checked)
{
    alignmentToggled(1, checked, ui->left, ui->center);
}

// The alignment buttons act as one choice that may also be empty: checking one unchecks
// the others, unchecking the checked one leaves no alignment.
void TextMenu::alignmentToggled(int own, bool checked, QAbstractButton *other1,
                                QAbstractButton *other2)
{
    const int old = currentState.alignment;
    if (checked) {
        currentState.alignment = own;
        for (QAbstractButton *other : {other1, other2}) {
            if (other->isChecked())
                other->setChecked(false);
        }
        if (currentState.alignment != old)
            applyChange(TextState::AlignmentBit);
    } else if (old == own) {
        currentState.alignment = 0;
        applyChange(TextState::AlignmentBit);
    }
    emit restoreFocusSignal();
}

void TextMenu::on_lineWidth_activated(int index)
{
    if (storeIfChanged(currentState.lineWidth, index + minimumLineWidth))
        applyChange(TextState::LineWidthBit);
    emit restoreFocusSignal();
}

void TextMenu::on_lineStyle_activated(int index)
{
    if (storeIfChanged(currentState.lineStyle, index))
        applyChange(TextState::LineStyleBit);
    emit restoreFocusSignal();
}

// A merge key goes to the main window at once, whether or not applying is on.
void TextMenu::on_mergeKey_textActivated(const QString &text)
{
    const QString key = mergeKeyForEntry(text);
    if (storeIfChanged(currentState.mergeKey, key))
        emit setMergeKeySignal(key, ItemType::Text);
    emit restoreFocusSignal();
}

void TextMenu::on_add_clicked()
{
    emit textAddSignal(&currentState);
    emit restoreFocusSignal();
}

void TextMenu::on_widthText_textChanged(const QString &text)
{
    sizeTextChanged(text, currentState.width, TextState::WidthBit);
}

void TextMenu::on_heightText_textChanged(const QString &text)
{
    sizeTextChanged(text, currentState.height, TextState::HeightBit);
}

// A fixed size in the display unit; anything that is no number above 0 (a finite one)
// means automatic (-1).
void TextMenu::sizeTextChanged(const QString &text, double &field, uint mask)
{
    double value = -1;
    if (!readDecimalField(text, &value) || !std::isfinite(value) || value <= 0)
        value = -1;
    else if (units == 1)
        value /= 25.4;
    if (value != field) {
        field = value;
        applyChange(mask);
    }
}

void TextMenu::on_smartText_toggled(bool checked)
{
    showModeTexts(checked);
    QWidget *const smartOnly[] = {ui->widthLabel, ui->widthText, ui->heightLabel,
                                  ui->heightText, ui->anchorLabel, ui->anchor,
                                  ui->verticalTextLabel, ui->verticalText, ui->smartTextHelp};
    for (QWidget *widget : smartOnly)
        widget->setVisible(checked);
    for (QPushButton *button : {ui->left, ui->center, ui->right})
        button->setEnabled(!ui->verticalText->isChecked());
    QWidget *const plainOnly[] = {ui->fontComboBox, ui->fontSizeLabel, ui->fontSize, ui->bold,
                                  ui->italic, ui->underline, ui->inverse, ui->left,
                                  ui->center, ui->right, ui->opaque, ui->lineStyleLabel,
                                  ui->lineStyle, ui->lineWidth};
    for (QWidget *widget : plainOnly)
        widget->setVisible(!checked);
    emit restoreFocusSignal();
}

void TextMenu::showModeTexts(bool smart)
{
    ui->title->setText(smart ? tr("Smart Text") : tr("Text Details"));
    setTip(ui->smartText, smart ? tr("Switch to Text Menu") : tr("Switch to Smart Text Menu"));
    setTip(ui->exit, smart ? tr("Exit Smart Text Menu") : tr("Exit Text Menu"));
}

void TextMenu::on_smartTextHelp_clicked()
{
    const QPixmap picture(shellDirectory() + QStringLiteral("/smart-text.jpg"));
    showPixmapMessage(nullptr, tr("Smart Text Help"), picture);
    emit restoreFocusSignal();
}

void TextMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The form's texts are those of the plain mode with nothing checked; put back
        // what the mode and the colour buttons show now.
        showModeTexts(ui->smartText->isChecked());
        showInverseTip();
        showOpaqueTip();
        ui->lineStyle->setItemText(0, tr("None"));
    }
}
