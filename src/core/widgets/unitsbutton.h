#pragma once

#include <QPushButton>

// The inch/millimetre toggle in the corner between the rulers: a checkable 20 x 20
// button that shows the current unit and whose tip names the unit a click switches to.
class UnitsButton : public QPushButton
{
public:
    explicit UnitsButton(QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(20, 20); }

    // 0 inches, 1 millimetres; any other value changes nothing.
    void setUnits(int units);
};
