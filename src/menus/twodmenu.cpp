#include "twodmenu.h"
#include "pageteardown.h"
#include "ui_twodmenu.h"

#include "barcodetrial.h"
#include "buttonpictures.h"
#include "itemtypes.h"
#include "mergekeylist.h"
#include "recordfield.h"

#include <QEvent>
#include <QFocusEvent>

#include <algorithm>

namespace {

using namespace BarcodeTypes;

constexpr int MaxPdf417Level = 8;
constexpr int MaxQrLevel = 3;

struct TypeEntry
{
    const char *name;
    int type;
};

const TypeEntry kTypes[] = {
    {QT_TRANSLATE_NOOP("TwoDMenu", "Datamatrix"), DataMatrix},
    {QT_TRANSLATE_NOOP("TwoDMenu", "PDF417"), PDF417},
    {QT_TRANSLATE_NOOP("TwoDMenu", "QR"), QR},
};

// The control characters the data may carry, as the escapes that the library turns
// into them: shown name, escape, tool tip.
struct EscapeEntry
{
    const char *name;
    const char *escape;
    const char *tip;
};

const EscapeEntry kEscapes[] = {
    {QT_TRANSLATE_NOOP("TwoDMenu", "Bell"), "\\a", QT_TRANSLATE_NOOP("TwoDMenu", "Bell (alert)")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "Backspace"), "\\b", QT_TRANSLATE_NOOP("TwoDMenu", "Backspace")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "Form Feed"), "\\f", QT_TRANSLATE_NOOP("TwoDMenu", "Form Feed")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "LF"), "\\n", QT_TRANSLATE_NOOP("TwoDMenu", "New Line")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "CR"), "\\r", QT_TRANSLATE_NOOP("TwoDMenu", "Carriage Return")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "HT"), "\\t", QT_TRANSLATE_NOOP("TwoDMenu", "Horizontal Tab")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "VT"), "\\v", QT_TRANSLATE_NOOP("TwoDMenu", "Vertical Tab")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "Backslash"), "\\\\", QT_TRANSLATE_NOOP("TwoDMenu", "Backslash")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "Rs"), "\\x1e", QT_TRANSLATE_NOOP("TwoDMenu", "Record Separator")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "Gs"), "\\x1d", QT_TRANSLATE_NOOP("TwoDMenu", "Group Separator")},
    {QT_TRANSLATE_NOOP("TwoDMenu", "Eot"), "\\x04", QT_TRANSLATE_NOOP("TwoDMenu", "End of Transmission")},
};

} // namespace

TwoDMenu::TwoDMenu(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::TwoDMenu)
{
    ui->setupUi(this);
    m_light = std::make_unique<StatusLight>(ui->validButton);

    for (const TypeEntry &t : kTypes)
        ui->typeList->addItem(tr(t.name), t.type);
    ui->typeList->setCurrentIndex(-1);

    m_state.rows = MinRows;
    m_state.columns = MinColumns;
    ui->rowNumList->setRange(MinRows, MaxRows);
    ui->colNumList->setRange(MinColumns, MaxColumns);

    makeButtonPixmap(ui->lock, QStringLiteral(":/b/Unlocked.png"), QStringLiteral(":/b/Locked.png"));
    makeButtonPixmap(ui->exit, QStringLiteral(":/b/close-program.png"), QString());

    fillEscapeList();

    ui->data->installEventFilter(this);
    connect(ui->rowNumList, &QSpinBox::editingFinished, this, &TwoDMenu::restoreFocusSignal);
    connect(ui->colNumList, &QSpinBox::editingFinished, this, &TwoDMenu::restoreFocusSignal);
    connect(ui->exit, &QPushButton::clicked, this, &TwoDMenu::twoDMenuExitSignal);

    m_state = TwoDState();
    m_state.type = ui->typeList->itemData(0).toInt();
    reset();
}

TwoDMenu::~TwoDMenu()
{
    disconnectChildrenFrom(this);
}

void TwoDMenu::fillEscapeList()
{
    ui->escapeList->clear();
    for (const EscapeEntry &e : kEscapes) {
        ui->escapeList->addItem(tr(e.name), QString::fromLatin1(e.escape));
        ui->escapeList->setItemData(ui->escapeList->count() - 1, tr(e.tip), Qt::ToolTipRole);
    }
    makeComboTextIcons(ui->escapeList);
    ui->escapeList->installEventFilter(this);
}

void TwoDMenu::setRowsColumnsEnabled(bool enabled)
{
    ui->rowNumLabel->setEnabled(enabled);
    ui->rowNumList->setEnabled(enabled);
    ui->colNumLabel->setEnabled(enabled);
    ui->colNumList->setEnabled(enabled);
}

// ---------------------------------------------------------------------------------------
// Record

