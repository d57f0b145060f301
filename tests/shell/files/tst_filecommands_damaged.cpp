// The main window's open command on files it cannot read: a later version, label files
// cut short anywhere and one whose pictures would pass the label's bound change nothing
// and say so once.
#include "filecommandstest.h"
#include "largebarcode.h"
#include "mergemenu.h"
#include "pixmapitem.h"
#include "streamversion.h"
#include "textitem.h"

#include <QDataStream>
#include <QFileInfo>
#include <QTest>

using windowfixture::FileDialogs;

class TestFileCommandsDamaged : public FileCommandsTest
{
    Q_OBJECT
private slots:
    void failedReadKeepsTheLabel();
    void damagedFilesChangeNothing_data();
    void damagedFilesChangeNothing();
    void picturesPastTheBoundChangeNothing();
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

// A small file of many large barcodes, whose pictures would take more than a label's
// may, opens nothing and says so once, naming the file and the reason; the label stays.
void TestFileCommandsDamaged::picturesPastTheBoundChangeNothing()
{
    BarcodeItem *code = kelvane::test::largeBarcode();
    m_window->addItem(code);
    // The item list runs to the end of the file: 511 more records of the same barcode
    // make 512 pictures of 1.1 MB.
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(kelvane::StreamVersion);
    out << qint32(code->type());
    code->save(out);
    const QString many = kelvane::test::writeFile(
        path(QStringLiteral("many.cnv")), fileBytes(savedLabel(QStringLiteral("one.cnv"))) + record.repeated(511));
    QVERIFY(QFileInfo(many).size() < 100000);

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
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Could not open \"%1\": the pictures of its items would "
                                                         "take more than the 512 MB a label's pictures may take.")
                                              .arg(many)});
    QCOMPARE(m_window->scene()->canvasItems(), items);
    QCOMPARE(m_window->fileName(), current);
    QVERIFY(!m_window->isModified());
}

QTEST_MAIN(TestFileCommandsDamaged)
#include "tst_filecommands_damaged.moc"
