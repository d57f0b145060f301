/*
 * Runs one text command against the label, the widgets or the printer and gives back the reply
 * text. interpret() strips the no-reply mark, run() finds the keyword by prefix and calls its
 * handler through a member pointer, and the handler works through the host or the controls object.
 * reach() follows the same path without running the command, to tell beforehand what it would
 * touch. The keyword and family tables serve running, reach() and commandForms() alike, so a
 * changed check in a handler needs the same change in reach().
 */
#include "commandinterpreter.h"

#include "boundeddataedit.h"

#include "canvasitem.h"
#include "config.h"
#include "dimstate.h"
#include "messages.h"
#include "numberfields.h"
#include "remotehost.h"
#include "remotelookup.h"
#include "requestline.h"
#include "scene.h"
#include "symbolbutton.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace {

// A plain prefix test that ignores case and does not look for the end of the word: "listing"
// begins with LIST as well. The order of the tables therefore decides which entry wins.
bool startsWith(const QString &text, const char *word)
{
    return text.startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// The text after a keyword of `length` characters.
QString after(const QString &text, qsizetype length)
{
    return text.mid(length).trimmed();
}

// One number at the front of text as C's "%lf" reads it in the C locale (whatever the
// program's locale says): sign, digits, point, exponent. Returns where it stopped, or
// null when no number is there.
const char *readNumber(const char *first, const char *last, double &value)
{
    // std::from_chars skips no blanks and takes no plus sign, so both are handled here first.
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    const bool minus = first != last && *first == '-';
    if (first != last && (*first == '+' || *first == '-'))
        ++first;
    // A second sign is refused by hand, because from_chars would accept a minus after the one
    // already consumed and read "+-5" as a number.
    if (first != last && (*first == '+' || *first == '-'))
        return nullptr;
    const std::from_chars_result r = std::from_chars(first, last, value, std::chars_format::general);
    if (r.ec != std::errc())
        return nullptr;
    if (minus)
        value = -value;
    return r.ptr;
}

// "x,y": two numbers separated by a comma, anything after the second ignored.
bool readPoint(const QString &text, double &x, double &y)
{
    const QByteArray bytes = text.toLocal8Bit();
    const char *end = bytes.constData() + bytes.size();
    // The comma must follow the first number directly. "12.5,3mm" gives 12.5 and 3.
    const char *p = readNumber(bytes.constData(), end, x);
    if (!p || p == end || *p != ',')
        return false;
    // from_chars also reads "inf" and "nan", which would upset the clamping in move(), so only
    // finite values pass.
    return readNumber(p + 1, end, y) && std::isfinite(x) && std::isfinite(y);
}

// The scale from the label's units to scene units (printer dots) on each axis; 1 for a
// unit code the program does not know.
QPointF unitScale()
{
    const Config *config = Config::instance();
    const QSizeF dpi = config->printerDpi();
    // Multiplying a label length by the scale gives dots, dividing dots by it gives the length
    // again. At 300 dpi, unit code 1 makes 25.4 units 300 dots, and unit code 0 makes 1 unit 300
    // dots.
    switch (config->units()) {
    case 0:
        return QPointF(dpi.width(), dpi.height());
    case 1:
        return QPointF(dpi.width() / 25.4, dpi.height() / 25.4);
    default:
        return QPointF(1.0, 1.0);
    }
}

struct WidgetClass
{
    const char *familyWord;
    QList<const std::type_info *> classes;
};

// LIST: the family word and the widget classes it names, in order.
const QList<WidgetClass> &listedWidgets()
{
    static const QList<WidgetClass> classes = {
        {"BUTTON", {&typeid(QPushButton), &typeid(SymbolButton)}},
        {"EDIT", {&typeid(QLineEdit), &typeid(QPlainTextEdit), &typeid(BoundedDataEdit)}},
        {"COMBO", {&typeid(QComboBox), &typeid(QFontComboBox)}},
        {"SPIN", {&typeid(QSpinBox), &typeid(NumberSpinBox)}},
    };
    return classes;
}

using Getter = QString (RemoteControls::*)(const QString &) const;
using Setter = QString (RemoteControls::*)(const QString &, const QString &);
using Finder = QWidget *(RemoteControls::*)(const QString &) const;

// One row serves GET, SET, reach() and commandForms(). The getter pointer also identifies the row
// where a family needs special treatment, as TEXT does in set() and BUTTON in reach(), so two rows
// must not share a getter.
struct Family
{
    const char *word;
    Getter get;
    Setter set;
    Finder widget;     // null for the families of label items
    const char *value; // what SET takes, as commandForms() gives it
};

// GET and SET: the families in the order they are tested.
const Family families[] = {
    {"TEXT", &RemoteControls::getText, &RemoteControls::setText, nullptr, "<value>"},
    {"FONT", &RemoteControls::getFont, &RemoteControls::setFont, nullptr, "<value>"},
    {"BUTTON", &RemoteControls::getButton, &RemoteControls::setButton, &RemoteControls::buttonWidget, "<value>"},
    {"EDIT", &RemoteControls::getEdit, &RemoteControls::setEdit, &RemoteControls::editWidget, "<value>"},
    {"COMBO", &RemoteControls::getCombo, &RemoteControls::setCombo, &RemoteControls::comboWidget, "<number>"},
    {"CTEXT", &RemoteControls::getComboText, &RemoteControls::setComboText, &RemoteControls::comboWidget,
     "<value>"},
    {"SPIN", &RemoteControls::getSpin, &RemoteControls::setSpin, &RemoteControls::spinWidget, "<number>"},
};

// SET's argument for a family: the family word, then a name and a value.
struct SetArguments
{
    const Family *family = nullptr; // null when no family word begins the argument
    QString target;                 // the text after the family word
    QString name;                   // empty when the target holds no value
    QString value;
};

// Splits at the first space after the family word, so a name cannot contain spaces but a value
// can: "EDIT width 4 in" gives the name "width" and the value "4 in". The target is trimmed
// beforehand, so "EDIT width " has no space left and the name stays empty; a name that is set thus
// comes with a value that is not empty.
SetArguments setArguments(const QString &rest)
{
    SetArguments arguments;
    for (const Family &family : families) {
        if (!startsWith(rest, family.word))
            continue;
        arguments.family = &family;
        arguments.target = after(rest, qstrlen(family.word));
        const qsizetype space = arguments.target.indexOf(QLatin1Char(' '));
        if (space > 0) {
            arguments.name = arguments.target.left(space);
            arguments.value = arguments.target.mid(space + 1).trimmed();
        }
        break;
    }
    return arguments;
}

// What a keyword's commands act on.
enum class Acts { Reading, Widget, Item, Label };

// Keeps the text after the keyword twice: as it stands for KEY= and BUTTON=, where blanks may
// matter, and trimmed for the other commands.
CommandInterpreter::Request request(const QString &command, const char *keyword)
{
    const QString tail = command.mid(qstrlen(keyword));
    return {command, tail, tail.trimmed()};
}

// True for the modal dialog itself and for the widgets inside it; false for a null widget or when
// no dialog is open.
bool inOpenDialog(const QWidget *widget)
{
    const QWidget *dialog = currentModalDialog();
    return widget && dialog && (widget == dialog || dialog->isAncestorOf(widget));
}

} // namespace