void TwoDMenu::reset()
{
    m_state.lock = false;
    m_state.mergeKey.clear();
    m_state.ecLevel = 0;
    m_state.rows = MinRows;
    m_state.columns = MinColumns;
    setState(&m_state);
}

void TwoDMenu::setState(const TwoDState *s)
{
    // A copy: the widgets' slots write into the record while it is shown, and s may be
    // that record.
    const TwoDState given = *s;
    m_apply = false;

    ui->lock->setChecked(given.lock);
    const int typeIndex = std::max(ui->typeList->findData(given.type), 0);
    if (typeIndex != ui->typeList->currentIndex()) {
        ui->typeList->setCurrentIndex(typeIndex);
        on_typeList_activated(typeIndex);
    }
    ui->errCorrList->setCurrentIndex(given.ecLevel);
    ui->rowNumList->setValue(given.rows);
    ui->colNumList->setValue(given.columns);

    showMergeKey(ui->mergeKey, given.mergeKey);
    ui->data->setEnabled(mergeKeyKeepsDataEditable(given.mergeKey));
    ui->data->setPlainText(given.data);
    m_dataTyped = false;

    // The record keeps level, rows and columns as given, also where a widget clamped them.
    m_state = given;
    validate();
    m_apply = true;
}

void TwoDMenu::setMergeList(const QStringList &keys)
{
    setBarcodeMergeList(ui->mergeKey, ui->data, keys);
}

// ---------------------------------------------------------------------------------------
// Trial and apply

QString TwoDMenu::displayData() const
{
    return barcodeDisplayData(m_state.mergeKey, m_state.data);
}

TwoDMenu::Pdf417Size TwoDMenu::pdf417Size(qint64 textLength, int ecLevel, int rows, int columns)
{
    // The level is taken within the symbol's range: one from a label file or the
    // settings can be anything, and the shift must stay defined.
    const qint64 needed = std::max<qint64>(textLength, 0)
                        + (qint64(2) << std::clamp(ecLevel, 0, MaxPdf417Level)) + 1;
    qint64 r = std::max(rows, 0);
    qint64 c = std::max(columns, 0);
    bool grown = false;
    while (needed > r * c) {
        if (c < MaxColumns) {
            if (r <= c)
                ++r;
            else
                ++c;
        } else if (r < MaxRows) {
            ++r;
        } else {
            return {MaxRows, MaxColumns, true, false};
        }
        grown = true;
    }
    return {int(r), int(c), grown, true};
}

bool TwoDMenu::validate()
{
    const QString text = displayData();
    // A merge key fills the editor with its value, and the value becomes the data.
    fillMergedData(ui->data, m_fillingData, [&] { ui->data->setPlainText(text); });

    // The symbol as tried: the record's, grown to hold the data by the estimate. Data
    // beyond the largest symbol is tried at 90 x 30, so that the library says why it
    // fails. The record and the spin boxes take a grown size only when the library then
    // encodes the data at it: data the estimate lets through but the library refuses
    // leaves them as they were, and shorter data later starts from them again.
    TwoDState s = m_state;
    if (s.type == PDF417) {
        const Pdf417Size size = pdf417Size(text.length(), s.ecLevel, s.rows, s.columns);
        s.rows = size.rows;
        s.columns = size.columns;
    }

    int code;
    {
        BarcodeTrial trial;
        trial.step([&s](BCHandle h) { return BCSetBCType(h, s.type); });
        if (s.type == PDF417) {
            // The level as the item draws it; level and columns that the library
            // refuses leave its own choice in place.
            trial.step([&s](BCHandle h) {
                BCSet_PDF417_ECLevel(h, std::clamp(s.ecLevel, 0, MaxPdf417Level));
                BCSet_PDF417_Columns(h, s.columns);
                return 0;
            });
            trial.step([&s](BCHandle h) { return BCSet_PDF417_Rows(h, s.rows); });
        } else if (s.type == QR) {
            trial.step([&s](BCHandle h) { return BCSet_QR_ECLevel(h, s.ecLevel); });
        }
        code = trial.encode(text);
    }

    m_state.encodable = code == 0;
    m_trialError = m_state.encodable ? QString() : barcodeErrorText(code);
    if (m_state.encodable && (s.rows != m_state.rows || s.columns != m_state.columns)) {
        m_state.rows = s.rows;
        m_state.columns = s.columns;
        ui->rowNumList->setValue(s.rows);
        ui->colNumList->setValue(s.columns);
    }
    emit statusMessageSignal(m_state.encodable ? tr("Ok") : m_trialError);
    m_light->show(m_state.encodable);
    return m_state.encodable;
}

void TwoDMenu::applyChange(unsigned mask, bool typing)
{
    if (!m_apply)
        return;
    if (validate())
        emit twoDApplySignal(&m_state, mask);
    else if (m_refusal.refusesNow(typing))
        refuse();
}

