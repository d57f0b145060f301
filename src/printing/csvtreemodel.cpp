#include "csvtreemodel.h"

#include "config.h"
#include "csvtablemodel.h"
#include "csvtreeitem.h"

#include <algorithm>

namespace {

// Columns of the label-type table that the tree reads.
constexpr int SkuColumn = 0;
constexpr int NameColumn = 1;
constexpr int StockCodeColumn = 5;
constexpr int WidthColumn = 7;
constexpr int TubingColumn = 11;

// Stock codes, and the marker that tells tubing among the rows of stock code 1.
constexpr int ContinuousStock = 1;
constexpr int StripedStock = 2;
constexpr int BlackMarkStock = 3;
constexpr int SleeveStock = 40;
constexpr int TubingMarker = 5;

// The categories in tree order; the tree's row of each is its index here.
enum Category { Continuous, ShrinkTubing, DieCut, BlackMarkSensed, Custom, CategoryCount };
const char *const categoryNames[CategoryCount] = {
    QT_TRANSLATE_NOOP("CsvTreeModel", "Continuous"),
    QT_TRANSLATE_NOOP("CsvTreeModel", "Shrink Tubing"),
    QT_TRANSLATE_NOOP("CsvTreeModel", "Die Cut"),
    QT_TRANSLATE_NOOP("CsvTreeModel", "BlackMark Sensed"),
    QT_TRANSLATE_NOOP("CsvTreeModel", "Custom"),
};

// The labels of the width groups of continuous stock, one literal split at its spaces.
const char groupLabels[] = "1/2\" 1\" 2\" 3\" 4\" 6\" 7\" 8\" 9\"";

QString categoryName(Category category)
{
    return CsvTreeModel::tr(categoryNames[category]);
}

Category categoryOfStock(int stockCode, int tubingMarker)
{
    switch (stockCode) {
    case StripedStock:
        return Continuous;
    case BlackMarkStock:
        return BlackMarkSensed;
    case SleeveStock:
        return ShrinkTubing;
    case ContinuousStock:
        return tubingMarker == TubingMarker ? ShrinkTubing : Continuous;
    default:
        return DieCut;
    }
}

} // namespace

CsvTreeModel::CsvTreeModel(QObject *parent)
    : QAbstractItemModel(parent),
      labelTypeTable(Config::instance()->labelTypeTable())
{
    const QList<QVariant> header = {tr("Type"), Config::instance()->isDesktop() ? tr("Width") : tr("SKU"),
                                    tr("Name")};
    rootItem = new CsvTreeItem(header, nullptr);
}

CsvTreeModel::~CsvTreeModel()
{
    delete rootItem;
}

QVariant CsvTreeModel::cell(int row, int column) const
{
    return labelTypeTable->data(labelTypeTable->index(row, column), Qt::DisplayRole);
}

bool CsvTreeModel::load(const QString &path)
{
    if (!labelTypeTable || labelTypeTable->fileName() != path)
        return false;
    addSkeleton();
    QStringList lines = labelTypeLines();
    std::sort(lines.begin(), lines.end()); // code unit by code unit, case counts
    dropRepeatedNames(lines);
    placeLines(lines);
    return true;
}

// The five categories, and the width groups below the first.
void CsvTreeModel::addSkeleton()
{
    const QString empty;
    for (int c = 0; c < CategoryCount; ++c)
        rootItem->appendChild(new CsvTreeItem({categoryName(Category(c)), empty, empty}, rootItem));
    CsvTreeItem *continuous = rootItem->child(Continuous);
    const QStringList labels = QString::fromUtf8(groupLabels).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &label : labels)
        continuous->appendChild(new CsvTreeItem({label, empty, empty}, continuous));
}

