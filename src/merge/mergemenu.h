#pragma once

#include "mdbtable.h"
#include "sourcebounds.h"
#include "tableview.h"

#include <QList>
#include <QWidget>

#include <atomic>
#include <functional>

class QAbstractItemModel;
class QDataStream;
class WholeNumberValidator;
class QThreadPool;
namespace kelvane {
struct MergeSection;
}

namespace Ui {
class MergeMenu;
}

// The merge page: the data source of a merge (CSV, Excel .xls and .xlsx, Access, ODBC),
// the table opened from it, the rows a merge runs over, the merge key, and the merge
// section of the label file.
//
// The source list selectTable holds the fixed kinds first (their kind codes below), then
// the tables opened so far: each entry carries its kind in Qt::UserRole and, for an ODBC
// table, its Kelvane data string in Qt::UserRole + 1. A file source's entry text is the
// file's path without its extension.
class MergeMenu : public QWidget
{
    Q_OBJECT

public:
    // Kind codes of the sources, as the settings and label files store them.
    enum Kind { CsvHeaders = 0, CsvPlain = 1, Odbc = 2, XlsHeaders = 3, XlsPlain = 4,
                XlsxHeaders = 5, XlsxPlain = 6, Access = 7 };

    explicit MergeMenu(QWidget *parent = nullptr);
    ~MergeMenu() override;

    // The open table, or null.
    QAbstractItemModel *tableModel() const { return model; }
    TableView *tableView() { return &tableWindow; }

    // Opens one source (a file path, or for ODBC a Kelvane data string) and makes it the
    // open table; the open table when this source is open already; null, after a
    // message, when it cannot be opened or the user abandoned it.
    QAbstractItemModel *openDataSource(QString data, int kind);
    // Asks whether to open the selected opened table and opens it on Yes.
    void reopenTable();
    void closeTable();
    int selectOrAddTable(const QString &text, int kind);
    int removeTable(const QString &text);
    void setCurrentTable(int index);

    QString tableName() const;
    int tableType() const;
    QString tableData() const;

    QStringList columnNames() const;
    QString columnName(int column) const;
    int columnCount() const;

    // Rows, counted from 1.
    bool isModified() const { return modified; }
    void clearModified() { modified = false; }
    void firstRow();
    void nextRow();
    bool hasNextRow() const;
    // The row whose values the label's items hold: kept once the label has taken them,
    // shown again (without a preview) when it refused the row shown since.
    void keepTakenRow() { takenRowValue = currentRowValue; }
    void showTakenRow();
    QString currentRowText() const;
    int currentRowNumber() const { return currentRowValue; }
    int startRowNumber() const { return startRowValue; }
    int endRowNumber() const { return endRowValue; }
    // The text of a column in the current row; dates and times in the locale's short form.
    QString cellText(int column) const;

    void setMergeList(const QStringList &list);
    void setMergeKey(const QString &key);
    void enableKeySelection(bool enable);

    // The bounds of the Access reader process for the opens from now on (the reader's own
    // by default); a file that passes one is reported as damaged or too large.
    void setAccessReaderBounds(const mdb::ReaderBounds &bounds) { accessBounds = bounds; }
    // The bounds that the tables opened from now on are held to (the product's by
    // default); a source past one is refused with a message naming it and the bound.
    void setSourceBounds(const kelvane::SourceBounds &bounds) { sourceBounds = bounds; }

    // Re-adds the source remembered in the settings (its entry text, or for ODBC its data
    // string) as the selected entry, without opening it.
    void restoreSource(const QString &nameOrData, int kind);

    // The merge section of a label file.
    void save(QDataStream &stream);
    // False, with a message, for a file version it does not read; false for a cut or
    // damaged section.
    bool load(QDataStream &stream, int fileVersion);
    // The same in two steps, for a label file, which takes no section before the whole
    // file has read: reads the section whole and changes nothing, answering the step that
    // takes it (empty when load would fail).
    std::function<void()> readSection(QDataStream &stream, int fileVersion);

    // The file a file source's entry opens: its text with the kind's extension, in the
    // case the file on disc has it. kind 2 and unknown kinds give the text unchanged.
    static QString tableFileName(const QString &text, int kind);
    // The entry text of a file source: its path without the kind's extension.
    static QString tableEntryText(const QString &fileName, int kind);

signals:
    void restoreFocusSignal();
    void mergePreviewSignal(bool);
    void setMergeKeySignal(QString);
    void setMergeListSignal(QStringList);
    void mergeMenuExitSignal();

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void on_currentRow_textEdited(const QString &text);
    void on_startRow_textChanged(const QString &text);
    void on_endRow_textChanged(const QString &text);
    void on_selectTable_activated(int index);
    void on_selectTable_currentIndexChanged(int index);
    void on_openTable_clicked();
    void on_showTable_clicked();
    void on_setKey_clicked();
    void on_mergeKey_activated(int index);
    void on_prev_clicked();
    void on_next_clicked();
    void on_mergeHelp_clicked();
    void on_exit_clicked();
    void hideTableSlot();

private:
    // A load on a worker: it makes the model on its own thread and may stop early once
    // cancelled is set.
    using Job = std::function<QAbstractItemModel *(const std::atomic_bool &cancelled)>;

    void insertFixedKinds();
    // One of the fixed entries' texts, in English, the current language or any language
    // the program ships.
    static bool isFixedText(const QString &text);
    bool isOpenedTable(int index) const;
    int fixedIndexOf(int kind) const;
    void setTableModel(QAbstractItemModel *newModel, const QString &title);
    QAbstractItemModel *openFileSource(const QString &data, int kind);
    QAbstractItemModel *openAccess(const QString &data);
    QAbstractItemModel *openOdbc(QString data);
    // Runs job on a worker of pool (Qt's global pool when null) while a modal box with
    // text and a Cancel button shows (at once when showAtOnce, else only when the job
    // takes a moment). Null when the box was closed first: the job is abandoned, not
    // waited for; it is told through its flag and may stop early, and what it makes goes
    // when it ends, with whatever its function holds.
    QAbstractItemModel *runJob(const QString &text, const Job &job, QThreadPool *pool, bool showAtOnce);
    // "Could not open" the source, and why when the reason is known.
    void failOpen(const QString &data, const QString &reason = QString());

    void setStartRow(int n);
    void setEndRow(int n);
    void setCurrentRow(int n);
    void showRows();
    void setOpenTableTips(bool open);
    void setShowTableTips(bool windowShown);
    // Takes a section read whole and opens its table.
    void take(const kelvane::MergeSection &section);
    // The entries of a merge section after its fixed ones.
    static int fixedEntriesOf(const QList<QPair<QString, int>> &entries);

    Ui::MergeMenu *ui;
    WholeNumberValidator *currentRowValidator;
    WholeNumberValidator *startRowValidator;
    WholeNumberValidator *endRowValidator;
    bool modified = false;
    int currentRowValue = 1;
    int takenRowValue = 1;
    int startRowValue = 1;
    int endRowValue = 1;
    TableView tableWindow;
    QAbstractItemModel *model = nullptr;
    QList<int> fixedKinds;
    // The last open was abandoned by the user (a password or a connection cancelled).
    bool openCancelled = false;
    mdb::ReaderBounds accessBounds;
    kelvane::SourceBounds sourceBounds;
};
