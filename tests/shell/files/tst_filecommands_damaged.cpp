// The main window's open command on files it cannot read: a later version, label files
// cut short anywhere, and ones whose pictures or texts would pass the label's bounds
// change nothing and say so once.
#include "filecommandstest.h"
#include "largeitems.h"
#include "mergemenu.h"
#include "pixmapitem.h"
#include "streamversion.h"
#include "textitem.h"

#include <QDataStream>
#include <QFileInfo>
#include <QTest>

#include <memory>

using windowfixture::FileDialogs;

class TestFileCommandsDamaged : public FileCommandsTest
{
    Q_OBJECT
private slots:
    void failedReadKeepsTheLabel();
    void damagedFilesChangeNothing_data();
    void damagedFilesChangeNothing();
    void itemsPastTheBoundsChangeNothing_data();
    void itemsPastTheBoundsChangeNothing();
};

void TestFileCommandsDamaged::failedReadKeepsTheLabel()
{
    const QString good = savedLabel(QStringLiteral("good.cnv"));
    QCOMPARE(m_window->fileName(), good);
    const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();
    // A file of a later version than this program reads.
    const QString later = path(QStringLiteral("later.cnv"));
    QByteArray bytes = fileBytes(good);
    bytes[7] = char(0x99); // 2000025
    kelvane::test::writeFile(later, bytes);
    FileDialogs dialogs;
    dialogs.answer = later;
    m_window->openLabelSlot();
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Invalid canvas file version (2000025 != 2000024)")});
    // The label and its file stay: a later save writes the label's own file.
    QCOMPARE(m_window->scene()->canvasItems(), items);
    QCOMPARE(m_window->fileName(), good);
    QVERIFY(!m_window->isModified());
}

void TestFileCommandsDamaged::damagedFilesChangeNothing_data()
{
    QTest::addColumn<double>("share"); // of the file kept, plus
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // %1: the file
    const QString damaged = QStringLiteral("Could not open \"%1\": the file is damaged or incomplete.");
    const QString version = QStringLiteral("Invalid canvas file version (0 != 2000024)");
    QTest::newRow("no bytes") << 0.0 << 0 << "Warning" << version;
    QTest::newRow("versions cut") << 0.0 << 6 << "Warning" << version;
    QTest::newRow("in the preview") << 0.0 << 40 << "Open Label File" << damaged;
    QTest::newRow("half") << 0.5 << 0 << "Open Label File" << damaged;
    QTest::newRow("60 bytes short") << 1.0 << -60 << "Open Label File" << damaged;
    QTest::newRow("one byte short") << 1.0 << -1 << "Open Label File" << damaged;
}

