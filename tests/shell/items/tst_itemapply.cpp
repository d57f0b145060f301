// Adding items from the pages' records and applying records to the selection: one undo
// record per apply, the text specifics, placement of new items, pictures from files.
#include "windowfixture.h"

#include "barcodeitem.h"
#include "itemtypes.h"
#include "pixmapitem.h"
#include "symbolitem.h"
#include "textitem.h"
#include "textmenu.h"

#include <QDateTime>
#include <QImage>
#include <QtEndian>

using kelvane::test::MessageRecorder;
using windowfixture::FileDialogs;

namespace {

// Where the merge clock stands as each test begins. LaterTime is apart from it, so a "_TIME" text
// tells by its value whether it was merged again: 13:05:09 or 14:00:00.
const QDateTime FirstTime(QDate(2009, 5, 20), QTime(13, 5, 9));
const QDateTime LaterTime(QDate(2009, 5, 20), QTime(14, 0, 0));

// Null when nothing is selected, as value(0) of an empty list is null, and when the first selected
// item is of another kind.
TextItem *selectedText(const MainWindow &window)
{
    return dynamic_cast<TextItem *>(window.scene()->selectedCanvasItems().value(0));
}

} // namespace

// Every test works on a window of its own, made in init() and dropped in cleanup(). Undo counts
// are compared with a count taken just before the step under test, so the steps that set up the
// items do not matter.
class TestItemApply : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void applyRecordsOneStepForItsKind();
    void applyToEachKind();
    void lockAloneDoesNotRemerge();
    void oversizedTextRecordIsDropped();
    void automaticSizeIsOneStep();
    void longTextKeepsItsSize();
    void addEachKind();
    void newTextPlacement_data();
    void newTextPlacement();
    void dimensionApply();
    void pictureFilterLeavesOutMng();
    void pictureFiles_data();
    void pictureFiles();

private:
    TextItem *addText(const QString &text, const TextState &state = TextState());
    void selectOnly(const QList<QGraphicsItem *> &items);

    std::unique_ptr<MainWindow> m_window;
    // Records the message boxes. Cleared in init(), so a test sees just the ones raised since.
    MessageRecorder m_boxes;
    // Read by the merge clock at each call, so a test moves the time by assigning to it.
    QDateTime m_now = FirstTime;
};

void TestItemApply::initTestCase()
{
    QVERIFY(writeDesktopSettings());
    // Set once for all the windows of the run, as the clock is static. It captures this object and
    // not a time, so changes to m_now reach it.
    MainWindow::setMergeClock([this] { return m_now; });
}

void TestItemApply::init()
{
    m_window = windowfixture::makeWindow();
    Config *config = Config::instance();
    // The configuration is shared by all tests and outlives the window, so what placement and
    // sizes depend on is set again each time. newTextPlacement(), for one, leaves another label
    // size behind.
    config->setSnapToGrid(false);
    config->setDynamicLength(false);
    config->setUserLabelSize(QSizeF(4.0, 2.0));
    m_now = FirstTime;
    // Last, so that a box raised while the window was built is not counted against the test.
    m_boxes.clear();
}

// Runs after a failed test too, so the next one never meets the old window or its dialog hooks.
void TestItemApply::cleanup()
{
    windowfixture::dropWindow(m_window);
}

// Adds through the text page's slot and finds the new item by the selection the slot leaves. The
// text is set on the item itself, after its editing has ended. With an empty text the item stays
// as the slot left it, so a caller that sets text later must call stopEditing() first. Null if no
// text item was selected after the add.
TextItem *TestItemApply::addText(const QString &text, const TextState &state)
{
    m_window->textAddSlot(&state);
    TextItem *item = selectedText(*m_window);
    if (item && !text.isEmpty()) {
        item->stopEditing();
        item->setText(text);
    }
    return item;
}

void TestItemApply::selectOnly(const QList<QGraphicsItem *> &items)
{
    // An add leaves its item selected, so the old selection goes first.
    m_window->scene()->clearSelection();
    m_window->scene()->selectItems(items);
}

