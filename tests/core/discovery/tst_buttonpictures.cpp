#include "buttonpictures.h"
#include "screen.h"
#include "testsupport.h"

#include <QComboBox>
#include <QGraphicsColorizeEffect>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

namespace {

// A picture of the given size, opaque, in one colour with a white square in its middle.
QString writeImage(const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter(&image).fillRect(QRect(QPoint(), size / 2).translated(size.width() / 4, size.height() / 4),
                              Qt::white);
    const QString path = kelvane::test::freshDir(QStringLiteral("pictures-") + name) + "/p.png";
    image.save(path);
    return path;
}

QImage iconImage(const QAbstractButton &button, QIcon::State state)
{
    return button.icon().pixmap(button.iconSize(), 1.0, QIcon::Normal, state).toImage();
}

void press(QWidget *widget, QEvent::Type type)
{
    QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

bool opaquePixelIn(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

// A text drawn as a combo entry's picture is: left-aligned and centred vertically in a
// transparent picture of the given size.
QImage textPicture(const QFont &font, const QString &text, QSize size, int *textWidth = nullptr)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font);
    QRect bounds;
    painter.drawText(QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)),
                     Qt::AlignLeft | Qt::AlignVCenter, text, &bounds);
    if (textWidth)
        *textWidth = bounds.width();
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Sets the combo in a 12-point font with 24-pixel high icons; returns the font.
QFont twelvePoints(QComboBox &combo)
{
    QFont font = combo.font();
    font.setPointSize(12);
    combo.setFont(font);
    combo.setIconSize(QSize(16, 24));
    return font;
}

QImage entryPicture(const QComboBox &combo, int index)
{
    return combo.itemIcon(index).pixmap(combo.iconSize(), 1.0).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestButtonPictures : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { kelvane::setLargeScreenOverride(-1); }
    void pixmapSizes_data();
    void pixmapSizes();
    void checkedStatePicture();
    void missingImageLeavesButton();
    void statusLights();
    void pressHighlight();
    void captionWithIcon();
    void captionThatCannotFitEnds_data();
    void captionThatCannotFitEnds();
    void scaledCaption();
    void lineIcons();
    void comboTextAtItsWidth();
    void comboTextStaysReadable();
};

void TestButtonPictures::pixmapSizes_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<bool>("large");
    QTest::addColumn<QSize>("icon");
    QTest::addColumn<QSize>("minimumButton"); // (0, 0): the button's size is left alone
    QTest::addColumn<QSize>("maximumButton");
    const QSize free(0, 0);
    const QSize any(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("48 kept") << QSize(48, 48) << true << QSize(48, 48) << free << any;
    QTest::newRow("96x48 kept") << QSize(96, 48) << true << QSize(96, 48) << free << any;
    QTest::newRow("wide, small screen") << QSize(500, 250) << false << QSize(96, 48) << free << any;
    QTest::newRow("wide, large screen") << QSize(500, 250) << true << QSize(180, 90) << QSize(200, 90)
                                        << QSize(QWIDGETSIZE_MAX, 90);
    QTest::newRow("256, small screen") << QSize(256, 256) << false << QSize(48, 48) << free << any;
    QTest::newRow("256, large screen") << QSize(256, 256) << true << QSize(90, 90) << QSize(90, 90)
                                       << QSize(90, 90);
    QTest::newRow("odd size, large screen") << QSize(64, 40) << true << QSize(48, 48) << free << any;
}

void TestButtonPictures::pixmapSizes()
{
    QFETCH(QSize, image);
    QFETCH(bool, large);
    QFETCH(QSize, icon);
    QFETCH(QSize, minimumButton);
    QFETCH(QSize, maximumButton);
    kelvane::setLargeScreenOverride(large ? 1 : 0);
    QPushButton button(QStringLiteral("caption"));
    QVERIFY(makeButtonPixmap(&button, writeImage(QStringLiteral("size"), image, Qt::blue), QString()));
    QCOMPARE(button.iconSize(), icon);
    QCOMPARE(button.text(), QString());
    QCOMPARE(button.minimumSize(), minimumButton);
    QCOMPARE(button.maximumSize(), maximumButton);
    QCOMPARE(iconImage(button, QIcon::Off).size(), icon);
}

