// The window's own events: its place and size follow every move and resize, closing
// asks first, and the program's shortcut keys.
#include "mainwindow.h"

#include "config.h"
#include "displayview.h"
#include "history.h"
#include "scene.h"

#include <QCloseEvent>
#include <QKeyEvent>

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
        if (windowState() != Qt::WindowMaximized) {
            Config::instance()->setWindowXPos(x());
            Config::instance()->setWindowYPos(y());
        }
        break;
    case QEvent::Resize:
        if (windowState() != Qt::WindowMaximized) {
            Config::instance()->setWindowHeight(height());
            Config::instance()->setWindowWidth(width());
        }
        break;
    case QEvent::Close:
        if (m_closeBlocked) {
            if (!hasChangesToSave()) {
                closePrompt(false);
                saveSettings();
            } else {
                closePrompt(true);
            }
        }
        break;
    case QEvent::KeyPress:
        if (shortcutKey(static_cast<const QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool MainWindow::shortcutKey(const QKeyEvent *key)
{
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const Fraction step = Config::instance()->scaleIncrement();
    switch (key->key()) {
    // The letters are the window's, with Ctrl or without; they act only with it.
    case Qt::Key_P: if (ctrl) printSlot(); return true;
    case Qt::Key_A: if (ctrl) m_scene->selectAll(); return true;
    case Qt::Key_C: if (ctrl) m_scene->copySelected(); return true;
    case Qt::Key_X: if (ctrl) m_scene->cutSelected(); return true;
    case Qt::Key_V: if (ctrl) m_scene->paste(); return true;
    case Qt::Key_Z: if (ctrl) undoSlot(); return true;
    case Qt::Key_Y: if (ctrl) History::instance()->redo(); return true;
    case Qt::Key_D: if (ctrl) dimMenuSlot(); return true;
    case Qt::Key_G: if (ctrl) graphicSlot(); return true;
    case Qt::Key_R: if (ctrl) supplyInfoDialog(); return true;
    // Scaling by key acts on both axes, whatever the scale buttons are set to.
    case Qt::Key_Plus: m_scene->scaleSelected(step.inverse(), step.inverse()); return true;
    case Qt::Key_Minus: m_scene->scaleSelected(step, step); return true;
    case Qt::Key_Delete: m_scene->deleteSelected(); return true;
    case Qt::Key_F11: m_view->setZoom(Fraction(1, 1)); return true;
    default: return false;
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closeBlocked)
        event->ignore();
    else
        event->accept();
}