void TestItemApply::applyRecordsOneStepForItsKind()
{
    TextItem *first = addText(QStringLiteral("one"));
    TextItem *second = addText(QStringLiteral("two"));
    QGraphicsItem *shape = windowfixture::addShape(*m_window);
    // The shape lies between the two texts: the text record must pass over it and still reach the
    // second text.
    selectOnly({first, shape, second});
    History *history = History::instance();
    const int before = history->undoCount();

    TextState bold;
    bold.bold = true;
    // The mask names the one field to take. The other fields of the record hold defaults and must
    // not be applied.
    m_window->textApplySlot(&bold, TextState::BoldBit);
    QCOMPARE(history->undoCount(), before + 1);
    for (TextItem *item : {first, second}) {
        TextState state;
        item->textState(&state);
        QVERIFY(state.bold);
    }
    // One undo has to clear bold on both texts, which shows that the single step holds both.
    QVERIFY(history->undo());
    for (TextItem *item : {first, second}) {
        TextState state;
        item->textState(&state);
        QVERIFY(!state.bold);
    }

    // Nothing of the kind selected: no change, no step.
    selectOnly({shape});
    m_window->textApplySlot(&bold, TextState::BoldBit);
    // The undo above took the count back to its start, so an empty step would show here as one
    // more.
    QCOMPARE(history->undoCount(), before);
}

void TestItemApply::applyToEachKind()
{
    LinearState linear;
    linear.data = QStringLiteral("12345");
    m_window->linearAddSlot(&linear);
    auto *linearItem = dynamic_cast<BarcodeItem *>(m_window->scene()->selectedCanvasItems().value(0));
    TwoDState twoD;
    twoD.data = QStringLiteral("two");
    m_window->twoDAddSlot(&twoD);
    auto *twoDItem = dynamic_cast<BarcodeItem *>(m_window->scene()->selectedCanvasItems().value(0));
    QGraphicsItem *shape = windowfixture::addShape(*m_window);
    m_window->symbolAddSlot(shellDirectory() + QStringLiteral("/symbols/Arrows/Arrow Down.svg"));
    auto *symbol = dynamic_cast<SymbolItem *>(m_window->scene()->selectedCanvasItems().value(0));
    // Checked before use, as a failed add or cast leaves a null pointer.
    QVERIFY(linearItem && twoDItem && shape && symbol);
    QCOMPARE(linearItem->type(), int(ItemType::Linear));
    QCOMPARE(twoDItem->type(), int(ItemType::TwoD));
    // All four are selected throughout, so each slot has to pick out its own kind.
    selectOnly({linearItem, twoDItem, shape, symbol});
    History *history = History::instance();

    // One kind's apply and the test of whether it took. The lambdas hold the local records and
    // items by reference, so the cases must not outlive this function.
    struct Case
    {
        const char *name;
        std::function<void()> apply;
        std::function<bool()> applied;
    };
    LinearState newLinear = linear;
    newLinear.data = QStringLiteral("67890");
    TwoDState newTwoD = twoD;
    newTwoD.data = QStringLiteral("changed");
    ShapeState newShape;
    newShape.shape = QStringLiteral("Diamond");
    // The symbol slot takes no field mask. The lock is the change to look for.
    SymbolState lockedSymbol;
    lockedSymbol.lock = true;
    const QList<Case> cases = {
        {"linear", [&] { m_window->linearApplySlot(&newLinear, LinearState::DataBit); },
         [&] { return linearItem->text() == QStringLiteral("67890"); }},
        {"2D", [&] { m_window->twoDApplySlot(&newTwoD, TwoDState::DataBit); },
         [&] { return twoDItem->text() == QStringLiteral("changed"); }},
        {"shape", [&] { m_window->shapeApplySlot(&newShape, ShapeState::ShapeBit); },
         [&] { ShapeState s; static_cast<ShapeItem *>(shape)->getState(&s); return s.shape == newShape.shape; }},
        {"symbol", [&] { m_window->symbolApplySlot(&lockedSymbol); },
         [&] { return symbol->isLocked(); }},
    };
    // Each case is undone before the next. The last check, that the change is gone, shows that the
    // undo reached the item and not just the count.
    for (const Case &c : cases) {
        const int before = history->undoCount();
        c.apply();
        QVERIFY2(c.applied(), c.name);
        QVERIFY2(history->undoCount() == before + 1, c.name);
        QVERIFY2(history->undo(), c.name);
        QVERIFY2(!c.applied(), c.name);
    }
}

void TestItemApply::lockAloneDoesNotRemerge()
{
    TextState bound;
    bound.mergeKey = QStringLiteral("_TIME");
    m_window->textAddSlot(&bound);
    TextItem *item = selectedText(*m_window);
    QCOMPARE(item->text(), QStringLiteral("13:05:09"));

    // From here a new merge would show 14:00:00, so an unchanged text proves that none took place.
    m_now = LaterTime;
    // Copied from the record the item was added with, so the merge key stays and the lock is the
    // one difference.
    TextState locked = bound;
    locked.lock = true;
    m_window->textApplySlot(&locked, TextState::LockBit);
    QVERIFY(item->isLocked());
    QCOMPARE(item->text(), QStringLiteral("13:05:09"));
    // Any other field merges the item again.
    locked.italic = true;
    m_window->textApplySlot(&locked, TextState::ItalicBit);
    QCOMPARE(item->text(), QStringLiteral("14:00:00"));
}

