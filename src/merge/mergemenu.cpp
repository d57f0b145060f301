// The merge page's sources: the source list, opening a source into a table model (on a
// worker for workbooks, Access files and ODBC tables), the table window and the form.

#include "mergemenu.h"
#include "pageteardown.h"
#include "ui_mergemenu.h"

#include "accesstablemodel.h"
#include "buttonpictures.h"
#include "csvtablemodel.h"
#include "filedialogs.h"
#include "folders.h"
#include "labelsections.h"
#include "messages.h"
#include "numberfields.h"
#include "odbctablesnapshot.h"
#include "sorbel.h"
#include "sorbeldialog.h"
#include "sorbelturn.h"
#include "xltablemodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QMutex>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <atomic>
#include <memory>

namespace {

constexpr int LargestRow = 999999;

// The fixed entries of the source list, by kind code.
const char *const kindTexts[] = {
    QT_TRANSLATE_NOOP("MergeMenu", "CSV with headers"),
    QT_TRANSLATE_NOOP("MergeMenu", "CSV without headers"),
    QT_TRANSLATE_NOOP("MergeMenu", "ODBC"),
    QT_TRANSLATE_NOOP("MergeMenu", "XLS with headers"),
    QT_TRANSLATE_NOOP("MergeMenu", "XLS without headers"),
    QT_TRANSLATE_NOOP("MergeMenu", "XLSX with headers"),
    QT_TRANSLATE_NOOP("MergeMenu", "XLSX without headers"),
    QT_TRANSLATE_NOOP("MergeMenu", "Access"),
};
// Texts the fixed entries had in earlier translations, still known for fixed entries when
// a settings file or a label file written then holds them.
const char *const formerKindTexts[] = {
    "CSV con encabezados",  "CSV sin encabezados",
    "XLS con encabezados",  "XLS sin encabezados",
    "XLSX con encabezados", "XLSX sin encabezados",
};
constexpr int headerRowsOfKind[] = {1, 0, 1, 1, 0, 1, 0, 0};
constexpr bool xlsxOfKind[] = {false, false, false, false, false, true, true, false};

// File extensions of a kind, the one written first.
QStringList extensionsOf(int kind)
{
    switch (kind) {
    case MergeMenu::CsvHeaders:
    case MergeMenu::CsvPlain: return {QStringLiteral(".csv")};
    case MergeMenu::XlsHeaders:
    case MergeMenu::XlsPlain: return {QStringLiteral(".xls")};
    case MergeMenu::XlsxHeaders:
    case MergeMenu::XlsxPlain: return {QStringLiteral(".xlsx")};
    case MergeMenu::Access: return {QStringLiteral(".mdb"), QStringLiteral(".accdb")};
    default: return {};
    }
}

bool isFileKind(int kind)
{
    return kind >= 0 && kind <= MergeMenu::Access && kind != MergeMenu::Odbc;
}

// The fixed entries' texts in English and in every language the program ships (the
// translations compiled in as ":/Tessel_xx.qm"), so that a source remembered or saved
// while the program ran in another language is still known for a fixed entry.
const QSet<QString> &shippedKindTexts()
{
    static const QSet<QString> texts = [] {
        QSet<QString> all;
        for (const char *kindText : kindTexts)
            all.insert(QLatin1String(kindText));
        for (const char *former : formerKindTexts)
            all.insert(QLatin1String(former));
        const QDir resources(QStringLiteral(":/"));
        for (const QString &file : resources.entryList({QStringLiteral("Tessel_*.qm")}, QDir::Files)) {
            QTranslator translation;
            if (!translation.load(resources.filePath(file)))
                continue;
            for (const char *kindText : kindTexts) {
                const QString text = translation.translate("MergeMenu", kindText);
                if (!text.isEmpty())
                    all.insert(text);
            }
        }
        return all;
    }();
    return texts;
}

// A reader's reason ("it has more than ...") as the sentence that follows the name of
// the source it refused.
QString asSentence(QString reason)
{
    reason[0] = reason.at(0).toUpper();
    return reason + QLatin1Char('.');
}

} // namespace

