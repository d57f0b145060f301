/*
 * Builds a small template library on disk and drives a TemplateMenu over it, reading the results
 * back from child widgets, painted icons and signals. initTestCase writes the folders that the
 * later tests share and points the shell directory override at them, and each test then makes its
 * own menu. The helpers click a category open, list the shown buttons from top to bottom and count
 * coloured pixels in an icon. A test that changes the shared files or the override puts them back,
 * because the tests after it read the same library.
 */
#include "folders.h"
#include "screen.h"
#include "templatebutton.h"
#include "templatemenu.h"
#include "testsupport.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using kelvane::test::writeFile;

namespace {

// A label file as far as its preview: stream version, file version, the image.
void writeLabel(const QString &path, const QImage &preview)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY returns from this helper alone; the failure is recorded, but the calling
    // test runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QDataStream out(&file);
    // Set before the first write, so the image is stored in the same stream format whichever Qt
    // version runs the test.
    out.setVersion(QDataStream::Qt_4_6);
    out << qint32(QDataStream::Qt_4_6) << qint32(2000024) << preview;
}

QImage filled(QColor color)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Uses isHidden rather than isVisible because only scrolling() shows the menu, and isVisible is
// false for children of a window that is not shown. Sorting by y puts the list in row order, which
// findChildren does not promise.
QList<TemplateButton *> shown(TemplateMenu &menu)
{
    QList<TemplateButton *> result;
    for (TemplateButton *button : menu.findChildren<TemplateButton *>()) {
        if (!button->isHidden())
            result.append(button);
    }
    std::sort(result.begin(), result.end(),
              [](const TemplateButton *a, const TemplateButton *b) { return a->y() < b->y(); });
    return result;
}

QStringList names(const QList<TemplateButton *> &buttons)
{
    QStringList result;
    for (const TemplateButton *button : buttons)
        result.append(button->objectName());
    return result;
}

// Searches the shown buttons only, so the button of a category that is not open gives null.
TemplateButton *buttonNamed(TemplateMenu &menu, const QString &name)
{
    for (TemplateButton *button : shown(menu)) {
        if (button->objectName() == name)
            return button;
    }
    return nullptr;
}

QPushButton *pushButton(TemplateMenu &menu, const char *name)
{
    return menu.findChild<QPushButton *>(QLatin1String(name));
}

void open(TemplateMenu &menu, const QString &category)
{
    // The arrow is clicked only to reach the category page. When that page is already up, the same
    // arrow would lead away from it to a template view, and the button searched for below would
    // not be shown.
    if (!pushButton(menu, "categoryButton")->isChecked())
        pushButton(menu, "categoryArrow")->click();
    TemplateButton *button = buttonNamed(menu, category);
    QVERIFY2(button, qPrintable(category));
    button->click();
}

// The button's one picture, as painted.
QImage picture(const TemplateButton *button)
{
    return button->icon().pixmap(button->iconSize()).toImage();
}

// Counts the pixels in the picture's column band [left, right) that are not see-through
// and, of those, how many have the colour.
struct Ink
{
    int any = 0;
    int ofColour = 0;
};

// Without a colour only the first count is filled and ofColour stays 0. The right edge may lie
// past the image, since the loop also stops at its width; left must not be negative.
Ink inkIn(const QImage &image, int left, int right, QColor colour = QColor())
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < right && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0)
                continue;
            ++ink.any;
            // The comparison is exact, so a pixel blended at an edge counts as ink but not as the
            // colour. Tests therefore ask for somewhat less than a full square.
            ink.ofColour += colour.isValid() && c == colour;
        }
    }
    return ink;
}

// Also used as a file name in initTestCase, so it must be too wide for a button and still within
// the file system's limit on name length.
const QString LongName = QStringLiteral(
    "A template name far too long to fit on its button even in the smallest type there is "
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");

} // namespace

class TestTemplateMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void categoryPageHasNoAll();
    void namesAndOrder();
    void previews();
    void previewsAreReadOnce();
    void clicksEmitThePath();
    void scrolling();
    void emptyLibrary();

private:
    // Kept so that emptyLibrary() can set the override back after pointing it elsewhere.
    QString m_shell;
    // Ends in a slash; file names are appended to it directly.
    QString m_layouts;
};

