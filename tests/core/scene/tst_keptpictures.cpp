// What the program keeps besides the label's own items (the clipboard's copies, the undo
// history's, a symbol's old drawing after a change of ink) counts with the label's
// pictures against their one bound, on the user's path in the main window: near the
// bound, the history and the clipboard give way before an edit of the label is refused,
// and the process holds no more than the count says.

#include "../../shell/mainwindowtest.h"
#include "config.h"
#include "displayview.h"
#include "history.h"
#include "largeitems.h"
#include "peakmemory.h"
#include "scene.h"
#include "symboldocument.h"
#include "symbolitem.h"
#include "textitem.h"

#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>

// The sanitizer hands back at once what the program lets go of, as the program's own
// allocator does with large blocks, so that the process's memory shows what is kept.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=0";
}

namespace {

// A text of the largest font in lines of W, whose glyphs take some 98 MB at one bit a
// dot on a Pelix: within the longest label both ways, as a scale and its undo keep it.
QGraphicsItem *largeText()
{
    TextItem *text = kelvane::test::largestText();
    text->setText(QStringList(8, QString(10, QLatin1Char('W'))).join(QLatin1Char('\n')));
    return text;
}

QString refusal(qint64 before, qint64 after)
{
    const auto megabytes = [](qint64 bytes) { return QString::number(bytes / 1048576.0, 'f', 1); };
    return QStringLiteral("The pictures of a label take at most 512 MB: this edit would take them from %1 MB to %2 MB.")
        .arg(megabytes(before), megabytes(after));
}

// What the process holds, and what the count says the label and everything kept take.
struct Held
{
    qint64 residentKb;
    qint64 counted;
};

} // namespace

class TestKeptPictures : public MainWindowTest
{
    Q_OBJECT
private slots:
    void copiesNearTheBoundGiveWayBeforeTheLabel();
    void anInkChangeKeepsOneDrawingOfASymbol();

private:
    // Adds the item as an item page does; true when the label took it.
    bool add(QGraphicsItem *item);
    // Once every picture is drawn.
    Held held() const;
    // Why what is held now passes what the count allows since `from`: the count within
    // the bound, and the process grown by no more than the count (and the sanitizer's
    // shadow of an eighth of it) and a little besides. Empty when it does not.
    QString pastTheCount(const Held &from, const char *step) const;
};

bool TestKeptPictures::add(QGraphicsItem *item)
{
    const qsizetype before = m_window->scene()->canvasItems().size();
    m_window->addItem(item);
    return m_window->scene()->canvasItems().size() > before;
}

Held TestKeptPictures::held() const
{
    m_window->scene()->drawPending();
    QCoreApplication::processEvents();
    return {kelvane::test::statusKb("VmRSS"), History::instance()->pictureBytes()};
}

QString TestKeptPictures::pastTheCount(const Held &from, const char *step) const
{
    const Held now = held();
    if (now.counted > Scene::MaxPictureBytes)
        return QStringLiteral("%1: counted %2 MB").arg(QLatin1String(step)).arg(now.counted >> 20);
    const qint64 took = (now.residentKb - from.residentKb) << 10;
    const qint64 counted = now.counted - from.counted;
    constexpr qint64 Besides = qint64(64) << 20;
    if (took <= counted + counted / 8 + Besides)
        return {};
    return QStringLiteral("%1: the process took %2 MB, the count %3 MB")
        .arg(QLatin1String(step))
        .arg(took >> 20)
        .arg(counted >> 20);
}

