#include "tablemodel.h"

#include <QHash>
#include <QSet>

namespace {

constexpr int CellAlignment = Qt::AlignLeft | Qt::AlignVCenter; // 0x81

// The text as names are compared without regard to case: each character case-folded.
QString foldedName(const QString &name)
{
    QList<uint> chars = name.toUcs4();
    for (uint &c : chars)
        c = QChar::toCaseFolded(char32_t(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData()), chars.size());
}

} // namespace

// Kept in hashes, so that a header of thousands of equal names costs no more than one
// of distinct names.
struct TableModel::TakenNames
{
    QSet<QString> names; // folded
    // Per folded base name, the first suffix not yet known to be taken. Names are only
    // ever added, so every suffix below it stays taken.
    QHash<QString, qint64> nextSuffix;
};

TableModel::TableModel(int headerRows)
    : QAbstractTableModel(nullptr), headerRows(headerRows)
{
}

TableModel::~TableModel() = default;

int TableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // An empty or unopened source has fewer records than header rows: no data rows.
    return qMax(0, sourceRowCount() - headerRows);
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return sourceColumnCount();
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row() + headerRows, index.column());
    case Qt::TextAlignmentRole:
        return CellAlignment;
    default:
        return QVariant();
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return CellAlignment;
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QString::number(qint64(section) + 1);
    if (headerRows == 0)
        return columnLetters(section);
    if (section >= 0 && section < headerNames.size())
        return headerNames.at(section);
    return QVariant();
}

QString TableModel::fileName() const
{
    return m_fileName;
}

bool TableModel::openFile(const QString &name)
{
    if (!open(name))
        return false;
    m_fileName = name;
    headerNames.clear();
    if (headerRows == 0)
        return true;
    const int n = sourceColumnCount();
    TakenNames taken;
    for (int k = 0; k < n; ++k) {
        QString text = cellText(0, k);
        if (text.isEmpty())
            text = columnLetters(k);
        headerNames.append(uniqueName(text, taken));
    }
    return true;
}

QString TableModel::text(int row, int column) const
{
    if (row < 0 || row > INT_MAX - headerRows)
        return QString();
    return cellText(row + headerRows, column);
}

int TableModel::cellInt(int row, int column, bool *ok, int base) const
{
    return text(row, column).trimmed().toInt(ok, base);
}

uint TableModel::cellUInt(int row, int column, bool *ok, int base) const
{
    return text(row, column).trimmed().toUInt(ok, base);
}

double TableModel::cellDouble(int row, int column, bool *ok) const
{
    return text(row, column).trimmed().toDouble(ok);
}

QString TableModel::columnLetters(int column)
{
    QString result;
    if (column < 0)
        return result;
    int v = column;
    for (;;) {
        const int d = result.isEmpty() ? v : v - 1;
        result.prepend(QChar(u'A' + d % 26));
        if (d / 26 < 1)
            break;
        v = d / 26;
    }
    return result;
}

QString TableModel::uniqueName(const QString &name, TakenNames &taken)
{
    const QString base = foldedName(name);
    if (!taken.names.contains(base)) {
        taken.names.insert(base);
        return name;
    }
    // Digits fold to themselves: the candidate name + k folds to base + k.
    qint64 k = taken.nextSuffix.value(base, 1);
    while (taken.names.contains(base + QString::number(k)))
        ++k;
    taken.names.insert(base + QString::number(k));
    taken.nextSuffix.insert(base, k + 1);
    return name + QString::number(k);
}
