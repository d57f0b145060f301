#include "dimmenu.h"
#include "linearmenu.h"
#include "mergemenu.h"
#include "objectmenu.h"
#include "printtype.h"
#include "screen.h"
#include "seqmenu.h"
#include "shapemenu.h"
#include "symbolmenu.h"
#include "templatemenu.h"
#include "textmenu.h"
#include "twodmenu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <memory>

// Lays out every side page at the fixed size the main window gives it, in English, German,
// Spanish and French, and checks that nothing is squeezed or cut: no widget runs past the
// page, no item of a layout runs into another item of the same layout (a row into the next
// row, a button into its neighbour), and no caption, label or list entry is wider than the
// room its widget gives it. The print choice window is checked the same way at the size it
// takes itself.
//
// The process lays the pages out for one screen: an ordinary one, or with
// KELVANE_FIT_SCREEN=large a screen of 144 logical dpi without scaling, where the program
// uses its large layout and every font is half as large again in pixels. CTest runs both.
// With KELVANE_PICTURE_DIR set, each page is also saved there as a PNG to look at.
namespace {

struct Page
{
    const char *name;
    std::function<QWidget *()> make;
    QSize normal;    // the size the main window gives it; empty: the size it takes itself
};

const QSize normalPage(220, 460);
const QSize largePage(400, 750);

const Page pages[] = {
    {"object", [] { return new ObjectMenu; }, normalPage},
    {"text", [] { return new TextMenu; }, normalPage},
    {"symbol", [] { return new SymbolMenu; }, normalPage},
    {"shape", [] { return new ShapeMenu; }, normalPage},
    {"linear", [] { return new LinearMenu; }, normalPage},
    {"twod", [] { return new TwoDMenu; }, QSize(220, 480)},
    {"sequence", [] { return new SeqMenu; }, normalPage},
    {"merge", [] { return new MergeMenu; }, normalPage},
    {"dimension", [] { return new DimMenu; }, normalPage},
    {"template", [] { return new TemplateMenu; }, normalPage},
    {"printchoice", [] { return new PrintType; }, QSize()},
};

const char *const languages[] = {"en", "de", "es", "fr"};

bool largeScreen() { return qEnvironmentVariable("KELVANE_FIT_SCREEN") == QLatin1String("large"); }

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

QStringList layoutFaults(QWidget *page)
{
    QStringList faults;
    const QRect room = page->rect();
    for (QLayout *layout : page->findChildren<QLayout *>()) {
        const QWidget *owner = layout->parentWidget();
        if (!owner || (owner != page && !owner->isVisibleTo(page)) || insideScrollArea(owner, page))
            continue;
        QList<QRect> extents;
        QList<QStringList> names;
        QList<int> items;
        for (int i = 0; i < layout->count(); ++i) {
            QStringList inItem;
            const QRect extent = extentOf(layout->itemAt(i), page, inItem);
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
    return faults;
}

// Where the ink of a text's widest line ends, in the widget's font.
int textWidth(const QWidget *w, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, w->fontMetrics().boundingRect(line).right() + 1);
    return widest;
}

// A text whose ink runs one pixel past its room loses no more than the edge of its
// last letter's anti-aliasing.
constexpr int Tolerance = 1;

void checkRoom(QStringList &faults, const QWidget *w, const QString &text, int need, int room)
{
    if (need > room + Tolerance)
        faults << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(describe(w), text).arg(need).arg(room);
}

// Captions, labels and list entries wider than the room their widget gives them. A list
// entry is checked as the closed list shows it; a list may hold an entry that is only a
// picture, which must fit as well.
QStringList textFaults(QWidget *page)
{
    QStringList faults;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page) || insideScrollArea(w, page))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                continue;
            const int room = label->contentsRect().width() - 2 * label->margin() - qMax(label->indent(), 0);
            checkRoom(faults, label, label->text(), textWidth(label, label->text()), room);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            if (!button->icon().isNull())
                room -= button->iconSize().width() + 4;
            checkRoom(faults, button, button->text(), textWidth(button, button->text()), room);
        } else if (auto *combo = qobject_cast<QComboBox *>(w); combo && !qobject_cast<QFontComboBox *>(w)) {
            // (The font list holds this machine's font names.)
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                                 .width();
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                int need = text.isEmpty() ? 0 : textWidth(combo, text);
                if (!combo->itemIcon(i).isNull())
                    need += combo->iconSize().width() + (text.isEmpty() ? 0 : 4);
                checkRoom(faults, combo, text.isEmpty() ? QStringLiteral("(picture %1)").arg(i) : text, need, room);
            }
        }
    }
    return faults;
}

} // namespace

class TstSidePageFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The override stays unset: the screen itself says which layout the pages take.
        kelvane::setLargeScreenOverride(-1);
        QCOMPARE(kelvane::isLargeScreen(), largeScreen());
    }

    void fits_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("language");
        for (const char *language : languages)
            for (int i = 0; i < int(std::size(pages)); ++i)
                QTest::addRow("%s %s", language, pages[i].name) << i << QString::fromLatin1(language);
    }

    void fits()
    {
        QFETCH(int, index);
        QFETCH(QString, language);
        QTranslator translator;
        if (language != QLatin1String("en")) {
            QVERIFY(translator.load(QStringLiteral(":/Tessel_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const Page &entry = pages[index];
        // Hidden before it goes: a page that watches the focus must not see the focus move
        // while it is half destroyed.
        const auto hideThenDelete = [](QWidget *w) {
            w->hide();
            delete w;
        };
        std::unique_ptr<QWidget, decltype(hideThenDelete)> page(entry.make(), hideThenDelete);
        if (!entry.normal.isEmpty())
            page->setFixedSize(largeScreen() ? largePage : entry.normal);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        if (page->layout())
            page->layout()->activate();

        const QString folder = qEnvironmentVariable("KELVANE_PICTURE_DIR");
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            const QString name = QStringLiteral("%1-%2-%3.png")
                                     .arg(QLatin1String(entry.name), language,
                                          largeScreen() ? QStringLiteral("large") : QStringLiteral("normal"));
            QVERIFY(page->grab().save(folder + QLatin1Char('/') + name));
        }

        const QStringList layout = layoutFaults(page.get());
        QVERIFY2(layout.isEmpty(), qPrintable(layout.join(QStringLiteral("; "))));
        const QStringList texts = textFaults(page.get());
        QVERIFY2(texts.isEmpty(), qPrintable(texts.join(QStringLiteral("; "))));
    }
};

int main(int argc, char **argv)
{
    // The large screen: an offscreen screen of 144 logical dpi, which Qt would otherwise
    // scale back to 96; the configuration must be in place before the application starts.
    QTemporaryDir configuration;
    if (largeScreen()) {
        const QString path = configuration.filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 3840, "height": 2160,
                                           "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}]})")
                   < 0) {
            return 1;
        }
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    }
    QApplication app(argc, argv);
    TstSidePageFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sidepagefit.moc"
