// Label files as the window opens and saves them: the modified state, the file commands,
// the save and exit prompts, templates, the command-line file and a file handed over by
// a later copy of the program.
#include "mainwindow.h"

#include "config.h"
#include "displayview.h"
#include "filedialogs.h"
#include "generalmenu.h"
#include "handover.h"
#include "help.h"
#include "history.h"
#include "kelvaneapplication.h"
#include "labelfile.h"
#include "mergemenu.h"
#include "mergeitem.h"
#include "messages.h"
#include "preferences.h"
#include "scene.h"
#include "seqmenu.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>

namespace {

const QString LabelKind = QStringLiteral("cnv");
const QString OpenTitle = QStringLiteral("Open Label File");

QString labelDescription()
{
    return MainWindow::tr("Label");
}

// "%1" the file name, "%2" a number, filled at once so that a "%2" inside the name stays.
QString fileMessage(const char *text, const QString &fileName, int number)
{
    return QCoreApplication::translate("QObject", text).arg(fileName, QString::number(number));
}

// A template's name with its ".roc" ending made ".cnv" (only the ending).
QString labelNameOf(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".roc")))
        return fileName.left(fileName.size() - 4) + QLatin1String(".cnv");
    return fileName;
}

} // namespace

bool MainWindow::isModified() const
{
    return History::instance()->isModified() || (Config::exists() && Config::instance()->isModified())
           || (m_seqMenu && m_seqMenu->isModified()) || (m_mergeMenu && m_mergeMenu->isModified());
}

bool MainWindow::hasChangesToSave()
{
    if (m_scene)
        m_scene->recordEditsSoFar();
    return isModified();
}

void MainWindow::setUnmodified()
{
    History::instance()->clear();
    if (Config::exists())
        Config::instance()->clearModified();
    if (m_seqMenu)
        m_seqMenu->clearModified();
    if (m_mergeMenu)
        m_mergeMenu->clearModified();
}

LabelFile::Parts MainWindow::labelFileParts() const
{
    LabelFile::Parts parts;
    parts.config = Config::instance();
    parts.scene = m_scene;
    if (SeqMenu *seq = m_seqMenu) {
        parts.sequence.save = [seq](QDataStream &out) { seq->save(out); };
        parts.sequence.read = [seq](QDataStream &in, int version) { return seq->readSection(in, version); };
    }
    if (MergeMenu *merge = m_mergeMenu) {
        parts.merge.save = [merge](QDataStream &out) { merge->save(out); };
        parts.merge.read = [merge](QDataStream &in, int version) { return merge->readSection(in, version); };
    }
    return parts;
}

QImage MainWindow::labelThumbnail() const
{
    const Config *config = Config::instance();
    return LabelFile::thumbnail(m_scene, config->canvasSize(), config->printerDpi());
}

bool MainWindow::writeLabel(QIODevice *device)
{
    // The typing so far is saved, and is what a later undo goes back past.
    m_scene->recordEditsSoFar();
    // The record keeps whether each barcode could be drawn: from its drawing as it stands.
    m_scene->drawPending();
    QString error;
    if (!LabelFile::write(device, labelFileParts(), labelThumbnail(), &error)) {
        const auto *file = qobject_cast<const QFileDevice *>(device);
        const QString message = tr("Could not save \"%1\": %2").arg(file ? file->fileName() : QString(), error);
        showWarning(this, QCoreApplication::translate("QObject", "Warning"), message);
        return false;
    }
    setUnmodified();
    return true;
}

bool MainWindow::readLabel(QIODevice *device, const QString &title)
{
    const auto *file = qobject_cast<const QFileDevice *>(device);
    const QString name = file ? file->fileName() : QString();
    LabelFile::ReadFailure failure = LabelFile::ReadFailure::None;
    // The items may go while the file reads: the current one is found anew after.
    m_currentItem = nullptr;
    if (!LabelFile::read(device, labelFileParts(), &failure)) {
        // The label stays as it was; a version the program does not read has been told.
        if (failure == LabelFile::ReadFailure::Damaged) {
            showWarning(this, title.isEmpty() ? OpenTitle : title,
                        tr("Could not open \"%1\": the file is damaged or incomplete.").arg(name));
        } else if (failure == LabelFile::ReadFailure::TooManyItems) {
            showWarning(this, title.isEmpty() ? OpenTitle : title,
                        tr("Could not open \"%1\": it has more than the %2 items a label may hold.")
                            .arg(name)
                            .arg(Scene::MaxItems));
        } else if (failure == LabelFile::ReadFailure::TooLarge) {
            showWarning(this, title.isEmpty() ? OpenTitle : title,
                        tr("Could not open \"%1\": the pictures of its items would take more than "
                           "the %2 MB a label's pictures may take.")
                            .arg(name)
                            .arg(Scene::MaxPictureBytes >> 20));
        } else if (failure == LabelFile::ReadFailure::TextTooLong) {
            showWarning(this, title.isEmpty() ? OpenTitle : title,
                        tr("Could not open \"%1\": one of its texts would be longer than the %2 "
                           "characters a text, or a barcode's data, may hold.")
                            .arg(name)
                            .arg(MergeItem::MaxTextLength));
        }
        return false;
    }
    restoreFocusSlot();
    zoomFitSlot();
    setUnmodified();
    return true;
}

