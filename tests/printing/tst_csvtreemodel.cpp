// The label-type tree: what it makes of a small LabelType.csv on a desktop PC and on the
// touch screen, the width groups, and the window that reports the choice.

#include "csvtreemodel.h"
#include "setupfixture.h"
#include "treeview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kelvane::test;

namespace {

// One line per node, indented by depth: the three shown columns, and "#row" for the
// label types.
void dumpNodes(const CsvTreeModel &model, const QModelIndex &parent, int depth, QStringList &lines)
{
    // Walks the tree depth first, so a node's line stands right before those of its children.
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex index = model.index(r, 0, parent);
        QStringList cells;
        for (int c = 0; c < 3; ++c)
            cells << model.index(r, c, parent).data().toString();
        QString line = QString(depth * 2, ' ') + cells.join(" | ");
        // isLabelType has to be asked first: labelTypeForIndex gives 0 for a category or group as
        // well, and 0 is also the row of Custom Continuous.
        if (model.isLabelType(index))
            line += QString(" #%1").arg(model.labelTypeForIndex(index));
        lines << line;
        // The column 0 index is passed on because the other columns have no children.
        dumpNodes(model, index, depth + 1, lines);
    }
}

QStringList dump(const CsvTreeModel &model)
{
    QStringList lines;
    for (int c = 0; c < model.columnCount(); ++c)
        lines << model.headerData(c, Qt::Horizontal).toString();
    // Until here the list held one header per column; it now starts over with these joined into a
    // single line, and the nodes follow.
    lines = QStringList{lines.join(" | ")};
    dumpNodes(model, QModelIndex(), 0, lines);
    return lines;
}

// Call this after freshSetupConfig: the shell directory is that of the current setup, and load
// accepts no table but the one that setup opened.
QString labelTypePath()
{
    return shellDirectory() + "/LabelType.csv";
}

// Continuous with its nine width groups, which are there even when no label type falls into them.
// There is no 5" group; such stock goes under 6".
const QStringList groupSkeleton = {
    "Continuous |  | ", "  1/2\" |  | ", "  1\" |  | ", "  2\" |  | ", "  3\" |  | ", "  4\" |  | ",
    "  6\" |  | ",      "  7\" |  | ",   "  8\" |  | ", "  9\" |  | ",
};

} // namespace

// Loads label tables into CsvTreeModel and compares the whole tree as text lines, then drives
// TreeView and logs the signals it sends. Each test but widthGroups first calls freshSetupConfig,
// where true stands for the desktop and false for the touch screen, because the model and the
// window both take their form from that setup. The model is loaded after that and only then given
// to a view. Expected lines end in "#row", the number that selectSignal reports for a label type.
class TestCsvTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void desktopTree();
    void touchScreenTree();
    void headerOnlyTable();
    void loadRefusesAnotherTable();
    void widthGroups_data();
    void widthGroups();
    void modelIndexes();
    void viewReportsLabelTypesOnly();
    void okAndCloseSendTheChoiceAgain();
    void windowEvents();
    void shippedTable();
};

void TestCsvTreeModel::cleanup()
{
    // Qt Test calls this after every test and every data row, so no test starts with the settings
    // or the table of the one before.
    Config::destroy();
}

// Categories in their fixed order, continuous stock by width group, sorted by width text
// ("10" before "8.01"), rows without SKU left out, the later of two neighbouring lines of
// one name kept (row 7 over row 12, row 22 over 21), a missing name showing the row
// number, a TAB inside a name splitting it.
void TestCsvTreeModel::desktopTree()
{
    // The setup comes before the model: load compares its path with the table that the settings
    // object has opened.
    freshSetupConfig(true);
    CsvTreeModel model;
    QVERIFY(model.load(labelTypePath()));
    const QStringList expected = QStringList{"Type | Width | Name"} + QStringList{
        "Continuous |  | ",
        "  1/2\" |  | ",
        "     | 0 | Custom Continuous #0",
        "     | 0.5 | Half Inch #1",
        "  1\" |  | ",
        "     | 0.51 | Just Over Half #2",
        "     | 0.8 | Shared #22",
        "     | 1 | Not Tubing #19",
        "  2\" |  | ",
        "  3\" |  | ",
        "  4\" |  | ",
        "  6\" |  | ",
        "     | 4.5 | Four and a Half #8",
        "     | 5 | Five #9",
        "  7\" |  | ",
        "  8\" |  | ",
        "     | 8 | Eight #10",
        "  9\" |  | ",
        "     | 10 | Ten #17",
        "     | 8.01 | Just Over Eight #11",
        "     | 8.5 | Eight and a Half #15",
        "     | 9 | Nine #16",
        "Shrink Tubing |  | ",
        "   | 0.25 | Tubing #3",
        "   | 0.5 | Sleeve #4",
        "   | 1 | Sleeve Landscape #24",
        "Die Cut |  | ",
        "   | 1 | 14 #14",
        "   | 2 | Die Four Portrait #23",
        "   | 2 | Die Zero #6",
        "   | 2 | Tab #20",
        "   | 2 | Text Code #18",
        "   | 3 | Twin #7",
        "BlackMark Sensed |  | ",
        "   | 2 | Black Mark #5",
        "Custom |  | ",
    };
    QCOMPARE(dump(model), expected);

    // The split name keeps every part as a value; the row number stays last.
    const QModelIndex tab = findName(&model, "Tab");
    // Checked on its own so that a name missing from the tree fails here, not as a wrong row
    // number below.
    QVERIFY(tab.isValid());
    QCOMPARE(model.labelTypeForIndex(tab), 20);
}

