/*
 * Keeps one DimState, its lengths in inches, in step with the page's fields. setState copies a
 * state in and showState writes it to the fields while m_apply is off. An edit goes the other way:
 * the field's textChanged slot parses the text, store puts the value into m_state, and applyChange
 * emits dimApplySignal with that field's bit. Config's units decide how lengths are read and
 * shown, but setUnits picks the validator, so both have to be switched together.
 */
#include "dimmenu.h"
#include "pageteardown.h"
#include "ui_dimmenu.h"

#include "buttonpictures.h"
#include "config.h"
#include "numberfields.h"
#include "recordfield.h"
#include "rounding.h"

#include <QEvent>

namespace {
constexpr double MillimetresPerInch = DimState::MillimetresPerInch;
}

// The validators are children of the page and are deleted with it. The millimetre limit is the
// inch limit converted, with two decimals instead of three.
DimMenu::DimMenu(QWidget *parent)
    : QWidget(parent),
      form(new Ui::DimMenu),
      m_degreesValidator(new DoubleValidator(-360.0, 360.0, 3, this)),
      m_inchValidator(new DoubleValidator(0.0, DimState::MaxLength, 3, this)),
      m_mmValidator(new DoubleValidator(0.0, DimState::MaxLength * MillimetresPerInch, 2, this))
{
    // setupUi also connects the on_... slots by object name, so renaming a slot or a form field
    // cuts the link without a compile error. m_apply is still false here, which holds
    // dimApplySignal back while the page is being built.
    form->setupUi(this);
    form->degreesText->setValidator(m_degreesValidator);
    setUnits(0);
    makeButtonPixmap(form->lock, QStringLiteral(":/b/Unlocked.png"),
                     QStringLiteral(":/b/Locked.png"));
    makeButtonPixmap(form->exit, QStringLiteral(":/b/close-program.png"), QString());

    // A finished entry shows the value in the record; the main window then shows what the
    // item took of it (restoreFocusSignal).
    showInUseOnceFinished(form->degreesText, [this] { return decimalFieldText(m_state.degrees, 1); });
    showInUseOnceFinished(form->xText, [this] { return lengthText(m_state.x); });
    showInUseOnceFinished(form->yText, [this] { return lengthText(m_state.y); });
    showInUseOnceFinished(form->widthText, [this] { return lengthText(m_state.width); });
    showInUseOnceFinished(form->heightText, [this] { return lengthText(m_state.height); });
    for (QLineEdit *field : {form->degreesText, form->xText, form->yText, form->widthText,
                             form->heightText}) {
        // Connected after the calls above because Qt runs slots in the order of their connection.
        connect(field, &QLineEdit::editingFinished, this, &DimMenu::restoreFocusSignal);
    }
    connect(form->zPlus, &QPushButton::clicked, this, &DimMenu::moveToFrontSignal);
    connect(form->zMinus, &QPushButton::clicked, this, &DimMenu::moveToBackSignal);
    connect(form->exit, &QPushButton::clicked, this, &DimMenu::dimMenuExitSignal);
    connect(form->fitWidth, &QPushButton::clicked, this, &DimMenu::fitWidthSignal);
    connect(form->fitHeight, &QPushButton::clicked, this, &DimMenu::fitHeightSignal);

    // Fills the fields from a default state; showState also turns m_apply on at its end, and from
    // then on edits are reported.
    const DimState initial;
    setState(&initial);
}

DimMenu::~DimMenu()
{
    disconnectChildrenFrom(this);
    // Frees just the structure of pointers; the widgets themselves are children of the page and go
    // with the QWidget base.
    delete form;
}

void DimMenu::setState(const DimState *state)
{
    m_state = *state;
    showState();
}

void DimMenu::setUnits(int units)
{
    DoubleValidator *validator = nullptr;
    if (units == 0)
        validator = m_inchValidator;
    else if (units == 1)
        validator = m_mmValidator;
    else
        return;
    for (QLineEdit *field : {form->xText, form->yText, form->widthText, form->heightText})
        field->setValidator(validator);
}