// The handler pointer also tells keywords apart in reach(), and the acts value sorts them there.
// Unused places in forms are null, while an empty string means the keyword can stand alone.
struct CommandInterpreter::Keyword
{
    const char *word;
    QString (CommandInterpreter::*handler)(const Request &);
    Acts acts;
    // The arguments it takes, as commandForms() gives them.
    std::array<const char *, 3> forms;
};

// The pointer refers into a static list and stays valid for the life of the program.
const CommandInterpreter::Keyword *CommandInterpreter::keywordOf(const QString &command)
{
    for (const Keyword &k : keywords()) {
        if (startsWith(command, k.word))
            return &k;
    }
    return nullptr;
}

// No word here is the beginning of another, so the order changes nothing yet. A longer keyword
// that begins with an existing one, such as PRINTER beside PRINT, would have to stand before it.
const QList<CommandInterpreter::Keyword> &CommandInterpreter::keywords()
{
    // The keywords in the order they are tried: the first that the command begins with
    // takes it.
    static const QList<Keyword> keywords = {
        {"PRINT", &CommandInterpreter::print, Acts::Label, {"", " <number>"}},
        {"LIST", &CommandInterpreter::list, Acts::Reading, {"", " ITEMS", " SELECTED"}},
        {"GET", &CommandInterpreter::get, Acts::Reading, {" <family> <name>", " TYPE", " FONT"}},
        {"SET", &CommandInterpreter::set, Acts::Widget,
         {" <family> <name> <value>", " TYPE <number>", " BUTTON scaleAxis <number>"}},
        {"MOVE", &CommandInterpreter::move, Acts::Item, {" <item> <x>,<y>"}},
        {"SELECT", &CommandInterpreter::select, Acts::Item, {" <item>", " ALL"}},
        {"UNSELECT", &CommandInterpreter::unselect, Acts::Item, {" <item>", " ALL"}},
        {"GROUP", &CommandInterpreter::group, Acts::Item, {" <item>"}},
        {"CONTEXT", &CommandInterpreter::context, Acts::Item, {" <item>"}},
        {"KEY=", &CommandInterpreter::key, Acts::Label, {"<code>"}},
        {"BUTTON=", &CommandInterpreter::button, Acts::Widget, {"<name>"}},
        {"VERSION", &CommandInterpreter::version, Acts::Reading, {""}},
    };
    return keywords;
}

