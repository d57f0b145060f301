#include "linearmenu.h"
#include "pageteardown.h"
#include "ui_linearmenu.h"

#include "barcodeitem.h"
#include "barcodetrial.h"
#include "buttonpictures.h"
#include "config.h"
#include "fontfamilies.h"
#include "itemtypes.h"
#include "mergekeylist.h"
#include "numberfields.h"
#include "recordfield.h"

#include <QAbstractButton>
#include <QEvent>
#include <QStringList>

#include <algorithm>

namespace {

using namespace BarcodeTypes;

// The type list: shown name and the library's number.
struct TypeEntry
{
    const char *name;
    int type;
};

const TypeEntry kTypes[] = {
    {QT_TRANSLATE_NOOP("LinearMenu", "Code128"), 20},
    {QT_TRANSLATE_NOOP("LinearMenu", "Code128 A"), 59},
    {QT_TRANSLATE_NOOP("LinearMenu", "Code128 B"), 60},
    {QT_TRANSLATE_NOOP("LinearMenu", "Code128 C"), 61},
    {QT_TRANSLATE_NOOP("LinearMenu", "Code39"), 8},
    {QT_TRANSLATE_NOOP("LinearMenu", "Code2of5"), 3},
    {QT_TRANSLATE_NOOP("LinearMenu", "Codabar"), 18},
    {QT_TRANSLATE_NOOP("LinearMenu", "UPC-A"), 34},
    {QT_TRANSLATE_NOOP("LinearMenu", "UPC-A2"), 35},
    {QT_TRANSLATE_NOOP("LinearMenu", "UPC-A5"), 36},
    {QT_TRANSLATE_NOOP("LinearMenu", "UPC-E"), 37},
    {QT_TRANSLATE_NOOP("LinearMenu", "UPC-E2"), 38},
    {QT_TRANSLATE_NOOP("LinearMenu", "UPC-E5"), 39},
    {QT_TRANSLATE_NOOP("LinearMenu", "EAN8"), 10},
    {QT_TRANSLATE_NOOP("LinearMenu", "EAN8-2"), 11},
    {QT_TRANSLATE_NOOP("LinearMenu", "EAN8-5"), 12},
    {QT_TRANSLATE_NOOP("LinearMenu", "EAN13"), 13},
    {QT_TRANSLATE_NOOP("LinearMenu", "EAN13-2"), 14},
    {QT_TRANSLATE_NOOP("LinearMenu", "EAN13-5"), 15},
    {QT_TRANSLATE_NOOP("LinearMenu", "EAN128"), 16},
};

// The Code 39 width ratios: shown text and the pattern handed to the library.
const char *const kRatios[][2] = {
    {"2:1", "1:2:1:2"},
    {"2.5:1", "1:2.5:1:2.5"},
    {"3:1", "1:3:1:3"},
};

// EAN and UPC kinds print their digits in gaps of the bars, never above them.
bool textBelowOnly(int type)
{
    return (type >= 10 && type <= 15) || (type >= 34 && type <= 39);
}

} // namespace

