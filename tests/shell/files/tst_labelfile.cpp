// The label file as a whole: the writer's bytes against a file kept in the repository,
// reading it back, the versions it refuses, cut files, the preview, and writes that fail.
#include "config.h"
#include "desktopsettings.h"
#include "folders.h"
#include "history.h"
#include "labelfile.h"
#include "labelpages.h"
#include "labelsample.h"
#include "mergemenu.h"
#include "seqmenu.h"
#include "shapelibrary.h"
#include "testsupport.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPainter>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <sys/resource.h>
#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

using kelvane::test::MessageRecorder;
using kelvane::test::savedBytes;

namespace {

// A label with its pages, written to and read from bytes.
struct Label : LabelPages
{
    QByteArray write() { return write(preview()); }
    QByteArray write(const QImage &withPreview)
    {
        labelsample::settle(scene);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QString error;
        const bool ok = LabelFile::write(&buffer, parts, withPreview, &error);
        return ok && error.isEmpty() ? bytes : QByteArray();
    }
    bool read(const QByteArray &bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const bool ok = LabelFile::read(&buffer, parts);
        return ok && !buffer.isOpen();
    }
};

// A label file being read that runs a check before every read the reader makes of it
// (unbuffered, so that each read reaches it).
class WatchedFile : public QBuffer
{
public:
    WatchedFile(const QByteArray &bytes, std::function<void()> check) : m_check(std::move(check))
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        m_check();
        return QBuffer::readData(data, maxSize);
    }

private:
    std::function<void()> m_check;
};

// The label file checked into the repository, which the writer must make byte for byte.
const QString GoldenFile = QStringLiteral("/tests/shell/files/golden.cnv");

// The golden file's preview: a fixed picture, so that its bytes do not depend on the
// fonts at hand (drawing the preview is previewKeepsTheLabelShape's).
QImage goldenPreview()
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&image);
    painter.fillRect(QRect(0, 24, 96, 48), Qt::white);
    painter.fillRect(QRect(8, 32, 24, 8), Qt::black);
    return image;
}

QByteArray header(qint32 streamVersion, qint32 fileVersion)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << streamVersion << fileVersion << qint32(0); // a null preview
    return bytes;
}

// Where the preview ends in a label file's bytes.
qsizetype previewEnd(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    in.setVersion(12);
    qint32 streamVersion, fileVersion;
    QImage preview;
    in >> streamVersion >> fileVersion >> preview;
    return in.status() == QDataStream::Ok ? buffer.pos() : -1;
}

// The label file's bytes up to its item list.
QByteArray withoutItems(Label &label)
{
    QByteArray bytes = label.write();
    bytes.chop(savedBytes(label.scene).size());
    return bytes;
}

} // namespace

class TestLabelFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void goldenFile();
    void readsBackEqual();
    void refusedVersions_data();
    void refusedVersions();
    void cutFilesChangeNothing();
    void previewKeepsTheLabelShape_data();
    void previewKeepsTheLabelShape();
    void previewLeavesTheSelection();
    void failedWritesKeepTheOldFile();

private:
    // Items of each kind, the symbol's file in the shell folder given (the test's own when
    // empty), and the sequence and merge pages set.
    void fill(Label &label, const QString &shell = QString());
    QString m_shell;
    // Asked to open the label's table, the answer is No.
    MessageRecorder m_boxes{QMessageBox::No};
};

void TestLabelFile::initTestCase()
{
    QVERIFY(writeDesktopSettings());
    // The shell folder the build lays beside the programs.
    m_shell = shellDirectory();
    QVERIFY(QFile::exists(m_shell + QStringLiteral("/symbols/Arrows/Arrow Down.svg")));
    ShapeLibrary::instance().loadShapes(m_shell + QStringLiteral("/shapes"));
}

void TestLabelFile::init()
{
    Config *config = Config::instance();
    config->setPrinterType(1);
    config->setUserSelect(true);
    config->setUserLabelSize(QSizeF(4.0, 2.0));
    m_boxes.clear();
}

void TestLabelFile::fill(Label &label, const QString &shell)
{
    for (QGraphicsItem *item : labelsample::itemsOfEachKind(shell.isEmpty() ? m_shell : shell))
        label.scene.addCanvasItem(item);
    label.seq.showValues(QStringLiteral("A-"), QStringLiteral("-Z"));
    label.seq.setCurrent(42, true);
    label.merge.restoreSource(QStringLiteral("/labels/addresses"), MergeMenu::CsvHeaders);
}