void TwoDMenu::refuse(bool adding)
{
    const QString reason = m_trialError;
    m_refusal.say([&] { emit refusedSignal(reason, ItemType::TwoD, adding); });
}

// ---------------------------------------------------------------------------------------
// Slots

void TwoDMenu::on_data_textChanged()
{
    // Typed (into the editor that has the focus), the data is an entry until the editor
    // loses the focus; set whole, it is a change.
    const bool typing = ui->data->hasFocus();
    if (storeIfChanged(m_state.data, ui->data->toPlainText())) {
        m_dataTyped = typing;
        applyChange(TwoDState::DataBit, typing);
    }
}

void TwoDMenu::on_typeList_activated(int index)
{
    const int type = ui->typeList->itemData(index).toInt();
    if (type != m_state.type) {
        m_state.type = type;
        if (type != PDF417 && type != QR) {
            ui->errCorrLabel->setEnabled(false);
            ui->errCorrList->setEnabled(false);
            setRowsColumnsEnabled(false);
            applyChange(TwoDState::TypeBit);
        } else {
            const int maxLevel = type == PDF417 ? MaxPdf417Level : MaxQrLevel;
            ui->errCorrLabel->setEnabled(true);
            ui->errCorrList->setEnabled(maxLevel > 0);
            ui->errCorrList->clear();
            for (int level = 0; level <= maxLevel; ++level)
                ui->errCorrList->addItem(QString::number(level));
            m_state.ecLevel = std::clamp(m_state.ecLevel, 0, maxLevel);
            ui->errCorrList->setCurrentIndex(m_state.ecLevel);
            setRowsColumnsEnabled(type == PDF417);
            applyChange(type == PDF417 ? TwoDState::TypeBit : TwoDState::TypeBit | TwoDState::EcLevelBit);
        }
    }
    emit restoreFocusSignal();
}

void TwoDMenu::on_escapeList_activated(int index)
{
    // Appended at the end of the data, wherever the cursor is.
    const QVariant escape = ui->escapeList->itemData(index);
    if (escape.typeId() == QMetaType::QString)
        ui->data->setPlainText(ui->data->toPlainText() + escape.toString());
    emit restoreFocusSignal();
}

void TwoDMenu::on_errCorrList_activated(int index)
{
    if (index >= 0 && storeIfChanged(m_state.ecLevel, index))
        applyChange(TwoDState::EcLevelBit);
    emit restoreFocusSignal();
}

void TwoDMenu::on_rowNumList_valueChanged(int value)
{
    if (storeIfChanged(m_state.rows, value))
        applyChange(TwoDState::RowsBit);
    emit restoreFocusSignal();
}

void TwoDMenu::on_colNumList_valueChanged(int value)
{
    if (storeIfChanged(m_state.columns, value))
        applyChange(TwoDState::ColumnsBit);
    emit restoreFocusSignal();
}

void TwoDMenu::on_mergeKey_textActivated(const QString &entry)
{
    const QString key = mergeKeyForEntry(entry);
    ui->data->setEnabled(mergeKeyKeepsDataEditable(key));
    if (storeIfChanged(m_state.mergeKey, key)) {
        // The key's value goes into the data editor; the key's own trial speaks for it.
        const bool valid = m_refusal.tryKey([this] { return validate(); });
        // A refusal on the way has shown the items' record again: nothing more to do.
        if (m_state.mergeKey == key) {
            if (valid)
                emit setMergeKeySignal(m_state.mergeKey, ItemType::TwoD);
            else
                refuse();
        }
    }
    emit restoreFocusSignal();
}

void TwoDMenu::on_lock_toggled(bool checked)
{
    m_state.lock = checked;
    if (m_apply)
        emit twoDApplySignal(&m_state, TwoDState::LockBit);
    emit restoreFocusSignal();
}

void TwoDMenu::on_add_clicked()
{
    if (validate())
        emit twoDAddSignal(&m_state);
    else
        refuse(true);
    emit restoreFocusSignal();
}

// ---------------------------------------------------------------------------------------
// Events

bool TwoDMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Data typed and left with the focus is finished: one the barcode cannot hold is refused.
    if (watched == ui->data && event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason && m_apply && m_dataTyped
        && !m_state.encodable)
        refuse();
    if (watched == ui->escapeList) {
        // The wheel would pick an escape without a click; only a deliberate choice
        // inserts one.
        if (event->type() == QEvent::Wheel) {
            event->accept();
            return true;
        }
        // The names' pictures follow the width the page gives the list.
        if (event->type() == QEvent::Resize)
            makeComboTextIcons(ui->escapeList);
    }
    return QWidget::eventFilter(watched, event);
}

void TwoDMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The lock and exit buttons show pictures; the form's texts stand in for them
        // only in the designer.
        ui->lock->setText(QString());
        ui->exit->setText(QString());
    }
}
