#pragma once

#include <QString>
#include <functional>

class QFile;
class QSaveFile;

// Asks for a file to save a kind of file in (ext without dot, "cnv"; description a
// translated word, "Label"). On success the file is open for writing and carries the
// chosen name; the content goes to a temporary file beside it, and the existing file is
// replaced only when the writer calls commit() (a failed or abandoned write leaves it
// as it was). Cancelled: the name is cleared and false returned. A file that cannot be
// written is reported in a warning box.
bool saveFileDialog(QSaveFile &file, const QString &ext, const QString &description);

// Asks for a file to open and opens it for reading. On a desktop PC the label dialog
// ("cnv") also offers templates (".roc"). Cancelled: the name is cleared and false
// returned; a missing or unreadable file is reported.
bool openFileDialog(QFile &file, const QString &ext, const QString &description);

// Asks for the name of a file to open, with a caption, a start folder and a filter (each
// may be empty); empty when cancelled. Opens nothing.
QString askOpenFileName(const QString &title, const QString &start, const QString &filter);

namespace kelvane {

// The name a save dialog's answer is stored under: ".ext" is appended unless the file
// name (not its folder) already holds ".ext", in any case ("a.cnv.bak" stays).
QString saveFileName(const QString &chosen, const QString &ext);

enum class FileDialogKind { Save, Open };

struct FileDialogRequest
{
    FileDialogKind kind;
    QString title;
    QString start;  // folder or file the dialog starts at
    QString filter;
};

// A test installs a hook that answers each file dialog with a file name (empty for a
// cancel); while one is installed no dialog is shown. An empty hook restores them.
using FileDialogHook = std::function<QString(const FileDialogRequest &)>;
void setFileDialogHook(FileDialogHook hook);
// The hook that answers while no hook of setFileDialogHook is installed (see
// setFallbackMessageHook): none in the program, one that fails the test in a test.
void setFallbackFileDialogHook(FileDialogHook hook);

} // namespace kelvane
