// The shell link: the instance, binding the message library, the filter that picks the
// link's messages from the bus, and the framing of the shell's replies.
#include "msgdialog.h"

#include "folders.h"
#include "shellmessageendpoint.h"
#include "trace.h"

#include <QFile>
#include <QLibrary>
#include <QList>
#include <QTextEdit>

#include <cstring>

using kelvane::platform::ShellMessage;
using kelvane::platform::ShellMessageEndpoint;

const char MsgDialog::LibraryFileName[] = "libquillet.so";

namespace {

MsgDialog *g_instance = nullptr;

// The filter's state, process-wide like the instance. A message that arrives while
// another is handled (from a nested event loop, such as a box that a receiver of the
// supply identifier opens) waits in the queue and is handled, in order, right after it:
// none is lost.
struct FilterState
{
    ShellMessage lastMessage;
    bool busy = false;
    QList<ShellMessage> queue;
    // Not owned here: the dialog is its parent and deletes it.
    ShellMessageEndpoint *endpoint = nullptr;
};

FilterState &filterState()
{
    static FilterState state;
    return state;
}

QString tag(const char *function)
{
    return QString::fromLocal8Bit(traceTag("MsgDialog", function));
}

// Pads to at least eight digits and cuts nothing: 26 becomes 0000001a, while a negative lParam,
// widened to 64 bits by the callers, shows all sixteen digits.
QString hex8(quint64 value)
{
    return QString::number(value, 16).rightJustified(8, QLatin1Char('0'));
}

} // namespace

MsgDialog::MsgDialog()
{
    setObjectName(QStringLiteral("MsgDialog"));
}

MsgDialog::~MsgDialog() = default;

MsgDialog *MsgDialog::instance()
{
    if (!g_instance)
        g_instance = new MsgDialog;
    // RegMsg alone decides whether the library counts as bound. As long as it is unresolved, each
    // call here repeats libSetup(), so a library that turns up later is still found.
    if (!g_instance->m_regMsgFunc)
        g_instance->libSetup();
    return g_instance;
}

void MsgDialog::destroyInstance()
{
    FilterState &state = filterState();
    // Must be cleared along with the instance, because installShellMessageFilter() makes a new
    // endpoint only when this pointer is null.
    state.endpoint = nullptr; // a child of the dialog: it goes with it
    state.queue.clear();
    delete g_instance;
    g_instance = nullptr;
}

void MsgDialog::libSetup()
{
    const QString path = shellDirectory() + QLatin1Char('/') + QLatin1String(LibraryFileName);
    appendTrace(tag("libSetup") + QStringLiteral(": path=") + path);
    if (!QFile::exists(path)) {
        appendTrace(tag("libSetup") + QStringLiteral(": ") + path + QStringLiteral(" not found"));
        return;
    }
    QLibrary library(path);
    // This judges the file name's suffix only; whether the content can be loaded shows in load()
    // below.
    if (!QLibrary::isLibrary(path)) {
        appendTrace(tag("libSetup") + QStringLiteral(": ") + path + QStringLiteral(" is not a library"));
        return;
    }
    // Resolves all of the library's symbols while loading, so an unresolved one makes load() fail
    // here instead of surfacing at a later call.
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        appendTrace(tag("libSetup") + QStringLiteral(": cannot load library ") + path +
                    QStringLiteral(": ") + library.errorString());
        return;
    }

    m_regMsgFunc = reinterpret_cast<RegMsgFunc>(library.resolve("RegMsg"));
    if (m_regMsgFunc)
        appendTrace(tag("libSetup") + QStringLiteral(": resolved symbol RegMsg =0x") +
                    QString::number(quintptr(m_regMsgFunc), 16));
    else
        appendTrace(tag("libSetup") + QStringLiteral(": cannot resolve symbol \"RegMsg\": ") +
                    library.errorString());
    // If this one alone is missing, the numbers below are still registered and messages can be
    // recognised, but postMsg() returns false.
    m_postMsgFunc = reinterpret_cast<PostMsgFunc>(library.resolve("PostMsg"));
    if (m_postMsgFunc)
        appendTrace(tag("libSetup") + QStringLiteral(": resolved symbol PostMsg=0x") +
                    QString::number(quintptr(m_postMsgFunc), 16));
    else
        appendTrace(tag("libSetup") + QStringLiteral(": cannot resolve symbol \"PostMsg\": ") +
                    library.errorString());

    // Has to follow the resolving above, since regMsg() gives 0 without its function. "RS232" is
    // left out: its number stays 0, and so matches no message, until genIdSlot() registers it.
    m_sridId = regMsg("SRID");
    m_qt2sId = regMsg("QT2S");
    m_s2qtId = regMsg("S2QT");
    m_msgStId = regMsg("MSG_ST");
    m_msgContId = regMsg("MSG_CONT");
    m_msgEndId = regMsg("MSG_END");
    m_pendingReply = QLatin1String("");
    // The library stays loaded for the rest of the run (QLibrary's destructor leaves it).
}