void TestTemplateMenu::initTestCase()
{
    kelvane::setLargeScreenOverride(0);
    m_shell = kelvane::test::freshDir("shell");
    const QString root = m_shell + "/roc/";
    m_layouts = root + "Layouts/";
    // "Bare" gets neither a picture nor files, so it serves as the category without a picture and
    // as the empty view in scrolling().
    for (const char *category : {"Layouts", "Other", "Bare"})
        QVERIFY(QDir().mkpath(root + category));
    QImage category(48, 48, QImage::Format_RGB32);
    // Green, so a category's picture cannot be taken for a template preview, which is red or blue.
    category.fill(Qt::green);
    QVERIFY(category.save(m_layouts + "_Layouts.png"));
    QVERIFY(category.save(root + "Other/_Other.png"));

    writeLabel(m_layouts + "label.roc", filled(Qt::red));
    writeLabel(m_layouts + "Y.ROC", filled(Qt::red));
    writeLabel(m_layouts + "_pic.roc", filled(Qt::red));
    writeFile(m_layouts + "Horizontal.roc", "not a label");
    writeFile(m_layouts + "Vertical.roc", "");
    // The size is passed because the data holds zero bytes, at which a plain C string would end.
    // 16 counts the closing zero as well.
    writeFile(m_layouts + "broken.roc", QByteArray("\0\0\0\x0c\0\x1e\x84\x98garbage", 16));
    writeLabel(m_layouts + LongName + ".roc", filled(Qt::red));
    writeFile(m_layouts + "notes.txt", "no template");
    // Padded to two digits, the names run from t00 to t11. scrolling() computes its bar positions
    // from these twelve rows.
    for (int i = 0; i < 12; ++i)
        writeLabel(root + QStringLiteral("Other/t%1.roc").arg(i, 2, 10, QLatin1Char('0')),
                   filled(Qt::blue));
    kelvane::setShellDirectoryOverride(m_shell);
}

void TestTemplateMenu::categoryPageHasNoAll()
{
    TemplateMenu menu;
    const QList<TemplateButton *> buttons = shown(menu);
    QCOMPARE(names(buttons), QStringList({"Bare", "Layouts", "Other"}));
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->pos(), QPoint(0, 48 * i));
        QCOMPARE(buttons.at(i)->size(), QSize(198, 48));
        QVERIFY(buttons.at(i)->isCategory());
    }
    QCOMPARE(buttons.at(2)->toolTip(), QStringLiteral("Select Other Category"));
    // A category's picture stands at the left; one without a picture shows its name only.
    QVERIFY(inkIn(picture(buttons.at(1)), 0, 40, Qt::green).ofColour > 30 * 30);
    QCOMPARE(inkIn(picture(buttons.at(0)), 0, 40, Qt::green).ofColour, 0);
    QVERIFY(inkIn(picture(buttons.at(0)), 0, 190).any > 0);

    // The first view opened is "Layouts".
    pushButton(menu, "categoryArrow")->click();
    QCOMPARE(pushButton(menu, "categoryButton")->text(), QStringLiteral("Layouts"));
}

void TestTemplateMenu::namesAndOrder()
{
    TemplateMenu menu;
    open(menu, "Layouts");
    // "_pic" comes first because in lower case the underscore (0x5F) sorts before "a" (0x61);
    // compared in upper case it would follow the letters.
    const QList<TemplateButton *> buttons = shown(menu);
    // Sorted ignoring case, one to a row; ".roc" goes from the name only in lower case;
    // "_" names are listed; other files are not.
    QCOMPARE(names(buttons), QStringList({"_pic", LongName, "broken", "Horizontal", "label",
                                          "Vertical", "Y.ROC"}));
    for (int i = 0; i < buttons.size(); ++i) {
        TemplateButton *button = buttons.at(i);
        QCOMPARE(button->pos(), QPoint(0, 48 * i));
        QVERIFY(!button->isCategory());
        // The tips carry the whole name, which matters for LongName, whose painted caption is cut
        // off.
        QCOMPARE(button->toolTip(), button->objectName());
        QCOMPARE(button->statusTip(), button->objectName());
        // The caption is painted into the one picture.
        QCOMPARE(button->text(), QString());
        QCOMPARE(button->iconSize(), QSize(190, 40));
    }
    QCOMPARE(buttons.last()->path(), m_layouts + "Y.ROC");
}

void TestTemplateMenu::previews()
{
    TemplateMenu menu;
    open(menu, "Layouts");
    // The preview stands at the left, the name beside it.
    const QImage label = picture(buttonNamed(menu, "label"));
    // The band is 40 columns of a picture 40 high, 1600 pixels at most; 35 * 35 = 1225 leaves room
    // for a margin or blended edges.
    QVERIFY(inkIn(label, 0, 40, Qt::red).ofColour > 35 * 35);
    QVERIFY(inkIn(label, 40, 190).any > 0);
    // No red from column 40 on shows that the preview does not run into the name.
    QCOMPARE(inkIn(label, 40, 190, Qt::red).ofColour, 0);

    // Fixed pictures for Horizontal and Vertical, whatever their files hold.
    for (const QString name : {"Horizontal", "Vertical"}) {
        const QImage fixed = picture(buttonNamed(menu, name));
        QVERIFY2(inkIn(fixed, 0, 40).any > 100, qPrintable(name));
        QCOMPARE(inkIn(fixed, 0, 40, Qt::red).ofColour, 0);
    }
    // A file without a readable preview, and a capital ".ROC" (looked for as a picture
    // file), show their name alone, centred.
    for (const QString name : {"broken", "Y.ROC"}) {
        const QImage bare = picture(buttonNamed(menu, name));
        // An empty left band shows two things at once: no preview was drawn, and the caption does
        // not start at the left edge.
        QCOMPARE(inkIn(bare, 0, 40).any, 0);
        QVERIFY2(inkIn(bare, 40, 150).any > 0, qPrintable(name));
    }
    // A name too long for any size is drawn at the smallest size, clipped to its button.
    const QImage longCaption = picture(buttonNamed(menu, LongName));
    QCOMPARE(longCaption.size(), QSize(190, 40));
    QVERIFY(inkIn(longCaption, 0, 40, Qt::red).ofColour > 0);
    QVERIFY(inkIn(longCaption, 40, 190).any > 0);
}