// A label file cut short opens nothing and says so once, naming the file; the label, its
// size, its file and the merge page stay as they were.
void TestFileCommandsDamaged::damagedFilesChangeNothing()
{
    QFETCH(double, share);
    QFETCH(int, bytes);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // The file: text, a picture last (its record is the end of the file) and a table, on a
    // label of a fixed size.
    Config::instance()->setDynamicLength(false);
    auto *text = new TextItem;
    text->setText(QStringLiteral("Kelvane"));
    m_window->addItem(text);
    QImage noise(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    auto *picture = new PixmapItem;
    picture->setSourceImage(QPixmap::fromImage(noise));
    m_window->addItem(picture);
    auto *merge = m_window->findChild<MergeMenu *>();
    merge->restoreSource(QStringLiteral("/labels/addresses"), MergeMenu::CsvHeaders);
    const QByteArray whole = fileBytes(savedLabel(QStringLiteral("source.cnv")));

    // The label open when the cut file is chosen.
    m_window->newLabelSlot();
    merge->restoreSource(QStringLiteral("/labels/other"), MergeMenu::CsvHeaders);
    Config::instance()->setUserLabelSize(QSizeF(3.0, 1.5));
    const QString current = savedLabel(QStringLiteral("current.cnv"));
    const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();

    const QString cut = kelvane::test::writeFile(path(QStringLiteral("cut.cnv")),
                                                 whole.left(qsizetype(share * whole.size()) + bytes));
    m_boxes.clear();
    FileDialogs dialogs;
    dialogs.answer = cut;
    m_window->openLabelSlot();
    QCOMPARE(m_boxes.texts(), QStringList{message.arg(cut)});
    QCOMPARE(m_boxes.titles(), QStringList{title});
    QCOMPARE(m_window->scene()->canvasItems(), items);
    QCOMPARE(Config::instance()->userLabelSize(), QSizeF(3.0, 1.5));
    QCOMPARE(merge->tableName(), QStringLiteral("/labels/other"));
    QCOMPARE(m_window->fileName(), current);
    QVERIFY(!m_window->isModified());
}

namespace {

enum class LargeItem { Barcode, LargestText, LongText, SmallText };

QGraphicsItem *makeItem(LargeItem kind)
{
    switch (kind) {
    case LargeItem::Barcode:
        return kelvane::test::largeBarcode();
    case LargeItem::LargestText:
        return kelvane::test::largestText();
    case LargeItem::SmallText: {
        auto *text = new TextItem;
        text->setText(QStringLiteral("K"));
        return text;
    }
    case LargeItem::LongText:
        break;
    }
    auto *text = new TextItem;
    text->setText(QString(65537, QLatin1Char('x')));
    return text;
}

} // namespace

void TestFileCommandsDamaged::itemsPastTheBoundsChangeNothing_data()
{
    QTest::addColumn<int>("printerType");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("records"); // of the item, in the file
    QTest::addColumn<QString>("message"); // %1: the file
    const QString pictures = QStringLiteral("Could not open \"%1\": the pictures of its items would take more "
                                            "than the 512 MB a label's pictures may take.");
    QTest::newRow("512 barcodes of 1.1 MB") << 8 << int(LargeItem::Barcode) << 512 << pictures;
    // The largest text on the largest label, 116 MB of glyphs: four fit, five do not.
    QTest::newRow("5 texts of 116 MB") << 1 << int(LargeItem::LargestText) << 5 << pictures;
    // The label saved has one item already: 1,000 more make one past the bound.
    QTest::newRow("1,001 small texts")
        << 8 << int(LargeItem::SmallText) << 1000
        << QStringLiteral("Could not open \"%1\": it has more than the 1000 items a label may hold.");
    QTest::newRow("a text of 65,537 characters")
        << 8 << int(LargeItem::LongText) << 1
        << QStringLiteral("Could not open \"%1\": one of its texts would be longer than the 65536 characters "
                          "a text, or a barcode's data, may hold.");
}

// A small file of many large items, whose pictures would take more than a label's may,
// one of more items than a label holds, or one with a text longer than an item holds, opens nothing (the items are refused
// before they are drawn) and says so once, naming the file and the reason; the label
// stays.
void TestFileCommandsDamaged::itemsPastTheBoundsChangeNothing()
{
    QFETCH(int, printerType);
    QFETCH(int, kind);
    QFETCH(int, records);
    QFETCH(QString, message);
    Config::instance()->setPrinterType(printerType);
    // The item list runs to the end of the file: the records of the item follow a label
    // saved without it.
    const std::unique_ptr<QGraphicsItem> item(makeItem(LargeItem(kind)));
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(kelvane::StreamVersion);
    out << qint32(item->type());
    toCanvasItem(item.get())->save(out);
    const QString many = kelvane::test::writeFile(
        path(QStringLiteral("many.cnv")), fileBytes(savedLabel(QStringLiteral("one.cnv"))) + record.repeated(records));
    QVERIFY(QFileInfo(many).size() < 200000);

    m_window->newLabelSlot();
    auto *text = new TextItem;
    text->setText(QStringLiteral("Kelvane"));
    m_window->addItem(text);
    const QString current = savedLabel(QStringLiteral("current.cnv"));
    const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();
    m_boxes.clear();
    FileDialogs dialogs;
    dialogs.answer = many;
    m_window->openLabelSlot();
    QCOMPARE(m_boxes.texts(), QStringList{message.arg(many)});
    QCOMPARE(m_window->scene()->canvasItems(), items);
    QCOMPARE(m_window->fileName(), current);
    QVERIFY(!m_window->isModified());
    Config::instance()->setPrinterType(8);
}

QTEST_MAIN(TestFileCommandsDamaged)
#include "tst_filecommands_damaged.moc"
