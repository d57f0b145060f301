/*
 * A label that loads its picture from a file and stays hidden until its user shows it.
 */
#include "statusicon.h"

#include "picturereader.h"

StatusIcon::StatusIcon(const QString &fileName, QWidget *parent)
    : QLabel(parent)
{
    setPixmap(QPixmap::fromImage(kelvane::loadPictureFile(fileName, kelvane::MaxIconPictureBytes)));
    resize(23, 23);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}
