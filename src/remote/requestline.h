#pragma once

#include <QByteArray>
#include <QStringList>

// A request line as a client sends it: one or more commands separated by ';', where
// "\;" stands for a semicolon inside a command. The line (its '\n' already taken off)
// is trimmed, cut at every unescaped ';' and each piece turned into a trimmed command;
// a piece is read as Latin-1 up to its first zero byte. A final ';' gives no empty
// command after it, "A;;B" gives an empty one between A and B, and a line of white
// space only gives none.
QStringList splitRequestLine(const QByteArray &line);

// A command that begins with '!' runs like any other but asks for no reply.
inline bool asksNoReply(const QString &command)
{
    return command.startsWith(QLatin1Char('!'));
}

// Where a command acts. While another command waits (in a dialog, or in a pass of the
// event loop it runs), the command server lets run only what cannot change anything
// that command still uses.
enum class CommandReach {
    Reads,      // reads only (or is answered " invalid")
    OpenDialog, // acts on the modal dialog that runs at present
    Label,      // may change the label, the pages or the settings
};
