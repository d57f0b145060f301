#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace kelvane::platform {
struct ShellMessage;
}

// The link to the printer's shell program, and its debug window.
//
// The two programs talk through the message library libquillet.so in the shell folder
// (see src/platform/quillet): this program posts requests ("QT2S"), the shell posts
// notifications ("S2QT") and short replies, one byte per message ("MSG_ST", "MSG_CONT",
// "MSG_END"). A missing library leaves the link inert and the program otherwise as on a
// desktop PC. One instance lives for the whole run; everything runs on the GUI thread.
//
// The debug window shows a trace of everything that passes and lets a technician post
// any request by hand. Without the window the trace lines are dropped.
class MsgDialog : public QDialog
{
    Q_OBJECT

public:
    // The file name of the message library in the shell folder.
    static const char LibraryFileName[];

    // The one instance, made on first use. While the library is not bound, every call
    // looks for it again.
    static MsgDialog *instance();
    static void destroyInstance();

    // The last values the shell reported (0 and empty until then).
    int status() const { return m_status; }
    int length() const { return m_length; }
    QByteArray rfid() const { return m_rfid; }
    void setRfid(const QByteArray &rfid) { m_rfid = rfid; }

    // Asks the shell for the supply identifier; it answers with an "RFID" reply.
    void requestRfid() { rfidReqSlot(); }

    // Requests by name; each returns whether it was posted.
    bool clearErrorReq();
    bool softResetReq();
    bool hardResetReq();
    bool pauseReq();
    bool unpauseReq();
    bool cancelReq();

    void setDebugWindowVisible(bool show);

    // The library's two entries through this instance; without them 0 and false.
    int regMsg(const char *name);
    bool postMsg(uint id, uint wParam, long lParam);

    // Handles one message that arrived on the link's bus; true when it was the link's
    // and has been dealt with (or queued behind the one being handled).
    bool filterMessage(const kelvane::platform::ShellMessage &message);

    // The number registered for a link message name ("QT2S", "S2QT", ...); 0 while the
    // library is not bound.
    int messageId(const QString &name) const;
    bool isBound() const { return m_regMsgFunc != nullptr; }
    QString pendingReply() const { return m_pendingReply; }

signals:
    // The supply identifier of the shell's last "RFID" reply, at most 64 bytes.
    void rfidSignal(const QByteArray &rfid);

private slots:
    void clearSlot();
    void rfidReqSlot();
    void qt2ShSlot();
    void sendSlot();
    void genIdSlot();
    void wParamSlot(int group);

private:
    using RegMsgFunc = int (*)(const char *);
    using PostMsgFunc = bool (*)(unsigned int, unsigned int, long);

    MsgDialog();
    ~MsgDialog() override;

    // Binding the library and registering the link's names (msgdialog.cpp).
    void libSetup();
    void handle(const kelvane::platform::ShellMessage &message);
    void parseStart(uint wParam, qint64 lParam);
    void parseCont(uint wParam, qint64 lParam);
    void parseEnd(uint wParam, qint64 lParam);
    void traceParams(const char *function, uint wParam, qint64 lParam);
    void appendTrace(const QString &line);

    // What the messages mean (msgdialog_replies.cpp).
    void genIdTrace();
    void shell2Qt(uint wParam, qint64 lParam);
    void qt2Shell(uint wParam, qint64 lParam);
    void interpretReply(const QByteArray &text);
    void updateMsg(const QString &label, const QString &text);
    void windowInit();

    int m_sridId = 0;
    int m_qt2sId = 0;
    int m_s2qtId = 0;
    int m_msgStId = 0;
    int m_msgContId = 0;
    int m_msgEndId = 0;
    int m_genId = 0;

    QByteArray m_rfid;
    int m_length = 0;
    int m_status = 0;
    uint m_totalLength = 0;
    char m_replyBuffer[65] = {};
    QString m_pendingReply;

    RegMsgFunc m_regMsgFunc = nullptr;
    PostMsgFunc m_postMsgFunc = nullptr;

    QTextEdit *m_messageView = nullptr;
    QComboBox *m_groupCombo = nullptr;
    QComboBox *m_itemCombo = nullptr;
    QPushButton *m_genIdButton = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_rfidButton = nullptr;
    QPushButton *m_qt2ShButton = nullptr;
    QLabel *m_infoLabel = nullptr;
    QLineEdit *m_infoEdit = nullptr;

    friend void installShellMessageFilter(bool showDebug);
};

// On the touch screen, before the main window exists: makes the instance, shows the
// debug window when asked, and opens this program's endpoint on the link's bus, whose
// messages go to shellMessageFilter. Called once; later calls only show or hide the
// window.
void installShellMessageFilter(bool showDebug);

// The link's filter for one message of the bus; true when the link took it.
bool shellMessageFilter(const kelvane::platform::ShellMessage &message);
