#pragma once

#include "config.h"
#include "desktopsettings.h"
#include "filedialogs.h"
#include "folders.h"
#include "history.h"
#include "mainwindow.h"
#include "messages.h"
#include "scene.h"
#include "screen.h"
#include "shapeitem.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// The main window built offscreen as the program builds it, on the desktop settings,
// with the shell folder the build lays beside the programs.
namespace windowfixture {

inline std::unique_ptr<MainWindow> makeWindow()
{
    kelvane::setLargeScreenOverride(0);
    auto window = std::make_unique<MainWindow>();
    setMainWindowInstance(window.get());
    window->init();
    return window;
}

inline void dropWindow(std::unique_ptr<MainWindow> &window)
{
    kelvane::setFileDialogHook({});
    kelvane::setDialogHook({});
    setMainWindowInstance(nullptr);
    window.reset();
    kelvane::setLargeScreenOverride(-1);
}

// A shape put on the label through the shape page's add, as the user adds one.
inline QGraphicsItem *addShape(MainWindow &window, const QPointF &pos = QPointF(100, 100))
{
    ShapeState state;
    state.shape = QStringLiteral("Octagon");
    window.shapeAddSlot(&state);
    QGraphicsItem *item = window.scene()->selectedCanvasItems().value(0);
    if (item)
        item->setPos(pos);
    return item;
}

// Answers every file dialog with one name (empty: cancelled) and counts them.
struct FileDialogs
{
    FileDialogs()
    {
        kelvane::setFileDialogHook([this](const kelvane::FileDialogRequest &request) {
            requests.append(request);
            return answer;
        });
    }
    ~FileDialogs() { kelvane::setFileDialogHook({}); }
    QString answer;
    QList<kelvane::FileDialogRequest> requests;
};

} // namespace windowfixture