void TestLabelFile::goldenFile()
{
    Label label;
    fill(label, labelsample::printerLayoutShell(m_shell));
    const QByteArray written = label.write(goldenPreview());
    QVERIFY(!written.isEmpty());
    // The fuzz target's seed, or a new golden file after a deliberate change, on request.
    if (const QString seeds = qEnvironmentVariable("KELVANE_SEED_DIR"); !seeds.isEmpty())
        kelvane::test::writeFile(seeds + QStringLiteral("/seed_golden.cnv"), written);

    const QString path = kelvane::test::sourceDir() + GoldenFile;
    const QByteArray golden = kelvane::test::readFile(path);
    QVERIFY2(!golden.isEmpty(), qPrintable(path));
    QCOMPARE(written.size(), golden.size());
    QVERIFY2(written == golden, qPrintable(QStringLiteral("first difference at byte %1")
                                               .arg(std::mismatch(written.begin(), written.end(),
                                                                  golden.begin()).first
                                                    - written.begin())));

    // It reads back whole into a label that writes it again unchanged.
    Label copy;
    QVERIFY(copy.read(golden));
    QCOMPARE(copy.scene.canvasItems().size(), label.scene.canvasItems().size());
    QCOMPARE(copy.write(goldenPreview()), golden);

    // The window's own preview, the label drawn, is the one stored.
    QDataStream in(label.write());
    in.setVersion(12);
    qint32 streamVersion, fileVersion;
    QImage preview;
    in >> streamVersion >> fileVersion >> preview;
    QCOMPARE(preview.size(), QSize(96, 96));
    QCOMPARE(preview, label.preview());
    // The merge page asked to open the label's table, once; nothing else was said.
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Open table /labels/addresses?")});
}

void TestLabelFile::readsBackEqual()
{
    Label original;
    fill(original);
    const QByteArray file = original.write();

    Label copy;
    QVERIFY(copy.read(file));
    // The merge page asks whether to open the label's table; nothing else is said.
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Open table /labels/addresses?")});
    const QList<QGraphicsItem *> before = original.scene.canvasItems();
    const QList<QGraphicsItem *> after = copy.scene.canvasItems();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(after.at(i)->type(), before.at(i)->type());
        QCOMPARE(after.at(i)->pos(), before.at(i)->pos());
    }
    QCOMPARE(copy.seq.sequenceText(), QStringLiteral("A-42-Z"));
    QCOMPARE(copy.merge.tableName(), original.merge.tableName());
    // The same label writes the same sections (the preview may show a text caret).
    const QByteArray again = copy.write();
    const qsizetype sections = file.size() - previewEnd(file);
    QCOMPARE(again.size() - previewEnd(again), sections);
    QCOMPARE(again.right(sections), file.right(sections));

    // A preview of any size is passed over, never decoded: the file reads alike.
    QImage large(8192, 8192, QImage::Format_Mono);
    large.fill(0);
    Label third;
    QVERIFY(third.read(original.write(large)));
    QCOMPARE(third.scene.canvasItems().size(), before.size());
}

void TestLabelFile::refusedVersions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("warning");
    QTest::newRow("stream 0") << header(0, 2000024) << "Invalid canvas file version (0 != 12)";
    QTest::newRow("stream 13") << header(13, 2000024) << "Invalid canvas file version (13 != 12)";
    QTest::newRow("stream 20") << header(20, 2000024) << "Invalid canvas file version (20 != 12)";
    QTest::newRow("stream -1") << header(-1, 2000024) << "Invalid canvas file version (-1 != 12)";
    QTest::newRow("file one below") << header(12, 2000015) << "Invalid canvas file version (2000015 != 2000024)";
    QTest::newRow("file one above") << header(12, 2000025) << "Invalid canvas file version (2000025 != 2000024)";
    // Too short to hold the two versions: as a file of version 0.
    QTest::newRow("empty") << QByteArray() << "Invalid canvas file version (0 != 2000024)";
    QTest::newRow("stream version alone") << header(12, 0).left(4) << "Invalid canvas file version (0 != 2000024)";
}

