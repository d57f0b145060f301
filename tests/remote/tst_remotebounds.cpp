// Every remote command that takes a number, its forms taken from the interpreter's own
// tables, sent to the running Kelvane-Remote on each page that holds number fields (the
// pages of the items, the dimension page, the label setup) for every item and widget there, with
// numbers far past any field's range (2e7, -2e7, 1e300, 2^31, -2^31 - 1) and texts that
// no number field takes (nan, inf, 0x10, which a command of a number refuses), and then
// with one just past the range the field showed it holds to. Each command is refused (
// " invalid", " not found", " failed") or answered with what the field or item holds:
// never the far number itself, unless the field takes any text (it takes a word too),
// and a position within the dimension page's range. The window repaints (rulers
// included) after every request, and the program runs on: a sanitizer report would
// have ended it.

#include "commandinterpreter.h"
#include "dimstate.h"
#include "remoteprogram.h"

#include <QRegularExpression>
#include <QTest>

using namespace kelvane::test;

namespace {

const QStringList FarNumbers = {"2e7", "-2e7", "1e300", "2147483648", "-2147483649"};
// What no number field takes (nor the far numbers in exponent notation): a command that
// takes a number refuses them.
const QStringList NoNumbers = {"nan", "inf", "0x10"};
const QStringList NotTaken = NoNumbers + QStringList{"2e7", "-2e7", "1e300"};
const QString Word = QStringLiteral("abc");

bool takesNumber(const QString &form)
{
    return form.contains("<number>") || form.contains("<value>") || form.contains("<code>") || form.contains("<x>");
}

// The reply's value when it is name=value, else none (a refusal, a press).
std::optional<QString> valueOf(const QString &reply, const QString &name)
{
    if (!reply.startsWith(name + '='))
        return std::nullopt;
    return reply.mid(name.size() + 1);
}

bool isRefusal(const QString &reply)
{
    for (const char *end : {" invalid", " not found", " failed"}) {
        if (reply.endsWith(QLatin1String(end)))
            return true;
    }
    return false;
}

struct Command
{
    QString text;
    QString name;  // what the reply begins with before '='
    QString value; // the number (or word) sent
    QString form;
};

} // namespace

class TstRemoteBounds : public QObject
{
    Q_OBJECT

    RemoteProgram program;
    QString item;

    // Sends the commands, as many to a request as a request line holds, and returns
    // their replies in order.
    QStringList send(const QList<Command> &commands)
    {
        QStringList replies;
        for (qsizetype i = 0; i < commands.size();) {
            QStringList line{commands.at(i++).text};
            while (i < commands.size() && line.join(';').size() + 1 + commands.at(i).text.size() < 1000)
                line << commands.at(i++).text;
            const QStringList got = program.send(line.join(';'), 60000);
            if (got.size() != line.size()) {
                qWarning("%s\n  answered\n%s", qPrintable(line.join(';')), qPrintable(got.join('\n')));
                return replies; // the caller's count check says so
            }
            replies += got;
        }
        return replies;
    }

