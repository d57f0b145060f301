// Label files as the window opens them: the command-line file, a file handed over by a
// later copy of the program, the modified state, and the file commands.
#include "mainwindow.h"

#include "config.h"
#include "handover.h"
#include "history.h"
#include "messages.h"
#include "scene.h"
#include "seqmenu.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

bool MainWindow::isModified() const
{
    return History::instance()->isModified() || (Config::exists() && Config::instance()->isModified())
           || (m_seqMenu && m_seqMenu->isModified());
}

void MainWindow::setUnmodified()
{
    History::instance()->clear();
    if (Config::exists())
        Config::instance()->clearModified();
    if (m_seqMenu)
        m_seqMenu->clearModified();
}

bool MainWindow::readLabel(QIODevice *device)
{
    device->close();
    return false;
}

void MainWindow::openCommandLineFile()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return;
    QFile file(arguments.at(1));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    // Only a label that loaded keeps the file's name: a later save must never write a
    // partly read label over the file it came from.
    if (readLabel(&file))
        m_fileName = file.fileName();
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
    if (arguments.size() > 1)
        openLabelNoDialog(arguments.at(1));
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::openLabelNoDialog(const QString &name)
{
    QString path = name;
    if (!path.contains(QLatin1String(".cnv")))
        path += QLatin1String(".cnv");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QFile file(path);
    if (!file.exists()) {
        showCritical(this, QStringLiteral("Open Label File"),
                     QCoreApplication::translate("QObject", "File '%1' not found.").arg(path));
    } else if (!file.open(QIODevice::ReadOnly)) {
        showWarning(this, QStringLiteral("Open Label File"),
                    QCoreApplication::translate("QObject", "Cannot read file \"%1\" (%2).")
                        .arg(path, QString::number(int(file.error()))));
    } else {
        m_savePromptPassed = true;
        if (isModified())
            savePrompt(m_fileName);
        if (m_savePromptPassed && readLabel(&file))
            m_fileName = file.fileName();
    }
    activateWindow();
}

void MainWindow::newLabelSlot()
{
    restoreFocusSlot();
}

void MainWindow::openLabelSlot()
{
    restoreFocusSlot();
}

void MainWindow::saveLabelSlot()
{
    restoreFocusSlot();
}

void MainWindow::templateSelectedSlot(const QString &path)
{
    Q_UNUSED(path)
    restoreFocusSlot();
}

void MainWindow::savePrompt(const QString &name)
{
    Q_UNUSED(name)
}

void MainWindow::closePrompt()
{
    closePrompt(false);
}

void MainWindow::closePrompt(bool withCancel)
{
    Q_UNUSED(withCancel)
    restoreFocusSlot();
}