void TestLabelFile::refusedVersions()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, warning);
    Label label;
    fill(label);
    const QList<QGraphicsItem *> items = label.scene.canvasItems();
    QVERIFY(!label.read(file));
    QCOMPARE(m_boxes.texts(), QStringList{warning});
    QCOMPARE(m_boxes.titles(), QStringList{QStringLiteral("Warning")});
    QCOMPARE(label.scene.canvasItems(), items);
}

// A file cut anywhere leaves the label it was read into as it was, at every read the
// reader makes of the file and after: the same items, the same settings, file
// resolution, modified mark and sequence, no settings signal, and nothing asked (the
// merge page's table question comes only for a file that read whole). Only a file too
// short to hold its versions is told here; the window names the others.
void TestLabelFile::cutFilesChangeNothing()
{
    Config *config = Config::instance();
    const bool dynamic = config->dynamicLength();
    const Fraction scale = config->scaleIncrement();
    const Fraction zoom = config->zoomIncrement();
    Label original;
    fill(original);
    const QByteArray file = original.write();
    const qsizetype itemsStart = withoutItems(original).size();

    // Every setting that signals differs from the file's.
    Label label;
    auto *shape = new ShapeItem;
    ShapeState shapeState;
    shapeState.shape = QStringLiteral("Octagon");
    shape->setState(&shapeState, AllFields);
    label.scene.addCanvasItem(shape);
    label.seq.showValues(QStringLiteral("B-"), QString());
    label.seq.setCurrent(7, true);
    const auto restore = qScopeGuard([&] {
        config->setUnits(0);
        config->setDynamicLength(dynamic);
        config->setScaleIncrement(scale);
        config->setZoomIncrement(zoom);
        config->setRibbonType(0);
    });
    config->setUserLabelSize(QSizeF(3.0, 1.5));
    config->setUnits(1);
    config->setDynamicLength(!dynamic);
    config->setScaleIncrement(scale == Fraction(1, 2) ? Fraction(1, 3) : Fraction(1, 2));
    config->setZoomIncrement(zoom == Fraction(3, 4) ? Fraction(2, 3) : Fraction(3, 4));
    config->setRibbonType(1);
    const QSizeF fileDpi(203.0, 204.0);
    config->setFileDpi(fileDpi);
    const QList<QGraphicsItem *> items = label.scene.canvasItems();
    const QByteArray settings = savedBytes(*config);
    config->markModified();
    auto *selectTable = label.merge.findChild<QComboBox *>(QStringLiteral("selectTable"));
    const QString merged = selectTable->currentText();

    QList<std::shared_ptr<QSignalSpy>> spies;
    for (const auto signal :
         {QMetaMethod::fromSignal(&Config::canvasSizeChangedSignal), QMetaMethod::fromSignal(&Config::unitsChangedSignal),
          QMetaMethod::fromSignal(&Config::dynamicLengthChangedSignal), QMetaMethod::fromSignal(&Config::colorsChangedSignal),
          QMetaMethod::fromSignal(&Config::scaleIncrementChangedSignal),
          QMetaMethod::fromSignal(&Config::zoomIncrementChangedSignal)})
        spies << std::make_shared<QSignalSpy>(config, signal);

    // What of the label differs from the above; empty when nothing does.
    const auto changed = [&]() -> QString {
        const bool modified = config->isModified();
        const QByteArray saved = savedBytes(*config); // saving clears the mark
        if (modified)
            config->markModified();
        if (!modified)
            return QStringLiteral("the modified mark");
        if (saved != settings)
            return QStringLiteral("the settings");
        if (config->fileDpi() != fileDpi)
            return QStringLiteral("the file resolution");
        if (label.scene.canvasItems() != items)
            return QStringLiteral("the items");
        if (label.seq.sequenceText() != QStringLiteral("B-7"))
            return QStringLiteral("the sequence");
        if (selectTable->currentText() != merged)
            return QStringLiteral("the merge page");
        for (const auto &spy : std::as_const(spies)) {
            if (!spy->isEmpty())
                return QString::fromLatin1(spy->signal());
        }
        return QString();
    };

    // Anywhere before the item list, and inside the last item's record. (The list runs to
    // the end of the file, so a cut between two records reads as a shorter list.)
    QList<qsizetype> cuts;
    for (qsizetype n = 0; n < itemsStart; n += (n < 64 ? 1 : 7))
        cuts << n;
    cuts << itemsStart - 1 << file.size() - 1 << file.size() - 5 << file.size() - 60;
    for (qsizetype n : cuts) {
        const QString cut = QStringLiteral("cut at %1: ").arg(n);
        QString whileReading;
        WatchedFile device(file.left(n), [&] {
            if (whileReading.isEmpty())
                whileReading = changed();
        });
        QVERIFY2(!LabelFile::read(&device, label.parts), qPrintable(cut + QStringLiteral("read")));
        QVERIFY2(!device.isOpen(), qPrintable(cut + QStringLiteral("left open")));
        QVERIFY2(whileReading.isEmpty(), qPrintable(cut + whileReading + QStringLiteral(" changed while reading")));
        const QString after = changed();
        QVERIFY2(after.isEmpty(), qPrintable(cut + after + QStringLiteral(" changed")));
    }
    QCOMPARE(m_boxes.texts(), QStringList(8, QStringLiteral("Invalid canvas file version (0 != 2000024)")));

    // The whole file is taken, and each setting that changed is told once.
    QVERIFY(label.read(file));
    for (const auto &spy : std::as_const(spies))
        QVERIFY2(spy->count() == 1, spy->signal().constData());
    QCOMPARE(config->units(), 0);
    QCOMPARE(label.seq.sequenceText(), QStringLiteral("A-42-Z"));
}