// Four large texts, a copy of one of them, the label drawn anew (a change of ink, a
// scale and its undo) and grown by more texts: the copy and the records count while they
// are kept, what is older gives way first, and only what the label itself cannot take is
// refused.
void TestKeptPictures::copiesNearTheBoundGiveWayBeforeTheLabel()
{
    // Large blocks are mapped on their own and handed back when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    m_boxes.clear();
    Config::instance()->setPrinterType(1);
    Config::instance()->setRibbonType(0);
    Scene *scene = m_window->scene();
    History *history = History::instance();
    QList<QGraphicsItem *> texts;
    for (int i = 0; i < 4; ++i) {
        texts.append(largeText());
        QVERIFY(add(texts.last()));
    }
    const qint64 each = Scene::pictureBytes({texts.first()});
    QVERIFY(5 * each <= Scene::MaxPictureBytes && 6 * each > Scene::MaxPictureBytes);
    const Held start = held();
    QCOMPARE(start.counted, 4 * each);

    // Copied beside the label: the steps before the clipboard give way for it, the
    // adds and the copy's own step.
    scene->selectItems({texts[0]});
    m_window->copySlot();
    QCOMPARE(scene->clipboard().size(), 1);
    QCOMPARE(history->undoCount(), 0);
    QCOMPARE(history->pictureBytes(), 5 * each);
    QString past = pastTheCount(start, "copy");
    QVERIFY2(past.isEmpty(), qPrintable(past));

    // Copies of the whole label could not be kept beside it: that copy is refused, and
    // the clipboard stays.
    QGraphicsItem *copy = scene->clipboard().first();
    scene->selectAll();
    m_window->copySlot();
    QCOMPARE(m_boxes.texts(), QStringList{refusal(4 * each, 8 * each)});
    QCOMPARE(scene->clipboard(), QList<QGraphicsItem *>{copy});

    // Drawn anew, the label's texts let go of the pictures their copies keep.
    Config::instance()->setRibbonType(2);
    past = pastTheCount(start, "ink");
    QVERIFY2(past.isEmpty(), qPrintable(past));
    scene->selectAll();
    m_window->shrinkItemsSlot();
    QVERIFY(Scene::pictureBytes(scene->canvasItems()) < 4 * each);
    past = pastTheCount(start, "scale");
    QVERIFY2(past.isEmpty(), qPrintable(past));
    m_window->undoSlot();
    QCOMPARE(Scene::pictureBytes(scene->canvasItems()), 4 * each);
    past = pastTheCount(start, "undo");
    QVERIFY2(past.isEmpty(), qPrintable(past));
    QCOMPARE(m_boxes.count(), 1);

    // A step newer than the clipboard: the clipboard gives way for an add before it.
    scene->selectItems({texts[1]});
    QTest::keyClick(m_window->view(), Qt::Key_Right);
    QCOMPARE(history->undoCount(), 1);
    QVERIFY(add(largeText()));
    QCOMPARE(scene->clipboard(), QList<QGraphicsItem *>());
    QCOMPARE(history->undoCount(), 2);
    QCOMPARE(history->pictureBytes(), 5 * each);
    past = pastTheCount(start, "add");
    QVERIFY2(past.isEmpty(), qPrintable(past));

    // What the label itself cannot take is refused, and all stays as it was.
    QVERIFY(!add(largeText()));
    QCOMPARE(m_boxes.texts().last(), refusal(5 * each, 6 * each));
    QCOMPARE(scene->canvasItems().size(), 5);
    QCOMPARE(history->undoCount(), 2);
    QCOMPARE(m_boxes.count(), 2);
}

// A symbol drawn in another ink draws into a new document while the copies kept of it
// keep the old one: where the label and both would pass the bound, what keeps the old
// gives way, and one drawing is left.
void TestKeptPictures::anInkChangeKeepsOneDrawingOfASymbol()
{
    m_boxes.clear();
    Config::instance()->setPrinterType(1);
    Config::instance()->setRibbonType(0);
    Scene *scene = m_window->scene();
    History *history = History::instance();
    QTemporaryDir folder;
    const QString path = kelvane::test::writeFile(
        folder.path() + QStringLiteral("/detailed.svg"),
        kelvane::test::detailedSvg(SymbolItem::MaxSvgBytes - 100 * 1024, 0));
    for (int i = 0; i < 3; ++i)
        QVERIFY(add(largeText()));
    m_window->symbolAddSlot(path);
    const QList<QGraphicsItem *> selected = scene->selectedCanvasItems();
    QCOMPARE(selected.size(), 1);
    const qint64 drawing = Scene::pictureBytes(selected);
    const qint64 label = Scene::pictureBytes(scene->canvasItems());
    QVERIFY(label <= Scene::MaxPictureBytes && label + drawing > Scene::MaxPictureBytes);

    // Its copy shares its drawing: nothing gives way.
    m_window->copySlot();
    QCOMPARE(scene->clipboard().size(), 1);
    QCOMPARE(SymbolDocument::count(), 1);
    QCOMPARE(history->pictureBytes(), label);
    const int steps = history->undoCount();
    QVERIFY(steps > 0);

    Config::instance()->setRibbonType(3);
    QCOMPARE(SymbolDocument::count(), 1);
    QCOMPARE(scene->clipboard(), QList<QGraphicsItem *>());
    QCOMPARE(history->undoCount(), 0);
    QVERIFY(history->pictureBytes() <= Scene::MaxPictureBytes);
    QCOMPARE(m_boxes.count(), 0);
}

QTEST_MAIN(TestKeptPictures)
#include "tst_keptpictures.moc"