    // The names of the widgets a family of SET acts on, on the page shown, each once
    // (CTEXT acts on the combo boxes).
    QStringList widgetNames(const QString &family)
    {
        QStringList names;
        for (const QString &name : program.ask("LIST " + (family == "CTEXT" ? "COMBO" : family)).split(',')) {
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
        return names;
    }

    // The widget names of every family of SET on the page shown.
    QHash<QString, QStringList> widgetsShown()
    {
        QHash<QString, QStringList> widgets;
        for (const QString &form : CommandInterpreter::commandForms()) {
            if (form.startsWith("SET ") && form.contains("<name>"))
                widgets.insert(form.section(' ', 1, 1), widgetNames(form.section(' ', 1, 1)));
        }
        return widgets;
    }

    // The commands of every number-taking form for the widgets and the item, with one
    // number (or word) each. Within a dialog only what acts on its widgets, and the label
    // type: the rest would wait for the dialog to close.
    QList<Command> commandsFor(const QHash<QString, QStringList> &widgets, const QStringList &values, bool inDialog)
    {
        QList<Command> commands;
        for (const QString &form : CommandInterpreter::commandForms()) {
            if (!takesNumber(form))
                continue;
            const bool type = form.startsWith("SET TYPE");
            if (inDialog && !type && (!form.contains("<name>") || form.contains("<item>")))
                continue;
            QStringList names{QString()};
            if (form.contains("<item>"))
                names = {item};
            else if (form.contains("<name>"))
                names = widgets.value(form.section(' ', 1, 1));
            for (const QString &name : names) {
                for (const QString &value : values) {
                    if (value == Word && !form.contains("<value>"))
                        continue;
                    QString text = form;
                    text.replace("<item>", name).replace("<name>", name).replace("<code>", value);
                    text.replace("<x>,<y>", value + ',' + value);
                    text.replace("<number>", value).replace("<value>", value);
                    // The reply names what the command set: an item or widget by its
                    // name, the label type by TYPE.
                    commands.append({text, type ? QStringLiteral("TYPE") : name, value, form});
                }
            }
        }
        return commands;
    }

    // The repaint after the commands has run, and the program with it.
    void repainted()
    {
        QCOMPARE(program.send("VERSION").join('\n'), QString("VERSION=2.0.18.224"));
        QCOMPARE(program.send("VERSION").join('\n'), QString("VERSION=2.0.18.224"));
        QVERIFY(program.isRunning());
    }

    // A position from afar lies within the dimension page's range, whatever was asked.
    void moveHeld()
    {
        const QString past = QString::number(DimState::MaxLength + 0.001);
        const QString edge = QString::number(DimState::MaxLength);
        for (const QString &far : FarNumbers + QStringList{past}) {
            const QString reply = program.ask("MOVE " + item + ' ' + far + ',' + far);
            const std::optional<QString> at = valueOf(reply, item);
            QVERIFY2(at, qPrintable(far + " -> " + reply));
            for (const QString &coordinate : at->split(',')) {
                bool ok = false;
                const double v = coordinate.toDouble(&ok);
                QVERIFY2(ok && v >= 0 && v <= DimState::MaxLength, qPrintable(far + " -> " + reply));
            }
            if (!far.startsWith('-'))
                QCOMPARE(reply, item + '=' + edge + ',' + edge);
            repainted();
        }
        QCOMPARE(program.ask("MOVE " + item + " 1,2"), item + "=1,2");
    }

    // Every number-taking command on the page shown, or on the dialog open and the
    // widgets it added to the list.
    void everyNumberOnThePage(const char *page, const QHash<QString, QStringList> &beforeDialog = {})
    {
        const bool inDialog = !beforeDialog.isEmpty();
        QHash<QString, QStringList> widgets = widgetsShown();
        if (inDialog) {
            for (auto it = widgets.begin(); it != widgets.end(); ++it) {
                for (const QString &name : beforeDialog.value(it.key()))
                    it->removeAll(name);
            }
        } else {
            moveHeld();
        }
        const QList<Command> commands = commandsFor(widgets, FarNumbers + NoNumbers + QStringList{Word}, inDialog);
        const QStringList replies = send(commands);
        QCOMPARE(replies.size(), commands.size());
        repainted();

        // Per form and name: whether it took the word as it stands (any text), and the
        // number it holds far numbers to above and below.
        QHash<QString, bool> takesText;
        QHash<QString, std::pair<QString, QString>> held;
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const Command &c = commands.at(i);
            if (c.value == Word && valueOf(replies.at(i), c.name) == Word)
                takesText[c.form + c.name] = true;
        }
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const Command &c = commands.at(i);
            const QString &reply = replies.at(i);
            const std::optional<QString> value = c.name.isEmpty() ? std::nullopt : valueOf(reply, c.name);
            if (c.form.contains("<number>") && NotTaken.contains(c.value))
                // (" failed": a field greyed out, which takes nothing.)
                QVERIFY2(reply.endsWith(" invalid") || reply.endsWith(" not found") || reply.endsWith(" failed"),
                         qPrintable(QString(page) + ": " + c.text + " -> " + reply));
            if (!value || c.value == Word) {
                // A refusal or a press, or a command that answers in its own words.
                QVERIFY2(!reply.isEmpty(), qPrintable(c.text));
                continue;
            }
            if (takesText.value(c.form + c.name))
                continue;
            QVERIFY2(*value != c.value, qPrintable(QString(page) + ": " + c.text + " -> " + reply));
            bool numeric = false;
            value->toDouble(&numeric);
            if (numeric && c.value == "2147483648")
                held[c.form + c.name].first = *value;
            if (numeric && c.value == "-2147483649")
                held[c.form + c.name].second = *value;
        }

