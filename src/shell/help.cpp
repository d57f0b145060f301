/*
 * Runs the help dialog. The three document buttons go through launch, which takes a command line
 * from Config and either runs it as a separate program or, on a desktop, opens the document that
 * documentPath finds in it. The dialog is hidden rather than closed, so the same object can be
 * shown again.
 */
#include "help.h"

#include "ui_help.h"

#include "config.h"
#include "messages.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

Help::Help(QWidget *parent)
    : QDialog(parent), ui(new Ui::Help)
{
    ui->setupUi(this);
    // CustomizeWindowHint drops the default title bar buttons, leaving a title without a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                   | Qt::CustomizeWindowHint);
    setWindowTitle(tr("Help"));
    move(200, 50);
    setFixedSize(size());
    if (Config::instance()->isDesktop())
        ui->fonts->setEnabled(false);
}

Help::~Help()
{
    delete ui;
}

void Help::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

QString Help::documentPath(const QString &commandLine)
{
    // For "/opt/view" /doc/my guide.pdf, with the program quoted, the second part is /doc/my
    // guide.pdf, so blanks in an unquoted document path survive.
    const QStringList parts = commandLine.split(QStringLiteral("\" "), Qt::KeepEmptyParts);
    if (parts.size() > 1)
        return parts.at(1);
    // The line view -f a.pdf gives a.pdf; a single word is the program alone and names no
    // document.
    const QStringList words = QProcess::splitCommand(commandLine);
    return words.size() > 1 ? words.last() : QString();
}

void Help::launch(int index)
{
    const QString command = Config::instance()->helpCommand(index);
    if (command.isEmpty())
        return;
    // The dialog stays on top of other windows, so it would cover the document if left visible.
    setVisible(false);
    if (Config::instance()->isDesktop()) {
        const QString path = documentPath(command);
        if (!path.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        return;
    }
    // Splits at blanks outside double quotes without a shell, so wildcards and variables are not
    // expanded. A line of blanks gives no words.
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty())
        return;
    const QString program = words.takeFirst();
    QProcess::startDetached(program, words);
}

void Help::on_cancel_clicked()
{
    setVisible(false);
}

void Help::on_video_clicked()
{
    launch(0);
}

void Help::on_manual_clicked()
{
    launch(1);
}

void Help::on_quickStart_clicked()
{
    launch(2);
}

void Help::on_fonts_clicked()
{
    // Hidden first, so that this window, which stays on top, does not cover the box.
    setVisible(false);
    showInformation(nullptr, tr("Preferred Fonts"),
                    tr("<table cellspacing=\"6\">"
                       "<tr><td>Sans Korvel</td><td>(Arial TM)</td></tr>"
                       "<tr><td>Mono Korvel</td><td>(Courier New TM)</td></tr>"
                       "<tr><td>Serif Korvel</td><td>(Times New Roman TM)</td></tr>"
                       "<tr><td>Kalimati</td><td>(Tahoma TM)</td></tr>"
                       "<tr><td>DejaVu</td><td></td></tr>"
                       "</table>"));
}
