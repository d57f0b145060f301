#pragma once

#include <QString>

class RemoteHost;
class WidgetLookup;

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
    // and released on the label view.
    QString key(const QString &code);
    // BUTTON=: clicks a push button (or the units button, or a symbol button). The
    // button named "add" answers with the name of the item it added.
    QString button(const QString &name);

    // The widget search over the window's roots as they stand now.
    WidgetLookup widgets() const;

private:
    RemoteHost &m_host;
};