// One line per row with a SKU: category, the width (desktop PC) or the SKU, the name and
// the row number, joined by TABs.
QStringList CsvTreeModel::labelTypeLines() const
{
    const bool desktop = Config::instance()->isDesktop();
    const QChar tab = QLatin1Char('\t');
    QStringList lines;
    const int rows = labelTypeTable->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QString sku = cell(r, SkuColumn).toString();
        if (sku.isEmpty())
            continue;
        const Category category = categoryOfStock(cell(r, StockCodeColumn).toString().toInt(),
                                                  cell(r, TubingColumn).toString().toInt());
        const QString first = desktop ? QString::number(cell(r, WidthColumn).toString().toDouble(), 'g', 6)
                                      : sku;
        lines << categoryName(category) + tab + first + tab + cell(r, NameColumn).toString() + tab
                     + QString::number(r);
    }
    return lines;
}

// Of a run of neighbouring lines with the same name (the third part), only the last
// stays.
void CsvTreeModel::dropRepeatedNames(QStringList &lines)
{
    QString remembered;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString name = lines.at(i).split(QLatin1Char('\t'), Qt::SkipEmptyParts).value(2);
        if (name == remembered)
            lines.removeAt(i);
        remembered = name;
    }
}

// Puts each sorted line below its category, or below its width group for continuous
// stock. The path from the root to the parent of the last line carries over, so lines
// of one category that follow each other share the category's node.
void CsvTreeModel::placeLines(const QStringList &lines)
{
    struct Step
    {
        CsvTreeItem *node;
        int depth;
    };
    QList<Step> path = {{rootItem, 0}};
    const auto cutToDepth = [&path](int depth) {
        while (!path.isEmpty() && path.last().depth > depth)
            path.removeLast();
    };
    const QString continuous = categoryName(Continuous);

    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        const int row = parts.last().toInt();
        const QVariant width = cell(row, WidthColumn);

        QList<QVariant> values(parts.cbegin(), parts.cend());
        if (parts.size() == 1)
            values << QString() << QString();

        int depth = 0;
        if (parts.size() >= 2) {
            const QVariant parentFirst = path.last().node->data(0);
            if (parts.first() != parentFirst.toString() && width != parentFirst)
                cutToDepth(0);
            depth = 1;
        }

        if (path.last().depth < depth) {
            // Back at the root: down into the category, and for continuous stock into
            // the width group.
            int child = 0;
            if (parts.first() == continuous) {
                path.append({path.last().node->child(Continuous), depth});
                ++depth;
                child = widthGroup(width.toString().toDouble());
            } else if (parts.first() == categoryName(ShrinkTubing)) {
                child = ShrinkTubing;
            } else if (parts.first() == categoryName(DieCut)) {
                child = DieCut;
            } else if (parts.first() == categoryName(BlackMarkSensed)) {
                child = BlackMarkSensed;
            }
            path.append({path.last().node->child(child), depth});
        } else {
            cutToDepth(depth);
        }

        CsvTreeItem *parent = path.last().node;
        parent->appendChild(new CsvTreeItem(values, parent));
    }
}

CsvTreeItem *CsvTreeModel::item(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<CsvTreeItem *>(index.internalPointer()) : rootItem;
}

int CsvTreeModel::labelTypeForIndex(const QModelIndex &index) const
{
    const CsvTreeItem *node = item(index);
    return node->data(node->columnCount() - 1).toInt();
}

bool CsvTreeModel::isLabelType(const QModelIndex &index) const
{
    if (!index.isValid())
        return false;
    const CsvTreeItem *node = item(index);
    bool ok = false;
    node->data(node->columnCount() - 1).toString().toInt(&ok);
    return ok;
}

QModelIndex CsvTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    CsvTreeItem *child = item(parent)->child(row);
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex CsvTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    CsvTreeItem *parentNode = item(index)->parent();
    if (!parentNode || parentNode == rootItem)
        return QModelIndex();
    return createIndex(parentNode->row(), 0, parentNode);
}

int CsvTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return item(parent)->childCount();
}

int CsvTreeModel::columnCount(const QModelIndex &parent) const
{
    return item(parent)->columnCount();
}

QVariant CsvTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    const CsvTreeItem *node = item(index);
    // The type column names categories and groups only; label-type lines leave it blank.
    if (index.column() == 0)
        return node->data(2) == QVariant(QString()) ? node->data(0) : QVariant();
    return node->data(index.column());
}

QVariant CsvTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return rootItem->data(section);
    return QVariant();
}

Qt::ItemFlags CsvTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
