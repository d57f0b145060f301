#include "unitsbutton.h"

#include <QCoreApplication>

namespace {
QString unitsText(const char *text)
{
    return QCoreApplication::translate("UnitsButton", text);
}
} // namespace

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
        setText(unitsText("in"));
        tip = unitsText("Set Units to millimeters");
    } else if (units == 1) {
        setText(unitsText("mm"));
        tip = unitsText("Set Units to inches");
    } else {
        return;
    }
    setToolTip(tip);
    setStatusTip(tip);
}
