/*
 * Lets setUnits alone change the caption and tips; a click by itself flips just the checked state.
 */
#include "unitsbutton.h"

#include <QCoreApplication>

UnitsButton::UnitsButton(QWidget *parent)
    : QPushButton(parent)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // "mm" has to fit the 20 x 20 pixels.
    QFont small = font();
    small.setPointSize(7);
    small.setBold(true);
    setFont(small);
}

void UnitsButton::setUnits(int units)
{
    QString tip;
    if (units == 0) {
        setText(QCoreApplication::translate("UnitsButton", "in"));
        tip = QCoreApplication::translate("UnitsButton", "Set Units to millimeters");
    } else if (units == 1) {
        setText(QCoreApplication::translate("UnitsButton", "mm"));
        tip = QCoreApplication::translate("UnitsButton", "Set Units to inches");
    } else {
        // Leaves before the tips are set, so after an unknown code the caption and both tips still
        // belong together.
        return;
    }
    setToolTip(tip);
    setStatusTip(tip);
}
