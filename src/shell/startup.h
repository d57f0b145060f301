#pragma once

#include <QString>
#include <QTranslator>

#include <optional>

// The program: decides the setting (desktop PC or the printer's touch screen), keeps to
// one copy per user, hands a file argument to a copy that runs, installs the style, the
// crash report and the translation, builds the main window and runs the event loop.
// Returns the exit code: -1 when another copy runs, 0 after handing a file over,
// otherwise the event loop's.
int kelvaneMain(int argc, char **argv);

// What main returns once the program has finished: the code itself, unless an ODBC
// connection job abandoned at the close still runs (it may sit in a driver's connect
// until its login timeout). Then nothing waits for it: the process ends here with the
// code, before the libraries' globals that the job could still reach are torn down.
int endProgram(int code);

// The start both programs (Kelvane and Kelvane-Remote) share, right after their
// QApplication is made: the application name, the message log when KELVANE_MESSAGE_LOG
// asks for one, the crash report's own run, and the limit for large pictures. Returns
// the exit code when the program was started only to show a crash report.
std::optional<int> startApplication();

// The translation for the system language (Spanish, German or French), or none.
// Returns the resource loaded, empty for none.
QString loadTranslation(QTranslator &translator, const QString &languageName);
// Qt's own translation (its dialogs and standard buttons) for the same languages, from
// Qt's translations folder; returns the file loaded, empty for none.
QString loadQtTranslation(QTranslator &translator, const QString &languageName);

// The program's translation and Qt's for the language QLocale names (its
// languageToString), installed in the application by installTranslations; they must
// outlive every window.
struct Translators
{
    QTranslator program;
    QTranslator qt;
};
void installTranslations(Translators &translators, const QString &languageName);