void TestButtonPictures::checkedStatePicture()
{
    kelvane::setLargeScreenOverride(0);
    // Without a second picture the checked state is the first at three quarters, opaque;
    // see-through parts are laid on the button's colour first.
    QPushButton button;
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, QColor(100, 40, 8));
    button.setPalette(palette);
    const QString half = writeImage(QStringLiteral("half"), QSize(48, 48), QColor(200, 120, 40, 128));
    QVERIFY(makeButtonPixmap(&button, half, QString()));
    QCOMPARE(iconImage(button, QIcon::On).pixel(1, 1), qRgba(112, 60, 18, 255));
    QCOMPARE(iconImage(button, QIcon::On).pixel(24, 24), qRgba(191, 191, 191, 255)); // white
    // A second picture that does not load counts as none.
    QVERIFY(makeButtonPixmap(&button, half, QStringLiteral(":/b/no-such-picture.png")));
    QCOMPARE(iconImage(button, QIcon::On).pixel(1, 1), qRgba(112, 60, 18, 255));
    // A second picture of another size is scaled to the first's target size.
    const QString green = writeImage(QStringLiteral("green"), QSize(256, 256), QColor(0, 200, 0));
    QVERIFY(makeButtonPixmap(&button, half, green));
    const QImage on = iconImage(button, QIcon::On);
    QCOMPARE(on.size(), QSize(48, 48));
    QCOMPARE(on.pixel(1, 1), qRgb(0, 200, 0));
}

void TestButtonPictures::missingImageLeavesButton()
{
    QPushButton button(QStringLiteral("keep"));
    button.setIconSize(QSize(20, 20));
    QVERIFY(!makeButtonPixmap(&button, QStringLiteral(":/b/no-such-picture.png"), QString()));
    QCOMPARE(button.text(), QStringLiteral("keep"));
    QCOMPARE(button.iconSize(), QSize(20, 20));
    QVERIFY(button.icon().isNull());
}

void TestButtonPictures::statusLights()
{
    QPushButton button;
    QIcon red;
    QIcon green;
    statusLightIcon(&button, red, green);
    QVERIFY(!red.isNull());
    QVERIFY(!green.isNull());
    QCOMPARE(button.icon().cacheKey(), red.cacheKey());
    // The lights keep their own colours: no pure green (the transparent key) inside them.
    const QImage redImage = red.pixmap(QSize(64, 64), 1.0).toImage();
    const QImage greenImage = green.pixmap(QSize(64, 64), 1.0).toImage();
    QCOMPARE(qAlpha(greenImage.pixel(32, 32)), 255);
    QVERIFY(qGreen(greenImage.pixel(32, 32)) > 2 * qRed(greenImage.pixel(32, 32)));
    QVERIFY(qRed(redImage.pixel(32, 32)) > 2 * qGreen(redImage.pixel(32, 32)));
    QCOMPARE(qAlpha(redImage.pixel(0, 0)), 0);

    // The pointer form fills the same two lights.
    QPushButton other;
    QIcon red2;
    QIcon green2;
    statusLightIcon(&other, &red2, &green2);
    QCOMPARE(red2.pixmap(QSize(64, 64), 1.0).toImage(), redImage);
    QCOMPARE(green2.pixmap(QSize(64, 64), 1.0).toImage(), greenImage);
    QCOMPARE(other.icon().cacheKey(), red2.cacheKey());
}

void TestButtonPictures::pressHighlight()
{
    QPushButton enabled;
    QPushButton disabled;
    disabled.setEnabled(false);
    installButtonPressHandler(&enabled);
    installButtonPressHandler(&disabled);

    press(&enabled, QEvent::MouseButtonPress);
    auto *effect = qobject_cast<QGraphicsColorizeEffect *>(enabled.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->color(), QColor(255, 88, 0));
    QVERIFY(enabled.isDown()); // the press still reached the button
    press(&enabled, QEvent::MouseButtonRelease);
    QVERIFY(!enabled.graphicsEffect());

    press(&disabled, QEvent::MouseButtonPress);
    QVERIFY(!disabled.graphicsEffect());
}

