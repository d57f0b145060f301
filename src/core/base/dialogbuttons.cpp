/*
 * Gives unnamed dialog buttons object names taken from their role or standard button, leaving out
 * the one button that keeps the work as it was. An event filter on the application catches each
 * dialog as it is shown and passes it to nameDialogButtons, which can also be called directly. For
 * each button box that function first finds the button to leave out, then names the others.
 * Existing names are kept, so showing a dialog again changes nothing already named.
 */
#include "dialogbuttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPointer>
#include <QPushButton>

namespace {

QString lowerCamel(const char *key)
{
    // Only the first letter changes, so "YesToAll" becomes "yesToAll". A null key gives an empty
    // string, which the check below keeps from being indexed.
    QString name = QLatin1String(key);
    if (!name.isEmpty())
        name[0] = name.at(0).toLower();
    return name;
}

QString roleName(QDialogButtonBox::ButtonRole role)
{
    switch (role) {
    case QDialogButtonBox::AcceptRole: return QStringLiteral("accept");
    case QDialogButtonBox::RejectRole: return QStringLiteral("reject");
    case QDialogButtonBox::DestructiveRole: return QStringLiteral("destructive");
    case QDialogButtonBox::ActionRole: return QStringLiteral("action");
    case QDialogButtonBox::HelpRole: return QStringLiteral("help");
    case QDialogButtonBox::YesRole: return QStringLiteral("yes");
    case QDialogButtonBox::NoRole: return QStringLiteral("no");
    case QDialogButtonBox::ApplyRole: return QStringLiteral("apply");
    case QDialogButtonBox::ResetRole: return QStringLiteral("reset");
    default: return QStringLiteral("button");
    }
}

// The only button of the box with that role, or null (none, or more than one).
QAbstractButton *onlyButtonOf(const QDialogButtonBox *box, QDialogButtonBox::ButtonRole role)
{
    QAbstractButton *found = nullptr;
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) != role)
            continue;
        if (found)
            return nullptr;
        found = button;
    }
    return found;
}

// The button that leaves the box with the work as it was: the one the box's owner made
// the answer of Escape, its Cancel, the only button, or its one reject, else its one No
// answer, as Qt chooses the answer of Escape. Null when there is none.
QAbstractButton *keepingButton(const QDialogButtonBox *box, const QMessageBox *message)
{
    // The order matters: an escape button set by the owner wins over Cancel, and Cancel over the
    // guesses from count and role. For a plain dialog message is null and the search starts at
    // Cancel.
    if (message && message->escapeButton())
        return message->escapeButton();
    if (QAbstractButton *cancel = box->button(QDialogButtonBox::Cancel))
        return cancel;
    const QList<QAbstractButton *> buttons = box->buttons();
    if (buttons.size() == 1)
        return buttons.first();
    if (QAbstractButton *reject = onlyButtonOf(box, QDialogButtonBox::RejectRole))
        return reject;
    return onlyButtonOf(box, QDialogButtonBox::NoRole);
}

QString buttonName(const QDialogButtonBox *box, QAbstractButton *button, bool messageBox)
{
    const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
    // Tested before the standard button, so Save is "accept" in a dialog but "save" in a message
    // box, where several answers may share the accept role.
    if (!messageBox && role == QDialogButtonBox::AcceptRole)
        return QStringLiteral("accept");
    if (const QDialogButtonBox::StandardButton standard = box->standardButton(button);
        standard != QDialogButtonBox::NoButton) {
        const QMetaObject &meta = QDialogButtonBox::staticMetaObject;
        const QMetaEnum standards = meta.enumerator(meta.indexOfEnumerator("StandardButtons"));
        return lowerCamel(standards.valueToKey(standard));
    }
    return roleName(role);
}

// Names the buttons of each dialog shown.
class ButtonNamer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the events of many objects, so the cheap type test comes first;
        // isWidgetType is also what makes the static_cast valid.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            // A dialog embedded in another widget is not a window and is passed over here.
            if (widget->isWindow() && qobject_cast<QDialog *>(widget))
                nameDialogButtons(widget);
        }
        // False lets the event travel on, so the dialog is still shown as usual.
        return false;
    }
};

} // namespace

void nameDialogButtons(QWidget *dialog)
{
    const auto *message = qobject_cast<const QMessageBox *>(dialog);
    // The search is recursive, and a dialog with several boxes gets a separate choice of the
    // button left out for each.
    for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        const QAbstractButton *keeping = keepingButton(box, message);
        for (QAbstractButton *button : box->buttons()) {
            if (button != keeping && button->objectName().isEmpty())
                button->setObjectName(buttonName(box, button, message));
        }
    }
}

void nameButtonsOfEveryDialogShown()
{
    // The application owns the filter and deletes it; the QPointer then turns null, so a later
    // application can get a new one. Without an application the call does nothing and may be
    // repeated.
    static QPointer<ButtonNamer> namer;
    if (namer || !qApp)
        return;
    namer = new ButtonNamer(qApp);
    qApp->installEventFilter(namer);
}