// Expands each form with a family placeholder into one form per family, so "GET <family> <name>"
// becomes seven, the first being "GET TEXT <item>". Forms without the placeholder are taken as
// they are.
QStringList CommandInterpreter::commandForms()
{
    QStringList forms;
    for (const Keyword &k : keywords()) {
        for (const char *arguments : k.forms) {
            if (!arguments)
                continue;
            const QString form = QLatin1String(k.word) + QLatin1String(arguments);
            if (!form.contains(QLatin1String("<family>"))) {
                forms << form;
                continue;
            }
            // The families of label items name an item.
            for (const Family &family : families) {
                // The replacement works on a copy, so the pattern is still whole for the next
                // family.
                QString named = QString(form)
                                    .replace(QLatin1String("<family>"), QLatin1String(family.word))
                                    .replace(QLatin1String("<value>"), QLatin1String(family.value));
                if (!family.widget)
                    named.replace(QLatin1String("<name>"), QLatin1String("<item>"));
                forms << named;
            }
        }
    }
    return forms;
}

CommandInterpreter::CommandInterpreter(RemoteHost &host)
    : m_host(host), m_controls(host)
{
}

// No value means that nothing is to be sent, which differs from an empty reply such as LIST ITEMS
// gives without a scene. The command still runs in full before its reply is dropped.
std::optional<QString> CommandInterpreter::interpret(const QString &message)
{
    if (asksNoReply(message)) {
        run(message.mid(1).trimmed());
        return std::nullopt;
    }
    return run(message);
}

QString CommandInterpreter::run(const QString &command)
{
    const Keyword *keyword = keywordOf(command);
    if (!keyword)
        return command + QStringLiteral(" invalid");
    return (this->*keyword->handler)(request(command, keyword->word));
}