// The SKU takes the width's place, and so decides the order and which twin survives.
void TestCsvTreeModel::touchScreenTree()
{
    freshSetupConfig(false);
    CsvTreeModel model;
    QVERIFY(model.load(labelTypePath()));
    // Twin shows the effect: here row 12 survives with DUP-B and leads Die Cut, while the desktop
    // tree keeps row 7 at its end. The order is again that of text, so KC-1000-01 stands before
    // KC-801-01.
    const QStringList expected = QStringList{"Type | SKU | Name"} + QStringList{
        "Continuous |  | ",
        "  1/2\" |  | ",
        "     | KC-000-00 | Custom Continuous #0",
        "     | KC-050-01 | Half Inch #1",
        "  1\" |  | ",
        "     | KC-051-01 | Just Over Half #2",
        "     | KC-100-04 | Not Tubing #19",
        "     | KC-S2 | Shared #22",
        "  2\" |  | ",
        "  3\" |  | ",
        "  4\" |  | ",
        "  6\" |  | ",
        "     | KC-450-01 | Four and a Half #8",
        "     | KC-500-01 | Five #9",
        "  7\" |  | ",
        "  8\" |  | ",
        "     | KC-800-01 | Eight #10",
        "  9\" |  | ",
        "     | KC-1000-01 | Ten #17",
        "     | KC-801-01 | Just Over Eight #11",
        "     | KC-850-01 | Eight and a Half #15",
        "     | KC-900-01 | Nine #16",
        "Shrink Tubing |  | ",
        "   | KD-400-40 | Sleeve Landscape #24",
        "   | KT-025-01 | Tubing #3",
        "   | KV-050-01 | Sleeve #4",
        "Die Cut |  | ",
        "   | DUP-B | Twin #12",
        "   | KD-000-01 | Die Zero #6",
        "   | KD-100-00 | 14 #14",
        "   | KD-200-04 | Die Four Portrait #23",
        "   | KD-TAB-01 | Tab #20",
        "   | KD-TXT-01 | Text Code #18",
        "BlackMark Sensed |  | ",
        "   | KB-200-01 | Black Mark #5",
        "Custom |  | ",
    };
    QCOMPARE(dump(model), expected);
}

void TestCsvTreeModel::headerOnlyTable()
{
    const QString shell = freshDir("headeronly");
    QFile file(shell + "/LabelType.csv");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("SKU,Name,Printers,Color,Background,Format,Orientation,Width,Length\n");
    // Closing writes the buffered header to disk before the setup opens the table.
    file.close();
    freshSetupConfig(true, shell);
    CsvTreeModel model;
    // A table without rows still loads; only a missing or different table is refused.
    QVERIFY(model.load(labelTypePath()));
    const QStringList expected = QStringList{"Type | Width | Name"} + groupSkeleton
                                 + QStringList{"Shrink Tubing |  | ", "Die Cut |  | ",
                                               "BlackMark Sensed |  | ", "Custom |  | "};
    QCOMPARE(dump(model), expected);
}

// A path other than the one the settings object opened, or no table at all: nothing.
void TestCsvTreeModel::loadRefusesAnotherTable()
{
    freshSetupConfig(true);
    CsvTreeModel model;
    QVERIFY(!model.load(shellDirectory() + "/Other.csv"));
    QCOMPARE(model.rowCount(), 0);

    // This time the path is the one the setup would use, but there is no table behind it. A new
    // model is used so that its 0 rows owe nothing to the first attempt.
    freshSetupConfig(true, "/nonexistent");
    CsvTreeModel empty;
    QVERIFY(!empty.load(labelTypePath()));
    QCOMPARE(empty.rowCount(), 0);
}

