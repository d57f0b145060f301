// The label setup dialog's designer form on its own: objects, their order and kinds,
// texts, check states, the tab chain, and which texts a retranslation sets. Built twice:
// with the program's form and with the older release's (KELVANE_REMOTE), which places
// every widget itself, reads "Ok" and names nothing for accessibility.

#ifdef KELVANE_REMOTE
#include "ui_preferences_remote.h"
#else
#include "ui_preferences.h"
#endif

#include <QGridLayout>
#include <QTest>

namespace {

#ifdef KELVANE_REMOTE
// A constant rather than a macro at each use, so tests choose expected values with ordinary
// conditions. Both branches are compiled in either build, which means every member a test names
// must exist in both generated headers.
constexpr bool olderRelease = true;
#else
constexpr bool olderRelease = false;
#endif

// One fresh dialog per test function or data row, so clicks and changed texts never carry over.
// The widgets belong to the dialog and are deleted with it; ui holds plain pointers to them and
// must not be used once the dialog is gone.
struct Form
{
    QDialog dialog;
    Ui_Preferences ui;
    Form() { ui.setupUi(&dialog); }
};

// Walks the tree depth first: a widget's name comes out before those of its descendants, and these
// before its next sibling. So dimensionsGroup is followed by widthLabel and the rest of its
// content, and only then by orientationGroup.
QStringList widgetNames(const QObject *parent)
{
    QStringList names;
    // Layouts are children too, but isWidgetType() drops them. Widgets put in a layout are
    // parented to the widget that owns it, so one expected list serves both the build with layouts
    // and the one without.
    for (const QObject *child : parent->children()) {
        // Widgets that a widget makes for itself (the combo box's list) have no name.
        if (child->isWidgetType() && !child->objectName().isEmpty() && !child->objectName().startsWith("qt_")) {
            names << child->objectName();
            names << widgetNames(child);
        }
    }
    return names;
}

} // namespace

// Qt Test runs the private slots in the order declared. texts_data() is not a test itself: by its
// name it supplies the rows for texts(), which runs once for each row.
class TestPreferencesForm : public QObject
{
    Q_OBJECT

private slots:
    void objects();
    void initialStates();
    void texts_data();
    void texts();
    void tabChain();
    void retranslation();
};