void DimMenu::setSizeEnabled(bool horizontal, bool vertical)
{
    form->widthText->setEnabled(horizontal);
    form->fitWidth->setEnabled(horizontal);
    form->heightText->setEnabled(vertical);
    form->fitHeight->setEnabled(vertical);
}

bool DimMenu::parseLength(const QString &text, int units, double *inches)
{
    double value = 0.0;
    if (!readDecimalField(text, &value))
        return false;
    // With 25.4 mm to the inch, 10 mm is 0.3937 in, which times 1000 rounds to 394 and is returned
    // as 0.394.
    if (units == 1)
        *inches = roundHalfUp(value / MillimetresPerInch * 1000.0) / 1000.0;
    else
        *inches = value;
    return true;
}

bool DimMenu::parseLength(const QString &text, double *inches) const
{
    return parseLength(text, Config::instance()->units(), inches);
}

QString DimMenu::lengthText(double inches)
{
    const int units = Config::instance()->units();
    const double value = units == 1 ? inches * MillimetresPerInch : inches;
    return decimalFieldText(value, Config::unitDecimals(units));
}

void DimMenu::showLength(QLineEdit *field, double inches)
{
    field->setText(lengthText(inches));
}

void DimMenu::showState()
{
    // Each setText below that alters a field runs its textChanged slot, which reads the text back;
    // with m_apply off, no dimApplySignal goes out for a value that came from outside.
    m_apply = false;
    form->degreesText->setText(decimalFieldText(m_state.degrees, 1));
    showLength(form->xText, m_state.x);
    showLength(form->yText, m_state.y);
    showLength(form->widthText, m_state.width);
    showLength(form->heightText, m_state.height);
    // When the lock changes, this runs on_lock_toggled, which opens or closes the position fields
    // and emits restoreFocusSignal even during the fill.
    form->lock->setChecked(m_state.locked);
    for (QWidget *button : {static_cast<QWidget *>(form->lock), static_cast<QWidget *>(form->zPlus),
                            static_cast<QWidget *>(form->zMinus)}) {
        button->setVisible(!m_state.showsLabel);
    }
    m_apply = true;
}

void DimMenu::applyChange(uint mask)
{
    // Receivers get a pointer to the page's own state, not a copy, and mask tells them which value
    // changed.
    if (m_apply)
        emit dimApplySignal(&m_state, mask);
}

void DimMenu::store(double &field, double value, uint bit)
{
    // field refers into m_state, so the new value is already in the state that applyChange sends.
    if (storeIfChanged(field, value))
        applyChange(bit);
}

// An emptied field, or one on its way to a number ("-"), keeps the angle in use.
void DimMenu::on_degreesText_textChanged(const QString &text)
{
    double degrees = 0.0;
    if (readDecimalField(text, &degrees))
        store(m_state.degrees, degrees, DimState::DegreesBit);
}

// A typed length is stored when it reads as one; a size must also be above 0.
void DimMenu::storeLength(const QString &text, double &field, uint bit, LengthKind kind)
{
    double inches = 0.0;
    // A position may be 0, a size may not: on the way to a width of "0.5" the first "0" is passed
    // over and the old width stays. The test follows the rounding, so 0.01 mm, which becomes 0 in,
    // is passed over too.
    if (parseLength(text, &inches) && (kind == Position || inches > 0))
        store(field, inches, bit);
}

void DimMenu::on_xText_textChanged(const QString &text)
{
    storeLength(text, m_state.x, DimState::XBit, Position);
}

void DimMenu::on_yText_textChanged(const QString &text)
{
    storeLength(text, m_state.y, DimState::YBit, Position);
}

void DimMenu::on_widthText_textChanged(const QString &text)
{
    storeLength(text, m_state.width, DimState::WidthBit, Size);
}

void DimMenu::on_heightText_textChanged(const QString &text)
{
    storeLength(text, m_state.height, DimState::HeightBit, Size);
}

void DimMenu::on_lock_toggled(bool checked)
{
    m_state.locked = checked;
    // The lock closes the position fields only; the size fields follow setSizeEnabled.
    form->xText->setEnabled(!checked);
    form->yText->setEnabled(!checked);
    applyChange(DimState::LockedBit);
    emit restoreFocusSignal();
}

void DimMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        form->retranslateUi(this);
}
