// Every remote command with its reply, against a stand-in window (standin.h): one row
// per case, each on a fresh window, with a check of what the command did where it
// does something. "{T}" in a row stands for the name of the window's text item, "{N}"
// for the name the next item will get.

#include "boundeddataedit.h"
#include "commandinterpreter.h"
#include "config.h"
#include "filedialogs.h"
#include "history.h"
#include "messages.h"
#include "numberfields.h"
#include "printer.h"
#include "remotelookup.h"
#include "standin.h"
#include "testsupport.h"
#include "waitscope.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <functional>
#include <limits>

using namespace kelvane::test;

namespace {

struct Row
{
    const char *name;
    QString command;
    std::optional<QString> reply; // none: no reply is sent
    std::function<void(StandIn &)> before = {};
    std::function<void(StandIn &)> check = {};
};

#define EXPECT(condition) \
    do { \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__)) \
            return; \
    } while (false)

void select(StandIn &w) { w.text->setSelected(true); }
void numberField(StandIn &w) { w.nameEdit->setValidator(new DoubleValidator(0.0, 120.0, 3, w.nameEdit)); }

// A spin box's own line edit is a QLineEdit below a shown widget, so it is listed. The
// spin boxes are Qt's and the program's own.
const QString allNames =
    "okButton,add,symbolOne,nameEdit,qt_spinbox_lineedit,qt_spinbox_lineedit,notesEdit,sizeList,fontList,copies,padding";

