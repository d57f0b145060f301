/*
 * Lets the command interpreter run without the program's real window. An interpreter built on a
 * StandIn reaches it through the RemoteHost overrides, which hand out the live scene, view and
 * widget trees or read and write plain fields. Tests set those public fields to stage a case, such
 * as a missing view or printer, and read them back to see what a command did. The widgets are real
 * Qt ones, so a QApplication must exist before a StandIn is built.
 */
#pragma once

// A small stand-in for the main window that the remote commands act on: a real scene
// with one text item, a label view that records its keys, and a widget tree of every
// class the commands address (with a hidden panel, a hidden field, duplicate names in
// the label setup dialog) plus an "add" button that puts a new text item on the scene.

#include "numberfields.h"
#include "remotehost.h"
#include "scene.h"
#include "symbolbutton.h"
#include "textitem.h"
#include "unitsbutton.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kelvane::test {

// Neither override calls the base class, so a key leaves its trace here and does not scroll the
// view or reach the scene. Presses keep their order for comparison; releases are just counted.
class KeyView : public QGraphicsView
{
public:
    QList<std::pair<int, Qt::KeyboardModifiers>> presses;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override { presses.append({event->key(), event->modifiers()}); }
    void keyReleaseEvent(QKeyEvent *) override { ++releases; }
};

class StandIn : public RemoteHost
{
public:
    StandIn()
    {
        view.setScene(&scene);
        text = new TextItem;
        // Two lines, so that GET TEXT has a line break to write as a backslash and an n.
        text->setText("Hello\nWorld");
        scene.addCanvasItem(text);

        auto *layout = new QVBoxLayout(&central);
        // Adding to the layout makes central the parent, which then deletes the widget; the
        // pointers kept below own nothing.
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(name);
            layout->addWidget(w);
            return w;
        };
        okButton = static_cast<QPushButton *>(add(new QPushButton("OK"), "okButton"));
        // Without this the button would ignore setChecked, and a press would leave no state to
        // check.
        okButton->setCheckable(true);
        addButton = static_cast<QPushButton *>(add(new QPushButton("Add"), "add"));
        QObject::connect(addButton, &QPushButton::clicked, [this] {
            // Read at the click, not at construction, so a test may clear it on a finished window.
            if (!addCreates)
                return;
            auto *item = new TextItem;
            scene.addCanvasItem(item);
            item->setSelected(true);
        });
        units = static_cast<UnitsButton *>(add(new UnitsButton, "unitsButton"));
        units->setCheckable(true);
        symbol = static_cast<SymbolButton *>(add(new SymbolButton, "symbolOne"));
        nameEdit = static_cast<QLineEdit *>(add(new QLineEdit, "nameEdit"));
        notes = static_cast<QPlainTextEdit *>(add(new QPlainTextEdit, "notesEdit"));
        sizes = static_cast<QComboBox *>(add(new QComboBox, "sizeList"));
        // Filling an empty box makes its first entry current, so the tests start at index 0,
        // "Small".
        sizes->addItems({"Small", "Medium", "Large"});
        fonts = static_cast<QFontComboBox *>(add(new QFontComboBox, "fontList"));
        copies = static_cast<QSpinBox *>(add(new QSpinBox, "copies"));
        // Also lifts the value from Qt's default 0 to 1, the value GET SPIN expects.
        copies->setRange(1, 99);
        // The program's own spin box, which reads numbers by its rule.
        padding = static_cast<NumberSpinBox *>(add(new NumberSpinBox, "padding"));
        padding->setRange(1, 99);
        // A hidden field is neither listed nor found...
        add(new QLineEdit, "hiddenEdit")->hide();
        // ...and nothing inside a hidden panel is either.
        QWidget *panel = add(new QWidget, "hiddenPanel");
        auto *secret = new QLineEdit(panel);
        secret->setObjectName("secretEdit");
        // Only the panel is hidden explicitly: secretEdit's own isHidden() stays false, so a
        // lookup must heed its ancestors.
        panel->hide();

        auto *setupLayout = new QVBoxLayout(&setup);
        setupName = new QLineEdit;
        // The same name as the field in central, to show which one a command finds when both are
        // visible.
        setupName->setObjectName("nameEdit");
        setupLayout->addWidget(setupName);
        widthEdit = new QLineEdit;
        widthEdit->setObjectName("widthEdit");
        setupLayout->addWidget(widthEdit);

        // The setup dialog stays hidden until a test shows it.
        central.show();
    }

    // The casts are sound only while the StandIn itself is not const.
    Scene *remoteScene() const override { return const_cast<Scene *>(&scene); }
    QGraphicsView *remoteLabelView() const override { return hasView ? const_cast<KeyView *>(&view) : nullptr; }
    QWidget *remoteCentralWidget() const override { return const_cast<QWidget *>(&central); }
    QWidget *remoteSetupDialog() const override { return const_cast<QWidget *>(&setup); }
    int remoteScaleAxis() const override { return scaleAxis; }
    void remoteSetScaleAxis(int axis) override { scaleAxis = axis; }
    QFont remoteTextMenuFont() const override { return QFont("DejaVu Sans"); }
    int remoteLabelType() const override { return labelType; }
    bool remoteSetLabelType(int type) override
    {
        // Refused before anything changes: with 10 types, 9 is the last accepted, and 10 leaves
        // labelType at 4.
        if (type < 0 || type >= labelTypeCount)
            return false;
        labelType = type;
        return true;
    }
    // Stored unchecked, so a test sees the very count passed in: 3 for PRINT 2.5.
    void remoteSetCopyCount(int n) override { copyCount = n; }
    bool remotePrinterPresent() override { return printerPresent; }
    PrintResult remotePrintNow() override
    {
        // Counts the call whatever its result, so a failed print still differs from one never
        // tried.
        ++prints;
        return printResult;
    }

    Scene scene;
    KeyView view;
    QWidget central;
    QWidget setup;
    TextItem *text = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *addButton = nullptr;
    UnitsButton *units = nullptr;
    SymbolButton *symbol = nullptr;
    QLineEdit *nameEdit = nullptr;
    QPlainTextEdit *notes = nullptr;
    QComboBox *sizes = nullptr;
    QFontComboBox *fonts = nullptr;
    QSpinBox *copies = nullptr;
    NumberSpinBox *padding = nullptr;
    QLineEdit *setupName = nullptr;
    QLineEdit *widthEdit = nullptr;

    bool hasView = true;
    bool addCreates = true;
    bool printerPresent = true;
    PrintResult printResult = PrintResult::Printed;
    int scaleAxis = 1;
    int labelType = 4;
    int labelTypeCount = 10;
    // 0 means no count was set, since even PRINT 0 is expected to arrive as 1.
    int copyCount = 0;
    int prints = 0;
};

} // namespace kelvane::test
