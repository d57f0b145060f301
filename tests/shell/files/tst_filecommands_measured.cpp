// Label files that hide what they cost, opened through the item reader and through the
// main window's open command: a picture whose header is small over a large body, a
// body that does not decode, an outline of many points, a missing symbol in a file
// refused after it, a picture inside a symbol or a barcode that cannot be drawn before a
// picture past the bound, an old version's pictures of which the second passes the
// bound, and records that do not line up. Each is refused whole, with the bound's or the
// damage message naming the file, before anything is decoded or built: the process's
// memory grows by little, nothing in the library folders is opened or written, and the
// label stays as it was.
#include "craftedfiles.h"
#include "filecommandstest.h"
#include "barcodeitem.h"
#include "config.h"
#include "folders.h"
#include "itemtypes.h"
#include "labelfile.h"
#include "linearstate.h"
#include "picturereader.h"
#include "scene.h"
#include "pixmapitem.h"
#include "shapeitem.h"
#include "shapelibrary.h"
#include "symbolitem.h"

#include <QDirIterator>
#include <QImageReader>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

using namespace crafted;
using windowfixture::FileDialogs;

namespace {

enum class Hidden { PrivateChunk, UndecodableBody, HugeOutline, MissingSymbol, PictureInSymbol, UndrawableBarcode,
                    OldVersion, TypeWordRemoved, Misaligned, SkipAtEnd };

// A header that alone takes all but 4 MB of a label's pictures: 16,384 x 8,128 dots.
constexpr int ClaimWidth = 16384;
constexpr int ClaimHeight = 8128;
constexpr qint64 MiB = qint64(1) << 20;
const QString OutlineName = QStringLiteral("Measured outline");
constexpr int OutlinePoints = 300000; // 4.8 MB shared, 7.2 MB a path

// A PNG of that size in 8-bit grey with those chunks between its header and its end.
QByteArray png(int width, int height, const QList<QByteArray> &chunks)
{
    QByteArray header;
    appendBig32(header, quint32(width));
    appendBig32(header, quint32(height));
    header.append("\x08\x00\x00\x00\x00", 5);
    QByteArray file = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    for (const QByteArray &chunk : chunks)
        file += chunk;
    return file + pngChunk("IEND", QByteArray());
}

QByteArray claimingPng()
{
    return png(ClaimWidth, ClaimHeight, {pngChunk("IDAT", QByteArray(64, '\x55'))});
}

// One dot over 8 MB of a private chunk, and one over 8 MB of data that do not inflate.
QByteArray privateChunkPng()
{
    return png(1, 1, {pngChunk("prVt", QByteArray(8 * MiB, '\0'))});
}

QByteArray undecodablePng()
{
    QList<QByteArray> chunks;
    for (int i = 0; i < 4; ++i)
        chunks << pngChunk("IDAT", QByteArray(2 * MiB, char(0x5A + i)));
    return png(1, 1, chunks);
}

QByteArray pictureRecord(int version, const QByteArray &file)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(version);
    PixmapItem picture;
    out << qint32(ItemType::Pixmap);
    picture.CanvasItem::save(out);
    writePictureFile(out, file);
    return record;
}

QByteArray itemRecord(const CanvasItem &item)
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(kelvane::StreamVersion);
    out << qint32(item.itemType());
    item.save(out);
    return record;
}

QString missingSymbolPath()
{
    return shellDirectory() + QStringLiteral("/symbols/Measured/new.svg");
}

QByteArray missingSymbolRecord(const QByteArray &inside = QByteArray())
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out.setVersion(kelvane::StreamVersion);
    SymbolItem symbol;
    out << qint32(ItemType::Symbol);
    symbol.CanvasItem::save(out);
    out << missingSymbolPath()
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                      "width=\"10\" height=\"10\"><rect width=\"10\" height=\"10\"/>" + inside + "</svg>");
    return record;
}

// Every file and folder below root, with its size.
QStringList tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries << path + QLatin1Char(' ') + QString::number(QFileInfo(path).size());
    }
    entries.sort();
    return entries;
}