// A record with a box too large is dropped as a whole, not cut down to size: its other fields are
// not applied and no step is recorded.
void TestItemApply::oversizedTextRecordIsDropped()
{
    TextItem *item = addText(QStringLiteral("box"));
    const int before = History::instance()->undoCount();
    // One side is too large in each pair, the width in the first and the height in the second, so
    // both limits are tested apart.
    for (const auto &[width, height] : {std::pair{1000.0, 1.0}, std::pair{1.0, 99.5}}) {
        TextState state;
        // Starts from the item's own state, so that with all fields applied just the size and the
        // bold differ.
        item->textState(&state);
        state.width = width;
        state.height = height;
        // The marker: had the record been taken with its size corrected, the text would now be
        // bold.
        state.bold = true;
        m_window->textApplySlot(&state, AllFields);
        QCOMPARE(History::instance()->undoCount(), before);
        TextState after;
        item->textState(&after);
        QVERIFY(!after.bold);
    }
}

void TestItemApply::automaticSizeIsOneStep()
{
    QList<QGraphicsItem *> items;
    TextState fixed;
    fixed.fontSize = 12;
    fixed.width = 2.0;
    fixed.height = 0.5;
    for (int i = 0; i < 3; ++i)
        items << addText(QStringLiteral("text %1").arg(i), fixed);
    selectOnly(items);
    const int before = History::instance()->undoCount();

    TextState automatic = fixed;
    // A width of -1 stands for an automatic box, and textState() gives it back as -1.
    automatic.width = -1.0;
    automatic.height = -1.0;
    // The mask names the width alone, and the three items together make one step.
    m_window->textApplySlot(&automatic, TextState::WidthBit);
    QCOMPARE(History::instance()->undoCount(), before + 1);
    for (QGraphicsItem *item : items) {
        TextState state;
        static_cast<TextItem *>(item)->textState(&state);
        QCOMPARE(state.width, -1.0);
        // Giving up the fixed box must not change the font size.
        QCOMPARE(state.fontSize, 12);
    }
    // One undo brings every box back.
    QVERIFY(History::instance()->undo());
    for (QGraphicsItem *item : items) {
        TextState state;
        static_cast<TextItem *>(item)->textState(&state);
        QCOMPARE(state.width, 2.0);
    }
}

void TestItemApply::longTextKeepsItsSize()
{
    TextState state;
    state.fontSize = 72;
    TextItem *item = addText(QString(), state);
    // Longer than the longest label the printer takes.
    const double maxLength = Config::instance()->maxLabelLength();
    QString text = QStringLiteral("W");
    // addText() was given no text and so did not end the editing.
    item->stopEditing();
    // The bounding width over the printer's dots per inch is the length in inches. The text
    // doubles each time (1, 2, 4, 8 letters), so the loop ends at the first doubling that reaches
    // the limit, whatever the font's widths.
    while (item->boundingRect().width() / Config::instance()->printerDpiX() < maxLength) {
        text += text;
        item->setText(text);
    }
    selectOnly({item});
    // The text page showed this item last.
    m_window->findChild<TextMenu *>()->lastFontSize = 72;

    // Growing a text already at the limit is refused and leaves 72. The smaller size below is
    // taken, so a text that is too long can still be shrunk.
    TextState larger = state;
    larger.fontSize = 96;
    m_window->textApplySlot(&larger, TextState::FontSizeBit);
    TextState now;
    item->textState(&now);
    QCOMPARE(now.fontSize, 72);
    TextState smaller = state;
    smaller.fontSize = 48;
    m_window->textApplySlot(&smaller, TextState::FontSizeBit);
    item->textState(&now);
    QCOMPARE(now.fontSize, 48);
}