MergeMenu::MergeMenu(QWidget *parent)
    : QWidget(parent), ui(new Ui::MergeMenu),
      currentRowValidator(new WholeNumberValidator(1, LargestRow, this)),
      startRowValidator(new WholeNumberValidator(1, LargestRow, this)),
      endRowValidator(new WholeNumberValidator(1, LargestRow, this)),
      tableWindow(nullptr)
{
    connect(&tableWindow, &TableView::hideTableSignal, this, &MergeMenu::hideTableSlot);
    ui->setupUi(this);
    ui->currentRow->setValidator(currentRowValidator);
    ui->startRow->setValidator(startRowValidator);
    ui->endRow->setValidator(endRowValidator);
    insertFixedKinds();

    makeButtonPixmap(ui->openTable, QStringLiteral(":/b/open-table.png"), QString());
    makeButtonPixmap(ui->showTable, QStringLiteral(":/b/show-table.png"), QString());
    makeButtonPixmap(ui->setKey, QStringLiteral(":/b/link.png"), QString());
    makeButtonPixmap(ui->prev, QStringLiteral(":/b/Left.png"), QString());
    makeButtonPixmap(ui->next, QStringLiteral(":/b/Right.png"), QString());
    makeButtonPixmap(ui->mergeHelp, QStringLiteral(":/b/question-mark.png"), QString());
    makeButtonPixmap(ui->exit, QStringLiteral(":/b/close-program.png"), QString());

    showRows();
    modified = false;
    // A finished entry shows the rows the page took. The current row is taken only then
    // when it had to be brought within the start and end rows.
    showInUseOnceFinished(ui->currentRow, [this] {
        on_currentRow_textEdited(ui->currentRow->text());
        return QString::number(currentRowValue);
    });
    showInUseOnceFinished(ui->startRow, [this] { return QString::number(startRowValue); });
    showInUseOnceFinished(ui->endRow, [this] { return QString::number(endRowValue); });
    for (QLineEdit *edit : {ui->currentRow, ui->startRow, ui->endRow})
        connect(edit, &QLineEdit::editingFinished, this, &MergeMenu::restoreFocusSignal);
}

MergeMenu::~MergeMenu()
{
    disconnectChildrenFrom(this);
    tableWindow.setModel(nullptr);
    delete model;
    delete ui;
}

void MergeMenu::insertFixedKinds()
{
    ui->selectTable->clear();
    fixedKinds.clear();
    const bool desktop = kelvane::isDesktopMode();
    for (int kind = 0; kind <= Access; ++kind) {
        if (!desktop && kind >= XlsHeaders && kind <= XlsxPlain)
            continue;
#ifdef KELVANE_REMOTE
        // The older release reads no ODBC sources and no .xlsx workbooks.
        if (kind == Odbc || kind == XlsxHeaders || kind == XlsxPlain)
            continue;
#endif
        ui->selectTable->addItem(QIcon(), tr(kindTexts[kind]), kind);
        fixedKinds << kind;
    }
}

bool MergeMenu::isFixedText(const QString &text)
{
    if (shippedKindTexts().contains(text))
        return true;
    for (const char *kindText : kindTexts)
        if (text == tr(kindText))
            return true;
    return false;
}

// The fixed entries come first; on the touch screen there are fewer of them, so an
// entry's index is compared with their number, not with the last kind code.
bool MergeMenu::isOpenedTable(int index) const
{
    return index >= fixedKinds.size();
}

int MergeMenu::fixedIndexOf(int kind) const
{
    return qMax(0, int(fixedKinds.indexOf(kind)));
}

QString MergeMenu::tableEntryText(const QString &fileName, int kind)
{
    for (const QString &ext : extensionsOf(kind))
        if (fileName.endsWith(ext, Qt::CaseInsensitive))
            return fileName.left(fileName.size() - ext.size());
    return fileName;
}

QString MergeMenu::tableFileName(const QString &text, int kind)
{
    const QStringList exts = extensionsOf(kind);
    if (exts.isEmpty())
        return text;
    for (const QString &ext : exts)
        if (QFileInfo::exists(text + ext))
            return text + ext;
    // The extension in the case the file has it ("DATA.CSV").
    const QFileInfo base(text);
    const QStringList names = base.dir().entryList(QDir::Files | QDir::Hidden);
    for (const QString &ext : exts)
        for (const QString &name : names)
            if (name.compare(base.fileName() + ext, Qt::CaseInsensitive) == 0)
                return base.dir().filePath(name);
    return text + exts.first();
}

QString MergeMenu::tableName() const
{
    return ui->selectTable->currentText();
}

int MergeMenu::tableType() const
{
    return ui->selectTable->currentIndex() < 0 ? 0 : ui->selectTable->currentData(Qt::UserRole).toInt();
}

