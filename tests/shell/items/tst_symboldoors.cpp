// SVG symbols through every door of the main window that draws one (the symbols page, a
// change of colours, paste, a label file opened): each is measured before it is parsed,
// and nothing it names outside itself is read. Copies of one symbol share one parse and,
// in the view, one drawing at each scale.

#include "displayview.h"
#include "peakmemory.h"
#include "pngfiles.h"
#include "symbolbutton.h"
#include "symboldocument.h"
#include "symbolitem.h"
#include "symbolmenu.h"
#include "windowfixture.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImageWriter>
#include <QMessageBox>
#include <QPushButton>

#include <sys/inotify.h>
#include <unistd.h>

using kelvane::test::MessageRecorder;
using kelvane::test::appendBig32;
using kelvane::test::resetPeakMemory;
using kelvane::test::statusKb;

namespace {

const QString Prompt = QStringLiteral("Save modified label?");
const QString FileRefused = QStringLiteral("Could not open \"%1\": the pictures of its items would take more "
                                           "than the 512 MB a label's pictures may take.");
const QString RoomRefused = QStringLiteral("The pictures of a label take at most 512 MB");

// A small symbol: a black square and whatever else the row puts inside it.
QByteArray symbol(const QByteArray &inside, const QByteArray &prologue = QByteArray())
{
    return prologue
        + "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
          "width=\"100\" height=\"100\"><rect width=\"60\" height=\"60\" fill=\"#000000\"/>"
        + inside + "</svg>\n";
}

QByteArray image(const QByteArray &href)
{
    return "<image x=\"0\" y=\"0\" width=\"50\" height=\"50\" xlink:href=\"" + href + "\"/>";
}

// A progressive JPEG whose frame says side x side pixels: 4 bytes a pixel decoded, and
// beside them, until its last scan, 3 bytes a pixel of coefficients (4:2:0). Its scans
// are those of a small picture: it is never decoded.
QByteArray progressiveJpeg(int side)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::gray);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(small))
        return QByteArray();
    QByteArray jpeg = buffer.data();
    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    if (frame < 0)
        return QByteArray();
    for (const qsizetype at : {frame + 5, frame + 7}) {
        jpeg[at] = char(side >> 8);
        jpeg[at + 1] = char(side & 0xFF);
    }
    return jpeg;
}

// Counts the times anything opens or reads the files watched.
class OpenWatch
{
public:
    explicit OpenWatch(const QStringList &paths) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString &path : paths)
            inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() { close(m_fd); }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool isValid() const { return m_fd >= 0; }
    int events()
    {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return m_events;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                ++m_events;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
    int m_events = 0;
};

// The files of a folder and below, with their sizes.
QStringList listing(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.append(it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size()));
    }
    files.sort();
    return files;
}

QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An SVG document of about that many bytes: a black square and little paths, as a
// detailed drawing has.
QByteArray detailedSvg(qsizetype bytes)
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\">\n"
                     "<rect width=\"300\" height=\"300\" fill=\"#000000\"/>\n";
    for (int i = 0; svg.size() < bytes - 16; ++i)
        svg += "<path d=\"M" + QByteArray::number(i % 600) + ' ' + QByteArray::number(i % 577) + "L9 9\"/>\n";
    return svg + "</svg>\n";
}

} // namespace

class TestSymbolDoors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void craftedSymbolsThroughEveryDoor_data();
    void craftedSymbolsThroughEveryDoor();
    void aLabelFileLeadsToNoFileOutsideTheLibrary();
    void copiesShareOneParseAndOneDrawing();

private:
    QString crafted(const QString &name) const { return m_library + QStringLiteral("/Crafted/") + name + ".svg"; }
    // The boxes the recorder heard, less the prompts to save the label.
    QStringList warnings() const;
    // Whether one box was heard, naming the symbol and what it left out; forgets it.
    bool saidOnce(const QString &path, const QString &dropped);
    // Adds the symbol through its button on the symbols page, as the user does.
    void pressSymbol(const QString &name);
    // Saves the label under name (as the user does, through the save dialog).
    QString saveLabel(const QString &name);
    void openLabel(const QString &file);
    // Puts bytes in place of the SVG document a label file carries.
    static bool embed(const QString &file, const QByteArray &carried, const QByteArray &bytes);

    std::unique_ptr<MainWindow> m_window;
    MessageRecorder m_boxes;
    QString m_folder;
    QString m_library;
    QString m_watchedPicture;
    QString m_watchedSheet;
};

