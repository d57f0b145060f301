#include "mergemenu.h"

#include "filedialogs.h"
#include "folders.h"
#include "odbcfixture.h"
#include "sorbel.h"
#include "sorbeldialog.h"
#include "sorbelturn.h"
#include "childstopper.h"
#include "testsupport.h"
#include "xlsfixture.h"
#include "xlsxfixture.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

using kelvane::test::writeFile;

namespace {

QString accessFixture(const char *name)
{
    return kelvane::test::fixture(QStringLiteral("access/") + QLatin1String(name));
}

// Holds the only worker of a pool until released (of the global pool by default, or of
// the ODBC connection jobs' own), so a load cannot finish before the test has answered
// its box.
class PoolBlocker
{
public:
    explicit PoolBlocker(QThreadPool *pool = QThreadPool::globalInstance()) : m_pool(pool)
    {
        m_pool->setMaxThreadCount(1);
        QSemaphore *started = &m_started;
        QSemaphore *release = &m_release;
        m_blocker = QtConcurrent::run(m_pool, [started, release] {
            started->release();
            release->acquire();
        });
        m_started.acquire();
    }
    ~PoolBlocker() { release(); }
    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_release.release();
        m_blocker.waitForFinished();
        if (m_pool == QThreadPool::globalInstance())
            m_pool->setMaxThreadCount(QThread::idealThreadCount());
    }

private:
    QThreadPool *m_pool;
    QSemaphore m_started;
    QSemaphore m_release;
    QFuture<void> m_blocker;
    bool m_released = false;
};

} // namespace

class TestMergeSources : public QObject
{
    Q_OBJECT

    QString dir;
    QString database;
    QStringList chosenFiles;        // answers of the file dialog, in turn
    std::function<int(QDialog *)> dialogAnswer;
    QStringList dialogTexts;

    QComboBox *selectTable(MergeMenu &page) { return page.findChild<QComboBox *>(QStringLiteral("selectTable")); }
    QPushButton *button(MergeMenu &page, const char *name)
    {
        return page.findChild<QPushButton *>(QLatin1String(name));
    }

    // A Kelvane data string for a table of a SQLite database (Orders of the sample one).
    QString odbcData(const QString &password, const QString &table = QStringLiteral("Orders"),
                     const QString &file = QString())
    {
        Sorbel source;
        source.setConnectionString(QStringLiteral("DRIVER={SQLite3};DATABASE=%1;").arg(file.isEmpty() ? database : file));
        source.setTablename(table);
        source.setPassword(password);
        return source.createKelvaneString();
    }

    QStringList entryTexts(MergeMenu &page)
    {
        QStringList texts;
        for (int i = 0; i < selectTable(page)->count(); ++i)
            texts << selectTable(page)->itemText(i);
        return texts;
    }

    // Opens a file of a kind through the Open Table button, as a user would.
    QAbstractItemModel *openThroughButton(MergeMenu &page, int kind, const QString &file)
    {
        selectTable(page)->setCurrentIndex(kind);
        chosenFiles << file;
        button(page, "openTable")->click();
        return page.tableModel();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        kelvane::setDesktopModeSource([] { return true; });
        dir = kelvane::test::freshDir(QStringLiteral("merge"));
        odbctest::configure(dir + QStringLiteral("/odbc"), {}, {});
        database = dir + QStringLiteral("/orders.db");
        odbctest::createSampleDatabase(database, 40);

        kelvane::setFileDialogHook([this](const kelvane::FileDialogRequest &) {
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        });
        kelvane::setDialogHook([this](QDialog *d) {
            if (auto *box = qobject_cast<QMessageBox *>(d))
                dialogTexts << box->text();
            else
                dialogTexts << d->windowTitle();
            return dialogAnswer ? dialogAnswer(d) : d->exec();
        });
    }

    void cleanupTestCase()
    {
        kelvane::setFileDialogHook({});
        kelvane::setDialogHook({});
    }

    void init()
    {
        dialogAnswer = nullptr;
        dialogTexts.clear();
        chosenFiles.clear();
    }

