// Kelvane-Remote driven over TCP as a client program would: build a label on the text
// page, set its text, font and place, select and delete it with a key, open the label
// setup and choose a label type, look at the merge page's sources, open real message
// boxes one after the other and close them again, and read every reply.

#include "remoteprogram.h"

#include <QRegularExpression>
#include <QFont>
#include <QFontInfo>
#include <QTest>

using namespace kelvane::test;

class TstRemoteClient : public QObject
{
    Q_OBJECT

    RemoteProgram program;

private slots:
    void initTestCase() { QVERIFY2(program.start(), "Kelvane-Remote did not answer"); }
    void cleanupTestCase() { program.stop(); }

    void buildALabel()
    {
        QCOMPARE(program.ask("VERSION;version"), QString("VERSION=2.0.18.224\nVERSION=2.0.18.224"));
        QCOMPARE(program.ask("LIST ITEMS"), QString());
        QVERIFY(program.ask("LIST BUTTON").split(',').contains("text"));

        // The text page's add button makes a text item and names it.
        QCOMPARE(program.ask("BUTTON=text"), QString("text pressed"));
        const QString added = program.ask("BUTTON=add");
        const QRegularExpressionMatch m = QRegularExpression("^add returned (T\\d+)$").match(added);
        QVERIFY2(m.hasMatch(), qPrintable(added));
        const QString t = m.captured(1);

        QCOMPARE(program.send("SET TEXT " + t + " Hello\\nWorld"), QStringList({t + "=Hello", "World"}));
        QCOMPARE(program.ask("GET TEXT " + t), t + "=Hello\\nWorld");
        QCOMPARE(program.ask("SET CTEXT fontComboBox Liberation Serif;GET FONT " + t),
                 "fontComboBox=Liberation Serif\n" + t + "=Liberation Serif");
        QCOMPARE(program.ask("SET COMBO fontSize 9999"), QString("fontSize invalid"));
        // A family this machine lacks: the item keeps its name, the page shows the family
        // it draws and prints in.
        const QString drawnIn = QFontInfo(QFont("Kelvane Missing Family")).family();
        QVERIFY(drawnIn != "Liberation Serif");
        QCOMPARE(program.ask("SET FONT " + t + " Kelvane Missing Family;UNSELECT ALL;SELECT " + t + ";GET CTEXT fontComboBox"),
                 t + "=Kelvane Missing Family\nALL unselected\n" + t + " selected\nfontComboBox=" + drawnIn);
        QCOMPARE(program.ask("GET FONT " + t), t + "=Kelvane Missing Family");
        QVERIFY(program.ask("MOVE " + t + " 0.5,0.25").startsWith(t + "="));
        QCOMPARE(program.ask("MOVE " + t + " 1 2"), t + " 1 2 invalid");

        QCOMPARE(program.ask("UNSELECT ALL;LIST SELECTED;SELECT " + t + ";LIST SELECTED"),
                 "ALL unselected\n\n" + t + " selected\n" + t);
        // The Delete key on the label view takes the selected item away.
        QCOMPARE(program.ask("KEY=1000007;LIST ITEMS"), QString("1000007 pressed\n"));
        QCOMPARE(program.ask("GET TEXT " + t), t + " not found");

        // The 2D page's data box of many lines is an edit field too.
        QCOMPARE(program.ask("BUTTON=exit;BUTTON=twoD;SET EDIT data KV-2026;GET EDIT data"),
                 QString("exit pressed\ntwoD pressed\ndata=KV-2026\ndata=KV-2026"));
    }

    // The label setup: its buttons all have names, so BUTTON= with none changes nothing;
    // Escape leaves it.
    void labelSetup()
    {
        QCOMPARE(program.ask("GET EDIT widthEdit"), QString("widthEdit not found"));
        QCOMPARE(program.ask("BUTTON=pageSetup"), QString("pageSetup pressed"));
        const QString width = program.ask("GET EDIT widthEdit");
        QVERIFY(width.startsWith("widthEdit="));
        QCOMPARE(program.send("BUTTON=;BUTTON=;GET EDIT widthEdit"), QStringList({"not found", "not found", width}));
        const QString type = program.ask("SET TYPE 2;GET TYPE");
        QCOMPARE(type, QString("TYPE=2\nTYPE=2"));
        QCOMPARE(program.ask("KEY=1000000;GET EDIT widthEdit"), QString("1000000 pressed\nwidthEdit not found"));
    }

