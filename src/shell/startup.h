#pragma once

#include <QString>

#include <optional>

class QTranslator;

// The program: decides the setting (desktop PC or the printer's touch screen), keeps to
// one copy per user, hands a file argument to a copy that runs, installs the style, the
// crash report and the translation, builds the main window and runs the event loop.
// Returns the exit code: -1 when another copy runs, 0 after handing a file over,
// otherwise the event loop's.
int kelvaneMain(int argc, char **argv);

// The start both programs (Kelvane and Kelvane-Remote) share, right after their
// QApplication is made: the application name, the message log when KELVANE_MESSAGE_LOG
// asks for one, the crash report's own run, and the limit for large pictures. Returns
// the exit code when the program was started only to show a crash report.
std::optional<int> startApplication();

// The translation for the system language (Spanish, German or French), or none.
// Returns the resource loaded, empty for none.
QString loadTranslation(QTranslator &translator, const QString &languageName);
