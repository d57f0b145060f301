/*
 * Checks that the merge page steps through its row range, keeps its merge key, and writes and
 * reads its section of a label file. The helpers build a section by hand, number by number, so the
 * expected bytes do not come from the page's own save. loadBytes() and saveBytes() carry such
 * bytes into and out of a page, and the tests compare the page's list, range and selection, or the
 * bytes themselves. The page is driven through its public calls and through child widgets found by
 * object name, so a renamed widget breaks these tests.
 */
#include "mergemenu.h"

#include "folders.h"
#include "labelsections.h"
#include "sorbel.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDataStream>
#include <QFile>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The position of a text is its kind number: "ODBC" is 2 and "Access" is 7. fixedEntries() and the
// expected lists depend on this order.
const QStringList fixedTexts = {"CSV with headers", "CSV without headers", "ODBC", "XLS with headers",
                                "XLS without headers", "XLSX with headers", "XLSX without headers", "Access"};

// One entry in the order the section stores it: the text first, then the kind as a 32-bit number.
struct Entry
{
    QString text;
    qint32 kind;
};

// A merge section as a label file holds it.
QByteArray sectionBytes(qint32 start, qint32 end, qint32 selected, const QList<Entry> &entries,
                        qint32 count = -1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version decides how a QString is laid out, so it must equal the one set in
    // loadBytes() and saveBytes(), or the byte comparisons lose their meaning.
    out.setVersion(QDataStream::Qt_4_6);
    // Four 32-bit numbers, 16 bytes, come before the entries. A negative count stands for the real
    // number of entries; another value makes a header that disagrees with what follows, as the
    // damaged section needs.
    out << start << end << selected << (count < 0 ? qint32(entries.size()) : count);
    for (const Entry &e : entries)
        out << e.text << e.kind;
    return bytes;
}

// The eight entries that start a full list, each with its index as its kind. Tests append their
// own from index 8 on.
QList<Entry> fixedEntries()
{
    QList<Entry> entries;
    for (int i = 0; i < fixedTexts.size(); ++i)
        entries.append({fixedTexts.at(i), qint32(i)});
    return entries;
}

// Builds the data string of an ODBC source. The table is fixed as Orders, which is why the tests
// expect the list to show "Orders (ODBC)".
QString odbcData(const QString &connection, const QString &password)
{
    Sorbel source;
    source.setConnectionString(connection);
    source.setTablename(QStringLiteral("Orders"));
    source.setPassword(password);
    return source.createKelvaneString();
}

} // namespace

// Each test builds its own pages, so no range, key or source list carries over from one test to
// the next.
class TestMergeSection : public QObject
{
    Q_OBJECT

    QStringList entryTexts(MergeMenu &page)
    {
        QStringList texts;
        QComboBox *list = page.findChild<QComboBox *>(QStringLiteral("selectTable"));
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }

    // Gives the bytes to the page's load and returns its verdict. The default version is the one
    // the page accepts; the refusal test passes its neighbours instead.
    bool loadBytes(MergeMenu &page, const QByteArray &bytes, int version = 2000024)
    {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_6);
        return page.load(in, version);
    }

    QByteArray saveBytes(MergeMenu &page)
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        page.save(out);
        return bytes;
    }

