// The main window's open command on label files of every stream version the reader
// takes (1 to 12), whose pictures are written as each version writes them: a bare BMP
// (1), a bare PNG (2 to 4), a marker and a PNG (5 on). Each opens whole, or opens nothing
// and says why, without decoding a picture past the label's bound.
#include "filecommandstest.h"
#include "labelfile.h"
#include "mergemenu.h"
#include "pixmapitem.h"
#include "textitem.h"

#include <QDataStream>
#include <QLineEdit>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

using windowfixture::FileDialogs;

namespace {

enum class Case { Opens, PictureOverBound, PreviewOverBound, PictureCut, PrefixTooLong };

// The longest prefix and suffix the sequence page holds.
constexpr int AffixLength = 32767;

// 12,000 dots each way: 576 MB at the 4 bytes a pixel a label keeps, past its 512 MB.
constexpr int OverBoundSide = 12000;

void appendBig32(QByteArray &bytes, quint32 value)
{
    char word[4];
    qToBigEndian(value, word);
    bytes.append(word, 4);
}

void appendLittle(QByteArray &bytes, quint32 value, int size)
{
    char word[4];
    qToLittleEndian(value, word);
    bytes.append(word, size);
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    appendBig32(chunk, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    chunk += typed;
    appendBig32(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
    return chunk;
}

// A PNG of side x side black grey pixels, whole and sound: about 140 KB that decode to
// side x side bytes, and to four times that as a label keeps a picture.
QByteArray blackPng(int side)
{
    QByteArray header;
    appendBig32(header, quint32(side));
    appendBig32(header, quint32(side));
    header.append("\x08\x00\x00\x00\x00", 5); // 8-bit grey, deflate, no filter, no interlace

    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray row(side + 1, '\0'); // the filter byte and the row's pixels
    QByteArray data;
    char out[1 << 16];
    for (int y = 0; y < side; ++y) {
        z.next_in = reinterpret_cast<Bytef *>(row.data());
        z.avail_in = uInt(row.size());
        const int flush = y == side - 1 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            data.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data)
        + pngChunk("IEND", QByteArray());
}

// A BMP of side x side dots in 8 bits a pixel, run-length coded as all black: about 1 KB
// that decodes to side x side bytes, and to four times that as a label keeps a picture.
QByteArray blackBmp(int side)
{
    const int paletteSize = 256 * 4;
    const QByteArray pixels("\x00\x01", 2); // end of the picture
    const int offset = 14 + 40 + paletteSize;
    QByteArray bmp("BM");
    appendLittle(bmp, quint32(offset + pixels.size()), 4);
    appendLittle(bmp, 0, 4);
    appendLittle(bmp, quint32(offset), 4);
    for (const quint32 field : {40u, quint32(side), quint32(side)})
        appendLittle(bmp, field, 4);
    appendLittle(bmp, 1, 2); // planes
    appendLittle(bmp, 8, 2); // bits a pixel
    for (const quint32 field : {1u /* 8-bit runs */, quint32(pixels.size()), 2835u, 2835u, 256u, 0u})
        appendLittle(bmp, field, 4);
    return bmp + QByteArray(paletteSize, '\0') + pixels;
}

// A picture's file as a stream of that version carries it: bare before version 5, after
// the marker from it.
void writePictureFile(QDataStream &out, const QByteArray &file)
{
    if (out.version() >= 5)
        out << qint32(1);
    out.writeRawData(file.constData(), int(file.size()));
}

QByteArray overBoundPicture(int version)
{
    static const QByteArray png = blackPng(OverBoundSide);
    static const QByteArray bmp = blackBmp(OverBoundSide);
    return version == 1 ? bmp : png;
}

QImage noise()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    return image;
}

// Lets the process's peak memory start again from what it holds now.
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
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

private:
    // A label file of that stream version: its preview, the window's settings, a sequence
    // section with that prefix, the window's merge section, then the item records.
    QByteArray labelFile(int version, const std::function<void(QDataStream &)> &preview,
                         const QString &prefix, const QByteArray &items) const;
};

QByteArray TestFileCommandsStreams::labelFile(int version, const std::function<void(QDataStream &)> &preview,
                                              const QString &prefix, const QByteArray &items) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    out << qint32(version) << qint32(kelvane::LabelFileVersion);
    preview(out);
    Config::instance()->save(out);
    out << qint32(1) << qint32(999) << qint32(1) << qint32(3) << prefix << QStringLiteral("-B") << qint32(7);
    m_window->findChild<MergeMenu *>()->save(out);
    out.writeRawData(items.constData(), int(items.size()));
    return bytes;
}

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
                                                  labelFile(version, preview, prefix, items));

    const QString current = savedLabel(QStringLiteral("current.cnv"));
    const QList<QGraphicsItem *> before = m_window->scene()->canvasItems();
    const qint64 heldKb = kelvane::test::processStatusKb("VmRSS");
    const bool measured = resetPeakMemory();
    m_boxes.clear();
    FileDialogs dialogs;
    dialogs.answer = file;
    m_window->openLabelSlot();
    const qint64 peakKb = kelvane::test::processStatusKb("VmHWM");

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