// Repeats the checks of the handlers with lookups only. The result is Reads for commands that
// change nothing, OpenDialog when the target lies in the modal dialog, and Label for the rest.
CommandReach CommandInterpreter::reach(const QString &message) const
{
    const QString command = asksNoReply(message) ? message.mid(1).trimmed() : message;
    const Keyword *keyword = keywordOf(command);
    if (!keyword || keyword->acts == Acts::Reading)
        return CommandReach::Reads;
    const Request r = request(command, keyword->word);
    // What finds nothing to act on is answered at once (" not found", " invalid") and
    // changes nothing.
    const QWidget *target = nullptr;
    if (keyword->handler == &CommandInterpreter::key) {
        // While a window is open, a key is for it.
        if (!RemoteControls::isKeyCode(r.tail))
            return CommandReach::Reads;
        // A null target is not in a dialog, so such a key falls through to Label at the end.
        target = m_controls.keyTarget(r.tail);
    } else if (keyword->acts == Acts::Label) {
        return CommandReach::Label;
    } else if (keyword->acts == Acts::Item) {
        // ALL is special for SELECT and UNSELECT only; GROUP and CONTEXT look for an item of that
        // name.
        const bool all = startsWith(r.rest, "ALL")
                         && (keyword->handler == &CommandInterpreter::select
                             || keyword->handler == &CommandInterpreter::unselect);
        // MOVE has coordinates after the name, so the name ends at the first space, just as move()
        // cuts it. The other item commands use the whole text as the name.
        const QString name = keyword->handler == &CommandInterpreter::move ? r.rest.section(QLatin1Char(' '), 0, 0)
                                                                            : r.rest;
        return all || findItemByName(m_host.remoteScene(), name) ? CommandReach::Label : CommandReach::Reads;
    } else if (keyword->handler == &CommandInterpreter::button) {
        target = m_controls.buttonTarget(r.tail);
        if (!target)
            return CommandReach::Reads;
    } else {
        const SetArguments arguments = setArguments(r.rest);
        // With a family the name must be there, and without one only TYPE is known; otherwise
        // set() replies " invalid". "SET EDIT width" ends here, while "SET TYPE 3" goes on.
        if (arguments.family ? arguments.name.isEmpty() : !startsWith(r.rest, "TYPE"))
            return CommandReach::Reads;
        if (!arguments.family) {
            target = m_host.remoteSetupDialog(); // SET TYPE: the label setup's type
        } else if (!arguments.family->widget) {
            // TEXT and FONT: a text item of the label.
            return m_controls.hasTextItem(arguments.name) ? CommandReach::Label : CommandReach::Reads;
        } else if (arguments.family->get == &RemoteControls::getButton && RemoteControls::isScaleAxis(arguments.name)) {
            return CommandReach::Label; // the general page's scale axis
        } else {
            // The finder comes from the family's row, so COMBO and CTEXT reach the same widget.
            target = (m_controls.*arguments.family->widget)(arguments.name);
            if (!target)
                return CommandReach::Reads;
        }
    }
    return inOpenDialog(target) ? CommandReach::OpenDialog : CommandReach::Label;
}

QString CommandInterpreter::print(const Request &r)
{
    // The copies as the print dialog's box reads them (the window holds them to the
    // most it offers); with none given, one.
    int copies = 1;
    if (!r.rest.isEmpty()) {
        // The lower bound is 1, so "PRINT 0" is not a valid count, while "PRINT 3" asks for three
        // copies.
        const std::optional<int> typed = wholeNumberEntry(r.rest, 1, std::numeric_limits<int>::max());
        if (!typed)
            return r.command + QStringLiteral(" invalid");
        copies = *typed;
    }
    // The count is set before the printer is looked for, so it has been passed on even when the
    // reply is " printer not found".
    m_host.remoteSetCopyCount(copies);
    if (!m_host.remotePrinterPresent())
        return r.command + QStringLiteral(" printer not found");
    switch (m_host.remotePrintNow()) {
    case RemoteHost::PrintResult::Printed:
        return r.command + QStringLiteral(" done");
    case RemoteHost::PrintResult::NoPrinter:
        return r.command + QStringLiteral(" printer not found");
    case RemoteHost::PrintResult::Failed:
        // Leaves the switch for the " failed" reply below. Without a default label, a compiler can
        // warn when a new result is not handled.
        break;
    }
    return r.command + QStringLiteral(" failed");
}

