// A print holds what the label's items hold, whatever state the label gives them: an item
// of every kind (text, smart text, linear and 2D barcodes, shape, symbol, picture) added in
// the main window, then selected, edited in place, locked, partly or wholly off the label,
// stacked below 0, and texts with nothing to show (typed nothing, edited with nothing typed yet, bound to a
// CSV column whose cell is empty, and the row of a merge run whose cell is empty), printed
// through a private CUPS scheduler, in the stock's own colours and in coloured ones. Each
// page is the page of the same label saved and opened again, where no state of the canvas
// is left; a label that holds nothing to print prints no dot. The saved file's preview
// shows the label as it prints: no colour of the canvas, and white where nothing prints.
// A symbol that draws nothing is neither added nor printed.
#include "../mainwindowtest.h"
#include "capturedraster.h"
#include "config.h"
#include "dimmenu.h"
#include "displayview.h"
#include "filedialogs.h"
#include "itemtypes.h"
#include "linearstate.h"
#include "mergemenu.h"
#include "privatecupsd.h"
#include "scene.h"
#include "shapestate.h"
#include "textitem.h"
#include "textstate.h"
#include "thumbnail.h"
#include "twodstate.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using kelvane::test::blackDots;
using kelvane::test::differentDots;
using kelvane::test::RasterPage;

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

// What the label does to its item before it is printed.
enum class State {
    Selected,
    Edited,      // selected and edited in place, the caret in it
    Locked,
    PartlyOff,   // its top left quarter beyond the label's top left corner
    WhollyOff,   // beyond the label's far end
    AtTheBack,   // stacked below 0, as sending it to the back again and again leaves it
    Empty,       // a text typed nothing into, left
    EmptyEdited, // a text just added, nothing typed yet
    EmptyCell,   // a text bound to a column whose cell in the current row is empty
};

