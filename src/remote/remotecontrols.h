#pragma once

#include <QString>

#include <functional>

class QWidget;
class RemoteHost;
class WidgetLookup;

// A whole decimal number as remote commands read one: a number past int's range is the
// nearest int; anything else (a decimal, an exponent, a word) counts as 0.
int wholeNumber(const QString &text);

// The reads and writes of remote commands, one pair per family (label texts, their
// fonts, buttons, edit fields, combo boxes by index and by text, spin boxes), the key
// press and the button click. Each takes the name as the command gave it and returns
// the reply: name + "=" + the value, or name + " not found" (nothing changed).
class RemoteControls
{
public:
    explicit RemoteControls(RemoteHost &host);

    QString getText(const QString &name) const;
    QString setText(const QString &name, const QString &value);
    QString getFont(const QString &name) const;
    QString setFont(const QString &name, const QString &value);
    QString getButton(const QString &name) const;
    QString setButton(const QString &name, const QString &value);
    QString getEdit(const QString &name) const;
    QString setEdit(const QString &name, const QString &value);
    QString getCombo(const QString &name) const;
    QString setCombo(const QString &name, const QString &value);
    QString getComboText(const QString &name) const;
    QString setComboText(const QString &name, const QString &value);
    QString getSpin(const QString &name) const;
    QString setSpin(const QString &name, const QString &value);

    // KEY=: a hexadecimal Qt key code with Qt's Shift, Control and Alt bits, pressed
    // and released on the label view. Escape while a dialog is open leaves the dialog
    // (rejects it) instead.
    QString key(const QString &code);
    // BUTTON=: clicks a shown push button (or the units button, or a symbol button) of
    // that name; with no name, one without a name. The button named "add" answers with
    // the name of the item it added. "cancel", when no button has that name, leaves the
    // open dialog as Escape does. A press or key whose add or paste the full label
    // refused answers " failed".
    QString button(const QString &name);

    // The widgets that the families of GET and SET act on, found by name as they would
    // be (null when none is).
    QWidget *buttonWidget(const QString &name) const;
    QWidget *editWidget(const QString &name) const;
    QWidget *comboWidget(const QString &name) const;
    QWidget *spinWidget(const QString &name) const;
    // The widget that BUTTON= with this name acts on: the button, or the dialog it
    // leaves.
    QWidget *buttonTarget(const QString &name) const;
    // The widget that KEY= with this code acts on: the label view, or the dialog that
    // Escape leaves.
    QWidget *keyTarget(const QString &code) const;

    // The widget search over the window's roots as they stand now.
    WidgetLookup widgets() const;

    // The reply of a SET: the setter's, or name + " failed" when the label refused the
    // edit it made.
    QString setReply(const QString &name, const std::function<QString()> &set);

private:
    // Runs an action; whether the label refused an edit meanwhile (a bound it would have
    // passed) or saw one fail (a picture that could not be drawn).
    bool refusedForRoom(const std::function<void()> &action);

    RemoteHost &m_host;
};