QString MergeMenu::tableData() const
{
    return ui->selectTable->currentIndex() < 0 ? QString()
                                               : ui->selectTable->currentData(Qt::UserRole + 1).toString();
}

int MergeMenu::selectOrAddTable(const QString &text, int kind)
{
    QComboBox *list = ui->selectTable;
    int index = list->findText(text);
    if (index < 0) {
        // The list keeps what a label file holds: the oldest source gives way to the new.
        if (list->count() >= kelvane::MergeSection::MaxEntries)
            list->removeItem(fixedKinds.size());
        list->addItem(QIcon(), text, kind);
        index = list->findText(text);
    } else if (list->itemData(index, Qt::UserRole).toInt() == kind) {
        list->setCurrentIndex(index);
        return index;
    } else {
        list->setItemData(index, kind, Qt::UserRole);
    }
    modified = true;
    list->setCurrentIndex(index);
    return index;
}

int MergeMenu::removeTable(const QString &text)
{
    QComboBox *list = ui->selectTable;
    const int index = list->findText(text);
    if (index < 0 || !isOpenedTable(index))
        return -1;
    if (index == list->currentIndex())
        list->setCurrentIndex(fixedIndexOf(list->itemData(index, Qt::UserRole).toInt()));
    list->removeItem(index);
    modified = true;
    return index;
}

void MergeMenu::setCurrentTable(int index)
{
    if (index == ui->selectTable->currentIndex())
        return;
    ui->selectTable->setCurrentIndex(index);
    modified = true;
}

