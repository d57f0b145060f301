#include "remotecontrols.h"

#include "boundeddataedit.h"

#include "canvasitem.h"
#include "messages.h"
#include "numberfields.h"
#include "remotehost.h"
#include "remotelookup.h"
#include "scene.h"
#include "symbolbutton.h"
#include "textitem.h"
#include "textstate.h"
#include "unitsbutton.h"
#include "waitscope.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontComboBox>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString NotFound = QStringLiteral(" not found");
const QString Failed = QStringLiteral(" failed");
const QString Invalid = QStringLiteral(" invalid");
const QString Pressed = QStringLiteral(" pressed");
const QString CancelName = QStringLiteral("cancel");
const QString ScaleAxisName = QStringLiteral("scaleAxis");

QString valueReply(const QString &name, const QString &value)
{
    return name + QLatin1Char('=') + value;
}

QString valueReply(const QString &name, int value)
{
    return valueReply(name, QString::number(value));
}

QString valueReply(const QString &name, bool value)
{
    return valueReply(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

TextItem *textItem(const RemoteHost &host, const QString &name)
{
    QGraphicsItem *item = findItemByName(host.remoteScene(), name);
    if (!item || item->type() != ItemType::Text)
        return nullptr;
    return static_cast<TextItem *>(item);
}

QString fontFamily(const TextItem *item)
{
    TextState state;
    item->textState(&state);
    return state.fontFamily;
}

QAbstractButton *pushButton(const WidgetLookup &widgets, const QString &name)
{
    if (QAbstractButton *button = widgets.find<QPushButton>(name))
        return button;
    return widgets.find<UnitsButton>(name);
}

// The window open at present, when it is one that can be left: a dialog, or the window
// that a command waits in (the label-type tree); not the picture that a large print
// shows while it renders.
QWidget *openWindow()
{
    QWidget *window = currentModalDialog();
    if (qobject_cast<QDialog *>(window) || (window && window == WaitScope::shownWindow()))
        return window;
    return nullptr;
}

// A key as KEY= gives it: a hexadecimal Qt key code with Qt's Shift, Control and Alt bits.
struct KeyPress
{
    bool valid = false;
    int key = 0;
    Qt::KeyboardModifiers modifiers;

    explicit KeyPress(Qt::Key pressed) : valid(true), key(pressed) {}

    explicit KeyPress(const QString &code)
    {
        const uint value = code.trimmed().toUInt(&valid, 16);
        key = int(value & 0x01FFFFFFu);
        modifiers = Qt::KeyboardModifiers::fromInt(int(value & 0x0E000000u));
    }

    // Escape, which leaves the open dialog as it does at the screen.
    bool isEscape() const { return valid && key == Qt::Key_Escape && modifiers == Qt::NoModifier; }

    void sendTo(QWidget *target) const
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), false, 1);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), false, 1);
        QCoreApplication::sendEvent(target, &release);
    }
};

// Leaves the open window without accepting it, as Escape does at the screen.
void leave(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        KeyPress(Qt::Key_Escape).sendTo(window);
}

// The page's slots run as if the user had picked the entry: the box emits its own
// activated signals, the index form only for a plain combo box, the text form always
// (also when the text is empty).
void activate(QComboBox *box, const QString &text)
{
    if (typeid(*box) != typeid(QFontComboBox))
        emit box->activated(box->currentIndex());
    emit box->textActivated(text);
}

// KEY= and BUTTON= take their argument untrimmed and trim the reply.
QString trimmedReply(const QString &reply)
{
    return reply.trimmed();
}

} // namespace

std::optional<int> wholeNumberEntry(const QString &text, int bottom, int top)
{
    const WholeNumberValidator field(bottom, top);
    QString entry = text;
    int value = 0;
    if (!finishedEntry(&field, &entry) || !readWholeNumberField(entry, &value))
        return std::nullopt;
    return value;
}

std::optional<int> listIndex(const QString &text, int count)
{
    int index = 0;
    if (!readWholeNumberField(text, &index) || index < 0 || index >= count)
        return std::nullopt;
    return index;
}

RemoteControls::RemoteControls(RemoteHost &host)
    : m_host(host)
{
}

WidgetLookup RemoteControls::widgets() const
{
    return WidgetLookup(m_host.remoteCentralWidget(), m_host.remoteSetupDialog());
}

QString RemoteControls::getText(const QString &name) const
{
    const TextItem *item = textItem(m_host, name);
    if (!item)
        return name + NotFound;
    QString text = item->text();
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return valueReply(name, text);
}

QString RemoteControls::setText(const QString &name, const QString &value)
{
    TextItem *item = textItem(m_host, name);
    if (!item)
        return name + NotFound;
    const QString text = value.trimmed();
    Scene *scene = m_host.remoteScene();
    if (scene && !scene->hasRoomForTexts({{item, text}}))
        return name + Failed;
    item->setText(text);
    return valueReply(name, item->text());
}