QList<Row> rows()
{
    return {
        // Keywords, VERSION and what no keyword takes.
        {"version", "VERSION", "VERSION=2.0.18.224"},
        {"version ignores its argument", "version 1", "VERSION=2.0.18.224"},
        {"empty command", "", " invalid"},
        {"unknown keyword", "HELLO there", "HELLO there invalid"},
        {"suppressed reply still runs", "!SET EDIT nameEdit quiet", std::nullopt,
         {}, [](StandIn &w) { EXPECT(w.nameEdit->text() == "quiet"); }},

        // PRINT: the copy count first, then the printer check.
        {"print", "PRINT", "PRINT done", {},
         [](StandIn &w) { EXPECT(w.copyCount == 1 && w.prints == 1); }},
        {"print copies", "PRINT 3", "PRINT 3 done", {},
         [](StandIn &w) { EXPECT(w.copyCount == 3 && w.prints == 1); }},
        {"print zero copies", "PRINT 0", "PRINT 0 done", {}, [](StandIn &w) { EXPECT(w.copyCount == 1); }},
        {"print negative copies", "PRINT -3", "PRINT -3 done", {}, [](StandIn &w) { EXPECT(w.copyCount == 1); }},
        {"print copies beyond int", "PRINT 2147483648", "PRINT 2147483648 done", {},
         [](StandIn &w) { EXPECT(w.copyCount == std::numeric_limits<int>::max()); }},
        // A count that the copies field would not take prints nothing.
        {"PRINTER is no count", "PRINTER", "PRINTER invalid", {}, [](StandIn &w) { EXPECT(w.prints == 0); }},
        {"print 2.5 copies", "PRINT 2.5", "PRINT 2.5 done", {}, [](StandIn &w) { EXPECT(w.copyCount == 3); }},
        {"print 2e7 copies", "PRINT 2e7", "PRINT 2e7 invalid", {},
         [](StandIn &w) { EXPECT(w.copyCount == 0 && w.prints == 0); }},
        {"print without printer", "print 2", "print 2 printer not found",
         [](StandIn &w) { w.printerPresent = false; },
         [](StandIn &w) { EXPECT(w.copyCount == 2 && w.prints == 0); }},
        // Attached, but no system printer to print with, or the print call failed.
        {"print without a printer object", "PRINT 3", "PRINT 3 printer not found",
         [](StandIn &w) { w.printResult = RemoteHost::PrintResult::NoPrinter; },
         [](StandIn &w) { EXPECT(w.copyCount == 3 && w.prints == 1); }},
        {"print failed", "PRINT", "PRINT failed",
         [](StandIn &w) { w.printResult = RemoteHost::PrintResult::Failed; }},
        {"print without reply", "!PRINT 2", std::nullopt, {},
         [](StandIn &w) { EXPECT(w.copyCount == 2 && w.prints == 1); }},

        // LIST: exact classes (the units button is no push button), shown widgets only:
        // neither a hidden field nor a hidden panel's.
        {"list all", "LIST", allNames},
        {"list buttons", "LIST BUTTON", "okButton,add,symbolOne"},
        {"list edits", "list edit", "nameEdit,qt_spinbox_lineedit,qt_spinbox_lineedit,notesEdit"},
        {"list combos", "LIST COMBO", "sizeList,fontList"},
        {"list spins", "LIST SPIN", "copies,padding"},
        {"list items", "LIST ITEMS", "{T}"},
        {"list selected, none", "LIST SELECTED", ""},
        {"list selected", "LIST SELECTED", "{T}", select},
        {"list with the setup dialog shown", "LIST EDIT", "nameEdit,qt_spinbox_lineedit,qt_spinbox_lineedit,nameEdit,widthEdit,notesEdit",
         [](StandIn &w) { w.setup.show(); }},

        // GET and SET of label texts and their fonts.
        {"get text", "GET TEXT {T}", "{T}=Hello\\nWorld"},
        {"set text", "SET TEXT {T} A\\nB", "{T}=A\nB", {}, [](StandIn &w) { EXPECT(w.text->text() == "A\nB"); }},
        {"set text without value", "SET TEXT {T}", "{T} invalid"},
        {"get text of no item", "GET TEXT T999999", "T999999 not found"},
        {"set font", "SET FONT {T} Liberation Sans", "{T}=Liberation Sans"},
        {"get font", "GET FONT {T}", "{T}=Liberation Serif", [](StandIn &w) {
             TextState state;
             w.text->textState(&state);
             state.fontFamily = "Liberation Serif";
             w.text->applyState(&state, TextState::FontFamilyBit);
         }},
        {"get font of the text page", "GET FONT", "FONT=DejaVu Sans"},

        // Buttons, the scale axis among them.
        {"get button", "GET BUTTON okButton", "okButton=false"},
        {"set button TRUE", "SET BUTTON okButton TRUE", "okButton=true"},
        {"set button 10", "SET BUTTON okButton 10", "okButton=true"},
        // A field or button greyed out takes nothing from afar, as at the screen.
        {"set button greyed out", "SET BUTTON okButton true", "okButton failed",
         [](StandIn &w) { w.okButton->setEnabled(false); }, [](StandIn &w) { EXPECT(!w.okButton->isChecked()); }},
        {"set edit greyed out", "SET EDIT nameEdit x", "nameEdit failed", [](StandIn &w) { w.nameEdit->setEnabled(false); },
         [](StandIn &w) { EXPECT(w.nameEdit->text().isEmpty()); }},
        {"set combo greyed out", "SET COMBO sizeList 2", "sizeList failed", [](StandIn &w) { w.sizes->setEnabled(false); },
         [](StandIn &w) { EXPECT(w.sizes->currentIndex() == 0); }},
        {"set spin greyed out", "SET SPIN padding 7", "padding failed", [](StandIn &w) { w.padding->setEnabled(false); },
         [](StandIn &w) { EXPECT(w.padding->value() == 1); }},
        {"button greyed out", "BUTTON=okButton", "okButton failed", [](StandIn &w) { w.okButton->setEnabled(false); },
         [](StandIn &w) { EXPECT(!w.okButton->isChecked()); }},
        {"set button yes unchecks", "SET BUTTON okButton yes", "okButton=false",
         [](StandIn &w) { w.okButton->setChecked(true); }},
        {"units button found", "SET BUTTON unitsButton true", "unitsButton=true"},
        {"symbol button not read", "GET BUTTON symbolOne", "symbolOne not found"},
        {"scale axis", "GET BUTTON scaleAxis", "scaleAxis=1"},
        {"scale axis raised", "SET BUTTON scaleAxis 7", "scaleAxis=3"},
        {"scale axis lowered", "SET BUTTON scaleAxis 0", "scaleAxis=1", [](StandIn &w) { w.scaleAxis = 2; }},
        {"scale axis not a number", "SET BUTTON scaleAxis nan", "scaleAxis invalid", [](StandIn &w) { w.scaleAxis = 2; },
         [](StandIn &w) { EXPECT(w.scaleAxis == 2); }},

        // Edit fields.
        {"set edit", "SET EDIT nameEdit a b", "nameEdit=a b"},
        // Taken as typed: a field that reacts only to typing reacts.
        {"set edit is typed", "SET EDIT nameEdit t", "nameEdit=t",
         [](StandIn &w) {
             QObject::connect(w.nameEdit, &QLineEdit::textEdited, w.nameEdit,
                              [edit = w.nameEdit](const QString &text) { edit->setProperty("typed", text); });
         },
         [](StandIn &w) { EXPECT(w.nameEdit->property("typed").toString() == "t"); }},
        {"set plain text edit", "SET EDIT notesEdit x", "notesEdit=x", {},
         [](StandIn &w) { EXPECT(w.notes->toPlainText() == "x"); }},
        // A number field takes what a user's entry there would be once finished: what
        // its validator refuses is invalid, a number past its range the nearest allowed.
        {"set number field", "SET EDIT nameEdit 12.5", "nameEdit=12.5", numberField},
        {"set number field past its range", "SET EDIT nameEdit 500", "nameEdit=120.000", numberField},
        {"set number field below its range", "SET EDIT nameEdit -3", "nameEdit=0.000", numberField},
        {"set number field, minus zero", "SET EDIT nameEdit -0", "nameEdit=0.000", numberField},
        {"set number field, no number", "SET EDIT nameEdit 2e7", "nameEdit invalid", numberField,
         [](StandIn &w) { EXPECT(w.nameEdit->text().isEmpty()); }},
        {"hidden panel not searched", "GET EDIT secretEdit", "secretEdit not found"},
        {"hidden field not found", "GET EDIT hiddenEdit", "hiddenEdit not found"},
        {"setup dialog hidden", "GET EDIT widthEdit", "widthEdit not found"},
        {"setup dialog shown", "SET EDIT widthEdit 4", "widthEdit=4", [](StandIn &w) { w.setup.show(); }},
        {"central widget first", "SET EDIT nameEdit z", "nameEdit=z", [](StandIn &w) { w.setup.show(); },
         [](StandIn &w) { EXPECT(w.nameEdit->text() == "z" && w.setupName->text().isEmpty()); }},

        // Combo boxes by index and by text.
        {"get combo", "GET COMBO sizeList", "sizeList=0"},
        {"set combo", "SET COMBO sizeList 2", "sizeList=2"},
        {"set combo not a number", "SET COMBO sizeList x", "sizeList invalid", [](StandIn &w) { w.sizes->setCurrentIndex(1); },
         [](StandIn &w) { EXPECT(w.sizes->currentIndex() == 1); }},
        {"set combo 2e7", "SET COMBO sizeList 2e7", "sizeList invalid"},
        {"set combo out of range", "SET COMBO sizeList 9", "sizeList invalid", {},
         [](StandIn &w) { EXPECT(w.sizes->currentIndex() == 0); }},
        {"set combo negative", "SET COMBO sizeList -1", "sizeList invalid"},
        {"set combo beyond int", "SET COMBO sizeList 4294967296", "sizeList invalid"},
        {"get combo text", "GET CTEXT sizeList", "sizeList=Small"},
        {"set combo text", "SET CTEXT sizeList Large", "sizeList=Large"},
        {"set combo text, case counts", "SET CTEXT sizeList large", "sizeList=Small"},

        // Spin boxes.
        {"set spin", "SET SPIN copies 5", "copies=5"},
        {"set spin above range", "SET SPIN padding 500", "padding=99"},
        {"set spin beyond int", "SET SPIN padding 2147483648", "padding=99"},
        {"set spin 2e7", "SET SPIN padding 2e7", "padding invalid", {}, [](StandIn &w) { EXPECT(w.padding->value() == 1); }},
        // Qt's own spin box reads by its own rule, which takes no number past its range.
        {"set Qt's spin box above range", "SET SPIN copies 500", "copies invalid"},
        {"set spin below int", "SET SPIN padding -99999999999", "padding=1"},
        {"get spin", "GET SPIN copies", "copies=1"},
        {"set the program's spin box", "SET SPIN padding 7", "padding=7"},
        {"get the program's spin box", "GET SPIN padding", "padding=1"},

        // Label type, and families that do not exist.
        {"get type", "GET TYPE", "TYPE=4"},
        {"get type with a name", "GET TYPE x", "GET TYPE x invalid"},
        {"set type", "SET TYPE 7", "TYPE=7"},
        {"set type not a number", "SET TYPE x", "TYPE x invalid", {}, [](StandIn &w) { EXPECT(w.labelType == 4); }},
        {"set type nothing", "SET TYPE", "TYPE invalid"},
        // Only a type the setup's list offers.
        {"set type past the list", "SET TYPE 10", "TYPE 10 invalid", {}, [](StandIn &w) { EXPECT(w.labelType == 4); }},
        {"set type beyond int", "SET TYPE 2147483648", "TYPE 2147483648 invalid"},
        {"set type negative", "SET TYPE -1", "TYPE -1 invalid"},
        {"get unknown family", "GET FOO x", "GET FOO x invalid"},
        {"get nothing", "GET", "GET invalid"},
        {"set unknown family", "SET FOO x", "FOO x invalid"},

        // MOVE in the label's units, a move of the label like one made with the mouse:
        // the label is modified and undo takes the move back.
        {"move", "MOVE {T} 1,2", "{T}=1,2", {}, [](StandIn &w) {
             EXPECT(w.text->pos() == QPointF(300, 600));
             EXPECT(History::instance()->isModified());
             History::instance()->undo();
             EXPECT(w.text->pos() == QPointF(0, 0));
         }},
        {"move to where it is", "MOVE {T} 0,0", "{T}=0,0", {},
         [](StandIn &) { EXPECT(!History::instance()->isModified()); }},
        {"move in millimetres", "MOVE {T} 25.4,50.8", "{T}=25.4,50.8",
         [](StandIn &) { Config::instance()->setUnits(1); },
         [](StandIn &w) { EXPECT(w.text->pos() == QPointF(300, 600)); }},
        // The item keeps to its grid; the reply is where it went.
        {"move onto the grid", "MOVE {T} 1.01,2", "{T}=1,2",
         [](StandIn &) { Config::instance()->setSnapToGrid(true); }},
        {"move without comma", "MOVE {T} 1 2", "{T} 1 2 invalid"},
        {"move without point", "MOVE {T}", "{T} invalid"},
        {"move no item", "MOVE X9 1,2", "X9 1,2 invalid"},
        {"move unreadable", "MOVE {T} 0.5,x", "{T} 0.5,x invalid"},
        // Held to the dimension page's range, 0 to 120 inches, as an entry there is.
        {"move past any label", "MOVE {T} 1e308,1", "{T}=120,1", {},
         [](StandIn &w) { EXPECT(w.text->pos() == QPointF(36000, 300)); }},
        {"move before the label", "MOVE {T} -2e7,-0.5", "{T}=0,0", {}, [](StandIn &w) {
             EXPECT(w.text->pos() == QPointF(0, 0));
             EXPECT(!History::instance()->isModified());
         }},
        {"move past the label in millimetres", "MOVE {T} 2e7,25.4", "{T}=3048,25.4",
         [](StandIn &) { Config::instance()->setUnits(1); },
         [](StandIn &w) { EXPECT(w.text->pos() == QPointF(36000, 300)); }},

        // Selection.
        {"select all", "SELECT ALL", "ALL selected", {}, [](StandIn &w) { EXPECT(w.text->isSelected()); }},
        {"select all, as typed", "select all", "all selected"},
        {"select", "SELECT {T}", "{T} selected", {}, [](StandIn &w) { EXPECT(w.text->isSelected()); }},
        {"select again", "SELECT {T}", "{T} already selected", select},
        {"select no item", "SELECT T999999", "T999999 not found"},
        {"unselect", "UNSELECT {T}", "{T} unselected", select, [](StandIn &w) { EXPECT(!w.text->isSelected()); }},
        {"unselect, not selected", "UNSELECT {T}", "{T} not selected"},
        {"unselect all", "UNSELECT ALL", "ALL unselected", select, [](StandIn &w) { EXPECT(!w.text->isSelected()); }},
        {"group", "GROUP {T}", "{T} selected"},
        {"group again", "GROUP {T}", "{T} already selected", select},
        {"group no item", "GROUP Q1", "Q1 not found"},
        {"context", "CONTEXT {T}", "{T} context"},
        {"context no item", "CONTEXT T999999", "T999999 not found"},

        // KEY=: Qt's key codes and modifier bits, pressed and released on the view.
        {"key", "KEY=41", "41 pressed", {}, [](StandIn &w) {
             EXPECT(w.view.presses.size() == 1 && w.view.presses.first().first == Qt::Key_A);
             EXPECT(w.view.presses.first().second == Qt::NoModifier && w.view.releases == 1);
         }},
        {"key with shift and control", "KEY=6000041", "6000041 pressed", {}, [](StandIn &w) {
             EXPECT(w.view.presses.first().second == (Qt::ShiftModifier | Qt::ControlModifier));
         }},
        {"key not hexadecimal", "KEY=zz ", "zz  invalid", {}, [](StandIn &w) { EXPECT(w.view.presses.isEmpty()); }},
        {"key without view", "KEY=41", "41 display view not found", [](StandIn &w) { w.hasView = false; }},

        // BUTTON=.
        {"button", "BUTTON=okButton", "okButton pressed", {}, [](StandIn &w) { EXPECT(w.okButton->isChecked()); }},
        // The argument goes in untrimmed and only the reply is trimmed.
        {"button, spaces", "BUTTON= okButton ", "okButton  pressed"},
        {"button add", "BUTTON=add", "add returned {N}"},
        {"button add creates nothing", "BUTTON=add", "add failed", [](StandIn &w) { w.addCreates = false; }},
        {"units button pressed", "BUTTON=unitsButton", "unitsButton pressed"},
        {"symbol button pressed", "BUTTON=symbolOne", "symbolOne pressed"},
        {"button not found", "BUTTON=nothing", "nothing not found"},
        // No name finds a button without one, as any name finds its own.
        {"button without a name", "BUTTON=", "pressed", [](StandIn &w) { w.okButton->setObjectName(""); },
         [](StandIn &w) { EXPECT(w.okButton->isChecked()); }},
        {"no button without a name", "BUTTON= ", "not found"},
        {"hidden button not pressed", "BUTTON=okButton", "okButton not found", [](StandIn &w) { w.okButton->hide(); },
         [](StandIn &w) { EXPECT(!w.okButton->isChecked()); }},
        // With no dialog open there is none to leave.
        {"cancel without a dialog", "BUTTON=cancel", "cancel not found"},
        {"escape without a dialog", "KEY=1000000", "1000000 pressed", {},
         [](StandIn &w) { EXPECT(w.view.presses.size() == 1); }},
    };
}