QStringList MergeMenu::columnNames() const
{
    QStringList names;
    for (int c = 0; c < columnCount(); ++c) {
        const QString name = columnName(c);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QString MergeMenu::columnName(int column) const
{
    return model ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() : QString();
}

int MergeMenu::columnCount() const
{
    return model ? model->columnCount() : 0;
}

// ---- opening and closing -------------------------------------------------------------

QAbstractItemModel *MergeMenu::openDataSource(QString data, int kind)
{
    openCancelled = false;
    if (model && tableWindow.windowTitle() == data)
        return model;
    if (kind == Odbc)
        return openOdbc(data);
    if (kind == Access)
        return openAccess(data);
    if (isFileKind(kind))
        return openFileSource(data, kind);
    failOpen(data);
    return model;
}

void MergeMenu::failOpen(const QString &data, const QString &reason)
{
    QString text = QObject::tr("Could not open \"%1\"").arg(data);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + asSentence(reason);
    showWarning(nullptr, QObject::tr("Table Open"), text);
}

QAbstractItemModel *MergeMenu::openFileSource(const QString &data, int kind)
{
    const int headerRows = headerRowsOfKind[kind];
    const bool csv = kind == CsvHeaders || kind == CsvPlain;
    const bool xlsx = xlsxOfKind[kind];
    // What the open has to say: the boxes the CSV model would have shown itself and,
    // when it failed, the bound the file passed or the workbook reader's reason (which
    // names the bound a workbook passed).
    struct Outcome
    {
        QList<CsvTableModel::Warning> boxes;
        kelvane::Bound passed = kelvane::Bound::None;
        QString reason;
    };
    const auto outcome = std::make_shared<Outcome>();
    const kelvane::SourceBounds bounds = sourceBounds;
    QAbstractItemModel *opened = runJob(
        tr("Opening \"%1\"...").arg(QFileInfo(data).fileName()),
        [=](const std::atomic_bool &cancelled) -> QAbstractItemModel * {
            if (csv) {
                auto table = std::make_unique<CsvTableModel>(headerRows);
                table->setBounds(bounds);
                const bool read = table->openFileQuietly(data, &cancelled);
                outcome->boxes = table->warnings();
                outcome->passed = table->boundPassed();
                return read ? table.release() : nullptr;
            }
            auto book = std::make_unique<XlTableModel>(headerRows, xlsx);
            book->setBounds(bounds);
            if (book->openFile(data, &cancelled))
                return book.release();
            outcome->reason = book->errorMessage();
            return nullptr;
        },
        nullptr, false);
    if (openCancelled) {
        // The load the user stopped may still be running: its outcome is not read.
        failOpen(data);
        return model;
    }
    for (const CsvTableModel::Warning &box : outcome->boxes)
        showWarning(nullptr, box.title, box.text);
    if (!opened) {
        failOpen(data, outcome->passed != kelvane::Bound::None ? kelvane::boundText(outcome->passed, bounds)
                                                                : outcome->reason);
        return model;
    }
    setTableModel(opened, data);
    return opened;
}

QAbstractItemModel *MergeMenu::openAccess(const QString &data)
{
    struct Failure
    {
        AccessTableModel::Failure kind = AccessTableModel::Failure::None;
        QString statement;
        QString error;
        qint64 limit = 0; // of the reader's bound passed
    };
    auto failure = std::make_shared<Failure>();
    QAbstractItemModel *opened = runJob(
        tr("Opening \"%1\"...").arg(QFileInfo(data).fileName()),
        [data, failure, reader = accessBounds, bounds = sourceBounds](const std::atomic_bool &cancelled)
            -> QAbstractItemModel * {
            auto table = std::make_unique<AccessTableModel>();
            if (table->open(data, &cancelled, reader, bounds))
                return table.release();
            *failure = {table->failure(), table->selectStatement(), table->errorMessage(), table->failureLimit()};
            return nullptr;
        },
        nullptr, false);
    if (opened) {
        setTableModel(opened, data);
        return opened;
    }
    const QString title = QObject::tr("Access Database Open");
    const QString cannotOpen = QObject::tr("Could not open database \"%1\"").arg(data);
    using Kind = AccessTableModel::Failure;
    if (openCancelled)
        failOpen(data);
    else if (failure->kind == Kind::Database)
        showWarning(nullptr, title, cannotOpen);
    else if (failure->kind == Kind::Bound)
        showWarning(nullptr, title, cannotOpen + u'\n' + asSentence(failure->error));
    else if (failure->kind == Kind::Memory)
        showWarning(nullptr, title,
                    cannotOpen + u'\n'
                        + QObject::tr("The file is damaged or too large: reading it took more than %1 MB of memory.")
                              .arg(failure->limit >> 20));
    else if (failure->kind == Kind::Time)
        showWarning(nullptr, title,
                    cannotOpen + u'\n'
                        + QObject::tr("The file is damaged or too large: reading it took longer than %1 seconds.")
                              .arg((failure->limit + 999) / 1000));
    else
        showWarning(nullptr, title, QObject::tr("select [%1] returned %2").arg(failure->statement, failure->error));
    return nullptr;
}

QAbstractItemModel *MergeMenu::openOdbc(QString data)
{
    const QString title = QObject::tr("ODBC Database Open");
    if (!Sorbel::isValidKelvaneString(data)) {
        showWarning(nullptr, title,
                    QObject::tr("Internal database error: Malformed odbc database data string: \"%1\"")
                        .arg(Sorbel::withoutPasswords(data)));
        return nullptr;
    }
    // Shared with the load, which keeps it while it runs, abandoned or not.
    const auto sorbel = std::make_shared<Sorbel>(data);
    data = QStringLiteral("%1 (ODBC)").arg(sorbel->tableName());

    if (sorbel->password() == Sorbel::blankPassword()) {
        // The stored description holds no password: ask for it. A cancelled prompt
        // abandons the open rather than sending the marker to the server.
        QInputDialog prompt;
        prompt.setWindowTitle(QStringLiteral("Password"));
        prompt.setLabelText(QStringLiteral("Enter the ODBC database password..."));
        prompt.setTextEchoMode(QLineEdit::Password);
        if (execDialog(&prompt) != QDialog::Accepted) {
            openCancelled = true;
            return nullptr;
        }
        sorbel->setPassword(prompt.textValue());
        const int index = ui->selectTable->findText(data);
        if (index >= 0)
            ui->selectTable->setItemData(index, sorbel->createKelvaneString(), Qt::UserRole + 1);
    }

    // The load takes its turn among the connection jobs of the program, on their own
    // thread; abandoned, it does not start, or stops reading rows.
    QAbstractItemModel *opened = runJob(
        tr("Connecting to the ODBC database..."),
        [sorbel, bounds = sourceBounds](const std::atomic_bool &cancelled) -> QAbstractItemModel * {
            return sorbel->getTableSnapshotWithin(nullptr, &cancelled, bounds);
        },
        sorbelJobPool(), true);
    if (openCancelled) {
        failOpen(data);
        return nullptr;
    }
    if (!opened) {
        showWarning(nullptr, title,
                    QObject::tr("Could not open table: {%1}").arg(Sorbel::withoutPasswords(sorbel->lastError())));
        return nullptr;
    }
    setTableModel(opened, data);
    return opened;
}

QAbstractItemModel *MergeMenu::runJob(const QString &text, const Job &job, QThreadPool *pool, bool showAtOnce)
{
    // What the job makes waits here for the page to take it. A job the page abandons
    // deletes what it makes itself, on its own thread; one that handed it over just as
    // the page gave up leaves it to the page.
    struct Handover
    {
        std::atomic_bool cancelled{false};
        QMutex mutex;
        bool abandoned = false;
        std::unique_ptr<QAbstractItemModel> made;
    };
    const auto handover = std::make_shared<Handover>();
    QThread *guiThread = thread();
    if (!pool)
        pool = QThreadPool::globalInstance();
    const QFuture<void> future = QtConcurrent::run(pool, [job, handover, guiThread] {
        std::unique_ptr<QAbstractItemModel> made(job(handover->cancelled));
        const QMutexLocker lock(&handover->mutex);
        if (!made || handover->abandoned)
            return;
        if (made->thread() == QThread::currentThread())
            made->moveToThread(guiThread);
        handover->made = std::move(made);
    });

    // A quick job shows no box.
    QElapsedTimer waited;
    waited.start();
    while (!showAtOnce && !future.isFinished() && waited.elapsed() < 300)
        QThread::msleep(2);
    if (!future.isFinished()) {
        QFutureWatcher<void> watcher;
        QMessageBox box;
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(tr("Cancel"));
        connect(&watcher, &QFutureWatcherBase::finished, &box, &QMessageBox::close);
        watcher.setFuture(future);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!future.isFinished())
            execDialog(&box);
        QApplication::restoreOverrideCursor();
    }

    if (future.isFinished())
        return handover->made.release();
    // Abandoned: the job is told, and is not waited for. A model it handed over just now
    // goes here.
    handover->cancelled = true;
    openCancelled = true;
    std::unique_ptr<QAbstractItemModel> late;
    {
        const QMutexLocker lock(&handover->mutex);
        handover->abandoned = true;
        late = std::move(handover->made);
    }
    return nullptr;
}

void MergeMenu::setTableModel(QAbstractItemModel *newModel, const QString &title)
{
    if (model)
        closeTable();
    model = newModel;
    tableWindow.setModel(model);
    tableWindow.setWindowTitle(title);
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());

    // No row past the table's last can be typed as the end row.
    endRowValidator->setTop(std::max(1, model->rowCount()));
    setStartRow(1);
    setEndRow(model->rowCount());
    currentRowValue = startRowValue;
    showRows();

    // As large as the table, within 800 x 480 and a 48-pixel allowance for the scroll
    // bar on the other side.
    const int lastColumn = model->columnCount() - 1;
    const int lastRow = endRowValue - 1;
    const int frame = 2 * tableWindow.frameWidth();
    int width = tableWindow.verticalHeader()->sizeHint().width() + tableWindow.columnViewportPosition(lastColumn)
              + tableWindow.columnWidth(lastColumn) + frame;
    int height = tableWindow.horizontalHeader()->sizeHint().height() + tableWindow.rowViewportPosition(lastRow)
               + tableWindow.rowHeight(lastRow) + frame;
    if (width > 800) {
        width = 800;
        height += 48;
    }
    if (height > 480) {
        height = 480;
        width = qMin(800, width + 48);
    }
    tableWindow.resize(width, height);

    emit setMergeListSignal(columnNames());
    ui->openTable->setChecked(true);
    setOpenTableTips(true);
}

