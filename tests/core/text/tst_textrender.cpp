#include "textfixture.h"
#include "textprobe.h"

#include <QTest>

using namespace textfixture;

// Text items drawn on the label as the printer gets it, at both resolutions: the ink on the
// picture is where, how large and how turned the layout says, in whole black dots.
class TestTextRender : public QObject
{
    Q_OBJECT

private slots:
    void inkMatchesTheLayout_data();
    void inkMatchesTheLayout();
    void borderSurroundsTheText();
};

namespace {

struct Case
{
    QString text;
    QString family = QStringLiteral("Arial");
    int points = 24;
    int alignment = 3;
    double boxWidth = -1, boxHeight = -1;
    bool vertical = false;
    double rotation = 0;
    QString scaleX = QStringLiteral("1/1");
};

} // namespace

Q_DECLARE_METATYPE(Case)

void TestTextRender::inkMatchesTheLayout_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<Case>("c");
    Case plain;
    plain.text = QStringLiteral("Kelvane 203 jq");
    QTest::newRow("203 plain") << 203 << plain;
    Case centred;
    centred.text = QStringLiteral("Lot 42\nBest before");
    centred.family = QStringLiteral("Times New Roman");
    centred.points = 18;
    centred.alignment = 2;
    QTest::newRow("300 two lines centred") << 300 << centred;
    Case turned;
    turned.text = QStringLiteral("Turned");
    turned.rotation = 90;
    QTest::newRow("300 rotated 90") << 300 << turned;
    Case slanted = turned;
    slanted.rotation = 30;
    QTest::newRow("203 rotated 30") << 203 << slanted;
    Case vertical;
    vertical.text = QStringLiteral("UP");
    vertical.vertical = true;
    QTest::newRow("203 vertical") << 203 << vertical;
    Case fitted;
    fitted.text = QStringLiteral("Fitted text");
    fitted.boxWidth = 2.0;
    fitted.boxHeight = 0.5;
    QTest::newRow("300 fitted box") << 300 << fitted;
    Case wide;
    wide.text = QStringLiteral("Wide");
    wide.family = QStringLiteral("Courier New");
    wide.scaleX = QStringLiteral("2/1");
    QTest::newRow("203 stretched") << 203 << wide;
}

