#pragma once

#include "dimstate.h"

#include <QWidget>

class DoubleValidator;
class QLineEdit;
namespace Ui {
class DimMenu;
}

// The side page that reads and edits the rotation, position, size and lock of the
// selected item (or shows the label's size when nothing is selected), and moves items to
// the front or back. Every edit of a number field is applied at once.
class DimMenu : public QWidget
{
    Q_OBJECT

public:
    explicit DimMenu(QWidget *parent = nullptr);
    ~DimMenu() override;

    DimState *state() { return &m_state; }
    void setState(const DimState *state);

    // 0 inches, 1 millimetres: puts that unit's validator on the four length fields;
    // other codes change nothing. The fields are refilled by the caller.
    void setUnits(int units);
    void setSizeEnabled(bool horizontal, bool vertical);

    // Text of a length field (in the user's language) in the given unit code to inches;
    // millimetres become whole thousandths of an inch, halves rounded upward. False when
    // the text is no number.
    static bool parseLength(const QString &text, int units, double *inches);

signals:
    void restoreFocusSignal();
    void dimApplySignal(const DimState *state, uint mask);
    void moveToFrontSignal();
    void moveToBackSignal();
    void dimMenuExitSignal();
    void fitWidthSignal();
    void fitHeightSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_degreesText_textChanged(const QString &text);
    void on_xText_textChanged(const QString &text);
    void on_yText_textChanged(const QString &text);
    void on_widthText_textChanged(const QString &text);
    void on_heightText_textChanged(const QString &text);
    void on_lock_toggled(bool checked);

private:
    void applyChange(uint mask);
    bool parseLength(const QString &text, double *inches) const;
    static QString lengthText(double inches);
    void showLength(QLineEdit *field, double inches);
    void showState();
    // Stores value into field and applies bit when it differs from what is there.
    void store(double &field, double value, uint bit);
    enum LengthKind { Position, Size };
    void storeLength(const QString &text, double &field, uint bit, LengthKind kind);

    Ui::DimMenu *form;
    bool m_apply = false;
    DimState m_state;
    DoubleValidator *m_degreesValidator;
    DoubleValidator *m_inchValidator;
    DoubleValidator *m_mmValidator;
};