void MergeMenu::setOpenTableTips(bool open)
{
    const QString tip = open ? tr("Disconnect from Database") : tr("Connect to Database");
    ui->openTable->setToolTip(tip);
    ui->openTable->setStatusTip(tip);
}

void MergeMenu::setShowTableTips(bool windowShown)
{
    const QString tip = windowShown ? tr("Hide Database Table") : tr("View Database Table");
    ui->showTable->setToolTip(tip);
    ui->showTable->setStatusTip(tip);
}

void MergeMenu::closeTable()
{
    hideTableSlot();
    tableWindow.setModel(nullptr);
    if (!model)
        return;
    delete model;
    model = nullptr;
    endRowValidator->setTop(LargestRow);
    ui->openTable->setChecked(false);
    setOpenTableTips(false);
    setCurrentTable(ui->selectTable->currentIndex());
    emit setMergeListSignal(QStringList());
}

void MergeMenu::reopenTable()
{
    const int index = ui->selectTable->currentIndex();
    if (isOpenedTable(index)
        && askYesNo(this, tr("Merge Menu"), tr("Open table %1?").arg(tableName())) == QMessageBox::Yes) {
        const QString data = tableData();
        if (Sorbel::isValidKelvaneString(data))
            openDataSource(data, Odbc);
        else
            openDataSource(tableFileName(tableName(), tableType()), tableType());
    }
    if (!model)
        emit setMergeListSignal(QStringList());
}