LinearMenu::LinearMenu(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::LinearMenu)
{
    ui->setupUi(this);
    m_light = std::make_unique<StatusLight>(ui->validButton);

    for (const TypeEntry &t : kTypes)
        ui->typeList->addItem(tr(t.name), t.type);
    ui->typeList->setCurrentIndex(0);
    ui->ratio->clear();
    for (int size = 6; size <= 24; size += 2)
        ui->fontSize->addItem(QStringLiteral("%1").arg(size));
    ui->fontSize->setValidator(new WholeNumberValidator(1, MaxFontSize, this));
    ui->fontSize->setCompleter(nullptr);
    showInUseOnceFinished(ui->fontSize->lineEdit(), [this] { return QString::number(m_state.fontSize); });

    makeButtonPixmap(ui->lock, QStringLiteral(":/b/Unlocked.png"), QStringLiteral(":/b/Locked.png"));
    makeButtonPixmap(ui->exit, QStringLiteral(":/b/close-program.png"), QString());
    makeButtonPixmap(ui->checkDigit, QStringLiteral(":/b/CheckDigit.png"), QString());
    makeButtonPixmap(ui->showText, QStringLiteral(":/b/ShowText.png"), QString());
    makeButtonPixmap(ui->bold, QStringLiteral(":/b/Bold.png"), QString());
    makeButtonPixmap(ui->left, QStringLiteral(":/b/align-left.png"), QString());
    makeButtonPixmap(ui->center, QStringLiteral(":/b/align-center.png"), QString());
    makeButtonPixmap(ui->right, QStringLiteral(":/b/align-right.png"), QString());
    makeButtonPixmap(ui->top, QStringLiteral(":/b/Bottom.png"), QStringLiteral(":/b/Top.png"));

    connect(ui->data, &QLineEdit::editingFinished, this, &LinearMenu::finishDataEntry);
    connect(ui->data, &QLineEdit::editingFinished, this, &LinearMenu::restoreFocusSignal);
    connect(ui->exit, &QPushButton::clicked, this, &LinearMenu::linearMenuExitSignal);

    m_state = LinearState();
    m_state.type = ui->typeList->itemData(0).toInt();
    // The type's rules (check digit, ratio list) hold from the start, not only after the
    // first change of type.
    applyTypeRules(m_state.type);
    reset();
}

LinearMenu::~LinearMenu()
{
    disconnectChildrenFrom(this);
}

// ---------------------------------------------------------------------------------------
// Type rules

int LinearMenu::fixedDataLength(int type)
{
    return BarcodeItem::fixedTextLength(type);
}

QString LinearMenu::fitDataLength(const QString &data, int length)
{
    QString result = data.left(std::max(length, 0));
    while (result.length() < length)
        result.append(QLatin1Char(char('0' + (result.length() + 1) % 10)));
    return result;
}

int LinearMenu::checkDigitMethod(int type, bool checkDigit)
{
    return BarcodeItem::checkDigitMethod(type, checkDigit);
}

void LinearMenu::applyTypeRules(int type)
{
    ui->ratio->clear();
    ui->ratio->setEnabled(type == Code39);
    if (type == Code39) {
        ui->ratio->addItem(tr("Default"));
        for (const auto &r : kRatios)
            ui->ratio->addItem(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]));
        ui->ratio->setCurrentIndex(0);
    }
    ui->checkDigit->setEnabled(type == Code2of5Standard || type == Code2of5 || type == Code39);
}

bool LinearMenu::updateTopButton()
{
    if (!m_state.showText) {
        ui->top->setEnabled(false);
        return false;
    }
    if (textBelowOnly(m_state.type)) {
        ui->top->setChecked(false);
        ui->top->setEnabled(false);
        return false;
    }
    ui->top->setEnabled(true);
    return true;
}

// ---------------------------------------------------------------------------------------
// Record

void LinearMenu::reset()
{
    m_state.lock = false;
    m_state.mergeKey.clear();
    setState(&m_state);
}

bool LinearMenu::setState(const LinearState *s)
{
    // A copy: the widgets' slots write into the record while it is shown, and s may be
    // that record.
    const LinearState given = *s;
    m_apply = false;

    ui->lock->setChecked(given.lock);
    m_state.data = given.data;
    ui->data->setText(given.data);

    const int typeIndex = std::max(ui->typeList->findData(given.type), 0);
    if (typeIndex != ui->typeList->currentIndex()) {
        ui->typeList->setCurrentIndex(typeIndex);
        on_typeList_activated(typeIndex);
    }

    ui->checkDigit->setChecked(given.checkDigit);
    ui->showText->setChecked(given.showText);
    ui->bold->setChecked(given.bold);
    if (QAbstractButton *b = given.alignment == 1 ? ui->left
                            : given.alignment == 0 ? ui->center
                            : given.alignment == 2 ? ui->right
                                                   : nullptr)
        b->setChecked(true);
    ui->top->setChecked(given.textOnTop);

    ui->ratio->setCurrentIndex(given.ratio.isEmpty() ? 0 : std::max(ui->ratio->findData(given.ratio), 0));

    const QString family = showFontFamily(ui->fontComboBox, given.fontFamily);
    // The list's entry for the size, and the size itself when it has none.
    const QString size = QString::number(given.fontSize);
    ui->fontSize->setCurrentIndex((given.fontSize - 6) / 2);
    if (ui->fontSize->currentText() != size)
        ui->fontSize->setEditText(size);

    showMergeKey(ui->mergeKey, given.mergeKey);
    ui->data->setEnabled(mergeKeyKeepsDataEditable(given.mergeKey));

    m_state = given;
    m_state.data = ui->data->text();
    m_state.fontFamily = family;

    const bool valid = validate();
    m_apply = true;
    return valid;
}

