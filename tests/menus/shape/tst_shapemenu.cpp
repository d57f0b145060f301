#include "folders.h"
#include "shapemenu.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using kelvane::test::MessageRecorder;

namespace {

const QStringList BuiltInOrder{"Rectangle", "Diamond",          "Hexagon",
                               "HorizontalLine", "Octagon",     "Oval",
                               "RoundedRectangle", "Triangle",  "VerticalLine"};

QComboBox *list(ShapeMenu &menu, const QString &name)
{
    return menu.findChild<QComboBox *>(name);
}

QStringList texts(const QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result.append(combo->itemText(i));
    return result;
}

// Chooses an entry as the user does: the list's own key handling moves to the next or
// previous entry and reports it as activated.
void choose(QComboBox *combo, int index)
{
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

QList<uint> masks(const QSignalSpy &spy)
{
    QList<uint> result;
    for (const QList<QVariant> &args : spy)
        result.append(args.at(1).toUInt());
    return result;
}

} // namespace

class TestShapeMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { ShapeLibrary::instance().clear(); }

    void listsFollowTheLibrary();
    void shapePicturesAreCentred();
    void choicesApplyTheirBit_data();
    void choicesApplyTheirBit();
    void lockAndAdd();
    void setStateAndReset();
    void polygonsOutliveTheMenu();
    void emptyLibrary();
};

void TestShapeMenu::initTestCase()
{
    // The process's own shapes folder lies below a shell folder that does not exist,
    // so loading from it finds nothing; the other tests fill the library themselves.
    kelvane::setShellDirectoryOverride(kelvane::test::freshDir("shell") + "/missing");
}

void TestShapeMenu::init()
{
    ShapeLibrary::instance().clear();
    MessageRecorder messages;
    ShapeLibrary::instance().loadShapes(kelvane::test::freshDir("shapes"));
    QCOMPARE(messages.count(), 0);
}

void TestShapeMenu::listsFollowTheLibrary()
{
    ShapeMenu menu;
    QCOMPARE(texts(list(menu, "shape")), BuiltInOrder);
    QCOMPARE(menu.state()->shape, QStringLiteral("Rectangle"));
    QCOMPARE(texts(list(menu, "fill")),
             QStringList({"Transparent", "Opaque Label Color", "Opaque Ribbon Color"}));
    QCOMPARE(texts(list(menu, "lineStyle")),
             QStringList({"Solid", "Dash", "Dot", "DashDot", "DashDotDot"}));
    QStringList widths;
    for (int w = 2; w <= 20; ++w)
        widths.append(QString::number(w));
    QCOMPARE(texts(list(menu, "lineWidth")), widths);

    // The record shows as the first outline, transparent, solid, 2 wide.
    QCOMPARE(list(menu, "shape")->currentIndex(), 0);
    QCOMPARE(list(menu, "fill")->currentIndex(), 0);
    QCOMPARE(list(menu, "lineStyle")->currentIndex(), 0);
    QCOMPARE(list(menu, "lineWidth")->currentIndex(), 0);
    // The line lists' pictures are three times as wide as the list's own icons.
    const QComboBox plain;
    QCOMPARE(list(menu, "lineWidth")->iconSize().width(), 3 * plain.iconSize().width());
    QCOMPARE(list(menu, "lineStyle")->iconSize().width(), 3 * plain.iconSize().width());

    // Each width entry draws a line of its width: the ink grows with the entry.
    QComboBox *widthList = list(menu, "lineWidth");
    int previous = 0;
    for (int i = 0; i < widthList->count(); i += 6) {
        const QImage image = widthList->itemIcon(i).pixmap(widthList->iconSize()).toImage();
        int inkedRows = 0;
        for (int y = 0; y < image.height(); ++y)
            inkedRows += qAlpha(image.pixel(image.width() / 2, y)) > 0;
        QCOMPARE(inkedRows, qMin(i + 2, image.height()));
        QVERIFY(inkedRows > previous);
        previous = inkedRows;
    }
}

void TestShapeMenu::shapePicturesAreCentred()
{
    ShapeMenu menu;
    QComboBox *shapes = list(menu, "shape");
    const QSize size = shapes->iconSize();
    const auto picture = [&](const QString &name) {
        return shapes->itemIcon(shapes->findText(name)).pixmap(size).toImage();
    };
    const int mid = size.width() / 2;
    const auto ink = [](const QImage &image, int x, int y) { return qAlpha(image.pixel(x, y)) > 0; };

    // A line 1000 long spans 90 % of the picture through its middle.
    const QImage horizontal = picture("HorizontalLine");
    const QImage vertical = picture("VerticalLine");
    for (int i = 2; i < size.width() - 2; ++i) {
        QVERIFY(ink(horizontal, i, mid));
        QVERIFY(!ink(horizontal, i, mid - 2));
        QVERIFY(ink(vertical, mid, i));
        QVERIFY(!ink(vertical, mid + 2, i));
    }
    // A closed outline leaves its middle empty.
    const QImage rectangle = picture("Rectangle");
    QVERIFY(ink(rectangle, 0, mid) || ink(rectangle, 1, mid));
    QVERIFY(!ink(rectangle, mid, mid));
}

void TestShapeMenu::choicesApplyTheirBit_data()
{
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("before");    // the record's value first loaded
    QTest::addColumn<int>("entry");     // the entry the user chooses
    QTest::addColumn<QList<uint>>("applied");
    QTest::addColumn<int>("after");

    QTest::newRow("width entry 3") << "lineWidth" << 2 << 3 << QList<uint>(3, 16) << 5;
    QTest::newRow("style entry 0 from dash") << "lineStyle" << 2 << 0 << QList<uint>{8} << 1;
    QTest::newRow("fill opaque") << "fill" << 0 << 2 << QList<uint>{2, 2} << 2;
    QTest::newRow("shape Oval") << "shape" << 0 << 5 << QList<uint>(5, 4) << 5;
}

