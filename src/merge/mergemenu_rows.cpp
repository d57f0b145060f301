// The merge page's rows, merge values and key, the remembered source and the merge
// section of the label file.

#include "mergemenu.h"
#include "ui_mergemenu.h"

#include "labelsections.h"
#include "numberfields.h"
#include "sorbel.h"

#include <QDataStream>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSignalBlocker>
#include <QTime>

// ---- rows ---------------------------------------------------------------------------

void MergeMenu::setStartRow(int n)
{
    // The guard keeps modified untouched when showRows() writes the same number back into the
    // field. A new start row is the lower limit for both other fields: with start 5, the current
    // and end row validators get 5 as their bottom.
    if (n == startRowValue)
        return;
    startRowValue = n;
    modified = true;
    currentRowValidator->setBottom(n);
    endRowValidator->setBottom(n);
    ui->currentRow->setValidator(currentRowValidator);
    ui->endRow->setValidator(endRowValidator);
}

// Mirror of setStartRow(): the end row is the upper limit for the current and start row fields, so
// with end 20 both validators get 20 as their top.
void MergeMenu::setEndRow(int n)
{
    if (n == endRowValue)
        return;
    endRowValue = n;
    modified = true;
    currentRowValidator->setTop(n);
    startRowValidator->setTop(n);
    ui->currentRow->setValidator(currentRowValidator);
    ui->startRow->setValidator(startRowValidator);
}

// A row outside start to end is ignored, as is the row already current, so a preview is requested
// only for a real change. With rows 1 to 10, typing 12 leaves the current row as it was. The field
// is not rewritten here, which lets the user go on typing.
void MergeMenu::setCurrentRow(int n)
{
    if (n < startRowValue || n > endRowValue || n == currentRowValue)
        return;
    currentRowValue = n;
    emit mergePreviewSignal(false);
}

void MergeMenu::showRows()
{
    ui->currentRow->setText(QString::number(currentRowValue));
    ui->startRow->setText(QString::number(startRowValue));
    ui->endRow->setText(QString::number(endRowValue));
}

void MergeMenu::firstRow()
{
    currentRowValue = startRowValue;
    showRows();
}

// Wraps round: with rows 3 to 5, row 5 is followed by 3. A caller that must stop at the end has to
// ask hasNextRow() first. No preview is requested here; on_next_clicked() does that itself.
void MergeMenu::nextRow()
{
    currentRowValue = currentRowValue + 1 > endRowValue ? startRowValue : currentRowValue + 1;
    showRows();
}

void MergeMenu::showTakenRow()
{
    // Blocks this object's own signals until the method returns, so that putting the row back
    // requests no preview.
    const QSignalBlocker quiet(this);
    currentRowValue = takenRowValue;
    ui->currentRow->setText(QString::number(currentRowValue));
}

bool MergeMenu::hasNextRow() const
{
    return currentRowValue < endRowValue;
}

QString MergeMenu::currentRowText() const
{
    return QString::number(currentRowValue);
}

QString MergeMenu::cellText(int column) const
{
    if (!model)
        return QString();
    // Rows count from 1 here and from 0 in the model, so current row 1 reads model row 0.
    const QVariant value = model->data(model->index(currentRowValue - 1, column), Qt::DisplayRole);
    const QLocale locale;
    switch (value.typeId()) {
    case QMetaType::QTime: return locale.toString(value.toTime(), QLocale::ShortFormat);
    case QMetaType::QDate: return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: return locale.toString(value.toDateTime(), QLocale::ShortFormat);
    default: return value.toString();
    }
}

// QLineEdit sends textEdited for user edits only, so the setText() calls in this class do not come
// back here. Text that does not read as a number leaves the current row alone.
void MergeMenu::on_currentRow_textEdited(const QString &text)
{
    int n = 0;
    if (readWholeNumberField(text, &n))
        setCurrentRow(n);
}