QString RemoteControls::getFont(const QString &name) const
{
    const TextItem *item = textItem(m_host, name);
    return item ? valueReply(name, fontFamily(item)) : name + NotFound;
}

QString RemoteControls::setFont(const QString &name, const QString &value)
{
    TextItem *item = textItem(m_host, name);
    if (!item)
        return name + NotFound;
    TextState state;
    item->textState(&state);
    state.fontFamily = value.trimmed();
    const auto apply = [&state](TextItem &text) { text.applyState(&state, TextState::FontFamilyBit); };
    Scene *scene = m_host.remoteScene();
    if (scene && !scene->hasRoomToChange({item}, apply))
        return name + Failed;
    apply(*item);
    return valueReply(name, fontFamily(item));
}

bool RemoteControls::isScaleAxis(const QString &name)
{
    return name == ScaleAxisName;
}

bool RemoteControls::hasTextItem(const QString &name) const
{
    return textItem(m_host, name);
}

QWidget *RemoteControls::buttonWidget(const QString &name) const
{
    return pushButton(widgets(), name);
}

QWidget *RemoteControls::editWidget(const QString &name) const
{
    const WidgetLookup lookup = widgets();
    if (QWidget *edit = lookup.find<QLineEdit>(name))
        return edit;
    if (QWidget *edit = lookup.find<QPlainTextEdit>(name))
        return edit;
    return lookup.find<BoundedDataEdit>(name);
}

QWidget *RemoteControls::comboWidget(const QString &name) const
{
    const WidgetLookup lookup = widgets();
    if (QWidget *box = lookup.find<QComboBox>(name))
        return box;
    return lookup.find<QFontComboBox>(name);
}

// Qt's spin box, and the program's own, which reads numbers by the program's rule.
QWidget *RemoteControls::spinWidget(const QString &name) const
{
    const WidgetLookup lookup = widgets();
    if (QWidget *box = lookup.find<QSpinBox>(name))
        return box;
    return lookup.find<NumberSpinBox>(name);
}

QString RemoteControls::getButton(const QString &name) const
{
    if (name == ScaleAxisName)
        return valueReply(name, m_host.remoteScaleAxis());
    const auto *button = static_cast<QAbstractButton *>(buttonWidget(name));
    return button ? valueReply(name, button->isChecked()) : name + NotFound;
}

QString RemoteControls::setButton(const QString &name, const QString &value)
{
    if (name == ScaleAxisName) {
        const std::optional<int> axis = wholeNumberEntry(value, 1, 3);
        if (!axis)
            return name + Invalid;
        m_host.remoteSetScaleAxis(*axis);
        return getButton(name);
    }
    auto *button = static_cast<QAbstractButton *>(buttonWidget(name));
    if (!button)
        return name + NotFound;
    if (!button->isEnabled())
        return name + Failed;
    button->setChecked(value.startsWith(QLatin1String("true"), Qt::CaseInsensitive)
                       || value.startsWith(QLatin1Char('1')));
    return valueReply(name, button->isChecked());
}

QString RemoteControls::getEdit(const QString &name) const
{
    QWidget *edit = editWidget(name);
    if (const auto *line = qobject_cast<QLineEdit *>(edit))
        return valueReply(name, line->text());
    if (const auto *plain = qobject_cast<QPlainTextEdit *>(edit))
        return valueReply(name, plain->toPlainText());
    return name + NotFound;
}

QString RemoteControls::setEdit(const QString &name, const QString &value)
{
    QWidget *edit = editWidget(name);
    if (edit && !edit->isEnabled())
        return name + Failed;
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        QString text = value;
        if (!finishedEntry(line->validator(), &text))
            return name + Invalid;
        line->setText(text);
        // As typed: a field that takes only what the user types takes it too.
        emit line->textEdited(line->text());
        return valueReply(name, line->text());
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(edit)) {
        plain->setPlainText(value);
        return valueReply(name, plain->toPlainText());
    }
    return name + NotFound;
}

QString RemoteControls::getCombo(const QString &name) const
{
    const auto *box = static_cast<QComboBox *>(comboWidget(name));
    return box ? valueReply(name, box->currentIndex()) : name + NotFound;
}

QString RemoteControls::setCombo(const QString &name, const QString &value)
{
    auto *box = static_cast<QComboBox *>(comboWidget(name));
    if (!box)
        return name + NotFound;
    if (!box->isEnabled())
        return name + Failed;
    // An index outside the list would make the box choose nothing (-1) and hand that
    // to the page's slots as a choice.
    const std::optional<int> index = listIndex(value, box->count());
    if (!index)
        return name + Invalid;
    box->setCurrentIndex(*index);
    activate(box, box->currentText());
    return valueReply(name, box->currentIndex());
}