QWidget *visibleWidget(const char *name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(State)

class TestPrintItemStates : public MainWindowTest
{
    Q_OBJECT

    kelvane::test::PrivateCupsd m_cupsd;
    QTemporaryDir m_dir;
    QString m_picture;
    int m_saves = 0;

private slots:
    void initTestCase()
    {
        MainWindowTest::initTestCase();
        QVERIFY2(m_cupsd.startWithDefaultQueue(Queue), qPrintable(m_cupsd.error()));
        // A picture of stripes one and two dots wide.
        QImage image(90, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (int x = 0; x < image.width(); x += 5)
            painter.fillRect(x, 0, 1 + x % 2, image.height(), Qt::black);
        painter.end();
        m_picture = m_dir.filePath(QStringLiteral("stripes.png"));
        QVERIFY(image.save(m_picture));
    }
    void cleanupTestCase() { m_cupsd.stop(); }

    void init()
    {
        MainWindowTest::init();
        m_boxes.clear();
        Config *config = Config::instance();
        config->setUnits(0);
        config->setSnapToGrid(false);
        config->setDynamicLength(false); // an item off the label leaves its size
        setColoured(false);
        // The print dialog is confirmed as it stands; the file dialogs answer the test's
        // own files: the picture to add, the labels to save.
        kelvane::setDialogHook([](QDialog *) { return int(QDialog::Accepted); });
        kelvane::setFileDialogHook([this](const kelvane::FileDialogRequest &request) {
            if (request.title == QLatin1String("Open Graphics File"))
                return m_picture;
            return m_dir.filePath(QStringLiteral("state-%1.cnv").arg(++m_saves));
        });
    }
    void cleanup()
    {
        kelvane::setDialogHook({});
        kelvane::setFileDialogHook({});
        setColoured(false);
        MainWindowTest::cleanup();
    }

    void printsWhatTheItemHolds_data();
    void printsWhatTheItemHolds();
    void mergeRunRowWithAnEmptyCell();
    void symbolThatDrawsNothing();

private:
    // The item of that kind added as its page adds it, left unselected and not edited
    // (a text typed into unless empty).
    QGraphicsItem *addItem(const QString &kind, bool empty);
    // Gives the item the state; again before each print (a print ends an edit).
    void giveState(QGraphicsItem *item, State state);
    // Red ink on a yellow label, or the stock's own black on white.
    void setColoured(bool coloured);
    // A CSV table open on the merge page, its first row's Name empty.
    void openTable();
    // Prints the label as the Print button does (its current label, where it asks); the
    // pages of the job.
    QList<RasterPage> print(const char *choice = "current", int jobs = 1);
    QPoint viewPoint(QGraphicsItem *item) const;
};

void TestPrintItemStates::printsWhatTheItemHolds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<State>("state");
    const QStringList kinds{"text", "smart text", "linear", "2D", "shape", "symbol", "picture"};
    const QList<QPair<State, const char *>> states{{State::Selected, "selected"},
                                                   {State::Locked, "locked"},
                                                   {State::PartlyOff, "partly off the label"},
                                                   {State::WhollyOff, "wholly off the label"},
                                                   {State::AtTheBack, "at the back"}};
    for (const QString &kind : kinds)
        for (const auto &[state, name] : states)
            QTest::addRow("%s, %s", qPrintable(kind), name) << kind << state;
    for (const QString kind : {"text", "smart text"}) {
        QTest::addRow("%s, being edited", qPrintable(kind)) << kind << State::Edited;
        QTest::addRow("%s, empty", qPrintable(kind)) << kind << State::Empty;
        QTest::addRow("%s, empty, being edited", qPrintable(kind)) << kind << State::EmptyEdited;
    }
    QTest::newRow("text bound to an empty cell") << QStringLiteral("text") << State::EmptyCell;
}

void TestPrintItemStates::printsWhatTheItemHolds()
{
    QFETCH(QString, kind);
    QFETCH(State, state);
    const bool empty = state == State::Empty || state == State::EmptyEdited || state == State::EmptyCell;
    const bool blank = empty || state == State::WhollyOff;
    if (state == State::EmptyCell)
        openTable();
    QGraphicsItem *item = addItem(kind, empty);
    QVERIFY(item);

    // Printed in the stock's colours and in coloured ones, the state given anew each time.
    giveState(item, state);
    const QList<RasterPage> plain = print();
    setColoured(true);
    giveState(item, state);
    const QList<RasterPage> coloured = print();
    // Saved in that state: the file's preview.
    giveState(item, state);
    m_window->saveLabelSlot();
    const QString file = m_dir.filePath(QStringLiteral("state-%1.cnv").arg(m_saves));
    QVERIFY(QFile::exists(file));
    const QImage preview = readLabelThumbnail(file);
    // The same label opened again, in the stock's colours: its items as their records
    // have them.
    m_window->openLabelNoDialog(file);
    setColoured(false);
    const QList<RasterPage> fresh = print();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fresh.size(), 1);
    QCOMPARE(plain.size(), 1);
    QCOMPARE(coloured.size(), 1);
    const QImage &expected = fresh[0].image;

    QStringList faults;
    if (blank && blackDots(expected) != 0)
        faults << QStringLiteral("the label opened again prints %1 dots, where it holds nothing to print")
                      .arg(blackDots(expected));
    if (!blank && blackDots(expected) == 0)
        faults << QStringLiteral("the label opened again prints nothing");
    for (const auto &[how, page] : {std::pair{"in the stock's colours", &plain[0]}, std::pair{"in coloured ones", &coloured[0]}}) {
        const int differing = differentDots(page->image, expected);
        if (differing != 0)
            faults << QStringLiteral("printed %1: %2 dots differ from the label opened again (%3 black)")
                          .arg(QLatin1String(how))
                          .arg(differing)
                          .arg(blackDots(page->image));
    }
    // The preview: nothing in colour (the canvas's label and ink); where the label holds
    // nothing, white inside the grey band.
    int inColour = 0, notWhite = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            const QRgb p = preview.pixel(x, y);
            inColour += qRed(p) != qGreen(p) || qGreen(p) != qBlue(p);
            notWhite += p != qRgb(255, 255, 255) && p != qRgb(0x80, 0x80, 0x80);
        }
    }
    if (preview.isNull())
        faults << QStringLiteral("the file has no preview");
    if (inColour)
        faults << QStringLiteral("the preview has %1 pixels in colour").arg(inColour);
    if (blank && notWhite)
        faults << QStringLiteral("the preview has %1 pixels neither white nor the band's grey").arg(notWhite);
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "the faults above");
    QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(QLatin1Char('\n'))));
}