void TestSymbolDoors::initTestCase()
{
    QVERIFY(writeDesktopSettings());
    m_folder = kelvane::test::freshDir(QStringLiteral("doors"));
    QVERIFY(QDir::setCurrent(m_folder));
    m_watchedPicture = m_folder + QStringLiteral("/watched.png");
    m_watchedSheet = m_folder + QStringLiteral("/watched.css");
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QVERIFY(dot.save(m_watchedPicture));
    kelvane::test::writeFile(m_watchedSheet, "rect { fill: #FF0000 }");

    // The symbols are in the library before the window reads its categories.
    m_library = shellDirectory() + QStringLiteral("/symbols");
    const QByteArray picture = m_watchedPicture.toUtf8();
    QByteArray forty;
    for (int i = 0; i < 40; ++i)
        forty += image(picture);
    const QByteArray nested = symbol(image(picture)).toBase64();
    const QByteArray grey = kelvane::test::blackPng(5000).toBase64();
    const QList<QPair<QString, QByteArray>> symbols = {
        {QStringLiteral("harmless"), symbol(QByteArray())},
        {QStringLiteral("fortytimes"), symbol(forty)},
        {QStringLiteral("relative"), symbol(image("watched.png"))},
        {QStringLiteral("entity"),
         symbol(image("&pic;"), "<!DOCTYPE svg [ <!ENTITY pic \"" + picture + "\"> ]>\n")},
        {QStringLiteral("sheet"),
         symbol(QByteArray(), "<?xml-stylesheet type=\"text/css\" href=\"" + m_watchedSheet.toUtf8() + "\"?>\n")},
        {QStringLiteral("address"), symbol(image("http://127.0.0.1:9/watched.png"))},
        {QStringLiteral("nested"), symbol(image("data:image/svg+xml;base64," + nested))},
        // Six pictures of 5,000 x 5,000 grey pixels: 25 MB each decoded, 600 MB as a label
        // counts pictures.
        {QStringLiteral("huge"), symbol(image("data:image/png;base64," + grey).repeated(6))},
        // 324 MB decoded, 567 MB with what its decoder keeps meanwhile.
        {QStringLiteral("progressive"), symbol(image("data:image/jpeg;base64," + progressiveJpeg(9000).toBase64()))},
    };
    for (const auto &[name, bytes] : symbols)
        kelvane::test::writeFile(crafted(name), bytes);

    m_window = windowfixture::makeWindow();
    m_window->show();
    m_boxes.setAnswer(QMessageBox::No);
}

void TestSymbolDoors::init()
{
    m_window->newLabelSlot();
    History::instance()->clear();
    Config::instance()->setRibbonType(0);
    QCoreApplication::processEvents();
    m_boxes.clear();
}

void TestSymbolDoors::cleanupTestCase()
{
    windowfixture::dropWindow(m_window);
}

QStringList TestSymbolDoors::warnings() const
{
    QStringList texts = m_boxes.texts();
    texts.removeAll(Prompt);
    return texts;
}

bool TestSymbolDoors::saidOnce(const QString &path, const QString &dropped)
{
    const QStringList said = warnings();
    m_boxes.clear();
    if (said.size() == 1 && said.constFirst().contains(path) && said.constFirst().contains(dropped))
        return true;
    qWarning().noquote() << "heard:" << said;
    return false;
}

void TestSymbolDoors::pressSymbol(const QString &name)
{
    m_window->symbolMenuSlot();
    auto *menu = m_window->findChild<SymbolMenu *>();
    QVERIFY(menu);
    const auto button = [&](const QString &objectName) -> SymbolButton * {
        for (SymbolButton *b : menu->findChildren<SymbolButton *>()) {
            if (b->objectName() == objectName && !b->isHidden())
                return b;
        }
        return nullptr;
    };
    if (!button(name)) {
        auto *categories = menu->findChild<QPushButton *>(QStringLiteral("categoryButton"));
        if (!categories->isChecked())
            menu->findChild<QPushButton *>(QStringLiteral("categoryArrow"))->click();
        QVERIFY(button(QStringLiteral("Crafted")));
        button(QStringLiteral("Crafted"))->click();
    }
    // The page draws its buttons' pictures, through the same door.
    menu->grab();
    QVERIFY(button(name));
    button(name)->click();
}

QString TestSymbolDoors::saveLabel(const QString &name)
{
    windowfixture::FileDialogs dialogs;
    dialogs.answer = m_folder + QLatin1Char('/') + name;
    m_window->saveLabelSlot();
    return dialogs.answer;
}

void TestSymbolDoors::openLabel(const QString &file)
{
    windowfixture::FileDialogs dialogs;
    dialogs.answer = file;
    m_window->openLabelSlot();
}

bool TestSymbolDoors::embed(const QString &file, const QByteArray &carried, const QByteArray &bytes)
{
    QByteArray label = fileBytes(file);
    QByteArray before;
    appendBig32(before, quint32(carried.size()));
    before += carried;
    const qsizetype at = label.indexOf(before);
    if (at < 0)
        return false;
    QByteArray after;
    appendBig32(after, quint32(bytes.size()));
    after += bytes;
    label.replace(at, before.size(), after);
    return !kelvane::test::writeFile(file, label).isEmpty();
}