// Reads an opened file; the label takes the file's name only when it read whole.
void MainWindow::readLabelFile(QFile &file)
{
    if (readLabel(&file))
        m_fileName = file.fileName();
}

void MainWindow::openCommandLineFile()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return;
    QFile file(arguments.at(1));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    readLabelFile(file);
}

void MainWindow::subsequentInstanceConnected()
{
    while (m_instanceServer && m_instanceServer->hasPendingConnections()) {
        QLocalSocket *socket = m_instanceServer->nextPendingConnection();
        auto *reader = new HandOverReader(socket, HandOverReader::DefaultTimeoutMs, this);
        connect(reader, &HandOverReader::finished, this,
                [this](bool ok, const QStringList &arguments) {
                    if (ok)
                        handOverReceived(arguments);
                });
    }
}

void MainWindow::handOverReceived(const QStringList &arguments)
{
    // A print or a box that waits still uses the label: the file opens after it.
    KelvaneApplication::whenNothingWaits(this, [this, arguments] {
        if (arguments.size() > 1)
            openLabelNoDialog(arguments.at(1));
        if (isMinimized())
            showNormal();
        raise();
        activateWindow();
    });
}

void MainWindow::openLabelNoDialog(const QString &name)
{
    QString path = name;
    if (!path.contains(QLatin1String(".cnv")))
        path += QLatin1String(".cnv");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFile file(path);
    const QString &title = OpenTitle;
    if (!file.exists()) {
        showCritical(this, title, QCoreApplication::translate("QObject", "File '%1' not found.").arg(path));
    } else if (!file.open(QIODevice::ReadOnly)) {
        showWarning(this, title,
                    fileMessage(QT_TRANSLATE_NOOP("QObject", "Cannot read file \"%1\" (%2)."), path,
                                int(file.error())));
    } else if (promptPassed()) {
        readLabelFile(file);
    }
    activateWindow();
}

bool MainWindow::promptPassed()
{
    m_savePromptPassed = true;
    savePrompt(m_fileName);
    return m_savePromptPassed;
}

void MainWindow::newLabelSlot()
{
    // Also a label with no items left asks: its last items' deletion, its setup and its
    // pages' settings are still the user's to keep or undo.
    if (!promptPassed()) {
        restoreFocusSlot();
        return;
    }
    m_fileName.clear();
    m_currentItem = nullptr;
    m_scene->clearItems();
    Config *config = Config::instance();
    config->resetLabelSetup();
    if (config->isDesktop() && config->isUserSelect()) {
        if (config->dynamicLength()) {
            config->setUserLabelType(130);
            config->setUserCanvasSize(QSize(int(config->userLabelLength() * config->printerDpiX()),
                                            int(4.0 * config->printerDpiX())));
        } else {
            config->setUserLabelType(0);
        }
    }
    zoomFitSlot();
    if (m_generalMenu)
        m_generalMenu->resetScaleAxis();
    if (m_seqMenu)
        m_seqMenu->reset();
    selectionChangedSlot();
    setUnmodified();
    restoreFocusSlot();
}

void MainWindow::openLabelSlot()
{
    QFile file(m_fileName);
    if (openFileDialog(file, LabelKind, labelDescription())) {
        // Unsaved changes are kept unless the prompt passed.
        if (promptPassed())
            readLabelFile(file);
        file.close();
    }
    restoreFocusSlot();
}

void MainWindow::saveLabelSlot()
{
    QSaveFile file(labelNameOf(m_fileName));
    if (saveFileDialog(file, LabelKind, labelDescription()) && writeLabel(&file))
        m_fileName = file.fileName();
    restoreFocusSlot();
}

