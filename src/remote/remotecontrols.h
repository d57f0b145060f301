#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class RemoteHost;
class WidgetLookup;

// A number from afar is read as the field it sets reads the same text typed into it and
// finished (finishedEntry): past the field's range it is the nearest allowed number, and
// what the field would not take (a word, an exponent, "nan", "inf", a hexadecimal
// number, nothing) is none.
//
// A whole number as a whole-number field of bottom..top takes it; none when it takes none.
std::optional<int> wholeNumberEntry(const QString &text, int bottom, int top);
// The index of an entry of a list of count entries, as a whole-number field reads it:
// none when it is no number, or one that no entry has.
std::optional<int> listIndex(const QString &text, int count);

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
    // and released on the label view. While a dialog (or the window that a command waits
    // in, the label-type tree) is open, the key goes to it instead: Escape leaves it
    // without accepting it, any other key goes where its focus is.
    QString key(const QString &code);
    // Whether KEY= would read the code as a key.
    static bool isKeyCode(const QString &code);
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
    // Whether the name is that of the general page's scale axis, which GET and SET
    // BUTTON reach without a widget.
    static bool isScaleAxis(const QString &name);
    // The widget that BUTTON= with this name acts on: the button, or the window it
    // leaves.
    QWidget *buttonTarget(const QString &name) const;
    // The widget that KEY= with this code acts on: the label view, or the open window
    // (or its widget with the focus).
    QWidget *keyTarget(const QString &code) const;
    // Whether the label holds a text item of that name, which SET TEXT and SET FONT act on.
    bool hasTextItem(const QString &name) const;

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