void TestButtonPictures::captionWithIcon()
{
    QPushButton button(QStringLiteral("old"));
    button.resize(208, 58);
    QPixmap square(40, 40);
    square.fill(Qt::red);
    const QIcon icon(square);
    paintButtonCaption(&button, QStringLiteral("Text"), &icon);
    QCOMPARE(button.text(), QString());
    QCOMPARE(button.iconSize(), QSize(200, 50));
    const QImage picture = iconImage(button, QIcon::Off);
    QCOMPARE(picture.size(), QSize(200, 50));
    // The icon at the left edge, centred vertically; the caption right of it.
    QCOMPARE(picture.pixel(0, 25), qRgb(255, 0, 0));
    QCOMPARE(qAlpha(picture.pixel(0, 2)), 0);
    QVERIFY(opaquePixelIn(picture, QRect(41, 0, 159, 50)));
}

void TestButtonPictures::captionThatCannotFitEnds_data()
{
    QTest::addColumn<bool>("pixelFont");
    QTest::newRow("point-sized font") << false;
    QTest::newRow("pixel-sized font") << true;
}

void TestButtonPictures::captionThatCannotFitEnds()
{
    QFETCH(bool, pixelFont);
    QPushButton button;
    QFont font = button.font();
    if (pixelFont)
        font.setPixelSize(14);
    else
        font.setPointSize(12);
    button.setFont(font);
    button.resize(30, 30);
    const QString text(400, QLatin1Char('W')); // wider than the button at any size
    paintButtonCaption(&button, text, nullptr);
    QCOMPARE(button.iconSize(), QSize(22, 22));
    paintScaledButtonCaption(&button, text, nullptr, 4);
    QCOMPARE(button.iconSize(), QSize(18, 30));

    // A combo entry is not made smaller than ordinary text: its pictures widen instead.
    QComboBox combo;
    combo.setFont(font);
    combo.addItems({text, QStringLiteral("ok")});
    combo.resize(60, 30);
    makeComboTextIcons(&combo);
    QCOMPARE(combo.itemText(0), QString());
    QVERIFY(!combo.itemIcon(0).isNull());
    QFont smallest = font;
    smallest.setPointSize(minimumComboTextPointSize);
    QCOMPARE(combo.iconSize().width(), QFontMetrics(smallest).horizontalAdvance(text) + 1);

    // A button too small for any picture is left as it was.
    QPushButton tiny(QStringLiteral("x"));
    tiny.resize(6, 6);
    paintButtonCaption(&tiny, text, nullptr);
    QVERIFY(tiny.icon().isNull());
}

void TestButtonPictures::scaledCaption()
{
    kelvane::setLargeScreenOverride(1);
    QPushButton button;
    button.resize(200, 90);
    paintScaledButtonCaption(&button, QStringLiteral("Shapes"), nullptr, 0);
    QCOMPARE(button.iconSize(), QSize(400, 100));
    // The press highlight comes with it.
    press(&button, QEvent::MouseButtonPress);
    QVERIFY(qobject_cast<QGraphicsColorizeEffect *>(button.graphicsEffect()));
    press(&button, QEvent::MouseButtonRelease);

    kelvane::setLargeScreenOverride(0);
    paintScaledButtonCaption(&button, QStringLiteral("Shapes"), nullptr, 0);
    QCOMPARE(button.iconSize(), QSize(200, 90));
    // A margin puts the caption at the left, in a picture as wide as the button less its
    // padding (the button centres it), and keeps a caption that would fill the picture
    // out of the margin, where another widget lies over the button.
    paintScaledButtonCaption(&button, QStringLiteral("Shapes"), nullptr, 8);
    QCOMPARE(button.iconSize(), QSize(188, 90));
    const QImage picture = iconImage(button, QIcon::Off);
    QVERIFY(opaquePixelIn(picture, QRect(0, 0, 30, 90)));
    QVERIFY(!opaquePixelIn(picture, QRect(120, 0, 68, 90)));
    paintScaledButtonCaption(&button, QStringLiteral("1 1/4\" x 1/2\" Silver Polyester, Die Cut"), nullptr, 60);
    const QImage filled = iconImage(button, QIcon::Off);
    const int left = (button.width() - button.iconSize().width()) / 2; // where the button puts it
    QVERIFY(opaquePixelIn(filled, QRect(0, 0, 30, 90)));
    QVERIFY(!opaquePixelIn(filled, QRect(button.width() - 60 - left, 0, 200, 90)));
}