int MsgDialog::regMsg(const char *name)
{
    if (!m_regMsgFunc)
        return 0;
    const int id = m_regMsgFunc(name);
    appendTrace(QStringLiteral("%1(%2) result=%3")
                    .arg(tag("regMsg"))
                    .arg(QString::fromLatin1(name), -8)
                    .arg(id));
    return id;
}

// False means either that there is no library function to call or that the function itself
// reported failure; only the second case leaves a trace line.
bool MsgDialog::postMsg(uint id, uint wParam, long lParam)
{
    if (!m_postMsgFunc)
        return false;
    const bool result = m_postMsgFunc(id, wParam, lParam);
    appendTrace(QStringLiteral("%1(msgId=%2,wParam=0x%3,lParam=0x%4) result=%5")
                    .arg(tag("postMsg"), QString::number(id), hex8(wParam),
                         hex8(quint64(qint64(lParam))), QString::number(result ? 1 : 0)));
    return result;
}

int MsgDialog::messageId(const QString &name) const
{
    // Built anew on each call because the numbers are members that libSetup() and genIdSlot() fill
    // in at run time.
    const std::pair<const char *, int> ids[] = {{"SRID", m_sridId},     {"QT2S", m_qt2sId},
                                               {"S2QT", m_s2qtId},     {"MSG_ST", m_msgStId},
                                               {"MSG_CONT", m_msgContId}, {"MSG_END", m_msgEndId},
                                               {"RS232", m_genId}};
    for (const auto &[text, id] : ids)
        if (name == QLatin1String(text))
            return id;
    return 0;
}

bool MsgDialog::filterMessage(const ShellMessage &message)
{
    // Only the link's own numbers are looked at; 0 (unregistered) matches nothing.
    const int id = int(message.id);
    if (id == 0 || (id != m_sridId && id != m_genId && id != m_msgStId && id != m_msgContId &&
                    id != m_msgEndId && id != m_s2qtId && id != m_qt2sId))
        return false;

    FilterState &state = filterState();
    if (message == state.lastMessage)
        return true; // the same message delivered twice
    // A handler further up the stack is still running. Handling this message now could mix its
    // bytes into a reply that is being put together or interpreted, so it waits for the loop
    // below.
    if (state.busy) {
        state.queue.append(message);
        return true;
    }

    state.busy = true;
    handle(message);
    state.lastMessage = message;
    // Handling a message can append more to the queue, so the loop takes from the front and tests
    // for emptiness again each time instead of iterating. The busy flag stays set until the queue
    // is empty, which keeps the order of arrival.
    while (!state.queue.isEmpty()) {
        const ShellMessage next = state.queue.takeFirst();
        // Copies that arrive during one handler all get past the check at the top, because
        // lastMessage is still the older one then. If B comes twice while A is handled, both are
        // queued and the second is dropped here.
        if (next == state.lastMessage)
            continue;
        handle(next);
        state.lastMessage = next;
    }
    state.busy = false;
    return true;
}

