#pragma once

#include "barcodetrial.h"
#include "linearstate.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
#include <QStringList>
class StatusLight;

namespace Ui {
class LinearMenu;
}

// The side menu of linear barcodes. It holds one LinearState, tries every change with a
// trial encoding (a red or green light and a status-bar message show the outcome), and
// hands a change on only when the trial succeeds: the record with the changed field's
// bit (apply), the whole record (add), or the merge key. A change the trial fails is
// refused (refusedSignal) once it is whole: at once for a choice or a text set from
// outside, when its entry is finished for data being typed. It never touches an item.
class LinearMenu : public QWidget
{
    Q_OBJECT

public:
    explicit LinearMenu(QWidget *parent = nullptr);
    ~LinearMenu() override;

    const LinearState *state() const { return &m_state; }
    // Shows s and makes it the menu's record; returns the trial's outcome. Nothing is
    // applied while it runs. s may be the menu's own record.
    bool setState(const LinearState *s);
    // No lock, no merge key; the rest of the record shown again.
    void reset();
    // New contents of the merge-key list ("None" first), keeping the shown entry.
    void setMergeList(const QStringList &list);

    // The data length a barcode type requires (EAN and UPC kinds), 0 for free length.
    static int fixedDataLength(int type);
    // data cut to length characters, or filled up with the digit (position + 1) mod 10.
    static QString fitDataLength(const QString &data, int length);
    // The check-digit method the trial hands the library for a type: -1 when none is
    // set for that type, 0 when checkDigit is off.
    static int checkDigitMethod(int type, bool checkDigit);

    // The largest size the font-size box takes.
    static constexpr int MaxFontSize = 720;

signals:
    void restoreFocusSignal();
    void setMergeKeySignal(const QString &key, int itemType);
    void linearApplySignal(const LinearState *state, uint mask);
    void linearAddSignal(const LinearState *state);
    void linearMenuExitSignal();
    void statusMessageSignal(const QString &message);
    // A change (or an add, adding) of the barcodes of itemType that the trial failed,
    // and the library's reason.
    void refusedSignal(const QString &reason, int itemType, bool adding);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_data_textChanged();
    void on_typeList_activated(int index);
    void on_checkDigit_toggled(bool checked);
    void on_showText_toggled(bool on);
    void on_bold_toggled(bool checked);
    void on_left_toggled(bool on);
    void on_center_toggled(bool on);
    void on_right_toggled(bool on);
    void on_top_toggled(bool on);
    void on_ratio_activated(int index);
    void on_fontComboBox_textActivated(const QString &family);
    void on_fontSize_editTextChanged(const QString &text);
    void on_mergeKey_textActivated(const QString &entry);
    void on_lock_toggled(bool checked);
    void on_add_clicked();

private:
    bool validate();
    // Applies a change the trial takes; refuses one it fails, but data still being typed.
    void applyChange(uint mask, bool typing = false);
    void refuse(bool adding = false);
    // The data field's entry is finished (Return, or the focus gone).
    void finishDataEntry();
    bool updateTopButton();
    void applyTypeRules(int type);
    void alignmentToggled(QAbstractButton *button, int value, bool on);
    void setTopTips(bool on);

    std::unique_ptr<Ui::LinearMenu> ui;
    bool m_apply = false;
    // Set while the trial writes a merge value into the data field, so that the trial
    // that write sets off does not write again.
    bool m_fillingData = false;
    LinearState m_state;
    std::unique_ptr<StatusLight> m_light;
    QString m_trialError;     // the last trial's reason, when it failed
    TrialRefusal m_refusal;
};
