#include "statusicon.h"
#include "touchscreenstyle.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTest>

class TestTouchScreenStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wideScrollBars();
    void comboBoxAreas_data();
    void comboBoxAreas();
    void scrollBarButtonFrames();
    void scrollBarDrawing();
    void statusIcon();
};

void TestTouchScreenStyle::initTestCase()
{
    QApplication::setStyle(new TouchScreenStyle);
}

void TestTouchScreenStyle::wideScrollBars()
{
    QScrollBar bar(Qt::Vertical);
    QCOMPARE(bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar), 30);
    QCOMPARE(bar.sizeHint().width(), 30);
    // Every other metric is the base style's.
    TouchScreenStyle style;
    QStyle *fusion = style.baseStyle();
    QCOMPARE(style.pixelMetric(QStyle::PM_DefaultFrameWidth), fusion->pixelMetric(QStyle::PM_DefaultFrameWidth));
}

void TestTouchScreenStyle::comboBoxAreas_data()
{
    QTest::addColumn<int>("widget"); // 0 none, 1 plain combo box, 2 editable combo box
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<int>("arrowWidth");
    QTest::newRow("no widget") << 0 << false << 9;
    QTest::newRow("plain") << 1 << false << 9;
    QTest::newRow("editable") << 2 << false << 31;
    QTest::newRow("editable, right to left") << 2 << true << 31;
    QTest::newRow("plain, right to left") << 1 << true << 9;
}

void TestTouchScreenStyle::comboBoxAreas()
{
    QFETCH(int, widget);
    QFETCH(bool, rightToLeft);
    QFETCH(int, arrowWidth);
    QComboBox combo;
    combo.setEditable(widget == 2);
    combo.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    combo.resize(200, 40);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = QRect(0, 0, 200, 40);
    option.editable = widget == 2;
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QStyle *style = QApplication::style();
    const QWidget *w = widget ? &combo : nullptr;
    const QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, w);
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w);
    QCOMPARE(arrow.width(), arrowWidth);
    const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, w);
    const int shift = widget == 2 ? 0 : 2; // the text of a plain box stands 2 pixels in
    QCOMPARE(field.width(), 200 - arrowWidth - 2 * fw - shift);
    QCOMPARE(field.height(), 40 - 2 * fw);
    if (rightToLeft) {
        QVERIFY(arrow.left() < 40);
        QCOMPARE(field.right(), 199 - fw - shift);
    } else {
        QVERIFY(arrow.right() > 160);
        QCOMPARE(field.left(), fw + shift);
    }
    // A pressed plain box moves its text by a pixel.
    if (widget == 1 && !rightToLeft) {
        option.state |= QStyle::State_Sunken;
        const QRect pressed = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, w);
        QCOMPARE(pressed.topLeft(), field.topLeft() + QPoint(1, 1));
        QCOMPARE(pressed.size(), field.size());
    }
}

void TestTouchScreenStyle::scrollBarButtonFrames()
{
    // Outline at the edge, highlight top and left, shadow bottom and right, the two outer
    // corners cut over three pixels, a transparent middle.
    const QImage up = TouchScreenStyle::buttonFrame(TouchScreenStyle::UpFrame);
    QCOMPARE(up.size(), QSize(48, 48));
    QCOMPARE(up.colorCount(), 6);
    QCOMPARE(up.pixelIndex(24, 0), 2);
    QCOMPARE(up.pixelIndex(24, 1), 3);
    QCOMPARE(up.pixelIndex(24, 46), 4);
    QCOMPARE(up.pixelIndex(46, 24), 4);
    QCOMPARE(up.pixelIndex(24, 24), 0);
    QCOMPARE(up.pixelIndex(0, 0), 0);       // outside the cut
    QCOMPARE(up.pixelIndex(2, 0), 1);       // the cut
    QCOMPARE(up.pixelIndex(1, 1), 1);
    QCOMPARE(up.pixelIndex(47, 0), 0);
    QCOMPARE(up.pixelIndex(0, 47), 2);      // square corners towards the groove
    QCOMPARE(up.pixelIndex(47, 47), 2);
    const QImage left = TouchScreenStyle::buttonFrame(TouchScreenStyle::LeftFrame);
    QCOMPARE(left.pixelIndex(0, 47), 0);
    QCOMPARE(left.pixelIndex(47, 0), 2);
    const QImage right = TouchScreenStyle::buttonFrame(TouchScreenStyle::RightFrame);
    QCOMPARE(right.pixelIndex(47, 47), 0);
    QCOMPARE(right.pixelIndex(0, 0), 2);
}

void TestTouchScreenStyle::scrollBarDrawing()
{
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(20);
    bar.resize(30, 300);
    const QImage image = bar.grab().toImage();
    // The up button's frame is drawn scaled into the button: its outline in the dark
    // outline colour across the top edge; the groove below it in the groove colour.
    const QColor button = bar.palette().button().color();
    const QColor outline = QColor::fromHsv(button.hsvHue(), std::min(255, int(button.hsvSaturation() * 3.0)),
                                           std::min(255, int(button.value() * 0.6)));
    QCOMPARE(QColor(image.pixel(15, 0)).rgb(), outline.rgb());
    const QColor groove = QColor::fromHsv(button.hsvHue(), std::min(255, int(button.hsvSaturation() * 2.6)),
                                          std::min(255, int(button.value() * 0.9)));
    QCOMPARE(QColor(image.pixel(15, 250)).rgb(), groove.rgb());

    // Horizontal, in both directions: the outer corners at both ends are cut (the
    // window shows through), the corners towards the groove are square.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QScrollBar horizontal(Qt::Horizontal);
        horizontal.setLayoutDirection(direction);
        horizontal.setRange(0, 100);
        horizontal.resize(300, 30);
        const QImage h = horizontal.grab().toImage();
        const QRgb window = horizontal.palette().window().color().rgb();
        QCOMPARE(QColor(h.pixel(0, 0)).rgb(), window);
        QCOMPARE(QColor(h.pixel(299, 29)).rgb(), window);
        QCOMPARE(QColor(h.pixel(29, 0)).rgb(), outline.rgb());
        QCOMPARE(QColor(h.pixel(270, 29)).rgb(), outline.rgb());
    }
}

void TestTouchScreenStyle::statusIcon()
{
    StatusIcon icon(QStringLiteral(":/b/Locked-sm.png"));
    QVERIFY(icon.isHidden());
    QCOMPARE(icon.sizeHint(), QSize(23, 23));
    QVERIFY(!icon.pixmap().isNull());
    QCOMPARE(icon.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    StatusIcon big(QStringLiteral(":/b/Tessel.png")); // whatever the picture's size
    QCOMPARE(big.sizeHint(), QSize(23, 23));
}

QTEST_MAIN(TestTouchScreenStyle)
#include "tst_touchscreenstyle.moc"