QString CommandInterpreter::list(const Request &r)
{
    // The lookup is made once, so all the names in one reply come from the same one.
    const WidgetLookup widgets = m_controls.widgets();
    auto names = [&widgets](const QList<const std::type_info *> &classes) {
        QString list;
        for (const std::type_info *type : classes)
            list = appendNameList(list, widgets.names(*type));
        return list;
    };
    // The family words are tried first, then ITEMS and SELECTED. Any other text, or none, falls
    // through to the list of all the families.
    for (const WidgetClass &family : listedWidgets()) {
        if (startsWith(r.rest, family.familyWord))
            return names(family.classes);
    }
    const Scene *scene = m_host.remoteScene();
    if (startsWith(r.rest, "ITEMS"))
        return scene ? itemNames(scene->canvasItems()) : QString();
    if (startsWith(r.rest, "SELECTED"))
        return scene ? itemNames(scene->selectedCanvasItems()) : QString();
    // Joined in table order: buttons, edits, combos, then spins.
    QList<const std::type_info *> all;
    for (const WidgetClass &family : listedWidgets())
        all += family.classes;
    return names(all);
}

QString CommandInterpreter::get(const Request &r)
{
    // The name is the last word, so a space decides between the two meanings of FONT: "GET FONT
    // title" asks for the font of an item, "GET FONT" for that of the text menu.
    const qsizetype space = r.rest.lastIndexOf(QLatin1Char(' '));
    if (space > 0) {
        const QString name = r.rest.mid(space + 1);
        for (const Family &family : families) {
            if (startsWith(r.rest, family.word))
                return (m_controls.*family.get)(name);
        }
        // With a space present only the families are tried, so TYPE followed by another word is
        // invalid.
        return r.command + QStringLiteral(" invalid");
    }
    if (startsWith(r.rest, "TYPE"))
        return QStringLiteral("TYPE=%1").arg(m_host.remoteLabelType());
    if (startsWith(r.rest, "FONT"))
        return QStringLiteral("FONT=") + m_host.remoteTextMenuFont().family();
    return r.command + QStringLiteral(" invalid");
}

QString CommandInterpreter::set(const Request &r)
{
    const SetArguments arguments = setArguments(r.rest);
    if (arguments.family) {
        // The reply carries the text without the family word: "SET EDIT width" is answered with
        // "width invalid".
        if (arguments.name.isEmpty())
            return arguments.target + QStringLiteral(" invalid");
        // Only TEXT turns a typed backslash and n into a line break, which lets a one-line command
        // set text of several lines. Other families receive the value unchanged.
        QString value = arguments.value;
        if (arguments.family->get == &RemoteControls::getText)
            value.replace(QLatin1String("\\n"), QLatin1String("\n"));
        // " failed" when the label refused the edit it made.
        return m_controls.setReply(arguments.name,
                                   [&] { return (m_controls.*arguments.family->set)(arguments.name, value); });
    }
    if (startsWith(r.rest, "TYPE")) {
        // An entry of the label setup's list of types.
        const std::optional<int> type = listIndex(after(r.rest, 4), std::numeric_limits<int>::max());
        if (!type || !m_host.remoteSetLabelType(*type))
            return r.rest + QStringLiteral(" invalid");
        // The type is read back from the host, so the reply gives the one now in force rather than
        // repeating the request.
        return QStringLiteral("TYPE=%1").arg(m_host.remoteLabelType());
    }
    return r.rest + QStringLiteral(" invalid");
}

QString CommandInterpreter::move(const Request &r)
{
    const QString invalid = r.rest + QStringLiteral(" invalid");
    // The first space ends the name and the last one begins the coordinates: "title 1,2" gives
    // "title" and "1,2". The text is trimmed, so a missing space means that no coordinates were
    // given.
    const qsizetype first = r.rest.indexOf(QLatin1Char(' '));
    if (first <= 0)
        return invalid;
    const QString name = r.rest.left(first);
    // A missing item is answered with " invalid" here, not with " not found" as in the other item
    // commands.
    QGraphicsItem *item = findItemByName(m_host.remoteScene(), name);
    if (!item)
        return invalid;
    double x = 0.0;
    double y = 0.0;
    if (!readPoint(r.rest.mid(r.rest.lastIndexOf(QLatin1Char(' ')) + 1), x, y))
        return invalid;
    // Held to the range of the dimension page's position fields, as an entry there
    // would be once finished.
    const QPointF scale = unitScale();
    // The limits are in dots, like the scaled values. With inches at 300 dpi, 1.5 becomes 450 and
    // -1 becomes 0; the upper limit is MaxLength inches on each axis.
    const QSizeF dpi = Config::instance()->printerDpi();
    const QPointF target(std::clamp(x * scale.x(), 0.0, DimState::MaxLength * dpi.width()),
                         std::clamp(y * scale.y(), 0.0, DimState::MaxLength * dpi.height()));
    // A move like one made with the mouse: the label is modified, and undo takes it back.
    m_host.remoteScene()->moveItemTo(item, target);
    // The position is read after the move and converted back to the label's units, so the reply
    // tells where the item really is, including the effect of the clamping. 450 dots at 300 dpi
    // are reported as 1.5.
    const QPointF at = item->pos();
    return name + QLatin1Char('=') + QString::number(at.x() / scale.x()) + QLatin1Char(',')
           + QString::number(at.y() / scale.y());
}