void MainWindow::templateSelectedSlot(const QString &path)
{
    if (!promptPassed()) {
        restoreFocusSlot();
        return;
    }
    const QString title = tr("Load Template");
    QFile file(path);
    if (!file.exists()) {
        showCritical(this, title, QCoreApplication::translate("QObject", "File '%1' not found.").arg(path));
    } else if (!path.endsWith(QLatin1String(".roc"))) {
        // Only label files are read; nothing else is ever started.
        showWarning(this, title,
                    fileMessage(QT_TRANSLATE_NOOP("QObject", "Could not read file \"%1\" (%2)."), path,
                                int(QFileDevice::OpenError)));
    } else if (!file.open(QIODevice::ReadOnly)) {
        showWarning(this, title,
                    fileMessage(QT_TRANSLATE_NOOP("QObject", "Could not read file \"%1\" (%2)."), path,
                                int(file.error())));
    } else if (readLabel(&file, title)) {
        m_fileName.clear(); // a template is never overwritten by a later save
        const QString base = QFileInfo(path).completeBaseName();
        if (base == QLatin1String("Horizontal"))
            m_view->setZoom(m_view->zoom() * Fraction(3, 4));
        else if (base == QLatin1String("Vertical"))
            m_view->setZoom(m_view->zoom() * Fraction(1, 4));
    }
    restoreFocusSlot();
}

void MainWindow::savePrompt(const QString &name)
{
    if (!hasChangesToSave())
        return;
    const int answer = askYesNoCancel(this, tr("Unsaved changes"), tr("Save modified label?"), 300);
    if (answer == QMessageBox::Yes) {
        QSaveFile file(labelNameOf(name));
        m_savePromptPassed = saveFileDialog(file, LabelKind, labelDescription()) && writeLabel(&file);
        if (m_savePromptPassed)
            m_fileName = file.fileName();
    } else {
        // No lets the command go on; Cancel, Escape or a box closed otherwise stop it.
        m_savePromptPassed = answer == QMessageBox::No;
    }
}

void MainWindow::closePrompt()
{
    closePrompt(false);
}

void MainWindow::closePrompt(bool withCancel)
{
    // The windows that stay on top of the window go first.
    const QList<QWidget *> pages = {m_preferences, m_help, printTypePage()};
    for (QWidget *page : pages) {
        if (page && page->isVisible())
            page->hide();
    }

    QMessageBox box;
    box.setWindowTitle(tr("Exiting"));
    QPushButton *discard = nullptr;
    QPushButton *saveAs = nullptr;
    QPushButton *overwrite = nullptr;
    if (!hasChangesToSave()) {
        box.setText(tr("Would you like to exit now?"));
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(tr("Yes"));
        box.button(QMessageBox::No)->setText(tr("No"));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setText(tr("Label contains unsaved changes. Would you like to save changes?"));
        discard = box.addButton(tr("Exit without saving changes"), QMessageBox::YesRole);
        saveAs = box.addButton(tr("Save As"), QMessageBox::ActionRole);
        // Only a label with a file has one to overwrite.
        if (!m_fileName.isEmpty())
            overwrite = box.addButton(tr("Overwrite existing file"), QMessageBox::ApplyRole);
        // Whoever asked, the box can be left with the label kept: Cancel is the answer of
        // Escape, of closing the box and of a button pressed without a name. A client
        // presses the others by their names.
        discard->setObjectName(QStringLiteral("exitWithoutSaving"));
        saveAs->setObjectName(QStringLiteral("saveAs"));
        if (overwrite)
            overwrite->setObjectName(QStringLiteral("overwriteFile"));
        box.addButton(QMessageBox::Cancel)->setText(tr("Cancel"));
        if (withCancel)
            box.setDefaultButton(QMessageBox::Cancel);
    }

    execDialog(&box);
    const QAbstractButton *clicked = box.clickedButton();
    bool exit = false;
    if (!clicked) {
        exit = false; // closed without a button
    } else if (clicked == box.button(QMessageBox::Yes)) {
        exit = true;
    } else if (clicked == discard) {
        setUnmodified();
        exit = true;
    } else if (clicked == saveAs || clicked == overwrite) {
        // Never over the template a label came from.
        m_fileName = labelNameOf(m_fileName);
        QSaveFile file(m_fileName);
        const bool opened = clicked == saveAs ? saveFileDialog(file, LabelKind, labelDescription())
                                              : file.open(QIODevice::WriteOnly);
        if (opened) {
            // A failed write says so itself and keeps the label, its state and the old file.
            exit = writeLabel(&file);
        } else if (!file.fileName().isEmpty()) {
            showWarning(this, QCoreApplication::translate("QObject", "Warning"),
                        QCoreApplication::translate("QObject", "Could not open \"%1\"").arg(file.fileName()));
        }
    }

    if (exit) {
        m_closeBlocked = false;
        saveSettings();
        QApplication::setQuitOnLastWindowClosed(true);
        // Also when asked before the main loop runs.
        KelvaneApplication::exitProgram();
    }
    restoreFocusSlot();
}
