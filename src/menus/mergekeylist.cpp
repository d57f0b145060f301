/*
 * Translates between the entries of a merge-key box and the keys they stand for, the empty key
 * being entry 0, and refills the box around its current choice.
 */
#include "mergekeylist.h"

#include <QComboBox>
#include <QCoreApplication>

QString noMergeKeyEntry()
{
    return QCoreApplication::translate("MergeKeyList", "None");
}

QString mergeKeyForEntry(const QString &entry)
{
    return entry == noMergeKeyEntry() ? QString() : entry;
}

int showMergeKey(QComboBox *box, const QString &key)
{
    int index = 0;
    if (!key.isEmpty()) {
        index = box->findText(key, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            box->addItem(key);
            index = box->count() - 1;
        }
    }
    box->setCurrentIndex(index);
    return index;
}

void setMergeKeyList(QComboBox *box, const QStringList &list)
{
    // Read before clear() empties the box; the text is kept, not the index, because the same key
    // may sit elsewhere in the new list.
    const QString shown = box->currentText();
    box->clear();
    box->addItems(list);
    const int index = box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}
