// The older release's label-type tree: LabelType.csv sorted into thirteen fixed groups
// by class, category and width, with a placeholder row in every group that gets none.

#include "remotecsvtreemodel.h"

#include "preferences.h"
#include "treeview.h"

#include "../printing/setupfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace kelvane::test;

class TstRemoteCsvTreeModel : public QObject
{
    Q_OBJECT

private:
    QString shellFolder() const { return sourceDir() + "/tests/remote/shell"; }

    // The names listed under each group, in order.
    static QStringList namesUnder(const CsvTreeModel &model, int group)
    {
        QStringList names;
        const QModelIndex parent = model.index(group, 0);
        for (int r = 0; r < model.rowCount(parent); ++r)
            names << model.index(r, 2, parent).data().toString();
        return names;
    }

private slots:
    void groupsAndPlaceholders()
    {
        freshSetupConfig(true, shellFolder());
        CsvTreeModel model;
        QVERIFY(model.load(shellDirectory() + "/LabelType.csv"));
        QCOMPARE(model.rowCount(), 13);

        const QStringList captions = {"1/2\" Continuous", "1\" Continuous", "2\" Continuous",
                                      "3\" Continuous",   "4\" Continuous", "6\" Continuous",
                                      "7\" Continuous",   "8\" Continuous", "9\" Continuous",
                                      "Shrink Tubing",    "Die Cut",        "Blackmark Sensed",
                                      "Custom"};
        for (int g = 0; g < 13; ++g)
            QCOMPARE(model.index(g, 0).data().toString(), captions.at(g));

        // Widths 0.5, 5.0 and 8.5 go to the 1/2", 6" and 9" groups; a width that is no
        // number counts as 0. Class 1 goes by category 5 or else by width; classes 3
        // and any but 1 to 3 have groups of their own. A row without a name (class 0) is
        // never listed, but is the Custom group's placeholder; groups nothing belongs to
        // get the first class-1 row.
        const QList<QStringList> expected = {
            {"Half Inch", "No Width"}, {"Tubing"}, {"Category Four"}, {"Tubing"}, {"Tubing"},
            {"Five Inch"}, {"Tubing"}, {"Tubing"}, {"Eight And A Half"}, {"Tubing"},
            {"Die Cut Nine", "Die Cut Zero"}, {"Black Mark"}, {"No Name"}};
        for (int g = 0; g < 13; ++g)
            QCOMPARE(namesUnder(model, g), expected.at(g));
    }

    void groupChoosesItsFirstRow()
    {
        freshSetupConfig(true, shellFolder());
        CsvTreeModel model;
        QVERIFY(model.load(shellDirectory() + "/LabelType.csv"));
        const QModelIndex dieCut = model.index(10, 0);
        QCOMPARE(model.tableRowForIndex(dieCut), 6);
        QCOMPARE(model.tableRowForIndex(model.index(1, 0, dieCut)), 9);
        QCOMPARE(model.tableRowForIndex(QModelIndex()), 0);
        QVERIFY(model.isLabelType(dieCut));
        QCOMPARE(model.parent(model.index(1, 0, dieCut)), dieCut);
        QVERIFY(!model.parent(dieCut).isValid());
        QCOMPARE(model.flags(dieCut), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    void header()
    {
        freshSetupConfig(true, shellFolder());
        CsvTreeModel model;
        QVERIFY(model.load(shellDirectory() + "/LabelType.csv"));
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Type"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("SKU"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("Name"));
        QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
    }

    // Without LabelType.csv the groups stay empty; choosing one must not read past
    // its (empty) list.
    void missingTableChoosesRowZero()
    {
        freshSetupConfig(true, freshDir("empty-shell"));
        CsvTreeModel model;
        QVERIFY(!model.load(shellDirectory() + "/LabelType.csv"));
        QCOMPARE(model.rowCount(), 13);
        for (int g = 0; g < 13; ++g) {
            QCOMPARE(model.rowCount(model.index(g, 0)), 0);
            QCOMPARE(model.tableRowForIndex(model.index(g, 0)), 0);
        }
        QCOMPARE(model.tableRowForIndex(model.index(3, 0, model.index(12, 0))), 0);
    }

    // The label setup dialog shows the groups even without the table, and choosing one
    // chooses row 0 instead of reading past an empty list.
    void setupDialogWithoutTable()
    {
        freshSetupConfig(true, freshDir("empty-shell"));
        Preferences preferences;
        TreeView *tree = preferences.labelTypeTree();
        QVERIFY(tree->model());
        QCOMPARE(tree->model()->rowCount(), 13);
        QSignalSpy chosen(tree, &TreeView::selectSignal);
        tree->setCurrentIndex(tree->model()->index(10, 0));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 0);
    }

    // With the table, choosing a group in the dialog chooses its first row.
    void setupDialogChoosesAGroupsFirstRow()
    {
        freshSetupConfig(true, shellFolder());
        Preferences preferences;
        TreeView *tree = preferences.labelTypeTree();
        QSignalSpy chosen(tree, &TreeView::selectSignal);
        tree->setCurrentIndex(tree->model()->index(11, 0));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), 5);
        QCOMPARE(preferences.labelType(), 5);
    }
};

QTEST_MAIN(TstRemoteCsvTreeModel)
#include "tst_remotecsvtreemodel.moc"
