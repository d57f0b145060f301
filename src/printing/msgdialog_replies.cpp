// The shell link: the requests this program posts, what the shell's notifications and
// replies mean, and the debug window.
#include "msgdialog.h"

#include "trace.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <cstdio>

namespace {

QString tag(const char *function)
{
    return QString::fromLocal8Bit(traceTag("MsgDialog", function));
}

// The request groups (wParam) and their items (lParam) of the "QT2S" message.
const char *const RequestGroups[] = {
    QT_TRANSLATE_NOOP("MsgDialog", "Clear/Soft/Hard"),
    QT_TRANSLATE_NOOP("MsgDialog", "Len/SI/Status Request"),
    QT_TRANSLATE_NOOP("MsgDialog", "Pause/UnPause/Cancel"),
    QT_TRANSLATE_NOOP("MsgDialog", "Sense"),
};
// The row is the wParam and the column the lParam of the request, and the debug window posts the
// combo boxes' indexes as they are. Reordering the entries would therefore change what is sent:
// "SI Req" in row 1, column 1 is the pair (1, 1) that rfidReqSlot() posts. The strings are only
// marked for translation here; tr() translates them when the boxes are filled.
const char *const RequestItems[4][3] = {
    {QT_TRANSLATE_NOOP("MsgDialog", "Clear Error Req"), QT_TRANSLATE_NOOP("MsgDialog", "Soft Reset Req"),
     QT_TRANSLATE_NOOP("MsgDialog", "Hard Reset Req")},
    {QT_TRANSLATE_NOOP("MsgDialog", "LEN Req"), QT_TRANSLATE_NOOP("MsgDialog", "SI Req"),
     QT_TRANSLATE_NOOP("MsgDialog", "Status Req")},
    {QT_TRANSLATE_NOOP("MsgDialog", "Pause Req"), QT_TRANSLATE_NOOP("MsgDialog", "Unpause Req"),
     QT_TRANSLATE_NOOP("MsgDialog", "Cancel Req")},
    {QT_TRANSLATE_NOOP("MsgDialog", "Reflective Req"), QT_TRANSLATE_NOOP("MsgDialog", "Transparent Req"),
     QT_TRANSLATE_NOOP("MsgDialog", "Auto Req")},
};

// The values are row indexes of RequestItems. The fourth row, "Sense", has no name here and is
// posted through the debug window's boxes.
enum RequestGroup { ClearGroup = 0, InfoGroup = 1, PauseGroup = 2 };

// A decimal number at the start of a reply, as "%d" reads it; false when there is none.
bool readNumber(const QByteArray &text, int *value)
{
    // Characters after the number are ignored, so "12abc" reads as 12. Without a leading number,
    // or with an empty text, *value keeps what it had.
    return std::sscanf(text.constData(), "%d", value) == 1;
}

} // namespace

// The last argument of these six is the column in the group's row of RequestItems. Without the
// library postMsg() returns false before the number, then still 0, matters.
bool MsgDialog::clearErrorReq() { return postMsg(uint(m_qt2sId), ClearGroup, 0); }
bool MsgDialog::softResetReq() { return postMsg(uint(m_qt2sId), ClearGroup, 1); }
bool MsgDialog::hardResetReq() { return postMsg(uint(m_qt2sId), ClearGroup, 2); }
bool MsgDialog::pauseReq() { return postMsg(uint(m_qt2sId), PauseGroup, 0); }
bool MsgDialog::unpauseReq() { return postMsg(uint(m_qt2sId), PauseGroup, 1); }
bool MsgDialog::cancelReq() { return postMsg(uint(m_qt2sId), PauseGroup, 2); }

// Only posts the question; the answer comes later over the bus. A notification (4, 1) makes
// shell2Qt() expect an "RFID" reply, the reply's bytes follow, and interpretReply() stores them
// and emits rfidSignal(). The result of posting goes to the trace alone.
void MsgDialog::rfidReqSlot()
{
    if (!m_postMsgFunc)
        return;
    const uint wParam = InfoGroup;
    const long lParam = 1; // "SI Req"
    const bool result = m_postMsgFunc(uint(m_qt2sId), wParam, lParam);
    appendTrace(QStringLiteral("%1(msgId=%2,wParam=%3,lParam=%4) result=%5")
                    .arg(tag("rfidReqSlot"), QString::number(m_qt2sId), QString::number(wParam),
                         QString::number(lParam), QString::number(result ? 1 : 0)));
}