QString expand(QString text, const StandIn &w)
{
    text.replace("{T}", itemName(w.text));
    text.replace("{N}", "T" + QString::number(w.text->itemNumber() + 1));
    return text;
}

} // namespace

class TstInterpreter : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Config *config = Config::instance();
        config->setPrinterType(8);
        config->setUnits(0);
        config->setSnapToGrid(false);
        History::instance()->clear();
    }

    void commands_data()
    {
        QTest::addColumn<int>("row");
        const QList<Row> all = rows();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }

    void commands()
    {
        QFETCH(int, row);
        const Row r = rows().at(row);
        StandIn window;
        CommandInterpreter interpreter(window);
        if (r.before)
            r.before(window);
        const std::optional<QString> reply = interpreter.interpret(expand(r.command, window));
        QCOMPARE(reply.has_value(), r.reply.has_value());
        if (reply)
            QCOMPARE(*reply, expand(*r.reply, window));
        if (r.check)
            r.check(window);
    }

    // Choosing in a combo box runs the page's slots as a user's choice would, with the
    // chosen index and text; a refused index runs none.
    void comboChoiceRunsThePageSlots()
    {
        StandIn window;
        CommandInterpreter interpreter(window);
        QSignalSpy index(window.sizes, &QComboBox::activated);
        QSignalSpy text(window.sizes, &QComboBox::textActivated);
        QSignalSpy fontIndex(window.fonts, &QComboBox::activated);
        QSignalSpy fontText(window.fonts, &QComboBox::textActivated);

        interpreter.run("SET COMBO sizeList 2");
        interpreter.run("SET CTEXT sizeList Medium");
        interpreter.run("SET COMBO sizeList 7");
        interpreter.run("SET CTEXT sizeList Huge");
        QCOMPARE(index.size(), 2);
        QCOMPARE(index.at(0).at(0).toInt(), 2);
        QCOMPARE(index.at(1).at(0).toInt(), 1);
        QCOMPARE(text.size(), 2);
        QCOMPARE(text.at(0).at(0).toString(), QString("Large"));
        QCOMPARE(text.at(1).at(0).toString(), QString("Medium"));

        // A font box hears only the text.
        interpreter.run("SET COMBO fontList 0");
        QCOMPARE(fontIndex.size(), 0);
        QCOMPARE(fontText.size(), 1);
    }

    void selectShowsTheItemsPage()
    {
        StandIn window;
        CommandInterpreter interpreter(window);
        QSignalSpy context(&window.scene, &Scene::contextMenuSignal);
        auto *other = new TextItem;
        window.scene.addCanvasItem(other);
        other->setSelected(true);

        QCOMPARE(interpreter.run("SELECT " + itemName(window.text)), itemName(window.text) + " selected");
        QVERIFY(!other->isSelected());
        QCOMPARE(context.size(), 1);
        QCOMPARE(context.at(0).at(1).toBool(), false);

        QCOMPARE(interpreter.run("CONTEXT " + itemName(other)), itemName(other) + " context");
        QCOMPARE(context.size(), 2);
        QCOMPARE(context.at(1).at(1).toBool(), true);
        QCOMPARE(interpreter.run("LIST ITEMS").split(',').size(), 2);
    }

    // While a dialog runs modally, commands reach its widgets too.
    void commandsReachTheRunningDialog()
    {
        StandIn window;
        CommandInterpreter interpreter(window);
        QDialog dialog;
        auto *field = new QLineEdit(&dialog);
        field->setObjectName("dialogEdit");
        QStringList replies;
        kelvane::setDialogHook([&](QDialog *) {
            replies << interpreter.run("SET EDIT dialogEdit inside") << interpreter.run("LIST EDIT");
            return int(QDialog::Accepted);
        });
        dialog.show();
        execDialog(&dialog);
        kelvane::setDialogHook({});
        QCOMPARE(replies, QStringList({"dialogEdit=inside", "nameEdit,qt_spinbox_lineedit,qt_spinbox_lineedit,dialogEdit,notesEdit"}));
        QCOMPARE(interpreter.run("GET EDIT dialogEdit"), QString("dialogEdit not found"));
    }

    // Where each command acts, as the server asks while another command waits in a
    // dialog: it reads, it acts on the running dialog's widgets, or it could change the
    // label (everything else).
    void whereCommandsAct()
    {
        StandIn window;
        CommandInterpreter interpreter(window);
        QDialog dialog;
        auto *field = new QLineEdit(&dialog);
        field->setObjectName("dialogEdit");
        new QPushButton("OK", &dialog); // unnamed, as a box's buttons are
        const QString t = itemName(window.text);
        const QList<std::pair<QString, CommandReach>> cases = {
            {"VERSION", CommandReach::Reads},
            {"LIST EDIT", CommandReach::Reads},
            {"GET EDIT nameEdit", CommandReach::Reads},
            {"!GET TYPE", CommandReach::Reads},
            {"HELLO", CommandReach::Reads},
            {"", CommandReach::Reads},
            {"SET EDIT nameEdit", CommandReach::Reads}, // no value: invalid
            {"SET FOO x", CommandReach::Reads},
            {"SET EDIT dialogEdit x", CommandReach::OpenDialog},
            {"!SET EDIT dialogEdit x", CommandReach::OpenDialog},
            {"BUTTON=", CommandReach::OpenDialog},
            {"BUTTON=cancel", CommandReach::OpenDialog}, // it has none of that name: left
            {"KEY=1000000", CommandReach::OpenDialog},  // Escape
            {"KEY=5000000", CommandReach::OpenDialog},  // Shift+Escape: a key for the dialog
            {"KEY=41", CommandReach::OpenDialog},
            {"KEY=zz", CommandReach::Reads}, // invalid
            {"SET EDIT nameEdit x", CommandReach::Label},
            // What finds nothing is answered " not found" (or " invalid") at once.
            {"SET EDIT nosuchfield x", CommandReach::Reads},
            {"SET SPIN nosuchfield 3", CommandReach::Reads},
            {"SET BUTTON nosuchbutton true", CommandReach::Reads},
            {"SET TEXT T999999 x", CommandReach::Reads},
            {"SET FONT T999999 x", CommandReach::Reads},
            {"SELECT T999999", CommandReach::Reads},
            {"UNSELECT T999999", CommandReach::Reads},
            {"GROUP ALL", CommandReach::Reads},
            {"CONTEXT T999999", CommandReach::Reads},
            {"MOVE T999999 1,2", CommandReach::Reads},
            {"BUTTON=okButton", CommandReach::Label},
            {"BUTTON=nothing", CommandReach::Reads}, // not found: nothing pressed
            {"SET BUTTON scaleAxis 2", CommandReach::Label},
            {"SET TEXT " + t + " x", CommandReach::Label},
            {"SET FONT " + t + " x", CommandReach::Label},
            {"SET TYPE 3", CommandReach::Label},
            {"PRINT", CommandReach::Label},
            {"SELECT ALL", CommandReach::Label},
            {"UNSELECT ALL", CommandReach::Label},
            {"SELECT " + t, CommandReach::Label},
            {"CONTEXT " + t, CommandReach::Label},
            {"MOVE " + t + " 1,2", CommandReach::Label},
        };
        QList<CommandReach> reaches;
        kelvane::setDialogHook([&](QDialog *) {
            for (const auto &c : cases)
                reaches << interpreter.reach(c.first);
            return int(QDialog::Accepted);
        });
        dialog.show();
        execDialog(&dialog);
        kelvane::setDialogHook({});
        QCOMPARE(reaches.size(), cases.size());
        for (int i = 0; i < cases.size(); ++i)
            QVERIFY2(reaches.at(i) == cases.at(i).second, qPrintable(cases.at(i).first));
        // With no dialog running, nothing acts on one: the buttons are not found, keys go
        // to the label view.
        for (const char *command : {"BUTTON=", "BUTTON=cancel"})
            QVERIFY2(interpreter.reach(command) == CommandReach::Reads, command);
        for (const char *command : {"KEY=1000000", "KEY=41"})
            QVERIFY2(interpreter.reach(command) == CommandReach::Label, command);
        // The label setup, modal without a loop of its own: SET TYPE sets its type, and it
        // has no button without a name.
        window.setup.setWindowModality(Qt::ApplicationModal);
        window.setup.show();
        QVERIFY(interpreter.reach("SET TYPE 3") == CommandReach::OpenDialog);
        QVERIFY(interpreter.reach("SET EDIT widthEdit 3") == CommandReach::OpenDialog);
        QVERIFY(interpreter.reach("BUTTON=") == CommandReach::Reads);
        window.setup.hide();
    }

    // The program's file dialog is left from afar, its file not taken: by the button
    // without a name (the program names the accepting one), by "cancel", which it has
    // none of, and by Escape.
    void fileDialogLeftFromAfar_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reply");
        QTest::newRow("no name") << "BUTTON=" << "pressed";
        QTest::newRow("cancel") << "BUTTON=cancel" << "cancel pressed";
        QTest::newRow("escape") << "KEY=1000000" << "1000000 pressed";
    }

    void fileDialogLeftFromAfar()
    {
        QFETCH(QString, command);
        QFETCH(QString, reply);
        StandIn window;
        CommandInterpreter interpreter(window);
        QTemporaryDir folder;
        QFile file(folder.filePath("chosen.cnv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QStringList replies;
        CommandReach reach = CommandReach::Label;
        kelvane::setDialogHook([&](QDialog *dialog) {
            dialog->show();
            replies << interpreter.run("LIST BUTTON");
            interpreter.run("SET EDIT fileNameEdit chosen.cnv");
            reach = interpreter.reach(command);
            replies << interpreter.run(command);
            return dialog->result();
        });
        QString chosen;
        {
            RealBoxes real; // the program's own file dialog, run through the hook above
            chosen = askOpenFileName("Open", folder.path(), "Label files (*.cnv)");
        }
        kelvane::setDialogHook({});
        QCOMPARE(replies, QStringList({"okButton,add,accept,symbolOne", reply}));
        QVERIFY(reach == CommandReach::OpenDialog);
        QCOMPARE(chosen, QString());
    }

    // Every dialog shown is the open dialog for the commands, not only those that the
    // program runs itself: a box that Qt opens from inside a dialog of the program (no
    // command could reach the dialog under it until the box closed), and a box that a
    // print shows without running it (its Cancel must end a print that waits).
    void commandsReachEveryOpenDialog()
    {
        StandIn window;
        CommandInterpreter interpreter(window);

        QDialog outer;
        QMessageBox inner(QMessageBox::Question, "Qt's own", "Replace it?", QMessageBox::Yes | QMessageBox::No, &outer);
        QStringList insideInner;
        kelvane::setDialogHook([&](QDialog *dialog) {
            dialog->show();
            QTimer::singleShot(0, [&] {
                insideInner << interpreter.run("BUTTON=");
                insideInner << QString::number(inner.isVisible());
            });
            inner.exec(); // as Qt's dialogs open theirs, past the program's own way
            insideInner << QString::number(currentModalDialog() == &outer);
            return int(QDialog::Accepted);
        });
        execDialog(&outer);
        kelvane::setDialogHook({});
        QCOMPARE(insideInner, QStringList({"pressed", "0", "1"}));

        QDialog waitBox;
        waitBox.setWindowModality(Qt::ApplicationModal);
        auto *cancel = new QPushButton("Cancel", &waitBox);
        cancel->setObjectName("cancel");
        QSignalSpy pressed(cancel, &QPushButton::clicked);
        QSignalSpy rejected(&waitBox, &QDialog::rejected);
        waitBox.show();
        QCOMPARE(interpreter.run("GET BUTTON cancel"), QString("cancel=false"));
        QVERIFY(interpreter.reach("BUTTON=cancel") == CommandReach::OpenDialog);
        QVERIFY(interpreter.reach("KEY=1000000") == CommandReach::OpenDialog);
        QCOMPARE(interpreter.run("BUTTON=cancel"), QString("cancel pressed"));
        QCOMPARE(pressed.size(), 1);
        // A key is for the box while it stands, never for the label view.
        QCOMPARE(interpreter.run("KEY=41"), QString("41 pressed"));
        QCOMPARE(rejected.size(), 0);
        QCOMPARE(interpreter.run("KEY=1000000"), QString("1000000 pressed"));
        QCOMPARE(rejected.size(), 1);
        QVERIFY(window.view.presses.isEmpty());
        waitBox.hide();
        QCOMPARE(interpreter.run("GET BUTTON cancel"), QString("cancel not found"));
    }

    // A window that a command waits in without its being modal (as the touch screen's
    // label-type tree) is, while the wait stands, the open window: its buttons are found,
    // keys go to it, and BUTTON=cancel and Escape leave it as Escape at the screen does.
    void theWindowThatACommandWaitsIn()
    {
        StandIn window;
        CommandInterpreter interpreter(window);
        KeyView tree; // a window that records its keys
        auto *ok = new QPushButton("OK", &tree);
        ok->setObjectName("treeOk");
        tree.show();
        QCOMPARE(interpreter.run("GET BUTTON treeOk"), QString("treeOk not found"));
        {
            const WaitScope wait(&tree);
            QCOMPARE(currentModalDialog(), &tree);
            QVERIFY(interpreter.reach("BUTTON=treeOk") == CommandReach::OpenDialog);
            QVERIFY(interpreter.reach("BUTTON=cancel") == CommandReach::OpenDialog);
            QVERIFY(interpreter.reach("KEY=1000015") == CommandReach::OpenDialog);
            QVERIFY(interpreter.run("LIST BUTTON").split(',').contains("treeOk"));
            QCOMPARE(interpreter.run("BUTTON=cancel"), QString("cancel pressed"));
            QCOMPARE(interpreter.run("KEY=1000000"), QString("1000000 pressed"));
            QCOMPARE(interpreter.run("KEY=1000015"), QString("1000015 pressed"));
            const QList<std::pair<int, Qt::KeyboardModifiers>> escapeTwiceThenDown = {
                {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier}};
            QCOMPARE(tree.presses, escapeTwiceThenDown);
            QVERIFY(window.view.presses.isEmpty());
        }
        QCOMPARE(currentModalDialog(), nullptr);
        QCOMPARE(interpreter.run("BUTTON=cancel"), QString("cancel not found"));
    }

    // Numbers in commands are read the C way whatever the locale's decimal sign.
    void numbersIgnoreTheLocale()
    {
        QTemporaryDir locales;
        QProcess localedef;
        localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", locales.filePath("de_DE.UTF-8")});
        if (!localedef.waitForFinished(60000) || !QFileInfo::exists(locales.filePath("de_DE.UTF-8")))
            QSKIP("the de_DE locale cannot be made here");
        qputenv("LOCPATH", locales.path().toLocal8Bit());
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        QVERIFY(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"));
        double comma = 0;
        std::sscanf("1,5", "%lf", &comma);
        QCOMPARE(comma, 1.5); // the locale is in force

        StandIn window;
        CommandInterpreter interpreter(window);
        const QString name = itemName(window.text);
        const QString reply = interpreter.run("MOVE " + name + " 1.5,2");
        std::setlocale(LC_NUMERIC, before.c_str());
        qunsetenv("LOCPATH");
        QCOMPARE(reply, name + "=1.5,2");
        QCOMPARE(window.text->pos(), QPointF(450, 600));
    }

    // Every command that takes a number, its forms from the interpreter's own table (those
    // with <number>, and those with <value> where the widget is a number field), sent with
    // a number in every notation a client may send, is answered as the field it sets takes
    // the same text typed into it whole and finished with Return: past the range the
    // nearest end, and what the field would not take " invalid", nothing changed. A list
    // takes the entry of the whole number typed, none past its ends; a bare PRINT prints
    // one copy.
    void numbersReadAsTypedIntoTheirField()
    {
        StandIn w;
        CommandInterpreter interpreter(w);
        // The program's number fields beside the stand-in's spin boxes: a whole-number
        // and a decimal line edit, and a font size box (a list of sizes that takes others
        // typed into it).
        auto *rows = new QLineEdit;
        rows->setObjectName("rowsEdit");
        rows->setValidator(new WholeNumberValidator(1, 90, rows));
        auto *length = new QLineEdit;
        length->setObjectName("lengthEdit");
        length->setValidator(new DoubleValidator(0.0, 120.0, 3, length));
        auto *fontSize = new QComboBox;
        fontSize->setObjectName("fontSize");
        fontSize->setEditable(true);
        fontSize->setInsertPolicy(QComboBox::NoInsert);
        for (int size = 6; size <= 72; size += 2)
            fontSize->addItem(QString::number(size));
        fontSize->setValidator(new WholeNumberValidator(6, 720, fontSize));
        for (QWidget *field : std::initializer_list<QWidget *>{rows, length, fontSize}) {
            w.central.layout()->addWidget(field);
            field->show();
        }
        // Where a user types the numbers of the commands without a widget: the print
        // dialog's copies box, a whole-number field of the scale axes, and one that reads
        // a list's index.
        NumberSpinBox copies;
        copies.setRange(1, Printer::MaxCopies);
        NumberSpinBox axes;
        axes.setRange(1, 3);
        NumberSpinBox index;
        index.setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());

        // A text typed whole into a line edit or a spin box and finished: what it then
        // holds, none when it did not take the text. A spin box that did not take it
        // keeps the value it had, whichever that was.
        const auto typedInto = [](QWidget *field, const QString &text) -> std::optional<QString> {
            if (auto *box = qobject_cast<QSpinBox *>(field)) {
                auto *edit = box->findChild<QLineEdit *>();
                QStringList held;
                for (const int start : {box->minimum(), box->maximum()}) {
                    box->setValue(start);
                    edit->setText(text);
                    QTest::keyClick(box, Qt::Key_Return);
                    held << QString::number(box->value());
                }
                return held.first() == held.last() ? std::optional(held.first()) : std::nullopt;
            }
            auto *edit = qobject_cast<QLineEdit *>(field);
            edit->setText(text);
            QTest::keyClick(edit, Qt::Key_Return);
            return edit->hasAcceptableInput() ? std::optional(edit->text()) : std::nullopt;
        };
        const auto listEntry = [&](const QString &text, int count) -> std::optional<QString> {
            const std::optional<QString> typed = typedInto(&index, text);
            if (!typed || typed->toInt() < 0 || typed->toInt() >= count)
                return std::nullopt;
            return typed;
        };

        struct Field
        {
            QString command;   // with "#" for the number
            QString name;      // the reply's name
            double bottom = 0; // the range, for the numbers past it
            double top = 0;
            QStringList entries; // a list's entries, where it has one
            std::function<std::optional<QString>(const QString &)> typed;
            std::function<QString()> holds; // to see that a refusal changed nothing
        };
        QList<Field> fields;
        const QHash<QString, QList<const std::type_info *>> classes = {
            {"BUTTON", {&typeid(QPushButton), &typeid(SymbolButton)}},
            {"EDIT", {&typeid(QLineEdit), &typeid(QPlainTextEdit), &typeid(BoundedDataEdit)}},
            {"COMBO", {&typeid(QComboBox), &typeid(QFontComboBox)}},
            {"CTEXT", {&typeid(QComboBox), &typeid(QFontComboBox)}},
            {"SPIN", {&typeid(QSpinBox), &typeid(NumberSpinBox)}},
        };
        for (const QString &form : CommandInterpreter::commandForms()) {
            const bool number = form.contains("<number>");
            if (form.contains("<item>") || (!number && !(form.contains("<value>") && form.contains("<name>"))))
                continue;
            const QString command = QString(form).replace("<number>", "#").replace("<value>", "#");
            if (form == "PRINT <number>") {
                fields.append({command, "PRINT", 1, Printer::MaxCopies, {},
                               [&](const QString &t) { return typedInto(&copies, t); },
                               [&] { return QString::number(w.copyCount); }});
                continue;
            }
            if (form == "SET TYPE <number>") {
                fields.append({command, "TYPE", 0, double(w.labelTypeCount - 1), {},
                               [&](const QString &t) { return listEntry(t, w.labelTypeCount); },
                               [&] { return QString::number(w.labelType); }});
                continue;
            }
            if (form == "SET BUTTON scaleAxis <number>") {
                fields.append({command, "scaleAxis", 1, 3, {}, [&](const QString &t) { return typedInto(&axes, t); },
                               [&] { return QString::number(w.scaleAxis); }});
                continue;
            }
            const QString family = form.section(' ', 1, 1);
            QVERIFY2(form.contains("<name>") && classes.contains(family), qPrintable("no field known for " + form));
            QStringList names = interpreter.run("LIST " + QString(family == "CTEXT" ? "COMBO" : family)).split(',');
            names.removeDuplicates();
            for (const QString &name : names) {
                QWidget *widget = nullptr;
                for (const std::type_info *type : classes.value(family)) {
                    if (!widget)
                        widget = findChildWidget(&w.central, *type, name);
                }
                QVERIFY2(widget, qPrintable(family + ' ' + name));
                Field field;
                field.command = QString(command).replace("<name>", name);
                field.name = name;
                auto *box = qobject_cast<QComboBox *>(widget);
                QLineEdit *edit = box ? box->lineEdit() : qobject_cast<QLineEdit *>(widget);
                const QValidator *validator = edit ? edit->validator() : nullptr;
                if (box && family == "COMBO") {
                    field.top = box->count() - 1;
                    field.typed = [&, box](const QString &t) { return listEntry(t, box->count()); };
                    field.holds = [box] { return QString::number(box->currentIndex()); };
                } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
                    field.bottom = spin->minimum();
                    field.top = spin->maximum();
                    field.typed = [&, spin](const QString &t) { return typedInto(spin, t); };
                    field.holds = [spin] { return QString::number(spin->value()); };
                } else if (edit && qobject_cast<QAbstractSpinBox *>(edit->parentWidget())) {
                    continue; // a spin box's own line edit, whose numbers SET SPIN gives
                } else if (validator) {
                    // A number field: its range, from its validator or its spin box.
                    if (const auto *whole = qobject_cast<const QIntValidator *>(validator))
                        std::tie(field.bottom, field.top) = std::pair(whole->bottom(), whole->top());
                    else if (const auto *decimal = qobject_cast<const QDoubleValidator *>(validator))
                        std::tie(field.bottom, field.top) = std::pair(decimal->bottom(), decimal->top());
                    else
                        QFAIL(qPrintable("no range known for " + name));
                    if (box) {
                        for (int i = 0; i < box->count(); ++i)
                            field.entries << box->itemText(i);
                    }
                    field.typed = [&, edit](const QString &t) { return typedInto(edit, t); };
                    field.holds = [edit] { return edit->text(); };
                } else {
                    QVERIFY2(!number, qPrintable("no number field " + name)); // any text, or a list of words
                    continue;
                }
                fields.append(field);
            }
        }

        int cases = 0;
        for (const Field &field : fields) {
            QStringList texts = {"nan", "inf", "0x10", "abc", "", "2e7", "2.5", "2,5",
                                 QString::number(field.top + 1), "2147483648",
                                 QString::number(field.bottom - 1), "-2147483649"};
            // A number within the range that the list has no entry of.
            for (int n = int((field.bottom + field.top) / 2); !field.entries.isEmpty() && n <= field.top; ++n) {
                if (!field.entries.contains(QString::number(n))) {
                    texts << QString::number(n);
                    break;
                }
            }
            for (const QString &text : texts) {
                const QString command = QString(field.command).replace("#", text);
                // A bare PRINT is the print of one copy.
                if (field.name == "PRINT" && text.isEmpty())
                    continue;
                const QString before = field.holds();
                const int prints = w.prints;
                const QString reply = interpreter.run(command);
                const QString after = field.holds();
                const std::optional<QString> typed = field.typed(text);
                const QString what = command + " -> " + reply;
                ++cases;
                if (!typed) {
                    const QString refused = field.name == "PRINT" ? command
                                            : field.name == "TYPE" ? command.mid(4).trimmed()
                                                                   : field.name;
                    QCOMPARE(reply, refused + " invalid");
                    QVERIFY2(after == before && w.prints == prints, qPrintable(what));
                } else if (field.name == "PRINT") {
                    QCOMPARE(reply, command + " done");
                    QVERIFY2(QString::number(std::clamp(w.copyCount, 1, Printer::MaxCopies)) == *typed, qPrintable(what));
                } else {
                    QCOMPARE(reply, field.name + '=' + *typed);
                }
            }
        }
        // Every kind of field met: the copies, the label types, the scale axes, lists,
        // both kinds of spin box, whole-number and decimal fields, the font size box.
        QVERIFY2(fields.size() >= 11, qPrintable(QString::number(fields.size())));
        QVERIFY(cases > 100);
    }

    // Item numbers come from one counter: a new item never takes a number back.
    void itemNumbersNeverReused()
    {
        auto *first = new TextItem;
        const quint32 number = first->itemNumber();
        delete first;
        TextItem second;
        QCOMPARE(second.itemNumber(), number + 1);
        QCOMPARE(itemName(&second), "T" + QString::number(number + 1));
    }
};

QTEST_MAIN(TstInterpreter)
#include "tst_interpreter.moc"
