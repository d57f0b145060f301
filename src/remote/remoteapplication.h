#pragma once

#include <QApplication>

// Kelvane-Remote's application object. It knows how deeply the handling of events is
// nested at this moment, so that the command server can tell the event loop's own turn,
// with nothing else under way, from a turn taken inside the handling of another event:
// a command (remote or by hand) that waits in a message box, a file dialog or any other
// modal loop, or that runs one pass of the event loop, as a print does.
class RemoteApplication : public QApplication
{
    Q_OBJECT

public:
    RemoteApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Events of the GUI thread being handled at this moment, one inside the other: 0
    // outside any, 1 while the event loop hands one out, more while its handler runs a
    // loop that hands out another. 0 when the application object is no
    // RemoteApplication. For the GUI thread only.
    static int eventDepth();
    // topLevelSignal() follows, once, the next time no event of the GUI thread is being
    // handled.
    static void askForTopLevel();

signals:
    void topLevelSignal();

private:
    int m_depth = 0;
    bool m_topLevelAsked = false;
};