// An emptied row field keeps the row in use.
void MergeMenu::on_startRow_textChanged(const QString &text)
{
    int n = startRowValue;
    readWholeNumberField(text, &n);
    if (n != startRowValue)
        setStartRow(n);
    // The current row goes back to the start of the range, even when the start row itself did not
    // change.
    setCurrentRow(startRowValue);
    // The field itself keeps what is typed ("12," on its way to 12,5) until it is finished.
    ui->currentRow->setText(QString::number(currentRowValue));
}

void MergeMenu::on_endRow_textChanged(const QString &text)
{
    int n = endRowValue;
    readWholeNumberField(text, &n);
    if (n != endRowValue)
        setEndRow(n);
    // A new end row also sends the current row to the start: with rows 1 to 20 and row 7 current,
    // entering 15 makes row 1 current.
    setCurrentRow(startRowValue);
    // The field itself keeps what is typed ("12," on its way to 12,5) until it is finished.
    ui->currentRow->setText(QString::number(currentRowValue));
}

void MergeMenu::on_next_clicked()
{
    nextRow();
    emit mergePreviewSignal(false);
    emit restoreFocusSignal();
}

void MergeMenu::on_prev_clicked()
{
    // Wraps the other way from nextRow(): with rows 3 to 5, going back from 3 gives 5.
    currentRowValue = currentRowValue - 1 < startRowValue ? endRowValue : currentRowValue - 1;
    showRows();
    emit mergePreviewSignal(false);
    emit restoreFocusSignal();
}

// ---- merge key ----------------------------------------------------------------------

void MergeMenu::setMergeList(const QStringList &list)
{
    // The selection is remembered by text, because the same column may stand at another index in
    // the new list.
    const QString current = ui->mergeKey->currentText();
    ui->mergeKey->clear();
    ui->mergeKey->addItems(list);
    const int index = ui->mergeKey->findText(current);
    if (index >= 0)
        ui->mergeKey->setCurrentIndex(index);
}

// An empty key selects entry 0, the entry that on_setKey_clicked() reports as no key. A key
// missing from the list leaves the selection as it is.
void MergeMenu::setMergeKey(const QString &key)
{
    if (key.isEmpty()) {
        if (ui->mergeKey->currentIndex() != 0)
            ui->mergeKey->setCurrentIndex(0);
        return;
    }
    if (ui->mergeKey->currentText() == key)
        return;
    const int index = ui->mergeKey->findText(key);
    if (index >= 0)
        ui->mergeKey->setCurrentIndex(index);
}

void MergeMenu::enableKeySelection(bool enable)
{
    ui->setKey->setEnabled(enable);
    ui->mergeKey->setEnabled(enable);
}

void MergeMenu::on_setKey_clicked()
{
    const int index = ui->mergeKey->currentIndex();
    // Index 0 and the -1 of an empty list both send an empty key.
    emit setMergeKeySignal(index >= 1 ? ui->mergeKey->currentText() : QString());
    emit restoreFocusSignal();
}

// ---- remembered source and label-file section ---------------------------------------

// A fixed entry is recognised by its own text: a path or a connection string that merely
// holds "CSV", "XLS", "ODBC" or "Access" is a source of its own and stays.
void MergeMenu::restoreSource(const QString &nameOrData, int kind)
{
    if (nameOrData.isEmpty() || isFixedText(nameOrData))
        return;
    // Both tests must hold before the text is parsed as a data string; otherwise it becomes the
    // entry's text unchanged.
    const bool odbc = kind == Odbc && Sorbel::isValidKelvaneString(nameOrData);
    QString text = nameOrData;
    if (odbc)
        text = QStringLiteral("%1 (ODBC)").arg(Sorbel(nameOrData).tableName());
    const int index = selectOrAddTable(text, kind);
    if (odbc)
        ui->selectTable->setItemData(index, nameOrData, Qt::UserRole + 1);
    modified = false;
}

