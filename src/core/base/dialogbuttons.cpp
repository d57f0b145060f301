#include "dialogbuttons.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>

void nameAcceptButton(QDialog *dialog)
{
    const QList<QDialogButtonBox *> boxes = dialog->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes) {
        for (QAbstractButton *button : box->buttons()) {
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setObjectName(QStringLiteral("accept"));
        }
    }
}
