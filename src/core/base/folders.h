#pragma once

#include <QString>
#include <functional>
#include <optional>

// The program's folders.
//
// Settings folder: on a desktop PC $XDG_CONFIG_HOME/Kelvane, seeded on first use from the
// first other Kelvane/Tessel.ini of the XDG configuration folders; on the printer's touch
// screen that file only decides the mode and the settings (and the user's templates) live
// in ~/Documents/My Templates. Where that file names no mode ("config/isDesktop"), as on a
// new install, the touch screen is chosen only where its shell folder is on the machine.
// The choice is made once per process.
QString settingsDirectory();

// The printer shell's data (symbols, templates, shapes, the data tables): below the
// program's own folder on a desktop PC, the shell's fixed folder on the touch screen.
// Decided anew on every call from the mode of the settings file (settingsDesktopMode).
QString shellDirectory();

// The user's documents folder, created when missing.
QString documentsDirectory();

// Rewrites, in place, a path that a label file stored so that it points into this
// machine's shell folder (see folders.cpp for the rules).
void relocateStoredPath(QString &path);

// The last folder used for a kind of file (its extension without dot: "cnv", "csv"...);
// the settings folder until one has been used.
QString lastDirectory(const QString &kind);
void setLastDirectory(const QString &kind, const QString &folder);
// The settings folder, recorded as the kind's last folder.
QString defaultDirectory(const QString &kind);

namespace kelvane {

// The touch screen's fixed shell folder.
inline constexpr char TouchShellDirectory[] = "/opt/Orlix/Shell/Qt";
// Whether the touch screen's fixed shell folder exists on this machine: the program then
// runs on the printer itself.
bool isTouchShellPresent();
// The shell folder's place below the program's folder on a desktop PC.
inline constexpr char DesktopShellSubdirectory[] = "/Orlix/Shell/Qt";

// The mode that the settings folder's Tessel.ini names in "config/isDesktop"; where it
// names none (no file, or no such key), the mode the settings folder was chosen for.
bool settingsDesktopMode();

// True on a desktop PC. The settings object registers itself as the source once it
// exists; until then, and after it is gone, settingsDesktopMode answers.
bool isDesktopMode();
void setDesktopModeSource(std::function<bool()> source);

// relocateStoredPath with the mode and the program folder given, for callers and tests
// that know them.
void relocateStoredPath(QString &path, bool desktop, const QString &applicationDir);

// Tests: forget the cached folders and the last-folder map, so the next call computes
// them again from the (test's) environment; and put the shell folder somewhere else
// (an empty path restores the rule above).
void resetFolderState();
void setShellDirectoryOverride(const QString &path);
// Tests: answer isTouchShellPresent() with the given value instead of looking at this
// machine, whose /opt may hold anything; std::nullopt looks again.
void setTouchShellPresentOverride(std::optional<bool> present);

} // namespace kelvane
