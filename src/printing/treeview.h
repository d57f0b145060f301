#pragma once

#include <QTreeView>

class CsvTreeModel;
class QPushButton;

// The label-type tree in a window of its own, with an OK button over the right end of
// its header. Each change of selection reports the chosen label type; OK, or closing
// the window by its title bar, reports the current choice again and then closes;
// Escape asks to leave it without the choice.
class TreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;

    // Shows the model, which the view owns from now on (the one shown before is deleted).
    void setCsvModel(CsvTreeModel *model);
    CsvTreeModel *csvTreeModel() const { return csvModel; }

    QModelIndexList selectedIndexList() const { return selectedIndexes(); }

    // Places the OK button at the top right, as tall as the header.
    void fitOkButtonToHeader();

signals:
    // A label-type row of LabelType.csv; categories and width groups send nothing.
    void selectSignal(int labelType);
    void closeSignal();
    // Another modal window blocked the tree.
    void exitSignal();
    // Escape: the tree is to be left without its choice.
    void cancelSignal();

public slots:
    void on_okButton_clicked();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private:
    void reapplySelection();

    QPushButton *okButton;
    CsvTreeModel *csvModel = nullptr;
};