void TestPreferencesForm::objects()
{
    Form form;
    QCOMPARE(form.dialog.objectName(), "Preferences");
    QCOMPARE(form.dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(form.dialog.windowTitle(), "Preferences");
    QCOMPARE(form.dialog.size(), olderRelease ? QSize(700, 500) : QSize(762, 555));

    // Children in the order of creation, those of a group box inside it; the four raised
    // widgets come last, in the order they were raised.
    const QStringList widgets = {
        "dimensionsGroup", "widthLabel", "widthEdit", "widthDown", "widthUp", "lengthLabel", "lengthEdit",
        "lengthDown", "lengthUp", "orientationGroup", "portraitButton", "landscapeButton", "labelLengthGroup",
        "staticLengthButton", "dynamicLengthButton", "labelTypeLabel", "labelTypeButton", "labelTypeArrow",
        "ribbonTypeLabel", "ribbonType", "snapToGridButton", "pageSetupButton", "okButton", "cancelButton",
        "title", "copyrightGroup", "logo", "about1", "about2", "offsetGroup", "horizontalLabel",
        "horizontalOffset", "offsetLeft", "offsetRight", "verticalLabel", "verticalOffset", "offsetDown",
        "offsetUp", "supplyMatchGroup", "matchSupplyButton", "userSelectButton",
    };
    QCOMPARE(widgetNames(&form.dialog), widgets);

    // The flat name list cannot show nesting: horizontalOffset as a sibling right after
    // offsetGroup would give the same sequence. These parents settle it for sample widgets.
    QCOMPARE(form.ui.horizontalOffset->parent(), form.ui.offsetGroup);
    QCOMPARE(form.ui.matchSupplyButton->parent(), form.ui.supplyMatchGroup);
    QCOMPARE(form.ui.labelTypeArrow->parent(), &form.dialog);
    QStringList layouts;
    // The search is recursive, so layouts nested in others or set on group boxes count as well as
    // the dialog's own.
    for (const QLayout *layout : form.dialog.findChildren<QLayout *>()) {
        if (!layout->objectName().isEmpty())
            layouts << layout->objectName();
    }
    QCOMPARE(layouts.size(), olderRelease ? 0 : 12);
    if (!olderRelease) {
        QCOMPARE(form.dialog.layout()->objectName(), "gridLayout_9");
        int row, column, rowSpan, columnSpan;
        // Reached only if the name check above passed, since a failed QCOMPARE returns from the
        // function. offsetGroup has to sit directly in this grid, because indexOf() does not look
        // into nested layouts. The expected numbers read as row 2, column 1, two rows high and one
        // column wide.
        auto *grid = static_cast<QGridLayout *>(form.dialog.layout());
        grid->getItemPosition(grid->indexOf(form.ui.offsetGroup), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({2, 1, 2, 1}));
    } else {
        // Fixed geometry can be read without showing the dialog, whereas a layout assigns
        // positions only when it is activated. That is why exact rectangles are compared in this
        // branch alone.
        QCOMPARE(form.ui.title->geometry(), QRect(10, 0, 401, 31));
        QCOMPARE(form.ui.ribbonType->geometry(), QRect(110, 380, 291, 51));
        QCOMPARE(form.ui.okButton->geometry(), QRect(210, 440, 91, 52));
        QCOMPARE(form.ui.cancelButton->geometry(), QRect(310, 440, 91, 52));
        // Every widget lies inside the dialog, and inside its group.
        for (QWidget *w : form.dialog.findChildren<QWidget *>()) {
            // geometry() is in the parent's coordinates and rect() starts at 0,0, so the two
            // compare directly. For cancelButton, 310 + 91 = 401 fits in the width of 700 and 440
            // + 52 = 492 in the height of 500.
            if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }
}

// Four buttons checked, their partners not, and no button group between them.
void TestPreferencesForm::initialStates()
{
    Form form;
    // The const applies to the pointers, not to the widgets, so click() below still works through
    // this reference.
    const Ui_Preferences &ui = form.ui;
    for (QPushButton *b : {ui.landscapeButton, ui.matchSupplyButton, ui.staticLengthButton, ui.snapToGridButton}) {
        QVERIFY2(b->isCheckable() && b->isChecked(), qPrintable(b->objectName()));
        QVERIFY(!b->group());
    }
    for (QPushButton *b : {ui.portraitButton, ui.userSelectButton, ui.dynamicLengthButton}) {
        QVERIFY2(b->isCheckable() && !b->isChecked(), qPrintable(b->objectName()));
    }
    // group() would not reveal auto-exclusive buttons, which uncheck siblings under the same
    // parent without a group. The click does: portraitButton goes from unchecked to checked, and
    // landscapeButton would be cleared if the two were exclusive.
    ui.portraitButton->click();
    QVERIFY(ui.portraitButton->isChecked());
    QVERIFY(ui.landscapeButton->isChecked()); // exclusivity is the dialog's business

    // The form supplies no ribbon entries and only a placeholder for the label type; code using
    // the form has to fill in both.
    QCOMPARE(ui.ribbonType->count(), 0);
    QCOMPARE(ui.labelTypeButton->text(), "Unknown");
    QCOMPARE(ui.labelTypeArrow->text(), QString(QChar(0x25BC)));
    QCOMPARE(ui.labelTypeArrow->font().pointSize(), 14);
    QVERIFY(ui.labelTypeArrow->isFlat());
    QVERIFY(ui.logo->isFlat());
    QCOMPARE(ui.logo->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ui.logo->iconSize(), QSize(50, 50));
    QVERIFY(!ui.logo->icon().isNull());
    QVERIFY(ui.title->font().bold());
    QVERIFY(!ui.about1->font().bold());
    QCOMPARE(ui.about1->font().pointSize(), 12);
    QCOMPARE(ui.widthEdit->minimumSize(), QSize(91, 51));
    QCOMPARE(ui.horizontalOffset->minimumSize(), QSize(61, 51));
    QVERIFY(!ui.widthEdit->validator());

    // Auto-default is off everywhere but on OK, the logo and the arrow.
    for (QPushButton *b : form.dialog.findChildren<QPushButton *>()) {
        // A QPushButton inside a QDialog is auto-default unless told otherwise, and then Enter
        // presses it while it has focus. The comparison works both ways: a new button left at Qt's
        // default fails here, and so does one of the three exceptions if it is switched off.
        const bool keeps = b == ui.okButton || b == ui.logo || b == ui.labelTypeArrow;
        QVERIFY2(b->autoDefault() == keeps, qPrintable(b->objectName()));
    }
    // The eight step buttons share one look. Without auto-repeat, holding one down gives a single
    // click, and the 50 by 52 minimum leaves room for the 48 by 48 icon.
    for (QPushButton *b : {ui.widthDown, ui.widthUp, ui.lengthDown, ui.lengthUp, ui.offsetLeft, ui.offsetRight,
                           ui.offsetDown, ui.offsetUp}) {
        QCOMPARE(b->iconSize(), QSize(48, 48));
        QVERIFY(!b->icon().isNull());
        QVERIFY(!b->autoRepeat());
        QCOMPARE(b->minimumSize(), QSize(50, 52));
    }
}

void TestPreferencesForm::texts_data()
{
    // Values are streamed into a row in the order of these columns, and texts() fetches them by
    // the same names and types, so a change here must be made in both places.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("accessible");

    // Only the visible text differs between the builds; the accessible name in the okButton row
    // stays "OK".
    const QString ok = olderRelease ? "Ok" : "OK";
    // Each row needs all four strings, since r[3] is read in the newer build: object name, text,
    // tip, accessible name. The about1 text is built from a count to keep its run of blanks exact:
    // 6 + 31 + 10 = 47 characters.
    const QList<QStringList> rows = {
        {"widthEdit", "", "Label Width", "Width"},
        {"widthDown", "", "Decrease Label Width", "DecreaseWidth"},
        {"widthUp", "", "Increase Label Width", "IncreaseWidth"},
        {"lengthEdit", "", "Label Length", "Length"},
        {"lengthDown", "", "Decrease Label Length", "DecreaseLength"},
        {"lengthUp", "", "Increase Label Length", "IncreaseLength"},
        {"portraitButton", "Portrait", "Set Orientation to Portrait", "Portrait"},
        {"landscapeButton", "Landscape", "Set Orientation to Landscape", "Landscape"},
        {"horizontalOffset", "", "Label Print Position Horizontal Offset", "Horizontal"},
        {"offsetLeft", "", "Shift Label Print Position Left", "ShiftLeft"},
        {"offsetRight", "", "Shift Label Print Position Right", "ShiftRight"},
        {"verticalOffset", "", "Label Print Position Vertical Offset", "Vertical"},
        {"offsetDown", "", "Shift Label Print Position Down", "ShiftDown"},
        {"offsetUp", "", "Shift Label Print Position Up", "ShiftUp"},
        {"matchSupplyButton", "Auto", "Use Label Type of Current Supply", "Auto"},
        {"userSelectButton", "Manual", "Use User Selected Label Type", "Manual"},
        {"staticLengthButton", "Fixed", "Use Fixed Label Length", "Fixed"},
        {"dynamicLengthButton", "Dynamic", "Make Label Length Automatically Fit Items", "Dynamic"},
        {"labelTypeButton", "Unknown", "Current Label Type", "LabelType"},
        {"labelTypeArrow", QString(QChar(0x25BC)), "Select Category", ""},
        {"ribbonType", "", "Current Ribbon Type", "RibbonType"},
        {"snapToGridButton", "Snap to\nGrid", "Align Items on an Invisible Grid", "SnapToGrid"},
        {"pageSetupButton", "Printer\nSetup", "Set Printer Preferences", "PrinterSetup"},
        {"okButton", ok, "Accept Changes and Exit Dialog", "OK"},
        {"cancelButton", "Cancel", "Discard Changes and Exit Dialog", "Cancel"},
        {"title", "Kelvane Setup", "", ""},
        {"about1", "Korvel" + QString(31, ' ') + "2.0.18.021", "", ""},
        {"widthLabel", "Width:", "", ""},
        {"lengthLabel", "Length:", "", ""},
        {"horizontalLabel", "Horizontal:", "", ""},
        {"verticalLabel", "Vertical:", "", ""},
        {"labelTypeLabel", "Label Type:", "", ""},
        {"ribbonTypeLabel", "Ribbon Type:", "", ""},
        {"dimensionsGroup", "Label Dimensions", "", ""},
        {"orientationGroup", "Orientation", "", ""},
        {"offsetGroup", "Offset", "", ""},
        {"supplyMatchGroup", "Supply Match", "", ""},
        {"labelLengthGroup", "Label Length", "", ""},
        {"copyrightGroup", "", "", ""},
    };
    // The object name doubles as the row's label, so a failure names its widget. For the older
    // release the last column is replaced by a null string, which compares equal to an empty
    // accessible name.
    for (const QStringList &r : rows)
        QTest::newRow(qPrintable(r[0])) << r[0] << r[1] << r[2] << (olderRelease ? QString() : r[3]);
}

void TestPreferencesForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(QString, accessible);

    Form form;
    QWidget *w = form.dialog.findChild<QWidget *>(name);
    QVERIFY(w);
    // Group boxes keep their caption in "title", labels, buttons and line edits in "text". A combo
    // box has no "text" property, so for ribbonType the text column is not compared.
    const char *textProperty = qobject_cast<QGroupBox *>(w) ? "title" : "text";
    if (w->metaObject()->indexOfProperty(textProperty) >= 0)
        QCOMPARE(w->property(textProperty).toString(), text);
    QCOMPARE(w->toolTip(), tip);
    // One column serves both, so tool tip and status tip must stay identical.
    QCOMPARE(w->statusTip(), tip);
    QCOMPARE(w->accessibleName(), accessible);
    if (!qobject_cast<QGroupBox *>(w) || name != "copyrightGroup")
        QCOMPARE(w->font().pointSize(), name == "labelTypeArrow" ? 14 : 12);
}

void TestPreferencesForm::tabChain()
{
    Form form;
    const QStringList chain = {
        "widthEdit", "widthDown", "widthUp", "lengthEdit", "lengthDown", "lengthUp", "portraitButton",
        "landscapeButton", "matchSupplyButton", "staticLengthButton", "dynamicLengthButton", "labelTypeButton",
        "ribbonType", "snapToGridButton", "pageSetupButton", "okButton", "cancelButton", "horizontalOffset",
        "offsetLeft", "offsetRight", "verticalOffset", "offsetDown", "offsetUp",
    };
    // The next widget that the Tab key reaches.
    const auto nextStop = [](QWidget *w) {
        // Reads the focus chain directly, which works on a dialog that is never shown. It steps
        // before testing, so the start is not its own answer. The mask accepts Qt::StrongFocus,
        // which contains the Tab bit, and skips click-only or unfocusable widgets. The chain is a
        // ring, so the loop ends at the latest back at a named start that takes Tab.
        do
            w = w->nextInFocusChain();
        while ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->objectName().isEmpty());
        return w;
    };
    // The 23 names give 22 steps. Another named widget that accepts Tab between two neighbours
    // fails the test; where Tab goes after offsetUp is not checked.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget *w = form.dialog.findChild<QWidget *>(chain[i]);
        QCOMPARE(nextStop(w)->objectName(), chain[i + 1]);
    }
}

// Retranslating puts every translated text back and leaves the arrow alone.
void TestPreferencesForm::retranslation()
{
    Form form;
    // Each value is spoiled first, so a text that is right afterwards can only come from
    // retranslateUi().
    form.ui.labelTypeArrow->setText("x");
    form.ui.labelTypeButton->setText("Chosen");
    form.ui.okButton->setToolTip("");
    form.dialog.setWindowTitle("");
    form.ui.retranslateUi(&form.dialog);
    QCOMPARE(form.ui.labelTypeArrow->text(), "x");
    // A label type shown on this button is lost on retranslation, so code that calls
    // retranslateUi() later must set it again.
    QCOMPARE(form.ui.labelTypeButton->text(), "Unknown");
    QCOMPARE(form.ui.okButton->toolTip(), "Accept Changes and Exit Dialog");
    QCOMPARE(form.dialog.windowTitle(), "Preferences");
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPreferencesForm)
#include "tst_preferencesform.moc"