QString CommandInterpreter::select(const Request &r)
{
    Scene *scene = m_host.remoteScene();
    // ALL is tested before the names, so an item whose name begins with it cannot be selected
    // singly by this command. Without a scene the reply is the same, though nothing is selected.
    if (startsWith(r.rest, "ALL")) {
        if (scene)
            scene->selectAll();
        return r.rest + QStringLiteral(" selected");
    }
    QGraphicsItem *item = findItemByName(scene, r.rest);
    if (!item)
        return r.rest + QStringLiteral(" not found");
    // Read before the selection is cleared, since afterwards the item would count as not selected
    // whatever it was before.
    const bool wasSelected = item->isSelected();
    scene->changeSelection([scene, item] {
        // Clearing comes first so that the item ends up as the only one selected; the other order
        // would deselect it too.
        scene->clearSelection();
        item->setSelected(true);
    });
    // Emitted even when the item was already selected. The flag is false here, while context()
    // passes true with its own request.
    scene->emitContextMenu(item, false);
    return r.rest + (wasSelected ? QStringLiteral(" already selected") : QStringLiteral(" selected"));
}

QString CommandInterpreter::unselect(const Request &r)
{
    Scene *scene = m_host.remoteScene();
    if (startsWith(r.rest, "ALL")) {
        if (scene)
            scene->clearSelection();
        return r.rest + QStringLiteral(" unselected");
    }
    QGraphicsItem *item = findItemByName(scene, r.rest);
    if (!item)
        return r.rest + QStringLiteral(" not found");
    // An item that is not selected is left untouched and gets its own reply, so a client can tell
    // whether the command changed anything.
    if (!item->isSelected())
        return r.rest + QStringLiteral(" not selected");
    item->setSelected(false);
    return r.rest + QStringLiteral(" unselected");
}

// Adds the item to the selection and keeps the others, where SELECT replaces them. Sending GROUP
// for one item after another builds up a selection of several.
QString CommandInterpreter::group(const Request &r)
{
    QGraphicsItem *item = findItemByName(m_host.remoteScene(), r.rest);
    if (!item)
        return r.rest + QStringLiteral(" not found");
    if (item->isSelected())
        return r.rest + QStringLiteral(" already selected");
    item->setSelected(true);
    return r.rest + QStringLiteral(" selected");
}

QString CommandInterpreter::context(const Request &r)
{
    // Needs a CanvasItem, not just any graphics item, because the menu request is a method of that
    // class. The selection is not changed here.
    CanvasItem *item = toCanvasItem(findItemByName(m_host.remoteScene(), r.rest));
    if (!item)
        return r.rest + QStringLiteral(" not found");
    item->requestContextMenu(true);
    return r.rest + QStringLiteral(" context");
}

QString CommandInterpreter::key(const Request &r)
{
    // Takes the untrimmed tail, the same text that reach() tests with isKeyCode(), so both judge
    // the same code.
    return m_controls.key(r.tail);
}

QString CommandInterpreter::button(const Request &r)
{
    // The untrimmed tail is also what reach() gives to buttonTarget(), so both look for the same
    // name.
    return m_controls.button(r.tail);
}

// The request is ignored, so text after the keyword makes no difference.
QString CommandInterpreter::version(const Request &)
{
    return QStringLiteral("VERSION=") + QLatin1String(Version);
}
