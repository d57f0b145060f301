#include "statusicon.h"

StatusIcon::StatusIcon(const QString &fileName, QWidget *parent)
    : QLabel(parent)
{
    setPixmap(QPixmap(fileName));
    resize(23, 23);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}
