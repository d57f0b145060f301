// The values merge keys take, special text, binding keys to the selection, the tests of
// what the label uses, and the key lists, with a table opened from a CSV file, a fixed
// clock and a German locale.
#include "windowfixture.h"
#include "../../menus/markingtranslator.h"

#include "barcodeitem.h"
#include "itemtypes.h"
#include "linearmenu.h"
#include "mergeitem.h"
#include "mergemenu.h"
#include "seqmenu.h"
#include "textitem.h"
#include "textmenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

using kelvane::test::MessageRecorder;

namespace {

const QDateTime Now(QDate(2009, 5, 20), QTime(13, 5, 9));

} // namespace

class TestMergeValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void values_data();
    void values();
    void specialText();
    void duplicateColumnTakesTheLeftmost();
    void usesTableOrSequence_data();
    void usesTableOrSequence();
    void bindingKeys();
    void bindingFromTheMergePageNeedsAnItem();
    void keyListsKeepTheSelection();
    void keysChosenOnThePages();
    void undrawableValuesAreRefusedWhole();
    void comingBackTakesTheValuesInUse();
    void valuesPastTheBoundAreRefusedWhole();

private:
    void openTable(const QByteArray &csv);
    TextItem *addBoundText(const QString &key, const QString &special = QString());

    std::unique_ptr<MainWindow> m_window;
    MergeMenu *m_merge = nullptr;
    SeqMenu *m_seq = nullptr;
    MessageRecorder m_boxes;
};

void TestMergeValues::initTestCase()
{
    QVERIFY(writeDesktopSettings());
    MainWindow::setMergeClock([] { return Now; });
    QCOMPARE(QLocale::system().name(), QStringLiteral("de_DE"));
}

void TestMergeValues::init()
{
    m_window = windowfixture::makeWindow();
    m_merge = m_window->findChild<MergeMenu *>();
    m_seq = m_window->findChild<SeqMenu *>();
    QVERIFY(m_merge && m_seq);
    m_seq->showValues(QStringLiteral("N"), QString());
    m_seq->setCurrent(7, true);
    m_boxes.clear();
}

void TestMergeValues::cleanup()
{
    windowfixture::dropWindow(m_window);
}

void TestMergeValues::openTable(const QByteArray &csv)
{
    const QString name = kelvane::test::freshDir(QStringLiteral("table")) + QStringLiteral("/people.csv");
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();
    QVERIFY(m_merge->openDataSource(name, MergeMenu::CsvHeaders));
}

TextItem *TestMergeValues::addBoundText(const QString &key, const QString &special)
{
    TextState state;
    m_window->textAddSlot(&state);
    auto *item = dynamic_cast<TextItem *>(m_window->scene()->selectedCanvasItems().value(0));
    if (!item)
        return nullptr;
    item->stopEditing();
    item->setMergeKey(key);
    if (!special.isEmpty())
        item->setSpecialText(special);
    m_window->mergeItem(item);
    return item;
}

void TestMergeValues::values_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("null");
    const QLocale locale = QLocale::system();
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("special") << "_SPECIAL" << "" << true;
    QTest::newRow("unknown") << "Street" << "" << true;
    QTest::newRow("sequence") << "_SEQUENCE" << "N7" << false;
    QTest::newRow("row") << "_ROW" << "1" << false;
    // The locale's own short day and month names.
    QTest::newRow("date") << "_DATE" << "Mi. Mai 20 2009" << false;
    QTest::newRow("short date") << "_DATES" << locale.toString(Now.date(), QLocale::ShortFormat) << false;
    QTest::newRow("long date") << "_DATEX" << locale.toString(Now.date(), QLocale::LongFormat) << false;
    QTest::newRow("time") << "_TIME" << "13:05:09" << false;
    QTest::newRow("column") << "City" << "Bonn" << false;
    QTest::newRow("column, other case") << "city" << "" << true;
}

