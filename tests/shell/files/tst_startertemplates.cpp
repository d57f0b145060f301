// The starter templates in data/shell/roc are what the template writer makes of the
// layouts, and each reads back whole.
#include "config.h"
#include "desktopsettings.h"
#include "folders.h"
#include "history.h"
#include "labelfile.h"
#include "labelpages.h"
#include "mergemenu.h"
#include "scene.h"
#include "seqmenu.h"
#include "shapelibrary.h"
#include "starterlayouts.h"
#include "testsupport.h"

#include <QBuffer>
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

private:
    MessageRecorder m_boxes{QMessageBox::No};
    QString m_shell;
    QList<int> m_itemCounts;
};

void TestStarterTemplates::initTestCase()
{
    QVERIFY(writeDesktopSettings());
    m_shell = shellDirectory();
    ShapeLibrary::instance().loadShapes(m_shell + QStringLiteral("/shapes"));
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

QTEST_MAIN(TestStarterTemplates)
#include "tst_startertemplates.moc"
