// The main window's open command on label files of every stream version the reader
// takes (1 to 12), whose pictures are written as each version writes them: a bare BMP
// (1), a bare PNG (2 to 4), a marker and a PNG (5 on). Each opens whole, or opens nothing
// and says why, without decoding a picture past the label's bound.
#include "craftedfiles.h"
#include "filecommandstest.h"
#include "labelfile.h"
#include "mergemenu.h"
#include "peakmemory.h"
#include "pixmapitem.h"
#include "pngfiles.h"
#include "textitem.h"

#include <QDataStream>
#include <QLineEdit>
#include <QTest>

using windowfixture::FileDialogs;
using namespace crafted;

namespace {

enum class Case { Opens, PictureOverBound, PreviewOverBound, PictureCut, PrefixTooLong };

// The longest prefix and suffix the sequence page holds.
constexpr int AffixLength = 32767;

// 12,000 dots each way: 576 MB at the 4 bytes a pixel a label keeps, past its 512 MB.
constexpr int OverBoundSide = 12000;

QByteArray overBoundPicture(int version)
{
    static const QByteArray png = blackPng(OverBoundSide);
    static const QByteArray bmp = blackBmp(OverBoundSide);
    return version == 1 ? bmp : png;
}

} // namespace

class TestFileCommandsStreams : public FileCommandsTest
{
    Q_OBJECT
private slots:
    // One window for every row: each saves its label before it opens the row's file.
    void initTestCase()
    {
        FileCommandsTest::initTestCase();
        m_window = windowfixture::makeWindow();
    }
    void init()
    {
        m_folder = kelvane::test::freshDir(QStringLiteral("labels"));
        m_boxes.clear();
    }
    void cleanup() {}
    void cleanupTestCase() { windowfixture::dropWindow(m_window); }

    void everyStreamVersion_data();
    void everyStreamVersion();

};

void TestFileCommandsStreams::everyStreamVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message"); // %1: the file; empty: the file opens
    const QString pictures = QStringLiteral("Could not open \"%1\": the pictures of its items would take more "
                                            "than the 512 MB a label's pictures may take.");
    const QString damaged = QStringLiteral("Could not open \"%1\": the file is damaged or incomplete.");
    for (int version = 1; version <= LabelFile::MaxStreamVersion; ++version) {
        const auto row = [&](const char *name, Case kind, const QString &message) {
            QTest::addRow("%d: %s", version, name) << version << int(kind) << message;
        };
        row("text and picture", Case::Opens, QString());
        row("picture past the bound", Case::PictureOverBound, pictures);
        row("preview past the bound", Case::PreviewOverBound, pictures);
        row("picture cut", Case::PictureCut, damaged);
        row("prefix too long", Case::PrefixTooLong, damaged);
    }
}

// A file of any stream version opens whole, with its pictures and the longest prefix the
// page holds; one whose picture or preview is larger than a label's pictures may be, or
// whose picture is cut short, or whose prefix is longer than the page holds, opens nothing
// and says why, naming the file. No picture is decoded past the bound: the open takes no
// more than a few MB.
void TestFileCommandsStreams::everyStreamVersion()
{
    QFETCH(int, version);
    QFETCH(int, kind);
    QFETCH(QString, message);
    const Case what = Case(kind);

    TextItem text;
    text.setText(QStringLiteral("Kelvane"));
    PixmapItem picture;
    picture.setSourceImage(QPixmap::fromImage(noise()));
    QByteArray items;
    QDataStream out(&items, QIODevice::WriteOnly);
    out.setVersion(version);
    out << qint32(text.type());
    text.save(out);
    const qsizetype pictureAt = items.size();
    out << qint32(picture.type());
    if (what == Case::PictureOverBound) {
        picture.CanvasItem::save(out);
        writePictureFile(out, overBoundPicture(version));
    } else {
        picture.save(out);
    }
    if (what == Case::PictureCut)
        items.chop((items.size() - pictureAt) / 2);
    const auto preview = [&](QDataStream &stream) {
        if (what == Case::PreviewOverBound)
            writePictureFile(stream, overBoundPicture(version));
        else
            stream << noise();
    };
    const QString prefix(what == Case::PrefixTooLong ? AffixLength + 1 : AffixLength, QLatin1Char('A'));
    const QString file = kelvane::test::writeFile(path(QStringLiteral("v%1.cnv").arg(version)),
                                                  labelFileOfVersion(version, preview, prefix, items));

    const QString current = savedLabel(QStringLiteral("current.cnv"));
    const QList<QGraphicsItem *> before = m_window->scene()->canvasItems();
    const qint64 heldKb = kelvane::test::statusKb("VmRSS");
    const bool measured = resetPeakMemory();
    m_boxes.clear();
    FileDialogs dialogs;
    dialogs.answer = file;
    m_window->openLabelSlot();
    const qint64 peakKb = kelvane::test::statusKb("VmHWM");

    if (message.isEmpty()) {
        QCOMPARE(m_boxes.texts(), QStringList());
        QCOMPARE(m_window->fileName(), file);
        const QList<QGraphicsItem *> after = m_window->scene()->canvasItems();
        QCOMPARE(after.size(), 2);
        const auto *opened = dynamic_cast<PixmapItem *>(after.first()->type() == picture.type() ? after.first()
                                                                                              : after.last());
        QVERIFY(opened);
        QCOMPARE(opened->sourceImage().toImage().convertToFormat(QImage::Format_RGB32), noise());
        QCOMPARE(m_window->findChild<QLineEdit *>(QStringLiteral("prefix"))->text(), prefix);
        return;
    }
    QCOMPARE(m_boxes.texts(), QStringList{message.arg(file)});
    QCOMPARE(m_window->scene()->canvasItems(), before);
    QCOMPARE(m_window->fileName(), current);
    if (measured)
        QVERIFY2(peakKb - heldKb < 32 * 1024, qPrintable(QStringLiteral("%1 MB more").arg((peakKb - heldKb) / 1024)));
}

QTEST_MAIN(TestFileCommandsStreams)
#include "tst_filecommands_streams.moc"
