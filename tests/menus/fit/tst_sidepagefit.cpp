#include "dimmenu.h"
#include "linearmenu.h"
#include "mergemenu.h"
#include "objectmenu.h"
#include "screen.h"
#include "seqmenu.h"
#include "shapemenu.h"
#include "symbolmenu.h"
#include "templatemenu.h"
#include "textmenu.h"
#include "twodmenu.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QGridLayout>
#include <QLayout>
#include <QTest>

#include <functional>
#include <memory>

// Lays out every side page at the fixed size the main window gives it on ordinary screens
// and checks that nothing is squeezed: no widget runs past the page, and no item of a
// layout runs into another item of the same layout (a row into the next row, a button
// into its neighbour). A widget kept at its minimum size in a too small page does both.
// With KELVANE_PICTURE_DIR set, each page is also saved there as a PNG to look at.
namespace {

struct Page
{
    const char *name;
    std::function<QWidget *()> make;
    QSize size;
};

const QSize normal(220, 460);

const Page pages[] = {
    {"object", [] { return new ObjectMenu; }, normal},
    {"text", [] { return new TextMenu; }, normal},
    {"symbol", [] { return new SymbolMenu; }, normal},
    {"shape", [] { return new ShapeMenu; }, normal},
    {"linear", [] { return new LinearMenu; }, normal},
    {"twod", [] { return new TwoDMenu; }, QSize(220, 480)},
    {"sequence", [] { return new SeqMenu; }, normal},
    {"merge", [] { return new MergeMenu; }, normal},
    {"dimension", [] { return new DimMenu; }, normal},
    {"template", [] { return new TemplateMenu; }, normal},
};

QString describe(const QWidget *w) { return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName(); }

// Grid items placed in one cell on purpose (a marker laid over a button) may cover each other.
bool shareCell(QLayout *layout, int a, int b)
{
    auto *grid = qobject_cast<QGridLayout *>(layout);
    if (!grid)
        return false;
    int ra, ca, rsa, csa, rb, cb, rsb, csb;
    grid->getItemPosition(a, &ra, &ca, &rsa, &csa);
    grid->getItemPosition(b, &rb, &cb, &rsb, &csb);
    return ra < rb + rsb && rb < ra + rsa && ca < cb + csb && cb < ca + csa;
}

bool insideScrollArea(const QWidget *w, const QWidget *page)
{
    for (const QWidget *p = w; p && p != page; p = p->parentWidget())
        if (p != w && qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

// The room the item's visible widgets really take, in page coordinates, and their names.
QRect extentOf(QLayoutItem *item, const QWidget *page, QStringList &names)
{
    if (QWidget *w = item->widget()) {
        if (!w->isVisibleTo(page))
            return {};
        names << describe(w);
        return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
    }
    QRect extent;
    if (QLayout *inner = item->layout())
        for (int i = 0; i < inner->count(); ++i)
            extent |= extentOf(inner->itemAt(i), page, names);
    return extent;
}

} // namespace

class TstSidePageFit : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { kelvane::setLargeScreenOverride(-1); }

    void fits_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(pages)); ++i)
            QTest::newRow(pages[i].name) << i;
    }

    void fits()
    {
        QFETCH(int, index);
        kelvane::setLargeScreenOverride(0);
        const Page &entry = pages[index];
        // Hidden before it goes: a page that watches the focus must not see the focus move
        // while it is half destroyed.
        const auto hideThenDelete = [](QWidget *w) {
            w->hide();
            delete w;
        };
        std::unique_ptr<QWidget, decltype(hideThenDelete)> page(entry.make(), hideThenDelete);
        page->setFixedSize(entry.size);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->layout()->activate();

        const QString folder = qEnvironmentVariable("KELVANE_PICTURE_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(page->grab().save(folder + QLatin1Char('/') + QLatin1String(entry.name) + QStringLiteral(".png")));
        }

        QStringList faults;
        const QRect room = page->rect();
        for (QLayout *layout : page->findChildren<QLayout *>()) {
            const QWidget *owner = layout->parentWidget();
            if (!owner || (owner != page.get() && !owner->isVisibleTo(page.get()))
                || insideScrollArea(owner, page.get()))
                continue;
            QList<QRect> extents;
            QList<QStringList> names;
            QList<int> items;
            for (int i = 0; i < layout->count(); ++i) {
                QStringList inItem;
                const QRect extent = extentOf(layout->itemAt(i), page.get(), inItem);
                if (extent.isEmpty())
                    continue;
                if (!room.contains(extent))
                    faults << QStringLiteral("%1 outside the page (%2,%3 %4x%5)")
                                  .arg(inItem.join(QLatin1Char(',')))
                                  .arg(extent.x())
                                  .arg(extent.y())
                                  .arg(extent.width())
                                  .arg(extent.height());
                for (int j = 0; j < extents.size(); ++j)
                    if (extents[j].intersects(extent) && !shareCell(layout, items[j], i))
                        faults << QStringLiteral("%1 overlaps %2")
                                      .arg(inItem.join(QLatin1Char(',')), names[j].join(QLatin1Char(',')));
                extents << extent;
                names << inItem;
                items << i;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TstSidePageFit)
#include "tst_sidepagefit.moc"
