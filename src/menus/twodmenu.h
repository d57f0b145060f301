#pragma once

#include "barcodetrial.h"
#include "twodstate.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class StatusLight;

namespace Ui {
class TwoDMenu;
}

// The side menu of 2D barcodes (Data Matrix, PDF417, QR). It holds one TwoDState, tries
// every change with a trial encoding (a red or green light and a status-bar message show
// the outcome), and hands a change on only when the trial succeeds. A change the trial
// fails is refused (refusedSignal) once it is whole: at once for a choice or a text set
// from outside, when the data editor loses the focus for data being typed. It never
// touches an item.
class TwoDMenu : public QWidget
{
    Q_OBJECT

public:
    explicit TwoDMenu(QWidget *parent = nullptr);
    ~TwoDMenu() override;

    const TwoDState *state() const { return &m_state; }
    // Shows s and takes it over; nothing is applied while it runs. s may be the menu's
    // own record.
    void setState(const TwoDState *s);
    // No lock, no merge key, level 0, 3 rows and 2 columns; type and data stay.
    void reset();
    // New contents of the merge-key list ("None" first), keeping the shown entry.
    void setMergeList(const QStringList &keys);

    // Emits the change when the apply flag is set and the record can be encoded; refuses
    // it when it cannot, but data still being typed.
    void applyChange(unsigned mask, bool typing = false);
    // Sizes a PDF417 to its data, tries the encoding, shows the outcome.
    bool validate();
    // The text the barcode carries.
    QString displayData() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The PDF417 size for text of textLength characters at an error-correction level
    // (taken within 0..8): rows and columns grown from the given ones, a row while the
    // rows do not outnumber the columns, else a column, and only rows once there are 30
    // columns, until the estimated codewords (characters + 2 << level + 1) fit. grown
    // says whether any was added; fits is false when even 90 x 30 is too small, and the
    // size is then 90 x 30.
    struct Pdf417Size
    {
        int rows;
        int columns;
        bool grown;
        bool fits;
    };
    static Pdf417Size pdf417Size(qint64 textLength, int ecLevel, int rows, int columns);

    static constexpr int MinRows = 3, MaxRows = 90, MinColumns = 2, MaxColumns = 30;

signals:
    void restoreFocusSignal();
    void setMergeKeySignal(const QString &key, int itemType);
    void twoDApplySignal(const TwoDState *state, uint mask);
    void twoDAddSignal(const TwoDState *state);
    void twoDMenuExitSignal();
    void statusMessageSignal(const QString &message);
    // A change (or an add, adding) of the barcodes of itemType that the trial failed,
    // and the library's reason.
    void refusedSignal(const QString &reason, int itemType, bool adding);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_data_textChanged();
    void on_typeList_activated(int index);
    void on_escapeList_activated(int index);
    void on_errCorrList_activated(int index);
    void on_rowNumList_valueChanged(int value);
    void on_colNumList_valueChanged(int value);
    void on_mergeKey_textActivated(const QString &entry);
    void on_lock_toggled(bool checked);
    void on_add_clicked();

private:
    void fillEscapeList();
    void setRowsColumnsEnabled(bool enabled);

    std::unique_ptr<Ui::TwoDMenu> ui;
    bool m_apply = false;
    // Set while the trial writes a merge value into the editor (see validate).
    bool m_fillingData = false;
    TwoDState m_state;
    std::unique_ptr<StatusLight> m_light;
    QString m_trialError;        // the last trial's reason, when it failed
    bool m_dataTyped = false;    // the data editor holds typing since it was shown
    TrialRefusal m_refusal;
    void refuse(bool adding = false);
};