void TestMergeValues::values()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, null);
    openTable("Name,City\nAnna,Bonn\nBen,Köln\n");
    const QString got = m_window->mergeValue(key);
    QCOMPARE(got, value);
    QCOMPARE(got.isNull(), null);
    // Items reach the same values through the bridge.
    QCOMPARE(::mergeValue(key), value);
}

void TestMergeValues::specialText()
{
    openTable("Name,City\nAnna,Bonn\n");
    QCOMPARE(m_window->expandSpecialText(QStringLiteral("%_ROW%/%_SEQUENCE% %_row% %Name% in %City% %%, %_SPECIAL%")),
             QStringLiteral("1/N7 %_row% Anna in Bonn %%, %_SPECIAL%"));
    QCOMPARE(::expandSpecialText(QStringLiteral("%_TIME%")), QStringLiteral("13:05:09"));

    // A special-text item shows its expansion, and the next row's after a preview.
    TextItem *item = addBoundText(MergeKeys::Special, QStringLiteral("%Name% #%_ROW%"));
    QCOMPARE(item->text(), QStringLiteral("Anna #1"));
}

void TestMergeValues::duplicateColumnTakesTheLeftmost()
{
    openTable("Name,Code,Name\nleft,1,right\n");
    QCOMPARE(m_window->mergeValue(QStringLiteral("Name")), QStringLiteral("left"));
    QCOMPARE(m_window->expandSpecialText(QStringLiteral("%Name%")), QStringLiteral("left"));
    // The label shows, and prints, the same value.
    TextItem *item = addBoundText(QStringLiteral("Name"));
    QCOMPARE(item->text(), QStringLiteral("left"));
    QVERIFY(!m_window->mergeAll());
    QCOMPARE(item->text(), QStringLiteral("left"));
}

void TestMergeValues::usesTableOrSequence_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("special");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("usesTable");
    QTest::addColumn<bool>("usesSequence");
    QTest::newRow("column") << "City" << "" << true << true << false;
    QTest::newRow("column, no table") << "City" << "" << false << false << false;
    QTest::newRow("sequence with a table") << "_SEQUENCE" << "" << true << false << true;
    QTest::newRow("special with a column") << "_SPECIAL" << "to %City%" << true << true << false;
    QTest::newRow("special, other case") << "_SPECIAL" << "to %city% %_sequence%" << true << false << false;
    QTest::newRow("special with the sequence") << "_SPECIAL" << "no %_SEQUENCE%" << true << false << true;
    QTest::newRow("date") << "_DATE" << "" << true << false << false;
}

void TestMergeValues::usesTableOrSequence()
{
    QFETCH(QString, key);
    QFETCH(QString, special);
    QFETCH(bool, table);
    QFETCH(bool, usesTable);
    QFETCH(bool, usesSequence);
    if (table)
        openTable("Name,City\nAnna,Bonn\n");
    QVERIFY(!m_window->usesMergeData());
    QVERIFY(!m_window->usesSequence());
    QVERIFY(addBoundText(key, special));
    QCOMPARE(m_window->usesMergeData(), usesTable);
    QCOMPARE(m_window->usesSequence(), usesSequence);
}