// The numbers are assigned at run time, so this is a chain of comparisons and not a switch. An
// unregistered 0 cannot match by accident, as filterMessage() has already turned such messages
// away.
void MsgDialog::handle(const ShellMessage &m)
{
    const int id = int(m.id);
    if (id == m_sridId) {
        traceParams("srid", m.wParam, m.lParam); // the shell's "SRID" carries nothing for us
    } else if (id == m_genId) {
        genIdTrace();
    } else if (id == m_msgStId) {
        parseStart(m.wParam, m.lParam);
    } else if (id == m_msgContId) {
        parseCont(m.wParam, m.lParam);
    } else if (id == m_msgEndId) {
        parseEnd(m.wParam, m.lParam);
    } else if (id == m_s2qtId) {
        shell2Qt(m.wParam, m.lParam);
    } else if (id == m_qt2sId) {
        qt2Shell(m.wParam, m.lParam);
    }
}

// Begins a reply: wParam is its total length and the low byte of lParam its first character. The
// length is kept as sent, even above 64, because parseCont() works out positions from it; the
// limits are applied where bytes are stored.
void MsgDialog::parseStart(uint wParam, qint64 lParam)
{
    traceParams("parseStart", wParam, lParam);
    std::memset(m_replyBuffer, 0, sizeof m_replyBuffer);
    m_totalLength = wParam;
    m_replyBuffer[0] = char(lParam & 0xff);
}

void MsgDialog::parseCont(uint wParam, qint64 lParam)
{
    // A larger count would wrap the unsigned subtraction below.
    if (wParam > m_totalLength)
        return;
    // wParam counts the bytes still to come, this one included. For "OK!" the start carries 3 and
    // 'O', then 2 puts 'K' at position 1 and 1 puts '!' at position 2.
    const uint position = m_totalLength - wParam;
    // Position 64 is the last element of the 65-byte buffer. A byte stored there does not survive,
    // since parseEnd() puts the terminator over it, so a reply keeps at most 64 bytes.
    if (position <= 64)
        m_replyBuffer[position] = char(lParam & 0xff);
}

void MsgDialog::parseEnd(uint wParam, qint64 lParam)
{
    traceParams("parseEnd", wParam, lParam);
    m_replyBuffer[qMin(m_totalLength, 64u)] = '\0';
    // The text is copied before the buffer is wiped. It ends at the first zero byte, so a
    // continuation that never came cuts the reply at its gap.
    const QByteArray text(m_replyBuffer, int(std::strlen(m_replyBuffer)));
    // The reply is used once: a stray end without a new start gives an empty text, and
    // a stray byte without a start is dropped.
    std::memset(m_replyBuffer, 0, sizeof m_replyBuffer);
    m_totalLength = 0;
    interpretReply(text);
}

void MsgDialog::traceParams(const char *function, uint wParam, qint64 lParam)
{
    appendTrace(tag(function) + QStringLiteral(": wParam=0x%1 lParam=0x%2")
                                    .arg(hex8(wParam), hex8(quint64(lParam))));
}

// The view exists only after windowInit(), so lines written before that, such as those of the
// first libSetup(), are dropped.
void MsgDialog::appendTrace(const QString &line)
{
    if (m_messageView)
        m_messageView->append(line);
}

void installShellMessageFilter(bool showDebug)
{
    MsgDialog *dialog = MsgDialog::instance();
    // Comes before the endpoint is opened, so that with the debug window on, even the first
    // message received is traced.
    dialog->setDebugWindowVisible(showDebug);
    FilterState &state = filterState();
    if (!state.endpoint)
        state.endpoint = new ShellMessageEndpoint(&shellMessageFilter, dialog);
}

// A plain function for the endpoint to call. It goes through instance(), so each message also
// gives an unbound library another chance to be found.
bool shellMessageFilter(const ShellMessage &message)
{
    return MsgDialog::instance()->filterMessage(message);
}