void TestCsvTreeModel::widthGroups_data()
{
    QTest::addColumn<double>("inches");
    // The group is the position among the nine groups under Continuous, from 0 for 1/2" to 8 for
    // 9".
    QTest::addColumn<int>("group");
    // A group's upper bound belongs to it: 0.5 is still group 0, and 0.51 is group 1. Widths
    // between two groups go to the larger, so 4.5 lands in group 5, labelled 6". The last group
    // has no upper bound and takes 8.01 as well as 100.
    const QList<QPair<double, int>> cases = {
        {0.0, 0}, {0.5, 0}, {0.51, 1}, {1.0, 1}, {1.0001, 2}, {2.0, 2}, {3.0, 3}, {4.0, 4},
        {4.5, 5}, {5.0, 5}, {6.0, 5}, {6.5, 6}, {7.0, 6}, {8.0, 7}, {8.01, 8}, {100.0, 8},
    };
    for (const auto &c : cases)
        QTest::addRow("%g", c.first) << c.first << c.second;
}

void TestCsvTreeModel::widthGroups()
{
    QFETCH(double, inches);
    QFETCH(int, group);
    QCOMPARE(CsvTreeModel::widthGroup(inches), group);
}

void TestCsvTreeModel::modelIndexes()
{
    freshSetupConfig(true);
    CsvTreeModel model;
    QVERIFY(model.load(labelTypePath()));
    // Starting at a label type and going up by parent checks the links that a view follows: Half
    // Inch, its group 1/2", Continuous, then the invalid root.
    const QModelIndex half = findName(&model, "Half Inch");
    const QModelIndex group = half.parent();
    QCOMPARE(group.data().toString(), "1/2\"");
    QCOMPARE(group.row(), 0);
    QCOMPARE(group.parent().data().toString(), "Continuous");
    QVERIFY(!group.parent().parent().isValid());
    QCOMPARE(model.columnCount(group), 3);
    QCOMPARE(model.rowCount(model.index(0, 1)), 0); // only column 0 has children
    // Rows and columns out of range give an invalid index; the columns end at 2.
    QVERIFY(!model.index(99, 0).isValid());
    QVERIFY(!model.index(0, 3).isValid());
    QCOMPARE(model.flags(group), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!model.data(half, Qt::EditRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.isLabelType(group));
    // The 0 is no row number here, which is why isLabelType is checked before it.
    QCOMPARE(model.labelTypeForIndex(group), 0);
}

// A label type sends its row; a category or width group sends nothing.
void TestCsvTreeModel::viewReportsLabelTypesOnly()
{
    freshSetupConfig(true);
    TreeView view;
    auto *model = new CsvTreeModel;
    QVERIFY(model->load(labelTypePath()));
    view.setCsvModel(model);
    // The spy is set up after the model is given to the view, so it counts only what the
    // selections below send.
    QSignalSpy select(&view, &TreeView::selectSignal);

    view.setCurrentIndex(findName(model, "Eight"));
    QCOMPARE(select.count(), 1);
    // takeFirst also empties the spy, so the counts of 0 that follow mean that nothing was sent
    // since.
    QCOMPARE(select.takeFirst().at(0).toInt(), 10);

    // Continuous, Die Cut, Custom and the 3" group. The last two have no children in this table,
    // so a node at the end of a branch is not taken for a label type.
    for (const QModelIndex &node : {model->index(0, 0), model->index(2, 0), model->index(4, 0),
                                    model->index(3, 0, model->index(0, 0))}) {
        view.setCurrentIndex(node);
        // The node does become selected; only the signal stays away.
        QVERIFY(view.selectionModel()->isSelected(node));
        QCOMPARE(select.count(), 0);
    }

    // A click on a category row sends nothing either.
    view.show();
    // The window has to be on screen first, so that the rows are laid out and visualRect gives a
    // real place to click.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect dieCut = view.visualRect(model->index(2, 0));
    // The click goes to the viewport, which receives an item view's mouse events and whose
    // coordinates visualRect uses.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, dieCut.center());
    // This proves that the click hit the row; without it, no signal could simply mean a miss.
    QVERIFY(view.selectionModel()->isSelected(model->index(2, 0)));
    QCOMPARE(select.count(), 0);
}

// OK (on press) and closing the window by its title bar send the choice again, then
// closeSignal; with nothing selected only closeSignal.
void TestCsvTreeModel::okAndCloseSendTheChoiceAgain()
{
    freshSetupConfig(true);
    TreeView view;
    auto *model = new CsvTreeModel;
    QVERIFY(model->load(labelTypePath()));
    view.setCsvModel(model);
    // Both signals write to one list, so their order is checked along with their number.
    QStringList log;
    connect(&view, &TreeView::selectSignal, &view, [&log](int row) { log << QString("select %1").arg(row); });
    connect(&view, &TreeView::closeSignal, &view, [&log] { log << "close"; });
    auto *ok = view.findChild<QPushButton *>("okButton");
    QVERIFY(ok);
    QCOMPARE(ok->text(), "OK");

    // Press and release are sent apart to show which of them acts.
    QTest::mousePress(ok, Qt::LeftButton);
    QCOMPARE(log, QStringList{"close"});
    QTest::mouseRelease(ok, Qt::LeftButton);
    log.clear();

    view.setCurrentIndex(findName(model, "Twin"));
    QTest::mousePress(ok, Qt::LeftButton);
    // The first "select 7" comes from setCurrentIndex, the second from the press, which repeats
    // the choice before it reports the close.
    QCOMPARE(log, (QStringList{"select 7", "select 7", "close"}));
    QTest::mouseRelease(ok, Qt::LeftButton);
    QCOMPARE(log.size(), 3); // nothing more on release

    // Cleared before the window is shown, so the check below also proves that showing it sends
    // nothing.
    log.clear();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.close());
    QCOMPARE(log, (QStringList{"select 7", "close"}));
    QVERIFY(!view.isVisible());
}