void TestMergeValues::bindingKeys()
{
    openTable("Name,City\nAnna,Bonn\n");
    TextItem *text = addBoundText(QString());
    text->setText(QStringLiteral("typed"));
    LinearState linear;
    linear.data = QStringLiteral("123");
    m_window->linearAddSlot(&linear);
    QGraphicsItem *barcode = m_window->scene()->selectedCanvasItems().value(0);
    m_window->scene()->selectItems({text, barcode});
    m_window->setUnmodified();
    History *history = History::instance();

    // The text page binds its kind only.
    m_window->setMergeKeySlot(QStringLiteral("City"), ItemType::Text);
    QCOMPARE(text->mergeKey(), QStringLiteral("City"));
    QCOMPARE(text->text(), QStringLiteral("Bonn"));
    QCOMPARE(toMergeItem(barcode)->mergeKey(), QString());
    QCOMPARE(history->undoCount(), 1);

    // The same key again: an empty step that still marks the label.
    m_window->setUnmodified();
    m_window->setMergeKeySlot(QStringLiteral("City"), ItemType::Text);
    QCOMPARE(history->undoCount(), 1);
    QVERIFY(m_window->isModified());
    QVERIFY(history->undo());
    QCOMPARE(text->mergeKey(), QStringLiteral("City"));

    // The merge page binds every kind; the sequence page binds the sequence.
    m_window->setMergeKeySlot(QStringLiteral("Name"));
    QCOMPARE(text->text(), QStringLiteral("Anna"));
    QCOMPARE(toMergeItem(barcode)->text(), QStringLiteral("Anna"));
    m_window->setSequenceSlot();
    QCOMPARE(text->text(), QStringLiteral("N7"));
    QCOMPARE(toMergeItem(barcode)->mergeKey(), QStringLiteral("_SEQUENCE"));

    // Undo puts back the keys and texts from before.
    QVERIFY(history->undo());
    QCOMPARE(text->mergeKey(), QStringLiteral("Name"));
    QVERIFY(history->undo());
    QCOMPARE(text->mergeKey(), QStringLiteral("City"));
    QCOMPARE(text->text(), QStringLiteral("Bonn"));
    QCOMPARE(toMergeItem(barcode)->mergeKey(), QString());
    QCOMPARE(toMergeItem(barcode)->text(), QStringLiteral("123"));
    QCOMPARE(m_boxes.texts(), QStringList());
}

void TestMergeValues::bindingFromTheMergePageNeedsAnItem()
{
    windowfixture::addShape(*m_window);
    const int before = History::instance()->undoCount();
    m_window->setMergeKeySlot(QStringLiteral("City"));
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("No selected Barcode or Text item found")});
    QCOMPARE(m_boxes.titles(), QStringList{QStringLiteral("Warning")});
    QCOMPARE(History::instance()->undoCount(), before);
}

void TestMergeValues::keyListsKeepTheSelection()
{
    TextItem *item = addBoundText(QString());
    item->setSelected(true);
    openTable("Name,City\nAnna,Bonn\n");
    QCOMPARE(m_window->scene()->selectedCanvasItems(), QList<QGraphicsItem *>{item});
    // None, the columns, then the keywords.
    auto *keys = m_window->findChild<TextMenu *>()->findChild<QComboBox *>(QStringLiteral("mergeKey"));
    QVERIFY(keys);
    QStringList shown;
    for (int i = 0; i < keys->count(); ++i)
        shown << keys->itemText(i);
    QCOMPARE(shown, (QStringList{"None", "Name", "City", "_SEQUENCE", "_ROW", "_DATE", "_DATES",
                                 "_DATEX", "_TIME", "_SPECIAL"}));
}

// The pages' key lists as the user works them, from the keyboard on the text page and
// with the mouse on the linear page: the entry chosen binds the selected item of the
// page's kind. The list's "None" and the pages' are one translation, so however it is
// translated, choosing it unbinds the item.
void TestMergeValues::keysChosenOnThePages()
{
    ScopedMarking marking({QStringLiteral("MergeKeyList")});
    openTable("Name,City\nAnna,Bonn\n");

    TextItem *text = addBoundText(QString());
    m_window->textMenuSlot();
    auto *keys = m_window->findChild<TextMenu *>()->findChild<QComboBox *>(QStringLiteral("mergeKey"));
    QVERIFY(keys);
    QCOMPARE(keys->itemText(0), QStringLiteral("[None]"));
    QTest::keyClick(keys, Qt::Key_Down);
    QCOMPARE(text->mergeKey(), QStringLiteral("Name"));
    QCOMPARE(text->text(), QStringLiteral("Anna"));
    QTest::keyClick(keys, Qt::Key_Up);
    QCOMPARE(text->mergeKey(), QString());

    LinearState linear;
    linear.data = QStringLiteral("123");
    m_window->linearAddSlot(&linear);
    auto *barcode = toMergeItem(m_window->scene()->selectedCanvasItems().value(0));
    QVERIFY(barcode);
    m_window->linearMenuSlot();
    keys = m_window->findChild<LinearMenu *>()->findChild<QComboBox *>(QStringLiteral("mergeKey"));
    QVERIFY(keys);
    QTest::mouseClick(keys, Qt::LeftButton);
    QAbstractItemView *list = keys->view();
    QTRY_VERIFY(list->isVisible());
    const QRect city = list->visualRect(keys->model()->index(keys->findText(QStringLiteral("City")), 0));
    // A release right after the press that opened the list only ends that press.
    QTest::mouseMove(list->viewport(), city.center());
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, city.center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(barcode->mergeKey(), QStringLiteral("City"));
    QCOMPARE(barcode->text(), QStringLiteral("Bonn"));
    QCOMPARE(text->mergeKey(), QString());
    QCOMPARE(m_boxes.texts(), QStringList());
}

