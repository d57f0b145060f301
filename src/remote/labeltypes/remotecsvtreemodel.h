#pragma once

#include <QAbstractItemModel>

#include <vector>

class CsvTableModel;

// The label-type tree of the older release's label setup dialog (the printing library's
// twin built for Kelvane-Remote uses it in place of the program's tree): the rows of
// the settings object's LabelType.csv sorted into thirteen fixed groups, the continuous
// widths 1/2" to 9" (no 5"), "Shrink Tubing", "Die Cut", "Blackmark Sensed" and
// "Custom". Two levels: the groups at the top (internal id 1), under group g its rows
// (internal id g + 2). Choosing a group chooses its first row, and every group holds at
// least one (a placeholder row when none of the table belongs there).
class CsvTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int GroupCount = 13;

    explicit CsvTreeModel(QObject *parent = nullptr);
    ~CsvTreeModel() override;

    // Sorts the table's rows into the groups when the table was opened on path (the
    // shell folder's LabelType.csv); false, with every group empty, otherwise.
    bool load(const QString &path);

    // The table row an index stands for: a row's own, a group's first; 0 for an
    // invalid index, or a group that holds none.
    int tableRowForIndex(const QModelIndex &index) const;
    // The label-setup tree's names for the same: every line chooses a label type.
    int labelTypeForIndex(const QModelIndex &index) const { return tableRowForIndex(index); }
    bool isLabelType(const QModelIndex &index) const { return index.isValid(); }

    // The group of a row of the table (class in column 5, width in inches in column 7,
    // category in column 11).
    static int groupFor(int typeClass, int category, const QString &width);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString cell(int row, int column) const;
    QString groupCaption(int group) const;

    const CsvTableModel *m_table;
    std::vector<int> m_groups[GroupCount];
};