    // This release's merge page offers no ODBC sources and no .xlsx workbooks.
    void mergeSources()
    {
        // From the text page back to the page of objects, and on to the merge page.
        QCOMPARE(program.ask("BUTTON=exit;BUTTON=merge"), QString("exit pressed\nmerge pressed"));
        QCOMPARE(program.ask("GET CTEXT selectTable"), QString("selectTable=CSV with headers"));
        for (const char *kind : {"ODBC", "XLSX with headers", "XLSX without headers"})
            QCOMPARE(program.ask(QString("SET CTEXT selectTable ") + kind), QString("selectTable=CSV with headers"));
        QCOMPARE(program.ask("BUTTON=exit"), QString("exit pressed"));
    }

    // A table remembered in the settings is in the source list at start-up; opened from
    // afar, its columns become the merge keys of the pages, and its rows can be stepped.
    void mergeATable()
    {
        const QString folder = freshDir("tables");
        QFile csv(folder + "/people.csv");
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("Name,City\nAda,London\nGrace,Arlington\n");
        csv.close();
        RemoteProgram merging;
        const QVariantMap settings = {{"merge/name", QString(folder + "/people")}, {"merge/type", 0}};
        QVERIFY2(merging.start({}, settings),
                 "Kelvane-Remote did not answer");

        QCOMPARE(merging.ask("BUTTON=merge;GET CTEXT selectTable"),
                 "merge pressed\nselectTable=" + folder + "/people");
        // No item is selected: the page's key list is greyed out, and takes no key.
        QCOMPARE(merging.ask("BUTTON=openTable;SET CTEXT mergeKey City"),
                 QString("openTable pressed\nmergeKey failed"));
        QCOMPARE(merging.ask("GET EDIT currentRow;BUTTON=next;GET EDIT currentRow"),
                 QString("currentRow=1\nnext pressed\ncurrentRow=2"));
        QCOMPARE(merging.ask("BUTTON=exit;BUTTON=text;SET CTEXT mergeKey Name"),
                 QString("exit pressed\ntext pressed\nmergeKey=Name"));
        QVERIFY(merging.isRunning());
    }

    // This release looks for the maker's printers on USB only; none is attached here.
    void printWithoutPrinter()
    {
        QCOMPARE(program.ask("PRINT 2"), QString("PRINT 2 printer not found"));
        QCOMPARE(program.ask("!PRINT;VERSION"), QString("VERSION=2.0.18.224"));
    }

    // One of the maker's printers on USB but no system printer to print it with (no
    // scheduler answers): nothing can print, and PRINT says so.
    void printWithUsbPrinter()
    {
        QProcessEnvironment env;
        env.insert("KELVANE_USB_SYSFS_ROOT", RemoteProgram::usbWithPrinter());
        env.insert("CUPS_SERVER", freshDir("no-scheduler") + "/cups.sock");
        RemoteProgram withPrinter;
        QVERIFY2(withPrinter.start(env), "Kelvane-Remote did not answer");
        QCOMPARE(withPrinter.ask("PRINT 2"), QString("PRINT 2 printer not found"));
        QCOMPARE(withPrinter.ask("!PRINT;PRINT 3"), QString("PRINT 3 printer not found"));
        QVERIFY(withPrinter.isRunning());
    }

    // Real boxes, nobody at the machine: eight clients each ask for the help box. The
    // first one's opens; the others wait for it to close, since a press of the window's
    // buttons could change what the command in the box still uses. A ninth client is
    // served in the box as far as it reads; its press of help fails, because waiting
    // would keep the box open for good when its own BUTTON= (the box's unnamed button) is
    // what closes it. Then the boxes open and close one after the other, and every
    // opener has its replies.
    void boxesOneAfterTheOther()
    {
        RemoteProgram boxes;
        boxes.logMessages = false;
        QVERIFY2(boxes.start(), "Kelvane-Remote did not answer");
        std::vector<std::unique_ptr<RawClient>> openers;
        for (int i = 0; i < 8; ++i) {
            openers.push_back(std::make_unique<RawClient>(boxes.port()));
            QVERIFY(openers.back()->send("BUTTON=help;VERSION\n"));
        }
        QCOMPARE(boxes.send("VERSION;BUTTON=help;BUTTON="),
                 QStringList({"VERSION=2.0.18.224", "BUTTON=help failed", "pressed"}));
        for (int i = 1; i < 8; ++i)
            QCOMPARE(boxes.send("VERSION;BUTTON="), QStringList({"VERSION=2.0.18.224", "pressed"}));
        QCOMPARE(boxes.send("VERSION;BUTTON="), QStringList({"VERSION=2.0.18.224", "not found"}));
        for (const auto &opener : openers)
            QCOMPARE(opener->readToEnd(15000), std::pair(QByteArray("help pressed\nVERSION=2.0.18.224\n"), true));
        QVERIFY(!QFile::exists(boxes.messageLog()));
    }

    void stillAlive() { QVERIFY(program.isRunning()); }
};

QTEST_MAIN(TstRemoteClient)
#include "tst_remoteclient.moc"