void TestSymbolDoors::craftedSymbolsThroughEveryDoor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dropped"); // what the box names; empty: the symbol is refused
    const QString picture = m_folder + QStringLiteral("/watched.png");
    QTest::newRow("a picture file named 40 times") << "fortytimes" << picture;
    QTest::newRow("a picture file by a relative path") << "relative" << "watched.png";
    QTest::newRow("a picture file through an entity") << "entity" << picture;
    QTest::newRow("a style sheet") << "sheet" << m_folder + QStringLiteral("/watched.css");
    QTest::newRow("an address") << "address" << "http://127.0.0.1:9/watched.png";
    QTest::newRow("an SVG picture inside") << "nested" << "data:image/svg+xml;base64,";
    QTest::newRow("pictures too large decoded") << "huge" << QString();
    QTest::newRow("a progressive JPEG too large while it decodes") << "progressive" << QString();
}

// Through every door: a symbol that names a picture or a style sheet outside itself
// draws without it, with one box that says what was left out, and the file is never
// opened; one whose pictures inside it would pass the label's bound once decoded is
// refused before its parse, with the bound's message, the label and the library as they
// were, and the process's peak memory grows by little.
void TestSymbolDoors::craftedSymbolsThroughEveryDoor()
{
    QFETCH(QString, name);
    QFETCH(QString, dropped);
    const QString path = crafted(name);
    Scene *scene = m_window->scene();
    OpenWatch watch({m_watchedPicture, m_watchedSheet});
    QVERIFY(watch.isValid());
    const QStringList library = listing(m_library);

    if (dropped.isEmpty()) {
        // The symbols page: refused before the parse, with the bound's message.
        const int parses = SymbolDocument::parses();
        const qint64 heldKb = statusKb("VmRSS");
        const bool measured = resetPeakMemory();
        pressSymbol(name);
        const qint64 peakKb = statusKb("VmHWM");
        QCOMPARE(warnings().size(), 1);
        QVERIFY2(warnings().constFirst().startsWith(RoomRefused), qPrintable(warnings().constFirst()));
        QVERIFY(scene->canvasItems().isEmpty());
        QCOMPARE(SymbolDocument::parses(), parses);
        if (measured)
            QVERIFY2(peakKb - heldKb < 32 * 1024, qPrintable(QStringLiteral("%1 MB more").arg((peakKb - heldKb) / 1024)));

        // A label file that carries it: refused whole, naming the file.
        m_boxes.clear();
        m_window->symbolAddSlot(crafted(QStringLiteral("harmless")));
        const QString file = saveLabel(name + QStringLiteral(".cnv"));
        QVERIFY(embed(file, fileBytes(crafted(QStringLiteral("harmless"))), fileBytes(path)));
        const QList<QGraphicsItem *> before = scene->canvasItems();
        const int parsesBefore = SymbolDocument::parses();
        const qint64 held = statusKb("VmRSS");
        const bool measuredAgain = resetPeakMemory();
        m_boxes.clear();
        openLabel(file);
        const qint64 peak = statusKb("VmHWM");
        QCOMPARE(warnings(), QStringList{FileRefused.arg(file)});
        QCOMPARE(scene->canvasItems(), before);
        QCOMPARE(SymbolDocument::parses(), parsesBefore);
        if (measuredAgain)
            QVERIFY2(peak - held < 32 * 1024, qPrintable(QStringLiteral("%1 MB more").arg((peak - held) / 1024)));
    } else {
        // The symbols page: drawn without what it names.
        pressSymbol(name);
        QVERIFY(saidOnce(path, dropped));
        QCOMPARE(scene->canvasItems().size(), 1);
        auto *item = dynamic_cast<SymbolItem *>(scene->canvasItems().constFirst());
        QVERIFY(item && item->size().width() > 0);

        // A change of colours draws it again from its bytes: left out again, said once.
        Config::instance()->setRibbonType(2); // red
        QVERIFY(CanvasItem::foregroundColor() != QColor(Qt::black));
        QVERIFY(saidOnce(path, dropped));
        Config::instance()->setRibbonType(0);
        m_boxes.clear();

        // Paste shares the document: nothing parsed, nothing said.
        const int parses = SymbolDocument::parses();
        scene->selectAll();
        m_window->copySlot();
        m_window->pasteSlot();
        QCOMPARE(scene->canvasItems().size(), 2);
        QCOMPARE(SymbolDocument::parses(), parses);
        QCOMPARE(warnings(), QStringList());

        // A label file that carries it (and names it in the library): one box for both.
        const QString file = saveLabel(name + QStringLiteral(".cnv"));
        m_window->newLabelSlot();
        m_boxes.clear();
        openLabel(file);
        QVERIFY(saidOnce(path, dropped));
        QCOMPARE(m_window->fileName(), file);
        QCOMPARE(scene->canvasItems().size(), 2);
    }
    m_window->view()->viewport()->grab();
    QCOMPARE(watch.events(), 0);
    QStringList now = listing(m_library);
    QCOMPARE(now, library);
}