void TestShapeMenu::choicesApplyTheirBit()
{
    QFETCH(QString, listName);
    QFETCH(int, before);
    QFETCH(int, entry);
    QFETCH(QList<uint>, applied);
    QFETCH(int, after);

    ShapeMenu menu;
    menu.show();
    ShapeState record = *menu.state();
    record.lineStyle = listName == "lineStyle" ? before : record.lineStyle;
    record.lineWidth = listName == "lineWidth" ? before : record.lineWidth;
    menu.setState(&record);
    QSignalSpy apply(&menu, &ShapeMenu::shapeApplySignal);
    QSignalSpy focus(&menu, &ShapeMenu::restoreFocusSignal);
    QComboBox *combo = list(menu, listName);

    // Keys step through the entries, each step chosen and applied.
    choose(combo, entry);
    QCOMPARE(masks(apply), applied);
    QCOMPARE(focus.count(), applied.size());
    const ShapeState *state = menu.state();
    const int value = listName == "lineWidth" ? state->lineWidth
                    : listName == "lineStyle" ? state->lineStyle
                    : listName == "fill"      ? state->fill
                                              : BuiltInOrder.indexOf(state->shape);
    QCOMPARE(value, after);
    QCOMPARE(apply.constLast().at(0).value<const ShapeState *>(), state);

    // Choosing the entry on show again applies nothing and still gives the focus back.
    emit combo->activated(combo->currentIndex());
    emit combo->textActivated(combo->currentText());
    QCOMPARE(apply.count(), applied.size());
    QCOMPARE(focus.count(), applied.size() + 1);
}

void TestShapeMenu::lockAndAdd()
{
    ShapeMenu menu;
    QSignalSpy apply(&menu, &ShapeMenu::shapeApplySignal);
    QSignalSpy add(&menu, &ShapeMenu::shapeAddSignal);
    QSignalSpy focus(&menu, &ShapeMenu::restoreFocusSignal);

    menu.findChild<QPushButton *>("lock")->click();
    QVERIFY(menu.state()->lock);
    QCOMPARE(masks(apply), QList<uint>{1});
    menu.findChild<QPushButton *>("add")->click();
    QCOMPARE(add.count(), 1);
    QCOMPARE(add.at(0).at(0).value<const ShapeState *>(), menu.state());
    QCOMPARE(apply.count(), 1);
    QCOMPARE(focus.count(), 2);

    QSignalSpy exit(&menu, &ShapeMenu::shapeMenuExitSignal);
    menu.findChild<QPushButton *>("exit")->click();
    QCOMPARE(exit.count(), 1);
    QCOMPARE(apply.count() + add.count(), 2);
}

void TestShapeMenu::setStateAndReset()
{
    ShapeMenu menu;
    QSignalSpy apply(&menu, &ShapeMenu::shapeApplySignal);
    ShapeState record;
    record.lock = true;
    record.shape = "Triangle";
    record.fill = 1;
    record.lineStyle = 3;
    record.lineWidth = 7;
    menu.setState(&record);
    QVERIFY(*menu.state() == record);
    QVERIFY(menu.findChild<QPushButton *>("lock")->isChecked());
    QCOMPARE(list(menu, "shape")->currentText(), QStringLiteral("Triangle"));
    QCOMPARE(list(menu, "fill")->currentIndex(), 1);
    QCOMPARE(list(menu, "lineStyle")->currentIndex(), 2);
    QCOMPARE(list(menu, "lineWidth")->currentIndex(), 5);

    // A name the list does not hold (case counts) stays in the record only.
    record.shape = "triangle";
    menu.setState(&record);
    QCOMPARE(menu.state()->shape, QStringLiteral("triangle"));
    QCOMPARE(list(menu, "shape")->currentText(), QStringLiteral("Triangle"));

    menu.reset();
    record.lock = false;
    QVERIFY(*menu.state() == record);
    QVERIFY(!menu.findChild<QPushButton *>("lock")->isChecked());
    QCOMPARE(apply.count(), 0);
}

void TestShapeMenu::polygonsOutliveTheMenu()
{
    ShapePolygon triangle;
    {
        ShapeMenu menu;
        triangle = ShapeMenu::shapePolygon("Triangle");
        QCOMPARE(triangle, ShapeLibrary::instance().polygon("Triangle"));
        // An unknown name falls back to the first name in the library's key order.
        QCOMPARE(*ShapeMenu::shapePolygon("Star"), *ShapeLibrary::instance().polygon("Diamond"));
    }
    // The menu is gone; the library and what items hold of it are not.
    QCOMPARE(ShapeLibrary::instance().names(), BuiltInOrder);
    QCOMPARE(triangle->size(), 5);
    QCOMPARE(triangle->at(1), QPointF(500, 0));
    ShapeMenu second;
    QCOMPARE(texts(list(second, "shape")), BuiltInOrder);
}

void TestShapeMenu::emptyLibrary()
{
    ShapeLibrary::instance().clear();
    MessageRecorder messages;
    ShapeMenu menu;
    // Nine built-ins cannot be written and the Rectangle file cannot be read.
    QCOMPARE(messages.count(), 10);
    QCOMPARE(list(menu, "shape")->count(), 0);
    QCOMPARE(menu.state()->shape, QString());
    QVERIFY(ShapeMenu::shapePolygon("Rectangle").isNull());
}

QTEST_MAIN(TestShapeMenu)
#include "tst_shapemenu.moc"
