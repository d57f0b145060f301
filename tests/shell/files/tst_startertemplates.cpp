// The starter templates in data/shell/roc are what the template writer makes of the
// layouts, and each reads back whole.
#include "config.h"
#include "desktopsettings.h"
#include "folders.h"
#include "history.h"
#include "labelfile.h"
#include "labelpages.h"
#include "labelsample.h"
#include "mergemenu.h"
#include "scene.h"
#include "seqmenu.h"
#include "shapelibrary.h"
#include "starterlayouts.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDirIterator>
#include <QMessageBox>
#include <QTest>

using kelvane::test::MessageRecorder;

namespace {

// A label file's bytes after its preview.
QByteArray sections(const QByteArray &file)
{
    QDataStream in(file);
    qint32 streamVersion = 0, fileVersion = 0;
    in >> streamVersion;
    in.setVersion(streamVersion);
    QImage preview;
    in >> fileVersion >> preview;
    return in.status() == QDataStream::Ok ? file.mid(in.device()->pos()) : QByteArray();
}

} // namespace

QByteArray committedFile(const starterlayouts::Layout &layout)
{
    QFile file(kelvane::test::sourceDir() + QStringLiteral("/data/shell/roc/Layouts/") + layout.name
               + QStringLiteral(".roc"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TestStarterTemplates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writerMakesTheCommittedFiles();
    void eachReadsBackWhole();
    void everyTemplateFitsEveryPrinter();

private:
    MessageRecorder m_boxes{QMessageBox::No};
    QString m_shell;
    QList<int> m_itemCounts;
};

void TestStarterTemplates::initTestCase()
{
    QVERIFY(writeDesktopSettings());
    ShapeLibrary::instance().loadShapes(shellDirectory() + QStringLiteral("/shapes"));
    // The symbols where the template writer finds them, beside the program.
    m_shell = labelsample::printerLayoutShell(shellDirectory());
}

void TestStarterTemplates::writerMakesTheCommittedFiles()
{
    // Built in the writer's order, as item stacking values count on from one label to
    // the next.
    for (const starterlayouts::Layout &layout : starterlayouts::layouts()) {
        LabelPages made;
        starterlayouts::build(layout, made.scene, made.seq, m_shell);
        m_itemCounts << int(made.scene.canvasItems().size());
        QVERIFY(m_itemCounts.last() > 0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(LabelFile::write(&buffer, made.parts, QImage()));
        // Previews depend on the fonts at hand; the label itself may not differ.
        const QByteArray file = committedFile(layout);
        QVERIFY2(!file.isEmpty(), qPrintable(layout.name));
        QVERIFY2(sections(file) == sections(bytes), qPrintable(layout.name));
    }
    QCOMPARE(m_boxes.texts(), QStringList());
}

void TestStarterTemplates::eachReadsBackWhole()
{
    const QList<starterlayouts::Layout> layouts = starterlayouts::layouts();
    QCOMPARE(m_itemCounts.size(), layouts.size());
    for (int i = 0; i < layouts.size(); ++i) {
        LabelPages read;
        QBuffer buffer;
        buffer.setData(committedFile(layouts.at(i)));
        buffer.open(QIODevice::ReadOnly);
        QVERIFY2(LabelFile::read(&buffer, read.parts), qPrintable(layouts.at(i).name));
        QCOMPARE(read.scene.canvasItems().size(), m_itemCounts.at(i));
        QCOMPARE(Config::instance()->userLabelSize(), layouts.at(i).inches);
    }
    QCOMPARE(m_boxes.texts(), QStringList());
}

// Every template of the shell folder, read from its file: the label's width goes across
// the print head and its length along the feed, so both must be within what every
// printer type takes.
void TestStarterTemplates::everyTemplateFitsEveryPrinter()
{
    const QString roc = kelvane::test::sourceDir() + QStringLiteral("/data/shell/roc");
    QDirIterator files(roc, {QStringLiteral("*.roc")}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        LabelPages read;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(LabelFile::read(&file, read.parts), qPrintable(path));
        Config *config = Config::instance();
        const double width = config->userLabelWidth();
        const double length = config->userLabelLength();
        for (int type : {1, 2, 4, 8, 16, 32, 64}) {
            config->setPrinterType(type);
            QVERIFY2(width <= config->maxLabelWidth() && length <= config->maxLabelLength(),
                     qPrintable(QStringLiteral("%1: %2 x %3 in on printer type %4")
                                    .arg(path).arg(width).arg(length).arg(type)));
        }
        ++count;
    }
    QCOMPARE(count, int(starterlayouts::layouts().size()));
    QCOMPARE(m_boxes.texts(), QStringList());
}

QTEST_MAIN(TestStarterTemplates)
#include "tst_startertemplates.moc"