QString RemoteControls::getComboText(const QString &name) const
{
    const auto *box = static_cast<QComboBox *>(comboWidget(name));
    return box ? valueReply(name, box->currentText()) : name + NotFound;
}

QString RemoteControls::setComboText(const QString &name, const QString &value)
{
    auto *box = static_cast<QComboBox *>(comboWidget(name));
    if (!box)
        return name + NotFound;
    if (!box->isEnabled())
        return name + Failed;
    const int index = box->findData(value, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        box->setCurrentIndex(index);
        activate(box, value);
    } else if (box->isEditable() && box->validator()) {
        // A number field with a list (a font size): a number no entry has is typed into
        // it, as a user may.
        QString text = value;
        if (!finishedEntry(box->validator(), &text))
            return name + Invalid;
        box->setEditText(text);
    }
    return valueReply(name, box->currentText());
}

QString RemoteControls::getSpin(const QString &name) const
{
    const auto *box = static_cast<QSpinBox *>(spinWidget(name));
    return box ? valueReply(name, box->value()) : name + NotFound;
}

QString RemoteControls::setSpin(const QString &name, const QString &value)
{
    auto *box = static_cast<QSpinBox *>(spinWidget(name));
    if (!box)
        return name + NotFound;
    if (!box->isEnabled())
        return name + Failed;
    // Read by the box's own rule, through its line edit's validator, and taken as its
    // finished entry.
    auto *edit = box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    QString text = value;
    if (!edit || !finishedEntry(edit->validator(), &text))
        return name + Invalid;
    edit->setText(text);
    box->interpretText();
    return valueReply(name, box->value());
}

bool RemoteControls::isKeyCode(const QString &code)
{
    return KeyPress(code).valid;
}

QWidget *RemoteControls::keyTarget(const QString &code) const
{
    // While a window is open, a key is for it: Escape leaves it, any other goes where
    // its focus is.
    const KeyPress pressed(code);
    if (QWidget *window = openWindow(); window && pressed.valid) {
        if (pressed.isEscape())
            return window;
        QWidget *focus = window->focusWidget();
        return focus ? focus : window;
    }
    return m_host.remoteLabelView();
}

QString RemoteControls::key(const QString &code)
{
    QWidget *target = keyTarget(code);
    if (!target)
        return trimmedReply(code + QStringLiteral(" display view not found"));
    const KeyPress pressed(code);
    if (!pressed.valid)
        return trimmedReply(code + Invalid);
    if (pressed.isEscape() && target == openWindow()) {
        leave(target);
        return trimmedReply(code + Pressed);
    }
    const bool refused = refusedForRoom([&] { pressed.sendTo(target); });
    return trimmedReply(code + (refused ? Failed : Pressed));
}

QWidget *RemoteControls::buttonTarget(const QString &name) const
{
    const WidgetLookup lookup = widgets();
    if (QWidget *button = pushButton(lookup, name))
        return button;
    if (QWidget *symbol = lookup.find<SymbolButton>(name))
        return symbol;
    // Every open window can be left without accepting it, as Escape leaves it.
    if (name.trimmed() == CancelName)
        return openWindow();
    return nullptr;
}

QString RemoteControls::button(const QString &name)
{
    QWidget *target = buttonTarget(name);
    if (!target)
        return trimmedReply(name + NotFound);
    auto *button = qobject_cast<QAbstractButton *>(target);
    if (!button) {
        leave(target);
        return trimmedReply(name + Pressed);
    }
    // A greyed-out button does nothing when clicked: nothing was pressed.
    if (!button->isEnabled())
        return trimmedReply(name + Failed);
    if (name != QLatin1String("add") || typeid(*button) == typeid(SymbolButton)) {
        const bool refused = refusedForRoom([button] { button->click(); });
        return trimmedReply(name + (refused ? Failed : Pressed));
    }
    Scene *scene = m_host.remoteScene();
    if (scene)
        scene->clearSelection();
    button->click();
    const QList<QGraphicsItem *> added = scene ? scene->selectedCanvasItems() : QList<QGraphicsItem *>();
    const CanvasItem *item = added.isEmpty() ? nullptr : toCanvasItem(added.first());
    if (!item)
        return trimmedReply(name + Failed);
    return trimmedReply(name + QStringLiteral(" returned ") + itemName(item));
}

QString RemoteControls::setReply(const QString &name, const std::function<QString()> &set)
{
    QString reply;
    const bool refused = refusedForRoom([&] { reply = set(); });
    return refused ? name + Failed : reply;
}

bool RemoteControls::refusedForRoom(const std::function<void()> &action)
{
    Scene *scene = m_host.remoteScene();
    const int before = scene ? scene->refusals() : 0;
    action();
    // Barcodes that wait to be drawn are drawn within the command: one that cannot be
    // fails it.
    if (scene)
        scene->drawPending();
    return scene && scene->refusals() != before;
}
