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
    Config *config = Config::instance();
    switch (event->type()) {
    case QEvent::Move:
        if (windowState() != Qt::WindowMaximized) {
            config->setWindowXPos(x());
            config->setWindowYPos(y());
        }
        break;
    case QEvent::Resize:
        if (windowState() != Qt::WindowMaximized) {
            config->setWindowHeight(height());
            config->setWindowWidth(width());
        }
        break;
    case QEvent::Close:
        if (m_closeBlocked) {
            if (!isModified()) {
                closePrompt(false);
                saveSettings();
            } else {
                closePrompt(true);
            }
        }
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_P:
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_X:
        case Qt::Key_V:
        case Qt::Key_Z:
        case Qt::Key_Y:
        case Qt::Key_D:
        case Qt::Key_G:
        case Qt::Key_R:
            // The letters are the window's, with Ctrl or without.
            if (!ctrl)
                return true;
            switch (key->key()) {
            case Qt::Key_P: printSlot(); break;
            case Qt::Key_A: m_scene->selectAll(); break;
            case Qt::Key_C: m_scene->copySelected(); break;
            case Qt::Key_X: m_scene->cutSelected(); break;
            case Qt::Key_V: m_scene->paste(); break;
            case Qt::Key_Z: undoSlot(); break;
            case Qt::Key_Y: History::instance()->redo(); break;
            case Qt::Key_D: dimMenuSlot(); break;
            case Qt::Key_G: graphicSlot(); break;
            case Qt::Key_R: supplyInfoDialog(); break;
            }
            return true;
        case Qt::Key_Plus: {
            // Both axes, whatever the scale buttons are set to.
            const Fraction up = config->scaleIncrement().inverse();
            m_scene->scaleSelected(up, up);
            return true;
        }
        case Qt::Key_Minus: {
            const Fraction down = config->scaleIncrement();
            m_scene->scaleSelected(down, down);
            return true;
        }
        case Qt::Key_Delete:
            m_scene->deleteSelected();
            return true;
        case Qt::Key_F11:
            m_view->setZoom(Fraction(1, 1));
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closeBlocked)
        event->ignore();
    else
        event->accept();
}