// What was opened, made, written or removed in the folders watched (each with every
// folder below it), as "folder/name" for each event, from its making on.
class AccessWatch
{
public:
    explicit AccessWatch(const QStringList &roots) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        for (const QString &root : roots) {
            watch(root);
            QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                watch(it.next());
        }
    }
    ~AccessWatch() { close(m_fd); }
    AccessWatch(const AccessWatch &) = delete;
    AccessWatch &operator=(const AccessWatch &) = delete;

    bool isWatching() const { return m_fd >= 0 && !m_folders.isEmpty(); }

    QStringList events()
    {
        QStringList seen;
        alignas(inotify_event) char buffer[1 << 16];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return seen;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // A folder looked into is no file read.
                if (!(event->mask & IN_ISDIR) || !(event->mask & IN_OPEN))
                    seen << m_folders.value(event->wd) + QLatin1Char('/') + QString::fromUtf8(event->len ? event->name : "");
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
    }

private:
    void watch(const QString &folder)
    {
        const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                         IN_OPEN | IN_CREATE | IN_MODIFY | IN_DELETE | IN_MOVED_TO);
        if (wd >= 0)
            m_folders.insert(wd, folder);
    }

    int m_fd;
    QHash<int, QString> m_folders;
};

} // namespace

class TestFileCommandsMeasured : public FileCommandsTest
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FileCommandsTest::initTestCase();
        // The limit start-up gives Qt's image readers, not Qt's own.
        kelvane::applyImageReaderLimit();
        QCOMPARE(QImageReader::allocationLimit(), 512);
        QPolygonF outline;
        for (int i = 0; i < OutlinePoints; ++i)
            outline << QPointF(i % 1000, (i * 7) % 1000);
        ShapeLibrary::instance().addShape(OutlineName, outline);
    }

    void hiddenCostsRefuseTheFileWhole_data();
    void hiddenCostsRefuseTheFileWhole();
};

void TestFileCommandsMeasured::hiddenCostsRefuseTheFileWhole_data()
{
    QTest::addColumn<int>("hidden");
    QTest::newRow("a small header over a large private chunk") << int(Hidden::PrivateChunk);
    QTest::newRow("a small header over data that do not decode") << int(Hidden::UndecodableBody);
    QTest::newRow("outlines of many points") << int(Hidden::HugeOutline);
    QTest::newRow("a missing symbol, then a picture past the bound") << int(Hidden::MissingSymbol);
    QTest::newRow("a picture inside a symbol, then a picture past the bound") << int(Hidden::PictureInSymbol);
    QTest::newRow("a barcode that cannot be drawn, then a picture past the bound") << int(Hidden::UndrawableBarcode);
    QTest::newRow("version 4: a picture within the bound, then one past it") << int(Hidden::OldVersion);
    QTest::newRow("the first record's type word removed") << int(Hidden::TypeWordRemoved);
    QTest::newRow("a record two bytes longer than it reads") << int(Hidden::Misaligned);
    QTest::newRow("a type word passed over at the end") << int(Hidden::SkipAtEnd);
}