// A value a barcode cannot draw is refused whole, in one box: binding the key to it
// leaves the item as it was, and a row that brings it leaves the label (and the merge
// page) on the row it holds; a print run asks nothing of it.
void TestMergeValues::undrawableValuesAreRefusedWhole()
{
    openTable("Code\n590123412345\nnot a number\n");
    LinearState ean;
    ean.type = 13; // EAN-13: digits only
    ean.data = QStringLiteral("400638133393");
    m_window->linearAddSlot(&ean);
    auto *barcode = dynamic_cast<BarcodeItem *>(m_window->scene()->selectedCanvasItems().value(0));
    QVERIFY(barcode);
    m_merge->nextRow(); // "not a number"
    m_window->setMergeKeySlot(QStringLiteral("Code"), ItemType::Linear);
    QCOMPARE(barcode->mergeKey(), QString());
    QCOMPARE(barcode->text(), QStringLiteral("400638133393"));
    QCOMPARE(m_boxes.count(), 1);

    m_merge->firstRow();
    m_window->setMergeKeySlot(QStringLiteral("Code"), ItemType::Linear);
    QCOMPARE(barcode->mergeKey(), QStringLiteral("Code"));
    QCOMPARE(barcode->text(), QStringLiteral("590123412345"));
    m_boxes.clear();
    m_merge->nextRow();
    m_window->mergePreviewSlot(true);
    QCOMPARE(barcode->text(), QStringLiteral("590123412345"));
    QVERIFY(barcode->isValid());
    QCOMPARE(m_merge->currentRowNumber(), 1);
    QCOMPARE(m_boxes.count(), 1);
    QCOMPARE(m_boxes.records().constFirst().kind, kelvane::MessageKind::Warning);
    QVERIFY2(m_boxes.texts().constFirst().startsWith(QStringLiteral("Linear barcode \"590123412345\" cannot be drawn so")),
             qPrintable(m_boxes.texts().constFirst()));
}

// An item that comes back (undo, redo, paste) takes the values in use now, as a new one
// does: an undo whose record cannot draw them is refused whole, in one box; a pasted copy
// shows the row the label is on.
void TestMergeValues::comingBackTakesTheValuesInUse()
{
    openTable("Code\n12345678901\nABC\n");
    LinearState code;
    code.data = QStringLiteral("1");
    m_window->linearAddSlot(&code);
    auto *barcode = dynamic_cast<BarcodeItem *>(m_window->scene()->selectedCanvasItems().value(0));
    QVERIFY(barcode);
    m_window->setMergeKeySlot(QStringLiteral("Code"), ItemType::Linear);
    QCOMPARE(barcode->text(), QStringLiteral("12345678901"));
    LinearState type;
    type.type = 34; // UPC-A: 11 digits
    m_window->linearApplySlot(&type, LinearState::TypeBit);
    type.type = 20; // Code 128 again
    m_window->linearApplySlot(&type, LinearState::TypeBit);
    m_merge->nextRow();
    m_window->mergePreviewSlot(true);
    QCOMPARE(barcode->text(), QStringLiteral("ABC"));
    m_boxes.clear();

    // Back to UPC-A, which cannot draw the row's "ABC": refused, the item as it is.
    m_window->undoSlot();
    LinearState held;
    barcode->getLinearState(&held);
    QCOMPARE(held.type, 20);
    QCOMPARE(barcode->text(), QStringLiteral("ABC"));
    QVERIFY2(m_boxes.count() == 1, qPrintable(m_boxes.texts().join(QLatin1String(" | "))));
    m_boxes.clear();

    // Copied on the first row, pasted on the second: the copy shows the second.
    m_merge->firstRow();
    m_window->mergePreviewSlot(true);
    m_window->scene()->selectItems({barcode});
    m_window->copySlot();
    m_merge->nextRow();
    m_window->mergePreviewSlot(true);
    m_window->pasteSlot();
    auto *pasted = dynamic_cast<BarcodeItem *>(m_window->scene()->selectedCanvasItems().value(0));
    QVERIFY(pasted && pasted != barcode);
    QCOMPARE(pasted->text(), QStringLiteral("ABC"));
    QCOMPARE(m_boxes.count(), 0);
}