private slots:
    void initTestCase()
    {
        // Both settings hold for the whole process and are made before the first page exists, so
        // the results do not vary with the machine's locale or mode.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        kelvane::setDesktopModeSource([] { return true; });
    }

    void rowsStepAndWrap()
    {
        MergeMenu page;
        QLineEdit *start = page.findChild<QLineEdit *>(QStringLiteral("startRow"));
        QLineEdit *end = page.findChild<QLineEdit *>(QStringLiteral("endRow"));
        // The end is raised before the start, so the range is not upside down in between. With
        // both set, the current row is the start, 3.
        end->setText(QStringLiteral("5"));
        start->setText(QStringLiteral("3"));
        QCOMPARE(page.currentRowNumber(), 3);
        QVERIFY(page.isModified());
        // Attached after the range is entered, so it counts just the steps below.
        QSignalSpy preview(&page, &MergeMenu::mergePreviewSignal);
        page.findChild<QPushButton *>(QStringLiteral("prev"))->click();
        QCOMPARE(page.currentRowNumber(), 5);
        // At row 5 there is no next row, yet nextRow() wraps to 3. A loop that visits the range
        // must therefore ask hasNextRow() before each step, or it would go round without end.
        QVERIFY(!page.hasNextRow());
        page.nextRow();
        QCOMPARE(page.currentRowText(), QStringLiteral("3"));
        page.findChild<QPushButton *>(QStringLiteral("next"))->click();
        QCOMPARE(page.currentRowNumber(), 4);
        // Three steps were taken but two signals are expected: one for each button click, none for
        // the direct nextRow() call.
        QCOMPARE(preview.count(), 2);
        QCOMPARE(preview.first().first().toBool(), false);

        // A merge print visits the rows from start to end once; start above end prints one.
        QList<int> printed;
        // The steps above left the page on row 4; without going back to the first row the list
        // would lack 3.
        page.firstRow();
        printed << page.currentRowNumber();
        while (page.hasNextRow()) {
            page.nextRow();
            printed << page.currentRowNumber();
        }
        QCOMPARE(printed, QList<int>({3, 4, 5}));
        // The validators follow the range: past its end a row is no row yet, and becomes
        // the end row once the entry is finished.
        QString text = QStringLiteral("6");
        int pos = 0;
        const QValidator *rows = page.findChild<QLineEdit *>(QStringLiteral("currentRow"))->validator();
        QCOMPARE(rows->validate(text, pos), QValidator::Intermediate);
        rows->fixup(text);
        QCOMPARE(text, QStringLiteral("5"));
        // Typed numbers outside the range leave the row alone.
        QLineEdit *current = page.findChild<QLineEdit *>(QStringLiteral("currentRow"));
        // Emptied first, so that the typed digit is the whole text and is not added to the number
        // already shown.
        current->clear();
        QTest::keyClicks(current, QStringLiteral("5"));
        QCOMPARE(page.currentRowNumber(), 5);
    }

    void mergeKeys()
    {
        MergeMenu page;
        QComboBox *keys = page.findChild<QComboBox *>(QStringLiteral("mergeKey"));
        page.setMergeList({"None", "Name", "Town"});
        page.setMergeKey(QStringLiteral("Town"));
        QCOMPARE(keys->currentText(), QStringLiteral("Town"));
        // Town moves from index 2 to index 1. The selection has to follow the text; kept by index,
        // it would now be Zip.
        page.setMergeList({"None", "Town", "Zip"});
        QCOMPARE(keys->currentText(), QStringLiteral("Town"));
        // A key that is not in the list leaves the selection alone.
        page.setMergeKey(QStringLiteral("Missing"));
        QCOMPARE(keys->currentText(), QStringLiteral("Town"));
        QSignalSpy key(&page, &MergeMenu::setMergeKeySignal);
        page.findChild<QPushButton *>(QStringLiteral("setKey"))->click();
        QCOMPARE(key.last().first().toString(), QStringLiteral("Town"));
        // An empty key selects the first entry, "None", and the button then sends an empty string,
        // not the word "None".
        page.setMergeKey(QString());
        QCOMPARE(keys->currentIndex(), 0);
        page.findChild<QPushButton *>(QStringLiteral("setKey"))->click();
        QCOMPARE(key.last().first().toString(), QString());
        page.enableKeySelection(false);
        QVERIFY(!keys->isEnabled());
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("setKey"))->isEnabled());
    }

    // The section's bytes: start and end row, the selected index, the entries with their
    // kinds; a password never reaches the file.
    void sectionRoundTrip()
    {
        MergeMenu page;
        const QString data = odbcData(QStringLiteral("DRIVER={SQLite3};DATABASE=/d/a.db;"), QStringLiteral("secret"));
        // The folder name holds a word of the fixed entries; the path must still count as a source
        // of its own.
        page.restoreSource(QStringLiteral("/home/u/CSV/labels"), 0);
        // The source restored last is the selected one, so the name checked below is that of the
        // ODBC table.
        page.restoreSource(data, 2);
        QCOMPARE(page.tableName(), QStringLiteral("Orders (ODBC)"));
        QVERIFY(!page.isModified());
        const QByteArray bytes = saveBytes(page);

        QList<Entry> entries = fixedEntries();
        entries.append({QStringLiteral("/home/u/CSV/labels"), 0});
        entries.append({odbcData(QStringLiteral("DRIVER={SQLite3};DATABASE=/d/a.db;"), Sorbel::blankPassword()), 2});
        // No table is open, so the selected opened table is written as its kind.
        QCOMPARE(bytes, sectionBytes(1, 1, 2, entries));

        MergeMenu copy;
        // Loading asks whether to open the selected table. Answered No, the copy has no open table
        // either, so its own save can match the first bytes.
        kelvane::test::MessageRecorder answers(QMessageBox::No);
        QVERIFY(loadBytes(copy, bytes));
        QCOMPARE(entryTexts(copy), fixedTexts + QStringList({"/home/u/CSV/labels", "Orders (ODBC)"}));
        QCOMPARE(answers.texts(), QStringList{"Open table Orders (ODBC)?"});
        QCOMPARE(answers.titles(), QStringList{"Merge Menu"});
        QCOMPARE(copy.tableType(), 2);
        QCOMPARE(Sorbel(copy.tableData()).password(), Sorbel::blankPassword());
        QCOMPARE(saveBytes(copy), bytes);
        QVERIFY(!copy.isModified());
    }

    void rangeAndEntriesLoad()
    {
        MergeMenu page;
        kelvane::test::MessageRecorder answers(QMessageBox::No);
        QList<Entry> entries = fixedEntries();
        // The path contains "Access" and "XLS" but its kind is 5, so the kind must come from the
        // stored number and not from words in the text.
        entries.append({QStringLiteral("/data/Access files/XLS exports/stock"), 5});
        // Selected index 8 is the ninth entry, the first after the eight fixed ones.
        QVERIFY(loadBytes(page, sectionBytes(3, 9, 8, entries)));
        QCOMPARE(page.startRowNumber(), 3);
        QCOMPARE(page.endRowNumber(), 9);
        QCOMPARE(page.currentRowNumber(), 3);
        QCOMPARE(page.tableName(), QStringLiteral("/data/Access files/XLS exports/stock"));
        QCOMPARE(page.tableType(), 5);
        // Row 2 lies below the loaded start of 3, so the validator must already follow the range
        // read from the file.
        QString text = QStringLiteral("2");
        int pos = 0;
        QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("currentRow"))->validator()->validate(text, pos),
                 QValidator::Intermediate);
        // A touch-screen writer's fixed entries are recognised too.
        MergeMenu touch;
        const QList<Entry> touchEntries = {{"CSV with headers", 0}, {"CSV without headers", 1},
                                           {"ODBC", 2}, {"Access", 7}, {"/x/ODBC/data", 1}};
        QVERIFY(loadBytes(touch, sectionBytes(1, 1, 0, touchEntries)));
        // Of the five entries read, four match fixed ones and add nothing; the page keeps its own
        // eight and gains one, nine in all.
        QCOMPARE(entryTexts(touch), fixedTexts + QStringList({"/x/ODBC/data"}));
    }

    void otherVersionsAreRefused_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("older") << 2000015;
        QTest::newRow("newer") << 2000025;
    }

    void otherVersionsAreRefused()
    {
        QFETCH(int, version);
        MergeMenu page;
        kelvane::test::MessageRecorder messages;
        // The section itself is whole, so the refusal can come from the version number alone.
        QVERIFY(!loadBytes(page, sectionBytes(1, 1, 0, fixedEntries()), version));
        QCOMPARE(messages.titles(), QStringList{"Warning"});
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Invalid canvas file version (%1 != 2000024)").arg(version)});
    }

    // A cut or damaged section fails the label's load and leaves the page as it was.
    void damagedSectionIsRefused()
    {
        QList<Entry> entries = fixedEntries();
        entries.append({QStringLiteral("/a/b"), 0});
        const QByteArray whole = sectionBytes(1, 4, 8, entries);
        // The cuts leave no bytes at all, end inside the third header number (bytes 8 to 11), and
        // leave one byte of the last entry's four-byte kind.
        for (qsizetype size : {qsizetype(0), qsizetype(10), whole.size() - 3}) {
            MergeMenu page;
            // A selected source that is not in the section; if it is still selected afterwards,
            // the failed load did not replace it.
            page.restoreSource(QStringLiteral("/kept"), 1);
            kelvane::test::MessageRecorder messages;
            QVERIFY(!loadBytes(page, whole.left(size)));
            // Damage is reported through the return value without a box, unlike a wrong version,
            // which shows a warning.
            QCOMPARE(messages.count(), 0);
            QCOMPARE(page.tableName(), QStringLiteral("/kept"));
        }
        // A ninth entry whose text runs past the end.
        const QByteArray broken = sectionBytes(1, 4, 8, fixedEntries(), 9) + QByteArray("\x00\x00\x10\x00" "ab", 6);
        MergeMenu page;
        // The count of nine makes the load read on past the eight whole entries into the six bytes
        // appended.
        QVERIFY(!loadBytes(page, broken));
    }

    // The source list keeps what a label file may hold: a file whose list is longer, or
    // whose entry is longer than a source's text, is refused; at the bound, the oldest
    // source gives way to a new one, so that what the page writes it reads again.
    void sourceListIsBounded()
    {
        QList<Entry> full = fixedEntries();
        // The loop ends on the list's size, not on i, so the fixed entries count toward the bound
        // and the first source added is "/s/0".
        for (int i = 0; full.size() < kelvane::MergeSection::MaxEntries; ++i)
            full.append({QStringLiteral("/s/%1").arg(i), 0});
        QList<Entry> longer = full;
        longer.append({QStringLiteral("/s/more"), 0});
        QList<Entry> longText = fixedEntries();
        // One character past the longest text allowed, in a list that is otherwise well within its
        // bound.
        longText.append({QString(kelvane::MergeSection::MaxEntryLength + 1, QLatin1Char('a')), 0});
        for (const QList<Entry> &entries : {longer, longText}) {
            MergeMenu page;
            page.restoreSource(QStringLiteral("/kept"), 1);
            kelvane::test::MessageRecorder messages;
            QVERIFY(!loadBytes(page, sectionBytes(1, 1, 0, entries)));
            QCOMPARE(messages.count(), 0);
            QCOMPARE(page.tableName(), QStringLiteral("/kept"));
        }

        MergeMenu page;
        kelvane::test::MessageRecorder answers(QMessageBox::No);
        QVERIFY(loadBytes(page, sectionBytes(1, 1, 0, full)));
        QCOMPARE(entryTexts(page).size(), kelvane::MergeSection::MaxEntries);
        // The list is full, so adding "/new" drops "/s/0". The fixed entries are older still but
        // stay, which puts "/s/1" at index 8.
        page.restoreSource(QStringLiteral("/new"), 0);
        const QStringList texts = entryTexts(page);
        QCOMPARE(texts.size(), kelvane::MergeSection::MaxEntries);
        QCOMPARE(texts.mid(0, fixedTexts.size()), fixedTexts);
        QCOMPARE(texts.at(fixedTexts.size()), QStringLiteral("/s/1"));
        QCOMPARE(texts.last(), QStringLiteral("/new"));
        QCOMPARE(page.tableName(), QStringLiteral("/new"));
        MergeMenu copy;
        // The recorder above is still in place and answers any question this load asks.
        QVERIFY(loadBytes(copy, saveBytes(page)));
        QCOMPARE(entryTexts(copy), texts);
    }

    // The remembered source comes back as the selected entry, unless it is a fixed one.
    void restoreSource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("data");
        // The connection names several fixed kinds, so a search for those words in the data string
        // would take it for a fixed entry.
        const QString data = odbcData(QStringLiteral("DSN=Access ODBC CSV XLS"), QString());
        QTest::newRow("fixed entry") << "CSV with headers" << 0 << "CSV with headers" << "";
        // Expects "CSV with headers", the entry a new page starts on: restoring a fixed entry does
        // not move the selection, even to a kind other than 0.
        QTest::newRow("fixed ODBC entry") << "ODBC" << 2 << "CSV with headers" << "";
        // A fixed entry remembered while the program ran in another language it ships.
        QTest::newRow("German fixed entry") << "CSV mit Kopfzeile" << 0 << "CSV with headers" << "";
        QTest::newRow("Spanish fixed entry") << "XLSX sin encabezado" << 6 << "CSV with headers" << "";
        QTest::newRow("Spanish fixed entry of earlier builds") << "XLSX sin encabezados" << 6 << "CSV with headers" << "";
        QTest::newRow("French fixed entry") << QString::fromUtf8("XLS avec en-têtes") << 3 << "CSV with headers" << "";
        QTest::newRow("file") << "/home/u/labels" << 1 << "/home/u/labels" << "";
        QTest::newRow("path through a CSV folder") << "/home/u/CSV/labels" << 0 << "/home/u/CSV/labels" << "";
        QTest::newRow("Access file") << "/srv/Access/stock" << 7 << "/srv/Access/stock" << "";
        QTest::newRow("ODBC with its words in the connection") << data << 2 << "Orders (ODBC)" << data;
    }

    void restoreSource()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, entry);
        QFETCH(QString, data);
        MergeMenu page;
        page.restoreSource(name, kind);
        QCOMPARE(page.tableName(), entry);
        QCOMPARE(page.tableData(), data);
        QVERIFY(!page.isModified());
        // A fixed entry adds nothing and the list stays at 8; another source, such as
        // "/home/u/labels", makes it 9.
        const int added = fixedTexts.contains(entry) ? 0 : 1;
        QCOMPARE(entryTexts(page).size(), 8 + added);
    }
};

QTEST_MAIN(TestMergeSection)
#include "tst_mergesection.moc"