void TestFileCommandsMeasured::hiddenCostsRefuseTheFileWhole()
{
    QFETCH(int, hidden);
    const Hidden what = Hidden(hidden);
    // Each row on a library without the symbol, whatever a row before it left.
    QDir(QFileInfo(missingSymbolPath()).absolutePath()).removeRecursively();
    const int version = what == Hidden::OldVersion ? 4 : kelvane::StreamVersion;

    // The records of the row, and whether it passes a bound or is damaged.
    QByteArray records;
    bool damaged = false;
    switch (what) {
    case Hidden::PrivateChunk:
        records = pictureRecord(version, claimingPng()) + pictureRecord(version, privateChunkPng());
        break;
    case Hidden::UndecodableBody:
        records = pictureRecord(version, claimingPng()) + pictureRecord(version, undecodablePng());
        break;
    case Hidden::HugeOutline: {
        ShapeItem shape;
        shape.setShape(OutlineName);
        records = pictureRecord(version, claimingPng()) + itemRecord(shape).repeated(2);
        break;
    }
    case Hidden::MissingSymbol:
        records = missingSymbolRecord() + pictureRecord(version, claimingPng())
            + pictureRecord(version, privateChunkPng());
        break;
    case Hidden::PictureInSymbol:
        // 9,000 dots each way: 81 MB decoded, 324 MB as the label counts pictures.
        records = missingSymbolRecord("<image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64,"
                                      + blackPng(9000).toBase64() + "\"/>")
            + pictureRecord(version, claimingPng());
        break;
    case Hidden::UndrawableBarcode: {
        // Its text needs more than its box: it would say so if it were drawn.
        BarcodeItem code;
        LinearState linear;
        linear.fontSize = 200;
        code.setLinearState(&linear, LinearState::FontSizeBit);
        records = itemRecord(code) + pictureRecord(version, claimingPng()) + pictureRecord(version, privateChunkPng());
        m_boxes.clear();
        break;
    }
    case Hidden::OldVersion:
        // 5,000 dots each way: 100 MB decoded as the label keeps it.
        records = pictureRecord(version, blackPng(5000)) + pictureRecord(version, claimingPng());
        break;
    case Hidden::TypeWordRemoved:
    case Hidden::Misaligned:
    case Hidden::SkipAtEnd: {
        damaged = true;
        PixmapItem picture;
        picture.setSourceImage(QPixmap::fromImage(noise()));
        const QByteArray record = itemRecord(picture);
        records = record.repeated(4);
        if (what == Hidden::TypeWordRemoved)
            records.remove(0, 4);
        else if (what == Hidden::Misaligned)
            records.insert(record.size(), QByteArray(2, '\0'));
        else
            records += QByteArray("\x00\x01\x00\x05", 4);
        break;
    }
    }

    // Through the reader: refused, and for the bound that it passes.
    {
        QDataStream in(records);
        in.setVersion(version);
        QList<QGraphicsItem *> items;
        ReadBudget::Passed passed = ReadBudget::Passed::Nothing;
        QVERIFY(!Scene::readItems(in, kelvane::LabelFileVersion, Config::instance()->labelTerms(), &items, &passed));
        QCOMPARE(passed, damaged ? ReadBudget::Passed::Nothing : ReadBudget::Passed::Pictures);
        QVERIFY(items.isEmpty());
    }
    QVERIFY(!QFileInfo::exists(QFileInfo(missingSymbolPath()).absolutePath()));

    // Through the window's open command, on a label with a shape of its own.
    const QString file = path(QStringLiteral("hidden.cnv"));
    if (version == kelvane::StreamVersion)
        kelvane::test::writeFile(file, fileBytes(savedLabel(QStringLiteral("one.cnv"))) + records);
    else
        kelvane::test::writeFile(file, labelFileOfVersion(version, [](QDataStream &) {}, QStringLiteral("A"), records));
    const QString current = savedLabel(QStringLiteral("current.cnv"));
    const QList<QGraphicsItem *> before = m_window->scene()->canvasItems();
    const QStringList library = tree(shellDirectory());
    QVERIFY(!library.isEmpty());
    AccessWatch watch({shellDirectory(), m_folder});
    QVERIFY(watch.isWatching());
    const qint64 heldKb = statusKb("VmRSS");
    const bool measured = resetPeakMemory();
    m_boxes.clear();
    FileDialogs dialogs;
    dialogs.answer = file;
    m_window->openLabelSlot();
    const qint64 peakKb = statusKb("VmHWM");

    const QString message = damaged
        ? QStringLiteral("Could not open \"%1\": the file is damaged or incomplete.")
        : QStringLiteral("Could not open \"%1\": the pictures of its items would take more than the 512 MB a "
                         "label's pictures may take.");
    QCOMPARE(m_boxes.texts(), QStringList{message.arg(file)});
    QCOMPARE(m_window->scene()->canvasItems(), before);
    QCOMPARE(m_window->fileName(), current);
    QVERIFY(!m_window->isModified());
    // Only the file chosen was opened; nothing in the library was opened, made or written.
    const QStringList events = watch.events();
    for (const QString &event : events)
        QVERIFY2(event == file, qPrintable(event));
    QCOMPARE(tree(shellDirectory()), library);
    if (measured)
        QVERIFY2(peakKb - heldKb < 32 * 1024, qPrintable(QStringLiteral("%1 MB more").arg((peakKb - heldKb) / 1024)));
}

QTEST_MAIN(TestFileCommandsMeasured)
#include "tst_filecommands_measured.moc"