void TestButtonPictures::lineIcons()
{
    const QImage line = makePenIcon(QSize(60, 20), 4, Qt::SolidLine).pixmap(QSize(60, 20), 1.0).toImage();
    QCOMPARE(line.pixel(30, 10), qRgb(0, 0, 0));
    QCOMPARE(line.pixel(2, 10), qRgb(0, 0, 0));
    QCOMPARE(qAlpha(line.pixel(30, 2)), 0);
    const QImage dashed = makePenIcon(QSize(60, 20), 2, Qt::DashLine).pixmap(QSize(60, 20), 1.0).toImage();
    int inked = 0;
    for (int x = 0; x < 60; ++x)
        inked += qAlpha(dashed.pixel(x, 10)) > 0;
    QVERIFY(inked > 10 && inked < 55);

    QComboBox combo;
    combo.addItems({QStringLiteral("Solid"), QStringLiteral("Dash")});
    combo.resize(128, 30);
    combo.setIconSize(QSize(16, 24));
    makeComboTextIcons(&combo);
    QCOMPARE(combo.iconSize(), QSize(100, 24));
    QCOMPARE(combo.itemText(1), QString());
    const QImage text = combo.itemIcon(1).pixmap(QSize(100, 24), 1.0).toImage();
    QVERIFY(opaquePixelIn(text, QRect(0, 0, 40, 24)));
    QVERIFY(!opaquePixelIn(text, QRect(60, 0, 40, 24)));
}

void TestButtonPictures::comboTextAtItsWidth()
{
    // A combo entry fits only when the picture is wider than the text: a text exactly
    // as wide as the picture is drawn smaller, one a pixel narrower keeps its font.
    const QString text = QStringLiteral("Dash Dot");
    QComboBox combo;
    const QFont font = twelvePoints(combo);
    int textWidth = 0;
    textPicture(font, text, QSize(400, 24), &textWidth);
    for (const int width : {textWidth, textWidth + 1}) {
        combo.clear();
        combo.addItem(text);
        combo.resize(width + 28, 30);
        makeComboTextIcons(&combo);
        QCOMPARE(combo.iconSize(), QSize(width, 24));
        QCOMPARE(entryPicture(combo, 0) == textPicture(font, text, QSize(width, 24)), width > textWidth);
    }
}

void TestButtonPictures::comboTextStaysReadable()
{
    // A name too long for the list even at the smallest size is drawn at that size, and
    // every picture widens to hold it: the open list shows it whole. The names stay as
    // the entries' accessible texts; made again for a wider list, the pictures take the
    // list's width and the list's own font.
    const QString name = QStringLiteral("Seitenvorschub");
    QComboBox combo;
    const QFont font = twelvePoints(combo);
    combo.addItems({name, QStringLiteral("LF")});
    combo.resize(60, 30);
    makeComboTextIcons(&combo);

    QFont smallest = font;
    smallest.setPointSize(minimumComboTextPointSize);
    const QSize wide(QFontMetrics(smallest).horizontalAdvance(name) + 1, 24);
    QCOMPARE(combo.iconSize(), wide);
    QCOMPARE(entryPicture(combo, 0), textPicture(smallest, name, wide));
    QCOMPARE(entryPicture(combo, 1), textPicture(font, QStringLiteral("LF"), wide));
    QCOMPARE(combo.itemText(0), QString());
    QCOMPARE(combo.itemData(0, Qt::AccessibleTextRole).toString(), name);

    combo.resize(400, 30);
    makeComboTextIcons(&combo);
    QCOMPARE(combo.iconSize(), QSize(372, 24));
    QCOMPARE(entryPicture(combo, 0), textPicture(font, name, QSize(372, 24)));
}

QTEST_MAIN(TestButtonPictures)
#include "tst_buttonpictures.moc"
