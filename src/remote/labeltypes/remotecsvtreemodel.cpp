/*
 * Sorts the rows of a label-type table into fixed groups and presents them to Qt views as a
 * two-level tree. load() fills m_groups with table row numbers only; the cell texts stay in the
 * table and are read when a view asks for them. An index's level and group are carried by its
 * internal id, which index() writes and parent(), rowCount(), data() and tableRowForIndex()
 * decode. Until load() has succeeded, the groups have captions but no rows.
 */
#include "csvtreemodel.h"

#include "config.h"
#include "csvtablemodel.h"

namespace {

constexpr quintptr GroupId = 1;
constexpr int ClassColumn = 5;
constexpr int WidthColumn = 7;
constexpr int CategoryColumn = 11;

constexpr int ShrinkTubingGroup = 9;
constexpr int DieCutGroup = 10;
constexpr int BlackmarkGroup = 11;
constexpr int CustomGroup = 12;

// The captions' widths of the continuous groups 0 to 8.
const char *const widthTexts[] = {"1/2", "1", "2", "3", "4", "6", "7", "8", "9"};

// A width that is no number counts as 0, the narrowest group.
int widthGroup(const QString &width)
{
    return continuousWidthGroup(width.toDouble());
}

// The class a placeholder row of an empty group must have.
int placeholderClass(int group)
{
    switch (group) {
    case DieCutGroup:
        return 9;
    case BlackmarkGroup:
        return 3;
    case CustomGroup:
        return 0;
    default:
        return 1;
    }
}

} // namespace

// The table is borrowed from the settings object and not deleted here, so it must outlive the
// model. It may be null, which its readers check.
CsvTreeModel::CsvTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_table(Config::instance()->labelTypeTable())
{
}

CsvTreeModel::~CsvTreeModel() = default;

QString CsvTreeModel::cell(int row, int column) const
{
    return m_table ? m_table->text(row, column) : QString();
}

int CsvTreeModel::groupFor(int typeClass, int category, const QString &width)
{
    // No case yields CustomGroup: class 0 and unknown classes fall to Die Cut, so Custom holds
    // just the placeholder that load() adds. load() indexes m_groups with the result unchecked, so
    // it must stay within 0 to 12.
    switch (typeClass) {
    case 2:
        return widthGroup(width);
    case 3:
        return BlackmarkGroup;
    case 1:
        return category == 5 ? ShrinkTubingGroup : widthGroup(width);
    default:
        return DieCutGroup;
    }
}

bool CsvTreeModel::load(const QString &path)
{
    if (!m_table || m_table->fileName() != path)
        return false;
    beginResetModel();
    for (std::vector<int> &group : m_groups)
        group.clear();
    const int rows = m_table->rowCount();
    for (int r = 0; r < rows; ++r) {
        if (cell(r, 0).isEmpty())
            continue;
        const int group = groupFor(cell(r, ClassColumn).toInt(), cell(r, CategoryColumn).toInt(),
                                   cell(r, WidthColumn));
        m_groups[group].push_back(r);
    }
    // An empty group takes the first row of its wanted class, or row 0 when there is none, so that
    // choosing the group still yields a row. A row can thus stand in two groups: one of class 0
    // sorted into Die Cut may also fill Custom.
    for (int g = 0; g < GroupCount; ++g) {
        if (!m_groups[g].empty())
            continue;
        const int wanted = placeholderClass(g);
        int placeholder = 0;
        for (int r = 0; r < rows; ++r) {
            if (cell(r, ClassColumn).toInt() == wanted) {
                placeholder = r;
                break;
            }
        }
        m_groups[g].push_back(placeholder);
    }
    endResetModel();
    return true;
}

int CsvTreeModel::tableRowForIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() < GroupId)
        return 0;
    // Rows and groups are checked: a group that holds nothing (the table did not load)
    // chooses row 0.
    const bool isGroup = index.internalId() == GroupId;
    // Casting to unsigned turns a negative row into a huge number, so one upper bound rejects both
    // ends. Row 2 under Die Cut has id 12: the group is 12 - 2 = 10, and the answer is
    // m_groups[10][2].
    const quintptr group = isGroup ? quintptr(index.row()) : index.internalId() - 2;
    if (group >= GroupCount)
        return 0;
    const std::vector<int> &rows = m_groups[group];
    const size_t row = isGroup ? 0 : size_t(index.row());
    return row < rows.size() ? rows[row] : 0;
}

QModelIndex CsvTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!parent.isValid())
        return createIndex(row, column, GroupId);
    if (parent.internalId() == GroupId)
        return createIndex(row, column, quintptr(parent.row()) + 2);
    return QModelIndex();
}

QModelIndex CsvTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() <= GroupId)
        return QModelIndex();
    // The parent is given in column 0, the only column for which rowCount() reports children.
    return createIndex(int(index.internalId() - 2), 0, GroupId);
}

int CsvTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return GroupCount;
    if (parent.internalId() == GroupId && parent.column() == 0 && parent.row() >= 0
        && parent.row() < GroupCount)
        return int(m_groups[parent.row()].size());
    return 0;
}

int CsvTreeModel::columnCount(const QModelIndex &) const
{
    return 3;
}

Qt::ItemFlags CsvTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QString CsvTreeModel::groupCaption(int group) const
{
    if (group >= 0 && group <= 8)
        return tr("%1\" Continuous").arg(QLatin1String(widthTexts[group]));
    switch (group) {
    case ShrinkTubingGroup:
        return tr("Shrink Tubing");
    case DieCutGroup:
        return tr("Die Cut");
    case BlackmarkGroup:
        return tr("Blackmark Sensed");
    default:
        return tr("Custom");
    }
}

QVariant CsvTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    if (index.internalId() == GroupId)
        return index.column() == 0 && index.row() >= 0 ? QVariant(groupCaption(index.row())) : QVariant();
    // Columns 1 and 2 show the table's columns 0 and 1, as column 0 holds the group captions;
    // headerData() shifts its sections the same way.
    if (index.column() == 1 || index.column() == 2) {
        const quintptr group = index.internalId() - 2;
        if (group < GroupCount && index.row() >= 0 && size_t(index.row()) < m_groups[group].size())
            return cell(m_groups[group][size_t(index.row())], index.column() - 1);
    }
    return QVariant();
}

QVariant CsvTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Type");
    if ((section == 1 || section == 2) && m_table)
        return m_table->headerData(section - 1, Qt::Horizontal, Qt::DisplayRole);
    return QVariant();
}
