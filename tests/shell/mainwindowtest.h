#pragma once

// The main window built offscreen as the program builds it, a new one for each test
// function, on the repository's desktop settings and shell folder. The main window's
// tests are programs of one concern each (selection, pages, editing, command line), all
// on this fixture.

#include "mainwindow.h"
#include "testsupport.h"

#include <QObject>
#include <QPointF>

#include <memory>

class QGraphicsItem;
class QPushButton;

class MainWindowTest : public QObject
{
    Q_OBJECT

protected slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // A shape item added to the label at pos (dots), unselected.
    QGraphicsItem *addShape(const QPointF &pos = QPointF(100, 100));
    // An item of the kind, with a record that differs from its page's first one, added
    // to the label and selected.
    QGraphicsItem *addItemOfKind(int type);
    QPushButton *button(const char *name) const;

    std::unique_ptr<MainWindow> m_window;
    // No box may wait for an answer.
    kelvane::test::MessageRecorder m_boxes;
};
