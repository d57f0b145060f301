#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

// The merge-key box that the text, linear and 2D menus share. Its list is built by the
// main window: the "None" entry first, then the data source's columns and the merge
// keywords. Every page with such a box (text, linear, 2D) goes through these functions,
// so that all of them read the list the same way.

// The entry that stands for "no merge key". The main window puts it at the top of the
// list and the menus compare against it, so one translation decides both: a translated
// "None" can never turn into a merge key.
QString noMergeKeyEntry();

// The merge key that a chosen entry stands for: empty for the "None" entry, else the text.
QString mergeKeyForEntry(const QString &entry);

// Shows key in the box: entry 0 for an empty key, else the entry with exactly that text
// (case counts), appended first when the box lacks it. Returns the entry's index.
int showMergeKey(QComboBox *box, const QString &key);

// Refills the box with list, keeping the shown entry when the new list has it (exact
// text); otherwise the box shows its first entry.
void setMergeKeyList(QComboBox *box, const QStringList &list);