void TestLabelFile::previewKeepsTheLabelShape_data()
{
    QTest::addColumn<int>("printerType");
    QTest::addColumn<QSizeF>("inches");
    QTest::addColumn<QRect>("label"); // the part of the preview that is not the grey band

    // 203 dpi: 4 x 2 inches leaves 24 rows above and below.
    QTest::newRow("wide") << 1 << QSizeF(4, 2) << QRect(0, 24, 96, 48);
    QTest::newRow("tall") << 1 << QSizeF(1, 4) << QRect(36, 0, 24, 96);
    QTest::newRow("square") << 1 << QSizeF(2, 2) << QRect(0, 0, 96, 96);
    // 300 x 304.8 dpi: a square label in inches is no square in dots, and has no band.
    QTest::newRow("square, unequal resolutions") << 64 << QSizeF(2, 2) << QRect(0, 0, 96, 96);
}

void TestLabelFile::previewKeepsTheLabelShape()
{
    QFETCH(int, printerType);
    QFETCH(QSizeF, inches);
    QFETCH(QRect, label);
    Config *config = Config::instance();
    config->setPrinterType(printerType);
    config->setUserLabelSize(inches);
    Label empty;
    empty.scene.setBackgroundBrush(Qt::white);
    const QImage preview = empty.preview();
    QCOMPARE(preview.size(), QSize(96, 96));
    QCOMPARE(preview.format(), QImage::Format_RGB32);
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool band = !label.contains(x, y);
            if (band != (preview.pixel(x, y) == grey))
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void TestLabelFile::previewLeavesTheSelection()
{
    Label label;
    fill(label);
    QList<QGraphicsItem *> items = label.scene.canvasItems();
    items.at(0)->setSelected(true);
    items.at(2)->setSelected(true);
    const QList<QGraphicsItem *> selected = label.scene.selectedCanvasItems();
    // The frame of a selection is not drawn into the preview.
    const QImage withSelection = label.preview();
    QCOMPARE(label.scene.selectedCanvasItems(), selected);
    label.scene.clearSelection();
    QCOMPARE(withSelection, label.preview());
}

void TestLabelFile::failedWritesKeepTheOldFile()
{
    Label label;
    fill(label);
    const QString folder = kelvane::test::freshDir(QStringLiteral("full"));
    const QString name = folder + QStringLiteral("/label.cnv");
    {
        QFile old(name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the old label");
    }

    // A disk that fills up halfway: the file size limit stands in for it (root ignores
    // folder permissions).
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    QSaveFile file(name);
    const bool opened = file.open(QIODevice::WriteOnly);
    QString error;
    const bool written = opened && LabelFile::write(&file, label.parts, label.preview(), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(opened);
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    QVERIFY(!file.isOpen());
    QFile old(name);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old label"));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("label.cnv")});

    // A device that is no file: its failure is reported as well.
    QFile full(QStringLiteral("/dev/full"));
    QVERIFY(full.open(QIODevice::WriteOnly));
    QVERIFY(!LabelFile::write(&full, label.parts, label.preview(), &error));
    QVERIFY(!full.isOpen());
}

QTEST_MAIN(TestLabelFile)
#include "tst_labelfile.moc"