void TestTextRender::inkMatchesTheLayout()
{
    QFETCH(int, dpi);
    QFETCH(Case, c);
    usePrinter(dpi);
    Config::instance()->setSnapToGrid(false);
    Scene scene;
    scene.setBackgroundBrush(Qt::white);
    auto *item = new TextItem;
    TextState s;
    s.fontFamily = c.family;
    s.fontSize = c.points;
    s.alignment = c.alignment;
    s.width = c.boxWidth;
    s.height = c.boxHeight;
    s.vertical = c.vertical;
    item->applyState(&s, AllFields);
    scene.addCanvasItem(item);
    item->setText(c.text);
    item->setPos(200, 300);
    item->scale(Fraction(c.scaleX), Fraction());
    item->setRotation(c.rotation);
    item->refresh();

    const TextItemChild *child = item->child();
    const TextLayout &layout = child->layout();
    for (const QChar ch : c.text)
        QVERIFY2(ch == QLatin1Char('\n') || layout.metrics().inFont(ch), qPrintable(QString(ch)));
    // The font is the one asked for: sizes from points at this resolution.
    QCOMPARE(layout.baseFont().family(), c.family);
    if (c.boxWidth < 0)
        QCOMPARE(layout.baseFont().pixelSize(), qRound(c.points / 72.0 * dpi));

    const QImage picture = paint(scene, QRectF(0, 0, 1600, 1000));
    textprobe::save(picture, QStringLiteral("render-%1").arg(QTest::currentDataTag()));
    QVERIFY(child->layout().mask().size() == QSize(layout.maskWidth(), layout.maskHeight()));

    // Whole dots only: the glyphs are black or nothing.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(line[x]);
    }
    QCOMPARE(colours, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}));

    // The ink on the label is the mask's ink carried through the item's placement, scale
    // and rotation; and it is where the layout puts the glyphs by the font's metrics alone:
    // each line on its baseline at its alignment, or each character in its cell. At a
    // right angle edge by edge; turned by another angle within the turned box's extent.
    const QRect maskInk = textprobe::inkBox(layout.mask());
    QVERIFY(!maskInk.isEmpty());
    const QRectF expected = child->sceneTransform().mapRect(QRectF(maskInk));
    const QRectF laidOut = child->sceneTransform().mapRect(QRectF(textprobe::layoutInkBox(layout)));
    const QRect ink = textprobe::inkBox(picture, QRect(), qRgb(255, 255, 255));
    const bool rightAngle = c.rotation == 0 || c.rotation == 90;
    const auto mismatch = [&](const QRectF &box, int tolerance) {
        const bool ok = rightAngle
            ? qAbs(ink.left() - box.left()) <= tolerance && qAbs(ink.top() - box.top()) <= tolerance
                && qAbs(ink.right() + 1 - box.right()) <= tolerance
                && qAbs(ink.bottom() + 1 - box.bottom()) <= tolerance
            : box.adjusted(-2, -2, 2, 2).contains(QRectF(ink));
        return ok ? QString()
                  : QStringLiteral("ink %1,%2 %3x%4 expected %5,%6 %7x%8")
                        .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                        .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    };
    QString error = mismatch(expected, 1);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = mismatch(laidOut, 2);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (!rightAngle) // the glyphs touch most of the turned box's extent
        QVERIFY(ink.width() > 0.8 * expected.width() && ink.height() > 0.6 * expected.height());

    // The glyphs are not cut: the mask's ink is as large as the font says the text is.
    if (!c.vertical) {
        int widest = 0;
        for (int i = 0; i < layout.lineCount(); ++i)
            widest = qMax(widest, layout.metrics().tightBoundingRect(layout.line(i)).width());
        QVERIFY2(qAbs(maskInk.width() - widest) <= 2 + widest / 50,
                 qPrintable(QStringLiteral("%1 vs %2").arg(maskInk.width()).arg(widest)));
    } else {
        QCOMPARE(layout.lineCount(), c.text.size());
        QVERIFY(maskInk.height() > (layout.lineCount() - 1) * layout.lineStep());
    }
    // And they lie inside the item's box.
    const QRectF box = item->sceneTransform().mapRect(item->rect());
    QVERIFY(box.adjusted(-1, -1, 1, 1).contains(expected));
    if (c.boxWidth > 0) {
        QCOMPARE(qRound(item->size().width() * dpi), qRound(c.boxWidth * dpi));
        QVERIFY(ink.width() > 0.8 * c.boxWidth * dpi || ink.height() > 0.6 * c.boxHeight * dpi);
    }
    if (c.rotation == 90) {
        QVERIFY(ink.height() > ink.width()); // a word turned on its side
    }
    if (c.scaleX != QLatin1String("1/1"))
        QVERIFY(qAbs(ink.width() - 2 * maskInk.width()) <= 2);
}

void TestTextRender::borderSurroundsTheText()
{
    usePrinter(300);
    Config::instance()->setSnapToGrid(false);
    Scene scene;
    scene.setBackgroundBrush(Qt::white);
    TextItem *item = addText(scene, QStringLiteral("Boxed 300"), 20);
    TextState s;
    s.lineStyle = 1;
    s.lineWidth = 4;
    item->applyState(&s, TextState::LineStyleBit | TextState::LineWidthBit);
    item->setPos(20, 20);
    const QImage picture = paint(scene, QRectF(0, 0, 1200, 400));
    textprobe::save(picture, QStringLiteral("render-border"));
    // The border's outer edge is the item's rectangle grown by half the pen.
    const QRect ink = textprobe::inkBox(picture, QRect(), qRgb(255, 255, 255));
    const QRectF outer = item->mapRectToScene(item->rect().adjusted(-2, -2, 2, 2));
    QVERIFY(qAbs(ink.left() - outer.left()) <= 1 && qAbs(ink.top() - outer.top()) <= 1);
    QVERIFY(qAbs(ink.right() + 1 - outer.right()) <= 1 && qAbs(ink.bottom() + 1 - outer.bottom()) <= 1);
    // Inside the border a gap of two dots, then the text.
    const QRect inner = textprobe::inkBox(picture, outer.adjusted(6, 6, -6, -6).toRect(), qRgb(255, 255, 255));
    const QRect glyphs = textprobe::inkBox(item->child()->layout().mask());
    QCOMPARE(inner.topLeft(), (item->child()->scenePos() + glyphs.topLeft()).toPoint());
}

QTEST_MAIN(TestTextRender)
#include "tst_textrender.moc"