// A merge run over a table whose first row has an empty cell: that row's label prints no
// dot of the text bound to the cell, the others print their names.
void TestPrintItemStates::mergeRunRowWithAnEmptyCell()
{
    openTable();
    QGraphicsItem *item = addItem(QStringLiteral("text"), true);
    QVERIFY(item);
    giveState(item, State::EmptyCell);
    const QList<RasterPage> pages = print("merge", 3);
    QCOMPARE(pages.size(), 3);
    QCOMPARE(blackDots(pages[0].image), 0);
    QVERIFY(blackDots(pages[1].image) > 0);
    QVERIFY(blackDots(pages[2].image) > 0);
    QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(QLatin1Char('\n'))));
}

// A symbol whose file holds no SVG drawing draws nothing: the symbols page adds none (its
// box says why), and a label file that holds one opens with that box but does not print,
// with one box naming the symbol; no job reaches the printer.
void TestPrintItemStates::symbolThatDrawsNothing()
{
    Scene *scene = m_window->scene();
    const QString junk = kelvane::test::writeFile(m_dir.filePath(QStringLiteral("Junk.svg")), "no drawing");
    m_window->symbolAddSlot(junk);
    QCOMPARE(m_boxes.count(), 1);
    QVERIFY(scene->canvasItems().isEmpty());

    // A label of one symbol from outside the library, whose copy in the file is made no
    // drawing.
    const QString arrow = m_dir.filePath(QStringLiteral("Arrow Down.svg"));
    QVERIFY(QFile::copy(kelvane::test::sourceDir() + QStringLiteral("/data/shell/symbols/Arrows/Arrow Down.svg"), arrow));
    m_window->symbolAddSlot(arrow);
    QCOMPARE(scene->canvasItems().size(), 1);
    m_window->saveLabelSlot();
    const QString file = m_dir.filePath(QStringLiteral("state-%1.cnv").arg(m_saves));
    QFile svg(arrow);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const auto counted = [](const QByteArray &bytes) {
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        stream << bytes;
        return out;
    };
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QByteArray label = saved.readAll();
    saved.close();
    const QByteArray carried = counted(svg.readAll());
    QVERIFY(label.contains(carried));
    label.replace(carried, counted("no drawing"));
    kelvane::test::writeFile(file, label);
    m_window->openLabelNoDialog(file);
    QCOMPARE(scene->canvasItems().size(), 1);
    m_boxes.clear();

    const int before = int(m_cupsd.capturedJobs(0).size());
    m_window->printSlot();
    if (QWidget *page = visibleWidget("PrintType"))
        kelvane::test::child<QPushButton>(page, "current")->click();
    QTRY_COMPARE(m_boxes.count(), 1);
    QVERIFY2(m_boxes.texts().constFirst().startsWith(QStringLiteral("The label is not printed: Symbol \"Arrow Down\" cannot be drawn")),
             qPrintable(m_boxes.texts().constFirst()));
    QCOMPARE(int(m_cupsd.capturedJobs(0).size()), before);
    m_boxes.clear();
}

QGraphicsItem *TestPrintItemStates::addItem(const QString &kind, bool empty)
{
    Scene *scene = m_window->scene();
    QApplication::setActiveWindow(m_window.get());
    if (kind.endsWith(QLatin1String("text"))) {
        TextState state;
        state.fontFamily = QStringLiteral("Liberation Sans");
        state.fontSize = 24;
        state.lineStyle = Qt::NoPen;
        if (kind == QLatin1String("smart text")) {
            state.width = 2.0;
            state.height = 0.5;
        }
        m_window->textAddSlot(&state);
        auto *text = dynamic_cast<TextItem *>(scene->selectedCanvasItems().value(0));
        if (!text || !text->isEditing())
            return nullptr;
        if (!empty)
            QTest::keyClicks(m_window->view()->viewport(), QStringLiteral("Kelvane 42"));
        if (!empty && text->text() != QLatin1String("Kelvane 42"))
            return nullptr;
        if (!empty)
            scene->clearSelection(); // a click away from it ends the edit
        return text; // an empty one is left as added, edited

    }
    if (kind == QLatin1String("linear")) {
        LinearState state;
        state.fontFamily = QStringLiteral("Liberation Sans");
        state.data = QStringLiteral("KV-2026");
        m_window->linearAddSlot(&state);
    } else if (kind == QLatin1String("2D")) {
        TwoDState state;
        state.type = 71; // Data Matrix
        state.data = QStringLiteral("KV-2026-0815");
        m_window->twoDAddSlot(&state);
    } else if (kind == QLatin1String("shape")) {
        ShapeState state;
        state.shape = QStringLiteral("Octagon");
        state.lineWidth = 6;
        m_window->shapeAddSlot(&state);
    } else if (kind == QLatin1String("symbol")) {
        m_window->symbolAddSlot(kelvane::test::sourceDir() + QStringLiteral("/data/shell/symbols/Arrows/Arrow Down.svg"));
    } else if (kind == QLatin1String("picture")) {
        m_window->graphicSlot();
    }
    QGraphicsItem *item = scene->selectedCanvasItems().value(0);
    scene->clearSelection();
    return item;
}