// A label file whose symbol names a file outside the symbol library (a label from
// someone else, naming one of the user's own files): that file is never opened, not as
// the label opens, nor as its colours change, nor as it is saved again; the copy the
// label carried is drawn, and is what the label keeps.
void TestSymbolDoors::aLabelFileLeadsToNoFileOutsideTheLibrary()
{
    const QString outside = m_folder + QStringLiteral("/outside.svg");
    const QByteArray secret = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
                              "<circle cx=\"150\" cy=\"100\" r=\"90\" fill=\"#000000\"/></svg>\n";
    kelvane::test::writeFile(outside, secret);
    const QByteArray carried = fileBytes(crafted(QStringLiteral("harmless")));
    m_window->symbolAddSlot(crafted(QStringLiteral("harmless")));
    const QString file = saveLabel(QStringLiteral("outside.cnv"));
    const QSizeF drawn = m_window->scene()->canvasItems().constFirst()->boundingRect().size();

    // The path the label file holds, made to name the file outside.
    const auto encoded = [](const QString &path) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kelvane::StreamVersion);
        out << SymbolItem::storedPath(path, Config::instance()->isDesktop());
        return bytes;
    };
    QByteArray label = fileBytes(file);
    const qsizetype at = label.indexOf(encoded(crafted(QStringLiteral("harmless"))));
    QVERIFY(at > 0);
    label.replace(at, encoded(crafted(QStringLiteral("harmless"))).size(), encoded(outside));
    QVERIFY(!kelvane::test::writeFile(file, label).isEmpty());

    OpenWatch watch({outside});
    QVERIFY(watch.isValid());
    m_window->newLabelSlot();
    m_boxes.clear();
    openLabel(file);
    QCOMPARE(warnings(), QStringList());
    QCOMPARE(m_window->fileName(), file);
    QCOMPARE(m_window->scene()->canvasItems().size(), 1);
    QCOMPARE(m_window->scene()->canvasItems().constFirst()->boundingRect().size(), drawn);
    m_window->view()->viewport()->grab();

    Config::instance()->setRibbonType(2); // red: drawn again, from the copy
    QCOMPARE(warnings(), QStringList());
    Config::instance()->setRibbonType(0);
    const QString again = saveLabel(QStringLiteral("again.cnv"));
    const QByteArray saved = fileBytes(again);
    QVERIFY(saved.contains(carried));
    QVERIFY(!saved.contains(secret));
    QCOMPARE(watch.events(), 0);
}

// Forty copies of a detailed symbol, selected, turned and shown again: one parse and, at
// the view's scale, one drawing between them, which leaves the document no larger;
// another scale, one more drawing.
void TestSymbolDoors::copiesShareOneParseAndOneDrawing()
{
    const QString path = m_folder + QStringLiteral("/detailed.svg");
    kelvane::test::writeFile(path, detailedSvg(256 * 1024));
    Scene *scene = m_window->scene();
    QWidget *viewport = m_window->view()->viewport();
    const int parses = SymbolDocument::parses();
    const int drawings = SymbolDocument::drawings();

    m_window->symbolAddSlot(path);
    m_window->copySlot();
    for (int i = 1; i < 40; ++i)
        m_window->pasteSlot();
    QCOMPARE(scene->canvasItems().size(), 40);
    // Shown, the document keeps what it kept: the paths Qt draws keep an outline each,
    // 3 KB, thousands of them here.
    const qint64 held = kelvane::test::heapBytesInUse();
    const QImage shown = viewport->grab().toImage();
    const qint64 grown = kelvane::test::heapBytesInUse() - held;
    QVERIFY2(grown < 12 << 20, qPrintable(QStringLiteral("%1 MB more").arg(grown >> 20)));
    scene->selectAll();
    viewport->grab();
    m_window->rotateClockwise();
    viewport->grab();
    scene->clearSelection();
    viewport->grab();
    QCOMPARE(SymbolDocument::parses() - parses, 1);
    QCOMPARE(SymbolDocument::drawings() - drawings, 1);
    // What the view shows is the symbol, drawn.
    int dark = 0;
    const QImage grey = shown.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            dark += qGray(grey.pixel(x, y)) < 64;
    QVERIFY(dark > 100);

    m_window->zoomInSlot();
    viewport->grab();
    viewport->grab();
    QCOMPARE(SymbolDocument::drawings() - drawings, 2);
    QCOMPARE(warnings(), QStringList());
}

QTEST_MAIN(TestSymbolDoors)
#include "tst_symboldoors.moc"
