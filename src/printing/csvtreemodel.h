#pragma once

#include <algorithm>
#include <iterator>

// The width group (0 to 8) of continuous stock of the given width in inches: up to 1/2",
// 1", 2", 3", 4", 6", 7", 8", and wider (9"); there is no 5" group. Both label-type
// trees, the program's and Kelvane-Remote's, group continuous stock by it.
inline int continuousWidthGroup(double inches)
{
    static constexpr double widest[] = {0.5, 1.0, 2.0, 3.0, 4.0, 6.0, 7.0, 8.0};
    const auto group = std::find_if(std::begin(widest), std::end(widest),
                                    [inches](double limit) { return inches <= limit; });
    return int(group - std::begin(widest));
}

#ifdef KELVANE_REMOTE
// Kelvane-Remote's label setup sorts the label types into its own fixed groups.
#include "remotecsvtreemodel.h"
#else

#include <QAbstractItemModel>
#include <QStringList>

class CsvTableModel;
class CsvTreeItem;

// The label types of the settings object's label-type table (LabelType.csv) as a tree:
// the five stock categories at the top, continuous stock further divided into nine
// width groups, and one line per label type below them. Columns: the type (filled on
// category and group lines only), the width (desktop PC) or SKU (touch screen), and
// the name. The model is built once by load() before a view is attached, and is
// read-only from then on.
class CsvTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CsvTreeModel(QObject *parent = nullptr);
    ~CsvTreeModel() override;

    // Builds the tree from the settings object's table, when that table was opened on
    // path (the shell folder's LabelType.csv); false, building nothing, otherwise.
    // Call it once: it adds to what is there.
    bool load(const QString &path);

    // The label-type row (LabelType.csv's data row, from 0) that a valid index stands
    // for; 0 for category and width-group lines.
    int labelTypeForIndex(const QModelIndex &index) const;
    // True for a label-type line, false for categories and width groups.
    bool isLabelType(const QModelIndex &index) const;

    // The width group (0 to 8) of continuous stock of the given width in inches.
    static int widthGroup(double inches) { return continuousWidthGroup(inches); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    using QAbstractItemModel::persistentIndexList;

private:
    CsvTreeItem *item(const QModelIndex &index) const;
    QVariant cell(int row, int column) const;
    void addSkeleton();
    QStringList labelTypeLines() const;
    static void dropRepeatedNames(QStringList &lines);
    void placeLines(const QStringList &lines);

    CsvTreeItem *rootItem;
    const CsvTableModel *labelTypeTable;
};

#endif // KELVANE_REMOTE
