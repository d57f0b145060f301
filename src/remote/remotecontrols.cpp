#include "remotecontrols.h"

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

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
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

// A whole decimal number; anything else counts as 0.
int decimal(const QString &text)
{
    return text.toInt(nullptr, 10);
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

// What BUTTON= with no name acts on: the innermost open dialog alone, whatever else
// stands (a box, a wait box, a dialog that Qt opened from its own). A file dialog is
// cancelled: its own buttons have no names, and the first of them, Open, would wait for
// a file name. Any other has its first shown push button pressed, named or not, as a
// box is closed by its first button.
QWidget *firstPushButton(QWidget *dialog, QWidget *parent)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow() || !widget->isVisibleTo(dialog))
            continue;
        if (qobject_cast<QPushButton *>(widget))
            return widget;
        if (QWidget *inner = firstPushButton(dialog, widget))
            return inner;
    }
    return nullptr;
}

QWidget *unnamedButtonTarget(const QString &name)
{
    QWidget *dialog = name.trimmed().isEmpty() ? currentModalDialog() : nullptr;
    if (!dialog)
        return nullptr;
    if (auto *files = qobject_cast<QFileDialog *>(dialog))
        return files;
    return firstPushButton(dialog, dialog);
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
    item->setText(value.trimmed());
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
    item->applyState(&state, TextState::FontFamilyBit);
    return valueReply(name, fontFamily(item));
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
    return lookup.find<QPlainTextEdit>(name);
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
        m_host.remoteSetScaleAxis(qBound(1, decimal(value), 3));
        return getButton(name);
    }
    auto *button = static_cast<QAbstractButton *>(buttonWidget(name));
    if (!button)
        return name + NotFound;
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
    if (auto *line = qobject_cast<QLineEdit *>(edit)) {
        line->setText(value);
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
    // An index outside the list would make the box choose nothing (-1) and hand that
    // to the page's slots as a choice.
    const int index = decimal(value);
    if (index < 0 || index >= box->count())
        return name + QStringLiteral(" invalid");
    box->setCurrentIndex(index);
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
    const int index = box->findData(value, Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        box->setCurrentIndex(index);
        activate(box, value);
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
    box->setValue(decimal(value));
    return valueReply(name, box->value());
}

QString RemoteControls::key(const QString &code)
{
    QGraphicsView *view = m_host.remoteLabelView();
    if (!view)
        return trimmedReply(code + QStringLiteral(" display view not found"));
    bool ok = false;
    const uint value = code.trimmed().toUInt(&ok, 16);
    if (!ok)
        return trimmedReply(code + QStringLiteral(" invalid"));
    const int keyCode = int(value & 0x01FFFFFFu);
    const auto modifiers = Qt::KeyboardModifiers::fromInt(int(value & 0x0E000000u));
    const bool refused = refusedForRoom([&] {
        QKeyEvent press(QEvent::KeyPress, keyCode, modifiers, QString(), false, 1);
        QCoreApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, keyCode, modifiers, QString(), false, 1);
        QCoreApplication::sendEvent(view, &release);
    });
    return trimmedReply(code + (refused ? Failed : QStringLiteral(" pressed")));
}

QWidget *RemoteControls::buttonTarget(const QString &name) const
{
    if (QWidget *target = unnamedButtonTarget(name))
        return target;
    const WidgetLookup lookup = widgets();
    if (QWidget *button = pushButton(lookup, name))
        return button;
    return lookup.find<SymbolButton>(name);
}

QString RemoteControls::button(const QString &name)
{
    if (auto *files = qobject_cast<QFileDialog *>(unnamedButtonTarget(name))) {
        files->reject();
        return trimmedReply(name + QStringLiteral(" pressed"));
    }
    auto *button = qobject_cast<QAbstractButton *>(buttonTarget(name));
    if (!button)
        return trimmedReply(name + NotFound);
    if (name != QLatin1String("add") || typeid(*button) == typeid(SymbolButton)) {
        const bool refused = refusedForRoom([button] { button->click(); });
        return trimmedReply(name + (refused ? Failed : QStringLiteral(" pressed")));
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

bool RemoteControls::refusedForRoom(const std::function<void()> &action)
{
    const Scene *scene = m_host.remoteScene();
    const int before = scene ? scene->refusals() : 0;
    action();
    return scene && scene->refusals() != before;
}