void TestItemApply::addEachKind()
{
    History *history = History::instance();
    // Text comes first because the loop checks the position of the later kinds only. Its own
    // placement is tested in newTextPlacement().
    const QList<std::function<void()>> adds = {
        [&] { TextState s; m_window->textAddSlot(&s); },
        [&] { LinearState s; s.data = QStringLiteral("1"); m_window->linearAddSlot(&s); },
        [&] { TwoDState s; s.data = QStringLiteral("2"); m_window->twoDAddSlot(&s); },
        [&] { ShapeState s; s.shape = QStringLiteral("Oval"); m_window->shapeAddSlot(&s); },
        [&] { m_window->symbolAddSlot(shellDirectory() + QStringLiteral("/symbols/Arrows/Arrow Left.svg")); },
    };
    const QSize canvas = Config::instance()->canvasSize();
    for (int i = 0; i < adds.size(); ++i) {
        const int before = history->undoCount();
        adds.at(i)();
        const QList<QGraphicsItem *> selected = m_window->scene()->selectedCanvasItems();
        // An add selects the new item and nothing else; addText() and addShape() rely on this to
        // find it.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(m_window->scene()->canvasItems().size(), i + 1);
        QCOMPARE(history->undoCount(), before + 1);
        if (i > 0) { // every kind but text sits in the middle
            // The middle of the item in scene coordinates, compared with half the canvas to within
            // one unit, as rounding may shift it by a fraction.
            const QPointF centre = selected.first()->mapToScene(toCanvasItem(selected.first())->localCenter());
            QVERIFY(qAbs(centre.x() - canvas.width() / 2.0) < 1.0);
            QVERIFY(qAbs(centre.y() - canvas.height() / 2.0) < 1.0);
        }
    }
    QCOMPARE(m_boxes.texts(), QStringList());
    // Undoes until undo() returns false. Each add must be taken back for the label to end up
    // empty.
    while (history->undo()) {
    }
    QVERIFY(m_window->scene()->canvasItems().isEmpty());
}

void TestItemApply::newTextPlacement_data()
{
    QTest::addColumn<QSizeF>("label");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QPointF>("inches"); // -1: centred on that axis
    // The 1.0 inch text starts 0.25 inch from the left edge, ends at 1.25 of 4 inches, and is
    // centred down the label.
    QTest::newRow("wide label") << QSizeF(4, 2) << false << false << QPointF(0.25, -1);
    // A lock in the record must not keep the new item from being placed.
    QTest::newRow("locked record") << QSizeF(4, 2) << false << true << QPointF(0.25, -1);
    // A 1.0 inch text cannot fit on 0.3 inch, so it starts at the edge, 0, and not at 0.25.
    QTest::newRow("narrow label") << QSizeF(0.3, 2) << false << false << QPointF(0, -1);
    // The axes change places: centred across, 0.25 inch from the top.
    QTest::newRow("vertical") << QSizeF(4, 2) << true << false << QPointF(-1, 0.25);
}

void TestItemApply::newTextPlacement()
{
    QFETCH(QSizeF, label);
    QFETCH(bool, vertical);
    QFETCH(bool, locked);
    QFETCH(QPointF, inches);
    Config *config = Config::instance();
    config->setUserLabelSize(label); // along canvas x and y
    TextState state;
    state.fontSize = 24;
    state.width = 1.0; // wider than the narrow label
    state.vertical = vertical;
    state.lock = locked;
    m_window->textAddSlot(&state);
    TextItem *item = selectedText(*m_window);
    QVERIFY(item);
    QCOMPARE(item->isLocked(), locked);
    const QPointF pos = item->posInches();
    const QSize canvas = config->canvasSize();
    const QPointF centre = item->mapToScene(item->localCenter());
    // An expected position is compared with the item's own position in inches. For -1 the item's
    // middle is compared with the canvas's middle instead, which does not depend on the text's
    // size.
    if (inches.x() >= 0)
        QVERIFY2(qAbs(pos.x() - inches.x()) < 1e-9, qPrintable(QString::number(pos.x())));
    else
        QVERIFY(qAbs(centre.x() - canvas.width() / 2.0) < 1.0);
    if (inches.y() >= 0)
        QVERIFY2(qAbs(pos.y() - inches.y()) < 1e-9, qPrintable(QString::number(pos.y())));
    else
        QVERIFY(qAbs(centre.y() - canvas.height() / 2.0) < 1.0);
}

// A dimension record applies to items of different kinds at once, here a shape and a text. Unlike
// a text record on several texts, it makes one undo step for each item.
void TestItemApply::dimensionApply()
{
    QGraphicsItem *a = windowfixture::addShape(*m_window, QPointF(10, 10));
    TextItem *b = addText(QStringLiteral("b"));
    selectOnly({a, b});
    const int before = History::instance()->undoCount();
    DimState lock;
    lock.locked = true;
    m_window->dimApplySlot(&lock, DimState::LockedBit);
    QVERIFY(toCanvasItem(a)->isLocked());
    QVERIFY(b->isLocked());
    // Recorded per item.
    QCOMPARE(History::instance()->undoCount(), before + 2);
}