void MergeMenu::on_openTable_clicked()
{
    if (model) {
        closeTable();
        return;
    }
    int index = ui->selectTable->currentIndex();
    const int kind = tableType();
    QString data;
    QString text;
    if (isOpenedTable(index)) {
        text = tableName();
        const QString stored = tableData();
        data = Sorbel::isValidKelvaneString(stored) ? stored : tableFileName(text, kind);
    } else if (kind == Odbc) {
        SorbelDialog dialog;
        if (execDialog(&dialog) == QDialog::Accepted) {
            data = dialog.kelvaneDataString();
            text = QStringLiteral("%1 (ODBC)").arg(dialog.tableName());
            index = selectOrAddTable(text, Odbc);
            ui->selectTable->setItemData(index, data, Qt::UserRole + 1);
        }
    } else if (isFileKind(kind)) {
        static const char *const descriptions[] = {
            QT_TR_NOOP("Comma Separated Value"), QT_TR_NOOP("Excel Spreadsheet"), QT_TR_NOOP("Access Database")};
        const int description = kind <= CsvPlain ? 0 : kind == Access ? 2 : 1;
        QFile file;
        if (openFileDialog(file, extensionsOf(kind).first().mid(1), tr(descriptions[description]))) {
            data = file.fileName();
            file.close();
            text = tableEntryText(data, kind);
            index = selectOrAddTable(text, kind);
        }
    }
    if (data.isEmpty()) {
        ui->openTable->setChecked(false);
        removeTable(text);
        emit restoreFocusSignal();
        return;
    }
    if (openDataSource(data, kind)) {
        setCurrentTable(index);
    } else {
        ui->openTable->setChecked(false);
        // A source that cannot be opened leaves the list; one the user stopped stays.
        if (!openCancelled)
            removeTable(text);
    }
    emit restoreFocusSignal();
}

// ---- table window and other slots --------------------------------------------------

void MergeMenu::hideTableSlot()
{
    if (!tableWindow.isVisible())
        return;
    tableWindow.hide();
    ui->showTable->setChecked(false);
    setShowTableTips(false);
}

void MergeMenu::on_showTable_clicked()
{
    if (tableWindow.isVisible()) {
        hideTableSlot();
        return;
    }
    if (!model)
        on_openTable_clicked();
    if (!model) {
        ui->showTable->setChecked(false);
        emit restoreFocusSignal();
        return;
    }
    tableWindow.show();
    ui->showTable->setChecked(true);
    setShowTableTips(true);
    emit restoreFocusSignal();
}

void MergeMenu::on_selectTable_currentIndexChanged(int)
{
    if (model)
        closeTable();
    emit restoreFocusSignal();
}

void MergeMenu::on_selectTable_activated(int)
{
    emit restoreFocusSignal();
}

void MergeMenu::on_mergeKey_activated(int)
{
    emit restoreFocusSignal();
}

void MergeMenu::on_mergeHelp_clicked()
{
    showPixmapMessage(nullptr, tr("Merge Help"), QPixmap(shellDirectory() + QStringLiteral("/merge.jpg")));
    emit restoreFocusSignal();
}

void MergeMenu::on_exit_clicked()
{
    emit mergeMenuExitSignal();
    if (tableWindow.isVisible())
        hideTableSlot();
    else
        emit restoreFocusSignal();
}

void MergeMenu::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    ui->retranslateUi(this);
    for (int i = 0; i < fixedKinds.size(); ++i)
        ui->selectTable->setItemText(i, tr(kindTexts[fixedKinds.at(i)]));
    // The form's tips are those of a closed table and a hidden window; these follow
    // the table and the window as they are.
    setOpenTableTips(model != nullptr);
    setShowTableTips(tableWindow.isVisible());
}
