// Kelvane-Remote: the main window's share of the remote commands. The window starts
// the command server, answers each command through the interpreter, and lends the
// interpreter its scene, view, pages and dialogs through RemoteHost.
#ifdef KELVANE_REMOTE

#include "mainwindow.h"

#include "commandinterpreter.h"
#include "config.h"
#include "displayview.h"
#include "folders.h"
#include "generalmenu.h"
#include "preferences.h"
#include "printer.h"
#include "printerdiscovery.h"
#include "remotehost.h"
#include "scene.h"
#include "server.h"
#include "textmenu.h"

#include <QFont>

#include <algorithm>

class RemoteWindowHost : public QObject, public RemoteHost
{
public:
    explicit RemoteWindowHost(MainWindow *window)
        : QObject(window), m_window(window), m_interpreter(*this)
    {
    }

    Scene *remoteScene() const override { return m_window->m_scene; }
    QGraphicsView *remoteLabelView() const override { return m_window->m_view; }
    QWidget *remoteCentralWidget() const override { return m_window->centralWidget(); }
    QWidget *remoteSetupDialog() const override { return m_window->m_preferences; }
    int remoteScaleAxis() const override { return m_window->m_generalMenu->scaleAxis(); }
    void remoteSetScaleAxis(int axis) override { m_window->m_generalMenu->setScaleAxis(axis); }
    QFont remoteTextMenuFont() const override { return m_window->m_textMenu->font(); }
    int remoteLabelType() const override { return m_window->m_preferences->labelType(); }
    // Every row of the label-type table is a type of the setup's list.
    bool remoteSetLabelType(int type) override
    {
        if (type < 0 || type >= Config::instance()->labelTypeCount())
            return false;
        m_window->m_preferences->setLabelType(type);
        return true;
    }
    // Kept by the printer object for the prints after it; before the first print has
    // made one there is nothing to keep it.
    void remoteSetCopyCount(int copies) override
    {
        if (Printer *printer = m_window->printer())
            printer->copies = std::clamp(copies, 1, Printer::MaxCopies);
    }
    // This release looks for the maker's printers on USB only.
    bool remotePrinterPresent() override { return findUsbPrinters(false); }
    PrintResult remotePrintNow() override
    {
        if (m_window->printNow())
            return PrintResult::Printed;
        return m_window->printer() ? PrintResult::Failed : PrintResult::NoPrinter;
    }

    CommandInterpreter &interpreter() { return m_interpreter; }

    Server *server = nullptr;

private:
    MainWindow *m_window;
    CommandInterpreter m_interpreter;
};

void MainWindow::startRemoteServer()
{
    if (m_remote)
        return;
    m_remote = new RemoteWindowHost(this);
    const ServerAddress address = ServerAddress::fromSettingsFile(settingsDirectory() + QStringLiteral("/Tessel.ini"));
    m_remote->server = new Server(address);
    m_remote->server->setParent(m_remote);
    m_remote->server->setReachCheck(
        [this](const QString &command) { return m_remote->interpreter().reach(command); });
    connect(m_remote->server, &Server::messageSignal, this, &MainWindow::messageSlot);
}

void MainWindow::messageSlot(const QString &message)
{
    if (!m_remote)
        return;
    if (const std::optional<QString> reply = m_remote->interpreter().interpret(message))
        m_remote->server->sendReply(*reply);
}

#endif // KELVANE_REMOTE