void TestPrintItemStates::giveState(QGraphicsItem *item, State state)
{
    Scene *scene = m_window->scene();
    auto *text = dynamic_cast<TextItem *>(item);
    QApplication::setActiveWindow(m_window.get());
    switch (state) {
    case State::Selected:
        scene->selectItems({item});
        break;
    case State::Edited:
        // A double click on it, as a user begins to edit a text.
        scene->clearSelection();
        m_window->view()->ensureVisible(item);
        QTest::mouseDClick(m_window->view()->viewport(), Qt::LeftButton, Qt::NoModifier, viewPoint(item));
        QVERIFY(text && text->isEditing());
        break;
    case State::Locked:
        if (!toCanvasItem(item)->isLocked()) {
            scene->selectItems({item});
            m_window->dimMenuSlot();
            QTest::mouseClick(kelvane::test::child<QPushButton>(m_window->findChild<DimMenu *>(), "lock"), Qt::LeftButton);
            QVERIFY(toCanvasItem(item)->isLocked());
        }
        scene->clearSelection();
        break;
    case State::PartlyOff: {
        const QRectF box = item->sceneBoundingRect();
        scene->moveItemTo(item, item->pos() - box.topLeft() - QPointF(box.width() / 2, box.height() / 2));
        break;
    }
    case State::WhollyOff: {
        const QSize canvas = Config::instance()->canvasSize();
        scene->moveItemTo(item, QPointF(canvas.width() + 40, canvas.height() + 40));
        break;
    }
    case State::AtTheBack:
        item->setZValue(-2.5);
        break;
    case State::Empty:
        // Left: a click on the label away from it ends the edit.
        if (text->isEditing()) {
            scene->clearSelection();
            QVERIFY(!text->isEditing());
        }
        break;
    case State::EmptyEdited:
        if (!text->isEditing()) {
            scene->selectItems({item});
            text->startEditing();
        }
        QVERIFY(text->isEditing());
        break;
    case State::EmptyCell:
        if (text->mergeKey() != QLatin1String("Name")) {
            scene->selectItems({item});
            m_window->setMergeKeySlot(QStringLiteral("Name"), ItemType::Text);
            scene->clearSelection();
        }
        QCOMPARE(text->mergeKey(), QStringLiteral("Name"));
        QCOMPARE(text->text(), QString());
        break;
    }
}

void TestPrintItemStates::setColoured(bool coloured)
{
    Config *config = Config::instance();
    // The ribbon's colour is the ink's; the label stock's, the label's.
    config->setRibbonType(coloured ? 2 : 0);
    config->setUserLabelType(coloured ? 2 : 0);
}

void TestPrintItemStates::openTable()
{
    const QString name = kelvane::test::writeFile(m_dir.filePath(QStringLiteral("people.csv")),
                                                  "Name,City\n,Bonn\nAnna,Köln\nBen,Berlin\n");
    auto *merge = m_window->findChild<MergeMenu *>();
    QVERIFY(merge->openDataSource(name, MergeMenu::CsvHeaders));
}

QList<RasterPage> TestPrintItemStates::print(const char *choice, int jobs)
{
    const int before = int(m_cupsd.capturedJobs(0).size());
    m_window->printSlot();
    if (QWidget *page = visibleWidget("PrintType"))
        kelvane::test::child<QPushButton>(page, choice)->click();
    const QStringList captured = m_cupsd.capturedJobs(before + jobs, 120000);
    [&] { QCOMPARE(captured.size(), before + jobs); }();
    QList<RasterPage> pages;
    for (const QString &job : captured.mid(before))
        pages += kelvane::test::readRaster(job);
    return pages;
}

QPoint TestPrintItemStates::viewPoint(QGraphicsItem *item) const
{
    return m_window->view()->mapFromScene(item->sceneBoundingRect().center());
}

QTEST_MAIN(TestPrintItemStates)
#include "tst_printitemstates.moc"
