#pragma once

#include "remotecontrols.h"
#include "requestline.h"

#include <QString>
#include <QStringList>

#include <optional>

class RemoteHost;

// The remote commands: a keyword (case ignored, matched as a prefix) and its argument,
// acted on as a user would act on the window, answered with one reply text. A command
// that begins with '!' runs the same way but asks for no reply.
//
//   PRINT [n]                       copies, then print the label at once
//   LIST [BUTTON|EDIT|COMBO|SPIN|ITEMS|SELECTED]
//   GET <family> <name>, GET TYPE, GET FONT
//   SET <family> <name> <value>, SET TYPE <n>
//                                   family: TEXT FONT BUTTON EDIT COMBO CTEXT SPIN
//   MOVE <item> <x>,<y>             in the label's units
//   SELECT|UNSELECT <item>|ALL, GROUP <item>, CONTEXT <item>
//   KEY=<hex code>, BUTTON=<name>, VERSION
class CommandInterpreter
{
public:
    static constexpr char Version[] = "2.0.18.224";

    explicit CommandInterpreter(RemoteHost &host);

    // The reply to one command, or none when the command asked for none.
    std::optional<QString> interpret(const QString &message);

    // The same for a command without '!'.
    QString run(const QString &command);

    // Where the command (with or without '!') would act, as the window stands now: BUTTON=
    // and SET of a widget act on the open dialog when the widget they would find is in
    // it, SET TYPE when the label setup is the open dialog, KEY= while a window is open;
    // LIST, GET, VERSION, and what is answered " invalid" or " not found" (a name that
    // finds no widget or item) only read; everything else counts as changing the label.
    CommandReach reach(const QString &message) const;

    // Every form of command it takes, from the tables it acts by: the keyword, then its
    // arguments with placeholders: <number> (a number, read as the field it sets reads
    // the same text typed into it: wholeNumberEntry, listIndex), <item> (an item name),
    // <name> (a widget's name), <value> (a text, or a number where the widget is a
    // number field, read as that field reads it), <x>,<y> (a position, two numbers in C's
    // notation), <code> (a hexadecimal key code).
    static QStringList commandForms();

    struct Request
    {
        QString command; // as received, the '!' taken off
        QString tail;    // the text after the keyword, untrimmed
        QString rest;    // the same trimmed
    };

private:
    struct Keyword;
    static const QList<Keyword> &keywords();
    static const Keyword *keywordOf(const QString &command);

    QString print(const Request &r);
    QString list(const Request &r);
    QString get(const Request &r);
    QString set(const Request &r);
    QString move(const Request &r);
    QString select(const Request &r);
    QString unselect(const Request &r);
    QString group(const Request &r);
    QString context(const Request &r);
    QString key(const Request &r);
    QString button(const Request &r);
    QString version(const Request &r);

    RemoteHost &m_host;
    RemoteControls m_controls;
};