void TestTemplateMenu::previewsAreReadOnce()
{
    TemplateMenu menu;
    open(menu, "Layouts");
    TemplateButton *label = buttonNamed(menu, "label");
    // An icon's cache key changes when its contents do, so an equal key later means the picture
    // was not made again.
    const qint64 key = label->icon().cacheKey();
    // The file turns blue while the menu lives. Going to "Other" and back gives the menu its
    // chance to read it again, and the same button with the same icon must return.
    writeLabel(m_layouts + "label.roc", filled(Qt::blue));
    open(menu, "Other");
    open(menu, "Layouts");
    QCOMPARE(buttonNamed(menu, "label"), label);
    QCOMPARE(label->icon().cacheKey(), key);
    writeLabel(m_layouts + "label.roc", filled(Qt::red));
}

void TestTemplateMenu::clicksEmitThePath()
{
    TemplateMenu menu;
    // Both spies exist before the first click, so a signal sent by the category button would be
    // caught too.
    QSignalSpy selected(&menu, &TemplateMenu::templateSelectedSignal);
    QSignalSpy exit(&menu, &TemplateMenu::templateMenuExitSignal);

    // A category button switches the view and selects nothing.
    open(menu, "Layouts");
    QVERIFY(selected.isEmpty());
    QVERIFY(!pushButton(menu, "categoryButton")->isChecked());

    // Every template, capital ".ROC" included, is handed on by its path.
    for (const QString name : {"label", "Y.ROC", "broken"}) {
        buttonNamed(menu, name)->click();
        // takeFirst empties the spy after each click, so a signal sent twice would upset the next
        // comparison or the last isEmpty check.
        QCOMPARE(selected.takeFirst().at(0).toString(),
                 m_layouts + (name == "Y.ROC" ? name : name + ".roc"));
    }
    pushButton(menu, "exit")->click();
    QCOMPARE(exit.count(), 1);
    QVERIFY(selected.isEmpty());
}

void TestTemplateMenu::scrolling()
{
    TemplateMenu menu;
    // Shown because the scroll range depends on the laid out sizes, which Qt settles when a widget
    // is shown.
    menu.show();
    open(menu, "Other");
    QScrollBar *bar = menu.findChild<QScrollArea *>("scrollArea")->verticalScrollBar();
    // Twelve rows: 576 high, less a row and a page.
    QCOMPARE(bar->maximum(), 12 * 48 - 48 - 240);
    // A click moves one page of 240 and stops at the ends. With a maximum of 576 - 48 - 240 = 288,
    // down goes 0, 240, 288 and up goes 288, 48, 0.
    pushButton(menu, "down")->click();
    QCOMPARE(bar->value(), 240);
    pushButton(menu, "down")->click();
    QCOMPARE(bar->value(), 12 * 48 - 48 - 240);
    QVERIFY(!pushButton(menu, "down")->isEnabled());
    QVERIFY(pushButton(menu, "up")->isEnabled());
    pushButton(menu, "up")->click();
    QCOMPARE(bar->value(), 48);
    pushButton(menu, "up")->click();
    QCOMPARE(bar->value(), 0);
    QVERIFY(!pushButton(menu, "up")->isEnabled());

    open(menu, "Bare");
    QVERIFY(shown(menu).isEmpty());
    // With no rows the sum above would be -288; the range must end at 0 instead.
    QCOMPARE(bar->maximum(), 0);
    QVERIFY(!pushButton(menu, "down")->isEnabled());
}

void TestTemplateMenu::emptyLibrary()
{
    kelvane::setShellDirectoryOverride(kelvane::test::freshDir("empty"));
    TemplateMenu menu;
    // Set back at once, before a check can leave the function early. The click below therefore
    // happens under the full library, and the view stays empty only if the menu keeps to the
    // folder it was made with.
    kelvane::setShellDirectoryOverride(m_shell);
    QVERIFY(shown(menu).isEmpty());
    pushButton(menu, "categoryArrow")->click();
    QVERIFY(shown(menu).isEmpty());
    // "Layouts" is the first view even when the library has no such folder.
    QCOMPARE(pushButton(menu, "categoryButton")->text(), QStringLiteral("Layouts"));
}

QTEST_MAIN(TestTemplateMenu)
#include "tst_templatemenu.moc"