void TestItemApply::pictureFilterLeavesOutMng()
{
    const QString filter = MainWindow::graphicsFileFilter();
    QVERIFY(filter.startsWith(QStringLiteral("Graphics files (*.")));
    QVERIFY(filter.endsWith(QLatin1Char(')')));
    QVERIFY(!filter.contains(QStringLiteral("*.mng")));
    // "*.png" must be a pattern of its own, followed by another one or by the closing bracket.
    QVERIFY(filter.contains(QStringLiteral("*.png *.")) || filter.contains(QStringLiteral("*.png)")));
    // Double blanks, or a blank before the bracket, are what a format left out carelessly would
    // leave in the list.
    QVERIFY(!filter.contains(QStringLiteral("  ")));
    QVERIFY(!filter.contains(QStringLiteral(" )")));
}

void TestItemApply::pictureFiles_data()
{
    QTest::addColumn<QString>("name");
    // "%1" stands for the test's folder, which is known only once the test runs.
    QTest::addColumn<QString>("message"); // empty: the picture is added
    QTest::newRow("picture") << "dot.png" << QString();
    // Never created: the dialog hook returns the name all the same, as if the file went away after
    // it was chosen.
    QTest::newRow("vanished") << "gone.png" << "File '%1/gone.png' not found.";
    // A "%2" in the name stays as it is.
    QTest::newRow("no picture") << "not%2a.png" << "Could not read file \"%1/not%2a.png\" (0).";
    // The header of a 20000 x 20000 PNG: refused before decoding, and told as such.
    QTest::newRow("too large") << "huge.png" << "The picture is too large to load (20000 x 20000 pixels).";
    // An icon whose directory says 16 x 16, over that PNG: measured by the PNG's header.
    QTest::newRow("icon over a large picture") << "lying.ico"
                                               << "The picture is too large to load (20000 x 20000 pixels).";
}

// Lays out all the files for every row, then opens the one the row names through the file dialog
// hook. A picture that is refused must leave one box, no item and no undo step.
void TestItemApply::pictureFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString folder = kelvane::test::freshDir(QStringLiteral("pictures"));
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::black);
    QVERIFY(dot.save(folder + QStringLiteral("/dot.png")));
    {
        // Plain text under a picture's ending, so the file is found but cannot be read as a
        // picture.
        QFile text(folder + QStringLiteral("/not%2a.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture");
    }
    QVERIFY(QFile::copy(kelvane::test::sourceDir() + QStringLiteral("/tests/shell/items/huge.png"),
                        folder + QStringLiteral("/huge.png")));
    {
        QFile png(folder + QStringLiteral("/huge.png"));
        QVERIFY(png.open(QIODevice::ReadOnly));
        const QByteArray picture = png.readAll();
        // The length is given because the literal begins with a zero byte, where a plain C string
        // would end.
        QByteArray icon("\0\0\1\0\1\0", 6); // an icon file of one picture
        // The icon's directory entry, little-endian: size in pixels, planes, bits per pixel, then
        // the picture's byte count and its offset.
        QByteArray entry(16, '\0');
        entry[0] = 16; // width
        entry[1] = 16; // height
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(32, entry.data() + 6);
        qToLittleEndian<quint32>(quint32(picture.size()), entry.data() + 8);
        // The picture follows the 6 byte header and this 16 byte entry: 6 + 16 = 22.
        qToLittleEndian<quint32>(22, entry.data() + 12);
        QVERIFY(!kelvane::test::writeFile(folder + QStringLiteral("/lying.ico"), icon + entry + picture).isEmpty());
    }
    // Its destructor takes the hook away again, also when a check below ends the test early.
    FileDialogs dialogs;
    dialogs.answer = folder + QLatin1Char('/') + name;
    const int before = History::instance()->undoCount();
    m_window->graphicSlot();
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests.first().title, QStringLiteral("Open Graphics File"));
    // Checked for every row: the folder is remembered even when the picture is refused.
    QCOMPARE(lastDirectory(QStringLiteral("png")), folder);
    if (message.isEmpty()) {
        QCOMPARE(m_boxes.texts(), QStringList());
        const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->type(), int(ItemType::Pixmap));
        QCOMPARE(History::instance()->undoCount(), before + 1);
    } else {
        // arg() is called only where there is a "%1", as Qt warns about a missing placeholder. It
        // replaces the lowest number only, so the "%2" of "not%2a.png" stays.
        QCOMPARE(m_boxes.texts(), QStringList{message.contains(QLatin1String("%1")) ? message.arg(folder) : message});
        QCOMPARE(m_boxes.titles(), QStringList{QStringLiteral("Open Graphics File")});
        QVERIFY(m_window->scene()->canvasItems().isEmpty());
        QCOMPARE(History::instance()->undoCount(), before);
    }
}

QTEST_MAIN(TestItemApply)
#include "tst_itemapply.moc"