// A value that would make a text longer than a text holds is refused whole, in one box:
// the row's merge leaves every item as it was (and is not printed), binding the key to
// an item leaves its key, and the page the key was chosen on shows the item's key again.
void TestMergeValues::valuesPastTheBoundAreRefusedWhole()
{
    // Four times a cell of 20,000 characters in a special text: 80,000.
    const QString fourNotes = QStringLiteral("%Note%%Note%%Note%%Note%");
    openTable("Name,Note\nAnn,short\nBob," + QByteArray(20000, 'x') + "\n");
    TextItem *name = addBoundText(QStringLiteral("Name"));
    TextItem *notes = addBoundText(MergeKeys::Special, fourNotes);
    TextItem *typed = addBoundText(QString());
    typed->setText(fourNotes);
    QCOMPARE(notes->text(), QStringLiteral("shortshortshortshort"));
    m_boxes.clear();

    m_merge->nextRow();
    bool refused = false;
    m_window->mergeAll(&refused);
    QVERIFY(refused);
    QCOMPARE(name->text(), QStringLiteral("Ann"));
    QCOMPARE(notes->text(), QStringLiteral("shortshortshortshort"));
    const QString tooLong = QStringLiteral("A text, or a barcode's data, holds at most 65536 characters: a merged "
                                           "value would make one longer.");
    QCOMPARE(m_boxes.texts(), QStringList{tooLong});
    // The page shows the row the label holds; shown again, the long row is not taken.
    QCOMPARE(m_merge->currentRowNumber(), 1);
    m_merge->nextRow();

    m_window->scene()->selectItems({typed});
    m_window->setMergeKeySlot(MergeKeys::Special, ItemType::Text);
    QCOMPARE(typed->mergeKey(), QString());
    QCOMPARE(typed->text(), fourNotes);
    QCOMPARE(m_boxes.texts(), (QStringList{tooLong, tooLong}));

    m_window->textMenuSlot();
    auto *keys = m_window->findChild<TextMenu *>()->findChild<QComboBox *>(QStringLiteral("mergeKey"));
    QVERIFY(keys);
    kelvane::test::choose(keys, keys->findText(MergeKeys::Special));
    QCOMPARE(typed->mergeKey(), QString());
    QCOMPARE(keys->currentIndex(), 0);
    m_window->mergeMenuSlot();
    keys = m_merge->findChild<QComboBox *>(QStringLiteral("mergeKey"));
    keys->setCurrentIndex(keys->findText(MergeKeys::Special));
    m_merge->findChild<QPushButton *>(QStringLiteral("setKey"))->click();
    QCOMPARE(typed->mergeKey(), QString());
    QCOMPARE(keys->currentIndex(), 0);
    QCOMPARE(m_boxes.texts(), (QStringList{tooLong, tooLong, tooLong, tooLong}));
}

QTEST_MAIN(TestMergeValues)
#include "tst_mergevalues.moc"