        // Just past the range each number field held to: held there too, or refused.
        QList<Command> past;
        QStringList expected;
        for (const Command &c : commands) {
            if (c.value != "2147483648")
                continue;
            // A field held far numbers to two ends (or to one and refused the other);
            // one that answered alike kept what it had.
            const auto [top, bottom] = held.value(c.form + c.name);
            if (top == bottom)
                continue;
            for (const QString &edge : {top, bottom}) {
                if (edge.isEmpty())
                    continue;
                const double beyond = edge == top ? edge.toDouble() + 1 : edge.toDouble() - 1;
                Command next = c;
                next.value = QString::number(beyond, 'f', 0);
                next.text = QString(c.text).replace(c.value, next.value);
                past << next;
                expected << edge;
            }
        }
        const QStringList pastReplies = send(past);
        QCOMPARE(pastReplies.size(), past.size());
        for (qsizetype i = 0; i < past.size(); ++i) {
            const QString &reply = pastReplies.at(i);
            QVERIFY2(isRefusal(reply) || valueOf(reply, past.at(i).name) == expected.at(i),
                     qPrintable(QString(page) + ": " + past.at(i).text + " -> " + reply));
        }
        repainted();
    }

private slots:
    void initTestCase()
    {
        // The window repaints as soon as the event loop turns, so that the request after
        // a change finds it repainted.
        QProcessEnvironment env;
        env.insert("QT_QPA_UPDATE_IDLE_TIME", "0");
        QVERIFY2(program.start(env), "Kelvane-Remote did not answer");
        item = program.addItem("text");
        QVERIFY2(QRegularExpression("^T\\d+$").match(item).hasMatch(), qPrintable(item));
    }

    void cleanupTestCase() { program.stop(); }

    void textPage() { everyNumberOnThePage("text page"); }

    // The pages of the other kinds of item, whose fields the next item takes.
    void itemPages_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"symbol", "shape", "linear", "twoD"})
            QTest::newRow(page) << QString(page);
    }

    void itemPages()
    {
        QFETCH(QString, page);
        QCOMPARE(program.ask("BUTTON=exit;BUTTON=" + page).section('\n', 1), page + " pressed");
        everyNumberOnThePage(qPrintable(page));
        QCOMPARE(program.ask("BUTTON=exit"), QString("exit pressed"));
    }

    void dimensionPage()
    {
        // Control+D shows the dimension page of the selected item.
        QCOMPARE(program.ask("SELECT " + item + ";KEY=4000044").section('\n', 1), QString("4000044 pressed"));
        QVERIFY(program.ask("GET EDIT xText").startsWith("xText="));
        everyNumberOnThePage("dimension page");
    }

    void labelSetup()
    {
        const QHash<QString, QStringList> underneath = widgetsShown();
        QCOMPARE(program.ask("BUTTON=pageSetup"), QString("pageSetup pressed"));
        everyNumberOnThePage("label setup", underneath);
        // The types the setup offers, and none past them.
        int types = 0;
        while (types < 10000 && !program.ask("SET TYPE " + QString::number(types)).endsWith(" invalid"))
            ++types;
        QVERIFY(types > 1);
        QCOMPARE(program.ask("SET TYPE " + QString::number(types)), "TYPE " + QString::number(types) + " invalid");
        QCOMPARE(program.ask("GET TYPE"), "TYPE=" + QString::number(types - 1));
        QCOMPARE(program.ask("KEY=1000000"), QString("1000000 pressed"));
        repainted();
    }

    void stillAlive() { QVERIFY(program.isRunning()); }
};

QTEST_MAIN(TstRemoteBounds)
#include "tst_remotebounds.moc"
