#pragma once

#include <QList>
#include <QVariant>

// One node of the label-type tree: its column values and its children, which it owns.
class CsvTreeItem
{
public:
    CsvTreeItem(const QList<QVariant> &data, CsvTreeItem *parent);
    ~CsvTreeItem();

    CsvTreeItem(const CsvTreeItem &) = delete;
    CsvTreeItem &operator=(const CsvTreeItem &) = delete;

    // The item must already name this node as its parent.
    void appendChild(CsvTreeItem *item);

    // Null when row is outside the children.
    CsvTreeItem *child(int row) const;
    int childCount() const;
    int columnCount() const;
    // Invalid outside the values.
    QVariant data(int column) const;
    CsvTreeItem *parent() const { return parentItem; }
    // The node's place among its parent's children: 0 without a parent, -1 when the
    // parent does not hold it.
    int row() const;

private:
    QList<CsvTreeItem *> childItems;
    QList<QVariant> itemData;
    CsvTreeItem *parentItem;
};
