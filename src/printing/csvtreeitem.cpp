/*
 * Keeps a tree node's values and children in lists for lookup by position.
 */
#include "csvtreeitem.h"

CsvTreeItem::CsvTreeItem(const QList<QVariant> &data, CsvTreeItem *parent)
    : itemData(data), parentItem(parent)
{
}

CsvTreeItem::~CsvTreeItem()
{
    // Deleting a node thus frees its whole subtree, recursively.
    qDeleteAll(childItems);
}

void CsvTreeItem::appendChild(CsvTreeItem *item)
{
    childItems.append(item);
}

CsvTreeItem *CsvTreeItem::child(int row) const
{
    return childItems.value(row, nullptr);
}

int CsvTreeItem::childCount() const
{
    return int(childItems.size());
}

int CsvTreeItem::columnCount() const
{
    return int(itemData.size());
}

QVariant CsvTreeItem::data(int column) const
{
    return itemData.value(column);
}

int CsvTreeItem::row() const
{
    if (!parentItem)
        return 0;
    // The list holds non-const pointers, hence the cast; the search is linear.
    return int(parentItem->childItems.indexOf(const_cast<CsvTreeItem *>(this)));
}