void TestCsvTreeModel::windowEvents()
{
    freshSetupConfig(true);
    TreeView view;
    QVERIFY(view.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(view.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!view.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(view.windowModality(), Qt::ApplicationModal);
    QCOMPARE(view.size(), QSize(800, 480));
    QCOMPARE(view.font().pointSize(), 16);

    auto *ok = view.findChild<QPushButton *>("okButton");
    // The button's left edge is 125 from the right edge of the window, 800 - 675. After widening
    // to 1000 it must be at 875, the same distance, with its size unchanged.
    QCOMPARE(ok->geometry(), QRect(675, 0, 90, 40));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.resize(1000, 500);
    // Retried because the resize may reach the window only once events are processed.
    QTRY_COMPARE(ok->pos(), QPoint(875, 0));
    QCOMPARE(ok->size(), QSize(90, 40));

    QSignalSpy exit(&view, &TreeView::exitSignal);
    // Qt sends this event to a window that another modal window blocks. sendEvent delivers it at
    // once, so the signal can be counted without waiting.
    QEvent blocked(QEvent::WindowBlocked);
    QApplication::sendEvent(&view, &blocked);
    QCOMPARE(exit.count(), 1);

    // The window takes its flags and modality from the setup while it is built, so the touch
    // screen needs a second view made after the switch.
    freshSetupConfig(false);
    TreeView touch;
    QVERIFY(touch.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(touch.windowModality(), Qt::NonModal);
}

// The shipped table builds, every stock lands somewhere, and nothing goes under Custom.
void TestCsvTreeModel::shippedTable()
{
    freshSetupConfig(true, sourceDir() + "/data/shell");
    CsvTreeModel model;
    QVERIFY(model.load(labelTypePath()));
    QCOMPARE(model.rowCount(), 5);
    // The categories and width groups are fixed and do not depend on the rows, so these counts
    // match those of the small table.
    QCOMPARE(model.rowCount(model.index(0, 0)), 9);
    QCOMPARE(model.rowCount(model.index(4, 0)), 0);
    int labelTypes = 0;
    // A std::function, because the lambda has to call itself by name; it captures count by
    // reference for that.
    std::function<void(const QModelIndex &)> count = [&](const QModelIndex &parent) {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex index = model.index(r, 0, parent);
            labelTypes += model.isLabelType(index);
            count(index);
        }
    };
    count(QModelIndex());
    // A lower bound, so label types can be added to the table without touching this test, unlike
    // the exact count of black-mark stocks below.
    QVERIFY(labelTypes > 50);
    QCOMPARE(model.rowCount(model.index(3, 0)), 5); // the five black-mark stocks
    // The custom size (row 0) is what a typed size falls back to, not a line to pick.
    QVERIFY(!findName(&model, "Custom").isValid());
}

QTEST_MAIN(TestCsvTreeModel)
#include "tst_csvtreemodel.moc"