void MergeMenu::save(QDataStream &stream)
{
    const QComboBox *list = ui->selectTable;
    int selected = list->currentIndex();
    if (isOpenedTable(selected) && !model)
        selected = tableType();
    // The order and the 32-bit widths are the file format: start, end, selection and count, then a
    // text and a kind for each entry.
    stream << qint32(startRowValue) << qint32(endRowValue) << qint32(selected) << qint32(list->count());
    for (int i = 0; i < list->count(); ++i) {
        const QString data = list->itemData(i, Qt::UserRole + 1).toString();
        if (Sorbel::isValidKelvaneString(data) && fixedKinds.contains(Odbc)) {
            // A typed password never reaches the file: the marker stands in its place.
            Sorbel source(data);
            if (!source.password().isEmpty())
                source.setPassword(Sorbel::blankPassword());
            stream << source.createKelvaneString();
        } else {
            stream << list->itemText(i);
        }
        stream << qint32(list->itemData(i, Qt::UserRole).toInt());
    }
    modified = false;
}

// The writer puts the fixed entries first, all eight kinds on a desktop PC and 0, 1, 2 and
// 7 on the touch screen; files of other origins are recognised by the fixed texts.
int MergeMenu::fixedEntriesOf(const QList<QPair<QString, int>> &entries)
{
    const auto leadingKinds = [&](std::initializer_list<int> kinds) {
        // The size test keeps at() within the list when a section has fewer entries than the
        // pattern.
        if (entries.size() < qsizetype(kinds.size()))
            return false;
        int i = 0;
        for (int kind : kinds)
            if (entries.at(i++).second != kind)
                return false;
        return true;
    };
    if (leadingKinds({0, 1, 2, 3, 4, 5, 6, 7}))
        return 8;
    if (leadingKinds({0, 1, 2, 7}))
        return 4;
    int n = 0;
    // Counts leading fixed texts, eight at most, and stops at the first other text.
    while (n < entries.size() && n <= Access && isFixedText(entries.at(n).first))
        ++n;
    return n;
}

bool MergeMenu::load(QDataStream &stream, int fileVersion)
{
    const std::function<void()> take = readSection(stream, fileVersion);
    if (take)
        take();
    return bool(take);
}

std::function<void()> MergeMenu::readSection(QDataStream &stream, int fileVersion)
{
    kelvane::MergeSection in;
    if (!kelvane::readMergeSection(stream, fileVersion, in))
        return {};
    // The lambda holds its own copy of the section but only a pointer to this page, so it must run
    // while the page exists.
    return [this, in] { take(in); };
}

void MergeMenu::take(const kelvane::MergeSection &in)
{
    // The values are set directly, before showRows() fills the fields, so the textChanged slots
    // find their numbers already in use.
    startRowValue = in.startRow;
    endRowValue = in.endRow;
    currentRowValidator->setRange(in.startRow, in.endRow);
    startRowValidator->setTop(in.endRow);
    endRowValidator->setBottom(in.startRow);
    insertFixedKinds();
    // insertFixedKinds() supplies the fixed entries, so the section's own are skipped: with 8
    // fixed among 10, entries 8 and 9 are added.
    for (qsizetype i = fixedEntriesOf(in.entries); i < in.entries.size(); ++i) {
        const auto &[text, kind] = in.entries.at(i);
        // An ODBC source shows its table's name and keeps its description as data.
        if (kind == Odbc && Sorbel::isValidKelvaneString(text)) {
            const QString name = QStringLiteral("%1 (ODBC)").arg(Sorbel(text).tableName());
            ui->selectTable->addItem(QIcon(), name, kind);
            ui->selectTable->setItemData(ui->selectTable->count() - 1, text, Qt::UserRole + 1);
        } else {
            ui->selectTable->addItem(QIcon(), text, kind);
        }
    }
    // The last entry is selected, whichever one was selected when the section was saved.
    setCurrentTable(ui->selectTable->count() - 1);
    reopenTable();
    // Follows reopenTable(), so it uses the start row as it stands after that call.
    currentRowValue = startRowValue;
    // Makes this row the one showTakenRow() returns to, replacing any row kept earlier.
    keepTakenRow();
    showRows();
    modified = false;
}