// Runs when a message with the "RS232" number arrives on the bus, and shows that number.
void MsgDialog::genIdTrace()
{
    updateMsg(QStringLiteral("GenId"), QString::number(uint(m_genId)));
}

void MsgDialog::shell2Qt(uint wParam, qint64 lParam)
{
    traceParams("shell2Qt", wParam, lParam);
    // Any notification ends the wait for an earlier reply; only wParam 4 with a known lParam sets
    // a new label.
    m_pendingReply = QLatin1String("");
    QString line = QStringLiteral("Unknown");
    switch (wParam) {
    case 0:
        updateMsg(QString(), QStringLiteral("shell2Qt -> <Done>"));
        line = QStringLiteral("Job Done Msg");
        break;
    case 1:
        updateMsg(QString(), QStringLiteral("shell2Qt -> <Open>"));
        line = QStringLiteral("Door Opened Msg");
        break;
    case 2:
        updateMsg(QString(), QStringLiteral("shell2Qt -> <Close>"));
        line = QStringLiteral("Door Closed Msg");
        break;
    case 3:
        updateMsg(QString(), QStringLiteral("shell2Qt -> <Error>"));
        line = QStringLiteral("Error Msg Update");
        break;
    // Announces what the next reply will mean. After (4, 2), a reply "7" reaches interpretReply()
    // under the label "Status" and sets m_status to 7. With any other lParam the label stays
    // empty, so the reply is shown but not stored.
    case 4:
        if (lParam == 0) {
            m_pendingReply = QStringLiteral("Length");
            line = QStringLiteral("Length Msg Update");
        } else if (lParam == 1) {
            m_pendingReply = QStringLiteral("RFID");
            line = QStringLiteral("Supply Info Msg Update");
        } else if (lParam == 2) {
            m_pendingReply = QStringLiteral("Status");
            line = QStringLiteral("Status Msg Update");
        }
        break;
    case 5:
        // An lParam of 2 is traced as "Print P2 Req"; outside 0 to 3 the line stays "Unknown".
        // Nothing is printed from here.
        if (lParam >= 0 && lParam <= 3)
            line = QStringLiteral("Print P%1 Req").arg(lParam);
        break;
    default:
        break;
    }
    appendTrace(line);
}

// A request seen on the bus calls for no action on this side, so it is only traced.
void MsgDialog::qt2Shell(uint wParam, qint64 lParam)
{
    traceParams("qt2Shell", wParam, lParam);
}

void MsgDialog::interpretReply(const QByteArray &text)
{
    updateMsg(m_pendingReply, QString::fromLatin1(text));
    if (m_pendingReply == QLatin1String("RFID")) {
        // Stored before the signal, so a receiver that calls rfid() already gets the new
        // identifier.
        m_rfid = text;
        emit rfidSignal(m_rfid);
    } else if (m_pendingReply == QLatin1String("Length")) {
        // A reply without a leading number leaves the last length in place, and the status below
        // behaves the same way.
        readNumber(text, &m_length);
    } else if (m_pendingReply == QLatin1String("Status")) {
        readNumber(text, &m_status);
    }
    // Although this follows the signal, it cannot wipe the label of a newer notification: messages
    // that arrive while a receiver runs its own event loop wait in filterMessage()'s queue until
    // this handler has returned.
    m_pendingReply = QLatin1String("");
}

void MsgDialog::updateMsg(const QString &label, const QString &text)
{
    const QString line = tag("updateMsg") +
                         (label.isEmpty() ? QStringLiteral(": Msg: ") : QStringLiteral(": ") + label + QStringLiteral(" Msg: ")) +
                         text;
    // Null until windowInit() has built the window; replies are interpreted with or without it.
    if (m_infoEdit)
        m_infoEdit->setText(line);
    appendTrace(line);
}

void MsgDialog::setDebugWindowVisible(bool show)
{
    if (show) {
        // The view doubles as the mark that the window is built, so its widgets and layout are
        // made once. Hiding keeps them, and the trace goes on collecting while the window is
        // hidden.
        if (!m_messageView)
            windowInit();
        if (!isVisible())
            setVisible(true);
    } else if (isVisible()) {
        setVisible(false);
    }
}