    void fixedKindsOnADesktop()
    {
        MergeMenu page;
        QComboBox *list = selectTable(page);
        QCOMPARE(list->count(), 8);
        const QStringList texts = {"CSV with headers", "CSV without headers", "ODBC", "XLS with headers",
                                   "XLS without headers", "XLSX with headers", "XLSX without headers", "Access"};
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(list->itemText(i), texts.at(i));
            QCOMPARE(list->itemData(i, Qt::UserRole).toInt(), i);
        }
        QCOMPARE(page.tableType(), 0);
        QVERIFY(!page.isModified());
    }

    // Each kind of source opens from a small real file, with its rows, column names and
    // cells as merge values.
    void eachSourceKindOpens_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("firstCell");

        const QString csv = writeFile(dir + QStringLiteral("/people.csv"), "Name,Town\nAda,York\nBob,Hull\n");
        QTest::newRow("CSV with headers") << 0 << csv << 2 << QStringList{"Name", "Town"} << 1 << "York";
        QTest::newRow("CSV without headers") << 1 << csv << 3 << QStringList{"A", "B"} << 0 << "Name";
        const QString xls = xlsfixture::writeSample(dir + QStringLiteral("/sample.xls"));
        QTest::newRow("XLS with headers") << 3 << xls << 3 << QStringList{"Name", "Label", "C", "D", "E", "F"} << 1 << "1234.56";
        const QString xlsx = xlsxfixture::write("cells", dir + QStringLiteral("/cells.xlsx"));
        QTest::newRow("XLSX with headers") << 5 << xlsx << 4 << QStringList{"Name", "Amount", "When", "Flag", "E", "Calc"} << 1 << "1,234.50";
        QTest::newRow("XLSX without headers") << 6 << xlsx << 5 << QStringList{"A", "B", "C", "D", "E", "F"} << 0 << "Name";
        // Dates of a database merge in the locale's short form.
        QTest::newRow("Access .mdb") << 7 << accessFixture("DateTestDatabase.mdb") << 6
                                     << QStringList{"IDCol", "DateTimeCol", "DateCol", "TimeCol", "LongTextCol", "ShortTextCol"}
                                     << 1 << "12/2/21";
        QTest::newRow("Access .accdb") << 7 << accessFixture("ASampleDatabase.accdb") << 65
                                       << QStringList{"Asset No", "Asset Category", "Make", "Model", "Description", "Owner",
                                                      "Serial No", "Acquired", "Cost", "Warranty", "Tax Scale", "Supplier No", "Comments"}
                                       << 8 << "1995.5";
    }

    void eachSourceKindOpens()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(int, rows);
        QFETCH(QStringList, columns);
        QFETCH(int, column);
        QFETCH(QString, firstCell);

        MergeMenu page;
        QSignalSpy list(&page, &MergeMenu::setMergeListSignal);
        kelvane::test::MessageRecorder messages;
        QVERIFY(openThroughButton(page, kind, file));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(page.tableModel()->rowCount(), rows);
        QCOMPARE(page.columnNames(), columns);
        QCOMPARE(list.last().first().toStringList(), columns);
        QCOMPARE(page.startRowNumber(), 1);
        QCOMPARE(page.endRowNumber(), rows);
        QCOMPARE(page.currentRowText(), QStringLiteral("1"));
        QCOMPARE(page.cellText(column), firstCell);
        QVERIFY(button(page, "openTable")->isChecked());
        QCOMPARE(button(page, "openTable")->toolTip(), QStringLiteral("Disconnect from Database"));
        // The opened table is an entry of its own, named by the path without extension.
        QCOMPARE(page.tableName(), MergeMenu::tableEntryText(file, kind));
        QCOMPARE(page.tableType(), kind);
        QCOMPARE(page.tableView()->windowTitle(), file);

        // Pressed again, the button closes the table.
        button(page, "openTable")->click();
        QVERIFY(!page.tableModel());
        QCOMPARE(list.last().first().toStringList(), QStringList());
        QVERIFY(!button(page, "openTable")->isChecked());
        QCOMPARE(page.columnCount(), 0);
        QCOMPARE(page.cellText(0), QString());
    }

    // The extension goes only at the end of the path, and the file reopens under its
    // own name and case.
    void fileNamesKeepTheirExtensionAndCase()
    {
        const QString file = writeFile(dir + QStringLiteral("/my.csv.files/DATA.CSV"), "A,B\n1,2\n");
        MergeMenu page;
        QVERIFY(openThroughButton(page, 0, file));
        QCOMPARE(page.tableName(), dir + QStringLiteral("/my.csv.files/DATA"));
        button(page, "openTable")->click(); // close
        QVERIFY(!page.tableModel());
        button(page, "openTable")->click(); // the entry opens again, asking nothing
        QVERIFY(page.tableModel());
        QCOMPARE(page.tableView()->windowTitle(), file);

        QCOMPARE(MergeMenu::tableFileName(dir + QStringLiteral("/my.csv.files/DATA"), 0), file);
        QCOMPARE(MergeMenu::tableFileName(QStringLiteral("/nowhere/x"), 3), QStringLiteral("/nowhere/x.xls"));
        QCOMPARE(MergeMenu::tableFileName(QStringLiteral("a (ODBC)"), 2), QStringLiteral("a (ODBC)"));
        QCOMPARE(MergeMenu::tableEntryText(QStringLiteral("/d/b.Accdb"), 7), QStringLiteral("/d/b"));
        QCOMPARE(MergeMenu::tableEntryText(QStringLiteral("/d/b.xlsx"), 3), QStringLiteral("/d/b.xlsx"));
        const QString accdb = dir + QStringLiteral("/copy.accdb");
        QFile::copy(accessFixture("ASampleDatabase.accdb"), accdb);
        QCOMPARE(MergeMenu::tableFileName(dir + QStringLiteral("/copy"), 7), accdb);
    }

    void sameSourceTwiceReturnsTheOpenTable()
    {
        const QString file = writeFile(dir + QStringLiteral("/twice.csv"), "A\n1\n");
        MergeMenu page;
        QAbstractItemModel *first = page.openDataSource(file, 0);
        QVERIFY(first);
        QCOMPARE(page.openDataSource(file, 0), first);
    }

    // A source that cannot be opened says so, names the file and leaves the list.
    void failedOpensLeaveTheList_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // A workbook refused says why after the file's name.
        const QString text = writeFile(dir + QStringLiteral("/bad/notes.xlsx"), "not a workbook");
        QTest::newRow("text as a workbook")
            << 5 << text << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nThe file is not an Excel workbook.").arg(text);
        const QString cut = dir + QStringLiteral("/bad/cut.xls");
        QFile source(xlsfixture::writeSample(dir + QStringLiteral("/bad/whole.xls")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        writeFile(cut, source.read(source.size() / 2));
        QTest::newRow("truncated workbook")
            << 3 << cut << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nThe file is not an Excel workbook (.xls) or is damaged.").arg(cut);
        const QString encrypted = xlsfixture::writeCompound(dir + QStringLiteral("/bad/locked.xlsx"),
                                                            {{"EncryptionInfo", QByteArray(64, '\1')},
                                                             {"EncryptedPackage", QByteArray(4096, '\2')}});
        QTest::newRow("encrypted workbook")
            << 5 << encrypted << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nThe workbook is encrypted: it opens only with its password.").arg(encrypted);
        const QString mdb = writeFile(dir + QStringLiteral("/bad/text.mdb"), "Name,Town\n");
        QTest::newRow("not a database") << 7 << mdb << "Access Database Open"
                                        << QStringLiteral("Could not open database \"%1\"").arg(mdb);
    }

    void failedOpensLeaveTheList()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, text);
        MergeMenu page;
        kelvane::test::MessageRecorder messages;
        QVERIFY(!openThroughButton(page, kind, file));
        QCOMPARE(messages.titles(), QStringList{title});
        QCOMPARE(messages.texts(), QStringList{text});
        QCOMPARE(selectTable(page)->count(), 8);
        QCOMPARE(page.tableType(), kind);
        QVERIFY(!button(page, "openTable")->isChecked());
    }

    // An Access file that sends the reader round a loop is reported when the reader passes
    // a bound, naming the file and the bound; the table open before, the list and the
    // page stay as they were. Each case shows one bound on every build, however busy the
    // machine: the file that grows passes 128 MB (and, with the reader's own bounds, the
    // memory a file of its size may take, 265 MB) in well under a third of the processor
    // time it may take; a reader that hangs (stopped as it starts) takes neither memory
    // nor processor time until its time is up; the file on which the reader writes
    // warnings without end grows by some 30 MB a second of processor time under the
    // sanitizers, 16 MB without, and passes its bound on work (set to 3 s) first.
    void accessReaderPastItsBound_data()
    {
        QTest::addColumn<QByteArray>("fixture");
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("work");
        QTest::addColumn<bool>("hangs");
        QTest::addColumn<QString>("reason");
        const mdb::ReaderBounds own;
        const QByteArray grows = "damaged-catalogue-grows.mdb.qz";
        const QByteArray flood = "damaged-properties-flood.accdb.qz";
        const QString why = QStringLiteral("The file is damaged or too large: reading it took ");
        QTest::newRow("memory") << grows << (qint64(128) << 20) << own.milliseconds << own.workMilliseconds << false
                                << why + "more than 128 MB of memory.";
        QTest::newRow("memory of its size") << grows << own.memoryBytes << own.milliseconds << own.workMilliseconds
                                            << false << why + "more than 265 MB of memory.";
        QTest::newRow("time") << grows << own.memoryBytes << 2000 << own.workMilliseconds << true
                              << why + "longer than 2 seconds.";
        QTest::newRow("work") << flood << own.memoryBytes << own.milliseconds << 3000 << false
                              << why + "longer than 3 seconds.";
    }

    void accessReaderPastItsBound()
    {
        QFETCH(QByteArray, fixture);
        QFETCH(qint64, memory);
        QFETCH(int, milliseconds);
        QFETCH(int, work);
        QFETCH(bool, hangs);
        QFETCH(QString, reason);
        const QString damaged = writeFile(dir + QStringLiteral("/grows/") + QLatin1String(fixture.chopped(3)),
                                          qUncompress(kelvane::test::readFile(accessFixture(fixture.constData()))));
        MergeMenu page;
        QAbstractItemModel *open = openThroughButton(page, MergeMenu::Access, accessFixture("DateTestDatabase.mdb"));
        QVERIFY(open);
        page.nextRow();
        page.clearModified();
        page.setAccessReaderBounds({memory, milliseconds, work});
        const QStringList entries = entryTexts(page);
        kelvane::test::MessageRecorder messages;
        std::optional<kelvane::test::ChildStopper> hang;
        if (hangs)
            hang.emplace(mdb::readerProgram());
        QVERIFY(!page.openDataSource(damaged, MergeMenu::Access));
        if (hang)
            QCOMPARE(hang->stopped(), 1);
        QCOMPARE(messages.titles(), QStringList{"Access Database Open"});
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(messages.texts().first(), QStringLiteral("Could not open database \"%1\"\n").arg(damaged) + reason);
        QCOMPARE(page.tableModel(), open);
        QCOMPARE(page.tableView()->windowTitle(), accessFixture("DateTestDatabase.mdb"));
        QCOMPARE(page.currentRowNumber(), 2);
        QCOMPARE(page.cellText(0), QStringLiteral("2"));
        QCOMPARE(entryTexts(page), entries);
        QVERIFY(!page.isModified());
    }

    // A table past a bound opens nothing: one message names the source and the bound,
    // and the table open before, the list and the page stay as they were. The CSV files
    // hold the product's bounds, each in a few MB.
    void tablesPastABoundAreRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<kelvane::SourceBounds>("bounds");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const kelvane::SourceBounds product;

        QByteArray header = "c";
        for (int c = 1; c <= product.columns; ++c)
            header += ",c" + QByteArray::number(c);
        const QString wide = writeFile(dir + QStringLiteral("/bounds/wide.csv"), header + "\n1\n");
        QTest::newRow("CSV of 16,385 columns")
            << int(MergeMenu::CsvHeaders) << wide << product << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nIt has more than 16,384 columns.").arg(wide);
        const QString tall = writeFile(dir + QStringLiteral("/bounds/tall.csv"), QByteArray(product.rows + 1, '\n'));
        QTest::newRow("CSV of 1,048,577 lines")
            << int(MergeMenu::CsvPlain) << tall << product << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nIt has more than 1,048,576 rows.").arg(tall);

        // Workbooks: a value past the last column, against the product's bounds; a cell
        // of more than 1 MB and a sheet wider than a lowered bound.
        const QString wideBook = xlsxfixture::writeOneSheet(dir + QStringLiteral("/bounds/wide.xlsx"),
                                                            "<row><c r='A1'><v>1</v></c><c r='XFE1'><v>2</v></c></row>");
        QTest::newRow("XLSX of 16,385 columns")
            << int(MergeMenu::XlsxPlain) << wideBook << product << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nIt has more than 16,384 columns.").arg(wideBook);
        kelvane::SourceBounds megabyte;
        megabyte.cellBytes = qint64(1) << 20;
        const QString longCell = xlsxfixture::writeOneSheet(
            dir + QStringLiteral("/bounds/long.xlsx"),
            "<row><c t='inlineStr'><is><t>" + QByteArray((1 << 20) + 1, 'x') + "</t></is></c></row>");
        QTest::newRow("XLSX cell past 1 MB")
            << int(MergeMenu::XlsxHeaders) << longCell << megabyte << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nA cell of it holds more than 1 MB.").arg(longCell);
        kelvane::SourceBounds fourColumns;
        fourColumns.columns = 4;
        const QString sixColumns = xlsfixture::writeSample(dir + QStringLiteral("/bounds/six.xls"));
        QTest::newRow("XLS of 6 columns past 4")
            << int(MergeMenu::XlsHeaders) << sixColumns << fourColumns << "Table Open"
            << QStringLiteral("Could not open \"%1\"\nIt has more than 4 columns.").arg(sixColumns);

        // ODBC tables against a bound of 1 MB a cell, and one whose third row SQLite
        // cannot give (read row by row): no table with blank cells in their place.
        const QString file = dir + QStringLiteral("/bounds/cells.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cells"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE TABLE Long (id INTEGER, body TEXT)")));
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO Long VALUES (1, ?)")));
            q.addBindValue(QString((1 << 20) + 1, QLatin1Char('x')));
            QVERIFY(q.exec());
            QVERIFY(q.exec(QStringLiteral("CREATE VIEW Broken AS SELECT id, CASE WHEN id = 1 THEN "
                                          "abs(-9223372036854775808) ELSE id END AS v FROM Long")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("cells"));
        kelvane::SourceBounds small;
        small.cellBytes = qint64(1) << 20;
        const auto table = [&file](const QString &name) {
            Sorbel source;
            source.setConnectionString(QStringLiteral("DRIVER={SQLite3};DATABASE=%1;StepAPI=1;").arg(file));
            source.setTablename(name);
            return source.createKelvaneString();
        };
        QTest::newRow("ODBC cell past 1 MB")
            << int(MergeMenu::Odbc) << table(QStringLiteral("Long")) << small << "ODBC Database Open"
            << QStringLiteral("Could not open table: {Table \"Long\": a cell of it holds more than 1 MB}");
        kelvane::SourceBounds rows;
        rows.rows = 64;
        QTest::newRow("Access table of 65 rows")
            << int(MergeMenu::Access) << accessFixture("ASampleDatabase.accdb") << rows << "Access Database Open"
            << QStringLiteral("Could not open database \"%1\"\nIt has more than 64 rows.").arg(accessFixture("ASampleDatabase.accdb"));
        QTest::newRow("ODBC row SQLite cannot give")
            << int(MergeMenu::Odbc) << table(QStringLiteral("Broken")) << small << "ODBC Database Open"
            << QStringLiteral("Could not open table: {Table \"Broken\": row 1 cannot be read: [SQLite]integer overflow");
    }

    void tablesPastABoundAreRefused()
    {
        QFETCH(int, kind);
        QFETCH(QString, source);
        QFETCH(kelvane::SourceBounds, bounds);
        QFETCH(QString, title);
        QFETCH(QString, text);
        MergeMenu page;
        QAbstractItemModel *open = openThroughButton(page, MergeMenu::Access, accessFixture("DateTestDatabase.mdb"));
        QVERIFY(open);
        page.nextRow();
        page.clearModified();
        page.setSourceBounds(bounds);
        const QStringList entries = entryTexts(page);
        QSignalSpy list(&page, &MergeMenu::setMergeListSignal);
        kelvane::test::MessageRecorder messages;
        // A file source answers the table open before, a database none.
        QAbstractItemModel *answer = page.openDataSource(source, kind);
        QVERIFY(!answer || answer == open);
        QCOMPARE(messages.titles(), QStringList{title});
        QVERIFY2(messages.texts().first().startsWith(text), qPrintable(messages.texts().first()));
        QCOMPARE(page.tableModel(), open);
        QCOMPARE(page.tableView()->windowTitle(), accessFixture("DateTestDatabase.mdb"));
        QCOMPARE(page.currentRowNumber(), 2);
        QCOMPARE(page.cellText(0), QStringLiteral("2"));
        QCOMPARE(entryTexts(page), entries);
        QCOMPARE(list.count(), 0);
        QVERIFY(!page.isModified());
    }

    void odbcTableOpens()
    {
        MergeMenu page;
        kelvane::test::MessageRecorder messages;
        const QString data = odbcData(QString());
        page.restoreSource(data, 2);
        QCOMPARE(page.tableName(), QStringLiteral("Orders (ODBC)"));
        // The connection waits for its box, which it closes once the table is read:
        // the box shows however quick the open.
        PoolBlocker blocker(sorbelJobPool());
        dialogAnswer = [&blocker](QDialog *d) {
            blocker.release();
            return d->exec();
        };
        button(page, "openTable")->click();
        QVERIFY2(page.tableModel(), qPrintable(messages.texts().join(u'\n')));
        QCOMPARE(dialogTexts, QStringList{"Connecting to the ODBC database..."});
        QCOMPARE(page.tableModel()->rowCount(), 40);
        QCOMPARE(page.columnNames(), QStringList({"id", "name", "price", "day", "note"}));
        page.nextRow();
        QCOMPARE(page.cellText(1), QStringLiteral("Item 1"));
        QCOMPARE(page.cellText(3), QLocale().toString(QDate(2024, 1, 2), QLocale::ShortFormat));
        QCOMPARE(page.tableView()->windowTitle(), QStringLiteral("Orders (ODBC)"));
        // The table needs no connection of the library's any more.
        QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));

        kelvane::test::MessageRecorder missing;
        QVERIFY(!page.openDataSource(odbcData(QString(), QStringLiteral("Nope")), 2));
        QCOMPARE(missing.titles(), QStringList{"ODBC Database Open"});
        QVERIFY(missing.texts().first().startsWith(QStringLiteral("Could not open table: {")));
        QVERIFY(!page.openDataSource(QStringLiteral("no data string"), 2));
        QCOMPARE(missing.texts().last(),
                 QStringLiteral("Internal database error: Malformed odbc database data string: \"no data string\""));
        // The messages quote the string and the driver's report, but never a password
        // they hold.
        QVERIFY(!page.openDataSource(QStringLiteral("DRIVER=x;PWD=secret"), 2));
        QVERIFY(missing.texts().last().contains(QStringLiteral("PWD=")));
        QVERIFY(!missing.texts().last().contains(QStringLiteral("secret")));
        QVERIFY(!page.openDataSource(odbcData(QString(), QStringLiteral("PWD=secret")), 2));
        QVERIFY2(missing.texts().last().startsWith(QStringLiteral("Could not open table: {"))
                     && missing.texts().last().contains(QStringLiteral("PWD=" ) + Sorbel::blankPassword())
                     && !missing.texts().last().contains(QStringLiteral("secret")),
                 qPrintable(missing.texts().last()));
    }

    // A stored source without its password asks for it; a cancelled prompt connects to
    // nothing and keeps the entry.
    void passwordPrompt()
    {
        MergeMenu page;
        page.restoreSource(odbcData(Sorbel::blankPassword()), 2);
        kelvane::test::MessageRecorder messages;
        dialogAnswer = [](QDialog *d) -> int {
            return qobject_cast<QInputDialog *>(d) ? int(QDialog::Rejected) : d->exec();
        };
        button(page, "openTable")->click();
        QVERIFY(!page.tableModel());
        QCOMPARE(dialogTexts, QStringList{"Password"});
        QCOMPARE(messages.count(), 0);
        QCOMPARE(page.tableName(), QStringLiteral("Orders (ODBC)"));
        QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));

        QString prompted;
        dialogAnswer = [&prompted](QDialog *d) -> int {
            if (auto *prompt = qobject_cast<QInputDialog *>(d)) {
                if (prompt->textEchoMode() == QLineEdit::Password)
                    prompted = prompt->labelText();
                prompt->setTextValue(QStringLiteral("secret"));
                return QDialog::Accepted;
            }
            return d->exec();
        };
        button(page, "openTable")->click();
        QVERIFY(page.tableModel());
        QCOMPARE(prompted, QStringLiteral("Enter the ODBC database password..."));
        // The typed password stays with the entry for this run of the program.
        QCOMPARE(Sorbel(page.tableData()).password(), QStringLiteral("secret"));
    }

    // Cancelling "Connecting..." abandons the load: a message naming the table, nothing
    // opened, and the late result and its connection go when the load ends.
    void cancelledConnectionIsAbandoned()
    {
        MergeMenu page;
        page.restoreSource(odbcData(QString()), 2);
        kelvane::test::MessageRecorder messages;
        PoolBlocker blocker(sorbelJobPool());
        dialogAnswer = [](QDialog *) { return int(QDialog::Rejected); };
        button(page, "openTable")->click();
        QVERIFY(!page.tableModel());
        QCOMPARE(messages.texts(), QStringList{"Could not open \"Orders (ODBC)\""});
        QCOMPARE(page.tableName(), QStringLiteral("Orders (ODBC)"));

        // A second open queues behind the first: one connection job at a time.
        dialogAnswer = nullptr;
        QTimer::singleShot(50, [&blocker] { blocker.release(); });
        button(page, "openTable")->click();
        QVERIFY(page.tableModel());
        QCOMPARE(page.tableModel()->rowCount(), 40);
        sorbelJobPool()->waitForDone();
        QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
    }

    // A load abandoned while it reads its table never shares the connection with the
    // ODBC dialog's test started right after it: the test takes its turn once the load
    // has given up, every time. Cancel is pressed only once the load holds the connection.
    void dialogTestRightAfterAnAbandonedLoad()
    {
        const QString large = dir + QStringLiteral("/large.db");
        odbctest::createSampleDatabase(large, 60000);
        MergeMenu page;
        page.restoreSource(odbcData(QString(), QStringLiteral("Orders"), large), 2);
        const int largeEntry = selectTable(page)->currentIndex();
        kelvane::test::MessageRecorder messages;
        int loadsConnected = 0;
        int testsEnded = 0;
        dialogAnswer = [&](QDialog *d) -> int {
            if (!qobject_cast<SorbelDialog *>(d)) {
                // Cancel on "Connecting to the ODBC database...", the load connected.
                loadsConnected += QTest::qWaitFor(
                    [] { return QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME); }, 60000);
                return int(QDialog::Rejected);
            }
            kelvane::test::child<QRadioButton>(d, "connectionStringRadioButton")->click();
            kelvane::test::child<QLineEdit>(d, "connectionStringLineEdit")
                ->setText(QStringLiteral("DRIVER={SQLite3};DATABASE=%1;").arg(database));
            auto *test = kelvane::test::child<QPushButton>(d, "testPushButton");
            test->click();
            testsEnded += QTest::qWaitFor([test] { return test->isEnabled(); }, 60000);
            return int(QDialog::Rejected);
        };
        constexpr int runs = 4;
        for (int run = 0; run < runs; ++run) {
            selectTable(page)->setCurrentIndex(largeEntry);
            button(page, "openTable")->click();
            QVERIFY(!page.tableModel());
            selectTable(page)->setCurrentIndex(MergeMenu::Odbc);
            button(page, "openTable")->click();
        }
        QCOMPARE(loadsConnected, runs);
        QCOMPARE(testsEnded, runs);
        QStringList expected;
        for (int run = 0; run < runs; ++run)
            expected << "Could not open \"Orders (ODBC)\"" << "Connection test successful";
        QCOMPARE(messages.texts(), expected);
        sorbelJobPool()->waitForDone();
        QVERIFY(!QSqlDatabase::contains(Sorbel::C_ODBC_CONNECTION_NAME));
    }

    // A file read on a worker that takes a moment shows the box with Cancel; Cancel
    // abandons the load, with a message naming the file, and the entry stays.
    void cancelledFileLoadLeavesTheEntry_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("Access") << int(MergeMenu::Access) << accessFixture("DateTestDatabase.mdb");
        QTest::newRow("CSV") << int(MergeMenu::CsvHeaders) << writeFile(dir + QStringLiteral("/slow.csv"), "A,B\n1,2\n");
        QTest::newRow("XLSX") << int(MergeMenu::XlsxHeaders)
                              << xlsxfixture::writeOneSheet(dir + QStringLiteral("/slow.xlsx"), "<row><c><v>1</v></c></row>");
    }

    void cancelledFileLoadLeavesTheEntry()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        MergeMenu page;
        kelvane::test::MessageRecorder messages;
        PoolBlocker blocker;
        dialogAnswer = [](QDialog *d) -> int {
            return qobject_cast<QMessageBox *>(d) ? int(QDialog::Rejected) : d->exec();
        };
        QVERIFY(!openThroughButton(page, kind, file));
        QCOMPARE(dialogTexts, QStringList{QStringLiteral("Opening \"%1\"...").arg(QFileInfo(file).fileName())});
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Could not open \"%1\"").arg(file)});
        QCOMPARE(page.tableName(), MergeMenu::tableEntryText(file, kind));
        blocker.release();
    }

    void tableWindow()
    {
        QByteArray csv;
        for (int c = 0; c < 60; ++c)
            csv += (c ? "," : "") + QByteArray("column") + QByteArray::number(c);
        csv += '\n';
        for (int r = 0; r < 200; ++r)
            csv += QByteArray("x,").repeated(59) + "y\n";
        const QString file = writeFile(dir + QStringLiteral("/wide.csv"), csv);
        MergeMenu page;
        QSignalSpy focus(&page, &MergeMenu::restoreFocusSignal);
        QPushButton *show = button(page, "showTable");
        // Show Table opens the table first when none is open.
        selectTable(page)->setCurrentIndex(0);
        chosenFiles << file;
        show->click();
        QVERIFY(page.tableModel());
        QVERIFY(page.tableView()->isVisible());
        QVERIFY(show->isChecked());
        QCOMPARE(show->toolTip(), QStringLiteral("Hide Database Table"));
        QCOMPARE(page.tableView()->size(), QSize(800, 480));

        // Closing the window only hides it.
        QVERIFY(!page.tableView()->close() || !page.tableView()->isVisible());
        QVERIFY(!page.tableView()->isVisible());
        QVERIFY(!show->isChecked());
        QCOMPARE(show->toolTip(), QStringLiteral("View Database Table"));
        QVERIFY(page.tableModel());

        // Another entry closes the table.
        show->click();
        QVERIFY(page.tableView()->isVisible());
        selectTable(page)->setCurrentIndex(1);
        QVERIFY(!page.tableModel());
        QVERIFY(!page.tableView()->isVisible());
        QVERIFY(focus.count() >= 2);
    }

    // A cell of megabytes is laid out no further than the window can show of it: as
    // wide as one of a few thousand characters.
    void tableWindowCutsLongCells()
    {
        const QString file = writeFile(dir + QStringLiteral("/longcells.csv"),
                                       "A,B\n" + QByteArray(2000, 'w') + ',' + QByteArray(4 << 20, 'w') + '\n');
        MergeMenu page;
        QVERIFY(page.openDataSource(file, MergeMenu::CsvHeaders));
        TableView *view = page.tableView();
        QStyleOptionViewItem option;
        option.initFrom(view);
        const auto width = [&](int column) {
            return view->itemDelegate()->sizeHint(option, view->model()->index(0, column)).width();
        };
        QCOMPARE(width(1), width(0));
    }
};

QTEST_MAIN(TestMergeSources)
#include "tst_mergesources.moc"
