#include "filedialogs.h"

#include "folders.h"
#include "messages.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace {

// The texts of the file dialogs and message boxes, in the "Utilities" translation context
// (a class of its own, so that lupdate finds them).
struct Utilities
{
    Q_DECLARE_TR_FUNCTIONS(Utilities)
};

kelvane::FileDialogHook &fileDialogHook()
{
    static kelvane::FileDialogHook hook;
    return hook;
}

kelvane::FileDialogHook &fallbackFileDialogHook()
{
    static kelvane::FileDialogHook hook;
    return hook;
}

QString askFileName(const kelvane::FileDialogRequest &request)
{
    if (kelvane::refuseModalDialog())
        return QString();
    if (const kelvane::FileDialogHook &hook = fileDialogHook())
        return hook(request);
    if (const kelvane::FileDialogHook &fallback = fallbackFileDialogHook())
        return fallback(request);
    // Run through execDialog like every other dialog, so that it is the innermost one
    // while it runs.
    QFileDialog dialog(nullptr, request.title, request.start, request.filter);
    if (request.kind == kelvane::FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    }
    if (execDialog(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

// Remembers the folder of a chosen name as the kind's last folder when it is not where
// the dialog started.
void recordFolder(const QString &name, const QString &start, const QString &ext)
{
    const QString folder = name.left(name.lastIndexOf(QLatin1Char('/')));
    if (folder != start)
        setLastDirectory(ext, folder);
}

} // namespace

void kelvane::setFileDialogHook(FileDialogHook hook)
{
    fileDialogHook() = std::move(hook);
}

void kelvane::setFallbackFileDialogHook(FileDialogHook hook)
{
    fallbackFileDialogHook() = std::move(hook);
}

QString kelvane::saveFileName(const QString &chosen, const QString &ext)
{
    const QString fileName = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    const QString suffix = QLatin1Char('.') + ext;
    if (fileName.contains(suffix, Qt::CaseInsensitive))
        return chosen;
    return chosen + suffix;
}

bool saveFileDialog(QSaveFile &file, const QString &ext, const QString &description)
{
    if (file.isOpen()) {
        file.cancelWriting();
        file.commit(); // closes without touching the target
    }

    const QString title = Utilities::tr("Save %1 File").arg(description);
    const QString filter = Utilities::tr("%1 files (*.%2)").arg(description, ext);
    const QString start = file.fileName().isEmpty() ? lastDirectory(ext) : file.fileName();

    const QString name = askFileName({kelvane::FileDialogKind::Save, title, start, filter});
    if (name.isEmpty()) {
        file.setFileName(QString());
        return false;
    }
    recordFolder(name, start, ext);

    // The dialog asked about the name chosen; a file of the name with its ending added
    // is replaced only when the user says so.
    const QString fileName = kelvane::saveFileName(name, ext);
    if (fileName != name && QFileInfo::exists(fileName)
        && askYesNo(nullptr, title, Utilities::tr("%1 already exists.\nDo you want to replace it?").arg(fileName))
               != QMessageBox::Yes) {
        file.setFileName(QString());
        return false;
    }
    file.setFileName(fileName);
    if (file.open(QIODevice::WriteOnly))
        return true;
    showWarning(nullptr, title,
                Utilities::tr("Cannot write file \"%1\" (%2).").arg(file.fileName()).arg(int(file.error())));
    return false;
}

QString askOpenFileName(const QString &title, const QString &start, const QString &filter)
{
    return askFileName({kelvane::FileDialogKind::Open, title, start, filter});
}

bool openFileDialog(QFile &file, const QString &ext, const QString &description)
{
    file.close();

    const QString title = Utilities::tr("Open %1 File").arg(description);
    // Templates open like labels, so the desktop's label dialog offers both; Access
    // databases come as .mdb and, from Access 2007 on, .accdb.
    const QString filter = ext == QLatin1String("cnv") && kelvane::isDesktopMode()
                               ? Utilities::tr("%1 files (*.%2 *.roc)").arg(description, ext)
                           : ext == QLatin1String("mdb")
                               ? Utilities::tr("%1 files (*.%2 *.accdb)").arg(description, ext)
                               : Utilities::tr("%1 files (*.%2)").arg(description, ext);
    const QString start = file.fileName().isEmpty() ? lastDirectory(ext) : file.fileName();

    const QString name = askFileName({kelvane::FileDialogKind::Open, title, start, filter});
    if (name.isEmpty()) {
        file.setFileName(QString());
        return false;
    }
    recordFolder(name, start, ext);

    file.setFileName(name);
    if (!file.exists()) {
        showCritical(nullptr, title, Utilities::tr("File '%1' not found.").arg(name));
        return false;
    }
    if (file.open(QIODevice::ReadOnly))
        return true;
    showWarning(nullptr, title,
                Utilities::tr("Cannot read file \"%1\" (%2).").arg(file.fileName()).arg(int(file.error())));
    return false;
}