void MsgDialog::wParamSlot(int group)
{
    m_itemCombo->clear();
    // The combo box reports -1 when nothing is selected; the item box then stays empty. The upper
    // bound is the last row of RequestItems.
    if (group < 0 || group > 3)
        return;
    for (const char *item : RequestItems[group])
        m_itemCombo->addItem(tr(item));
}

void MsgDialog::qt2ShSlot()
{
    postMsg(uint(m_qt2sId), uint(m_groupCombo->currentIndex()), long(m_itemCombo->currentIndex()));
}

void MsgDialog::genIdSlot()
{
    QString line = tag("genIdSlot");
    if (m_regMsgFunc) {
        // Until this has run, m_genId is 0 and filterMessage() passes over "RS232" messages.
        m_genId = m_regMsgFunc("RS232");
        line += QStringLiteral(": regMsgFunc normal result=") + QString::number(m_genId);
    } else {
        line += QStringLiteral(": regMsgFunc failed");
    }
    m_infoEdit->setText(line);
    appendTrace(line);
}

void MsgDialog::sendSlot()
{
    postMsg(uint(m_genId), 0, 0);
}

void MsgDialog::clearSlot()
{
    m_infoEdit->clear();
    m_messageView->clear();
}

// Builds the debug window's widgets as children of the dialog, which deletes them with itself. The
// slots use these pointers without checking them, which holds because they are connected only
// here.
void MsgDialog::windowInit()
{
    m_messageView = new QTextEdit(this);
    m_messageView->setObjectName(QStringLiteral("messageView"));
    m_messageView->setReadOnly(true);
    m_messageView->append(tag("windowInit") + QStringLiteral(": <Debug Window>"));

    m_groupCombo = new QComboBox(this);
    m_groupCombo->setObjectName(QStringLiteral("groupCombo"));
    for (const char *group : RequestGroups)
        m_groupCombo->addItem(tr(group));
    // Connected after the groups are added: the first addItem() changes the current index from -1
    // to 0, and wParamSlot() would then run while m_itemCombo is still null.
    connect(m_groupCombo, &QComboBox::currentIndexChanged, this, &MsgDialog::wParamSlot);

    m_itemCombo = new QComboBox(this);
    m_itemCombo->setObjectName(QStringLiteral("itemCombo"));
    // Filled by hand because the connection above came too late to report the initial group 0.
    for (const char *item : RequestItems[0])
        m_itemCombo->addItem(tr(item));

    const auto button = [this](const char *name, const QString &text, void (MsgDialog::*slot)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    m_genIdButton = button("genIdButton", tr("&Gen Rs232 Id"), &MsgDialog::genIdSlot);
    m_sendButton = button("sendButton", tr("Send Rs232 Id"), &MsgDialog::sendSlot);
    m_clearButton = button("clearButton", tr("Clear Msg Window"), &MsgDialog::clearSlot);
    m_rfidButton = button("rfidButton", tr("RFID Req"), &MsgDialog::rfidReqSlot);
    m_qt2ShButton = button("qt2ShButton", tr("Send Qt->Shell"), &MsgDialog::qt2ShSlot);

    m_infoLabel = new QLabel(tr("Message Info"), this);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoEdit = new QLineEdit(this);
    m_infoEdit->setObjectName(QStringLiteral("infoEdit"));
    m_infoLabel->setBuddy(m_infoEdit);

    auto *infoBox = new QVBoxLayout;
    infoBox->addWidget(m_infoLabel);
    infoBox->addWidget(m_infoEdit);
    auto *buttonBox = new QVBoxLayout;
    // The casts give the list a single element type, which its deduction needs. The order here is
    // the order from top to bottom.
    for (QWidget *w : {static_cast<QWidget *>(m_clearButton), static_cast<QWidget *>(m_rfidButton),
                       static_cast<QWidget *>(m_qt2ShButton), static_cast<QWidget *>(m_groupCombo),
                       static_cast<QWidget *>(m_itemCombo), static_cast<QWidget *>(m_genIdButton),
                       static_cast<QWidget *>(m_sendButton)})
        buttonBox->addWidget(w);
    buttonBox->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(infoBox);
    top->addLayout(buttonBox);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_messageView);

    resize(650, 200);
    setWindowTitle(tr("MsgDialog"));
    // Comes last because the size hint depends on the finished layout. It replaces the height of
    // 200 set above, so only the width can still be changed by the user.
    setFixedHeight(sizeHint().height());
}