void LinearMenu::setMergeList(const QStringList &list)
{
    setBarcodeMergeList(ui->mergeKey, ui->data, list);
}

// ---------------------------------------------------------------------------------------
// Trial and apply

bool LinearMenu::validate()
{
    const QString text = barcodeDisplayData(m_state.mergeKey, m_state.data);
    // A merge key fills the field with its value, and the value becomes the data.
    fillMergedData(ui->data, m_fillingData, [&] { ui->data->setText(text); });

    int code;
    {
        BarcodeTrial trial;
        const int type = m_state.type;
        trial.step([type](BCHandle h) { return BCSetBCType(h, type); });
        const int method = checkDigitMethod(type, m_state.checkDigit);
        if (method >= 0)
            trial.step([method](BCHandle h) { return BCSetCDMethod(h, method); });
        const QByteArray format = Config::instance()->codabarStartStop().toLatin1();
        trial.step([&format, type](BCHandle h) {
            return BCSetFormatA(h, type == Codabar ? format.constData() : nullptr);
        });
        code = trial.encode(text);
    }

    m_state.valid = code == 0;
    m_trialError = m_state.valid ? QString() : barcodeErrorText(code);
    emit statusMessageSignal(m_state.valid ? tr("Ok") : m_trialError);
    m_light->show(m_state.valid);
    return m_state.valid;
}

void LinearMenu::applyChange(uint mask, bool typing)
{
    if (!m_apply)
        return;
    if (validate())
        emit linearApplySignal(&m_state, mask);
    else if (m_refusal.refusesNow(typing))
        refuse();
}

void LinearMenu::refuse(bool adding)
{
    const QString reason = m_trialError;
    m_refusal.say([&] { emit refusedSignal(reason, ItemType::Linear, adding); });
}

void LinearMenu::finishDataEntry()
{
    // Only typing makes an entry: a field shown as it was left is none.
    if (m_apply && !m_state.valid && ui->data->isModified())
        refuse();
}

// ---------------------------------------------------------------------------------------
// Slots

void LinearMenu::on_data_textChanged()
{
    // Typed, the data is an entry until it is finished; set whole, it is a change.
    if (storeIfChanged(m_state.data, ui->data->text()))
        applyChange(LinearState::DataBit, ui->data->isModified());
}

void LinearMenu::on_typeList_activated(int index)
{
    const int type = ui->typeList->itemData(index).toInt();
    if (type != m_state.type) {
        m_state.type = type;
        uint mask = LinearState::TypeBit;
        if (!updateTopButton())
            mask |= LinearState::TextOnTopBit;
        applyTypeRules(type);
        const int length = fixedDataLength(type);
        if (length >= 1 && length != m_state.data.length()) {
            m_state.data = fitDataLength(m_state.data, length);
            ui->data->setText(m_state.data);
            mask |= LinearState::DataBit;
        }
        applyChange(mask);
    }
    emit restoreFocusSignal();
}

void LinearMenu::on_checkDigit_toggled(bool checked)
{
    m_state.checkDigit = checked;
    applyChange(LinearState::CheckDigitBit);
    emit restoreFocusSignal();
}

void LinearMenu::on_showText_toggled(bool on)
{
    m_state.showText = on;
    for (QWidget *w : {static_cast<QWidget *>(ui->bold), static_cast<QWidget *>(ui->left),
                       static_cast<QWidget *>(ui->center), static_cast<QWidget *>(ui->right)})
        w->setEnabled(on);
    updateTopButton();
    for (QWidget *w : {static_cast<QWidget *>(ui->fontLabel), static_cast<QWidget *>(ui->fontComboBox),
                       static_cast<QWidget *>(ui->fontSizeLabel), static_cast<QWidget *>(ui->fontSize)})
        w->setEnabled(on);
    applyChange(LinearState::ShowTextBit);
    emit restoreFocusSignal();
}

void LinearMenu::on_bold_toggled(bool checked)
{
    m_state.bold = checked;
    applyChange(LinearState::BoldBit);
    emit restoreFocusSignal();
}

void LinearMenu::alignmentToggled(QAbstractButton *button, int value, bool on)
{
    if (on && m_state.alignment != value) {
        // The field first: the buttons unchecked below then find nothing to do.
        m_state.alignment = value;
        for (QAbstractButton *other : {static_cast<QAbstractButton *>(ui->left),
                                       static_cast<QAbstractButton *>(ui->center),
                                       static_cast<QAbstractButton *>(ui->right)})
            if (other != button && other->isChecked())
                other->setChecked(false);
        applyChange(LinearState::AlignmentBit);
    } else if (!on && m_state.alignment == value) {
        // The current alignment is left only by choosing another.
        button->setChecked(true);
    }
    emit restoreFocusSignal();
}

void LinearMenu::on_left_toggled(bool on)
{
    alignmentToggled(ui->left, 1, on);
}

void LinearMenu::on_center_toggled(bool on)
{
    alignmentToggled(ui->center, 0, on);
}

void LinearMenu::on_right_toggled(bool on)
{
    alignmentToggled(ui->right, 2, on);
}

void LinearMenu::setTopTips(bool on)
{
    const QString tip = on ? tr("Put Human-Readable Text Below Barcode")
                           : tr("Put Human-Readable Text Above Barcode");
    ui->top->setToolTip(tip);
    ui->top->setStatusTip(tip);
}

void LinearMenu::on_top_toggled(bool on)
{
    m_state.textOnTop = on;
    setTopTips(on);
    applyChange(LinearState::TextOnTopBit);
    emit restoreFocusSignal();
}

void LinearMenu::on_ratio_activated(int index)
{
    const QString ratio = index >= 1 ? ui->ratio->itemData(index).toString() : QString();
    if (storeIfChanged(m_state.ratio, ratio))
        applyChange(LinearState::RatioBit);
    emit restoreFocusSignal();
}

void LinearMenu::on_fontComboBox_textActivated(const QString &family)
{
    if (storeIfChanged(m_state.fontFamily, family))
        applyChange(LinearState::FontFamilyBit);
    emit restoreFocusSignal();
}

void LinearMenu::on_fontSize_editTextChanged(const QString &text)
{
    // Only a whole number of points above 0 counts; a larger one than any label can
    // hold (only set here without the box's validator) is capped.
    int size = 0;
    if (!readWholeNumberField(text, &size) || size <= 0)
        return;
    m_state.fontSize = std::min(size, MaxFontSize);
    applyChange(LinearState::FontSizeBit);
}

void LinearMenu::on_mergeKey_textActivated(const QString &entry)
{
    const QString key = mergeKeyForEntry(entry);
    ui->data->setEnabled(mergeKeyKeepsDataEditable(key));
    if (storeIfChanged(m_state.mergeKey, key)) {
        // The key's value goes into the data field; the key's own trial speaks for it.
        const bool valid = m_refusal.tryKey([this] { return validate(); });
        // A refusal on the way has shown the items' record again: nothing more to do.
        if (m_state.mergeKey == key) {
            if (valid)
                emit setMergeKeySignal(m_state.mergeKey, ItemType::Linear);
            else
                refuse();
        }
    }
    emit restoreFocusSignal();
}

void LinearMenu::on_lock_toggled(bool checked)
{
    m_state.lock = checked;
    if (m_apply)
        emit linearApplySignal(&m_state, LinearState::LockBit);
    emit restoreFocusSignal();
}

void LinearMenu::on_add_clicked()
{
    if (validate())
        emit linearAddSignal(&m_state);
    else
        refuse(true);
    emit restoreFocusSignal();
}

void LinearMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
