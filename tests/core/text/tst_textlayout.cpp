#include "textlayout.h"
#include "textprobe.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

// The layout engine on its own: measures, fitting and the one-bit rendering, against the
// metric-compatible fonts the program uses for Windows families.
class TestTextLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pixelSizeIsClamped_data();
    void pixelSizeIsClamped();
    void emptyTextHasTheSmallestBox();
    void styleChangeKeepsTheFittedSize();
    void fitFindsTheLargestSizeThatFits_data();
    void fitFindsTheLargestSizeThatFits();
    void fitEndsNearTheLargestSize();
    void fixedWidthTooSmallOverflows();
    void longAutomaticTextIsCutAtTheLongestLabel();
    void maskIsOneBitAndMatchesTheLayout_data();
    void maskIsOneBitAndMatchesTheLayout();
    void leftOverhangIsNotCut();
    void verticalTextIgnoresAlignment();
    void hugeMaskRendersInStrips();
    void caretPositionsRoundTrip_data();
    void caretPositionsRoundTrip();
};

namespace {

QFont arial(int px)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(px);
    return f;
}

TextLayout laidOut(const QString &text, int px, bool vertical = false,
    Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft)
{
    TextLayout l(arial(px));
    l.setText(text);
    l.setVertical(vertical);
    l.setAlignment(align);
    l.updateContentSize();
    l.renderText();
    return l;
}

} // namespace

void TestTextLayout::initTestCase()
{
    // Windows families resolve to their metric-compatible Liberation fonts and keep their
    // own names.
    const QList<QPair<QString, QString>> families = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    for (const auto &[windows, liberation] : families) {
        QFont f(windows);
        f.setPixelSize(100);
        const TextLayout l(f);
        QCOMPARE(QFontInfo(l.font()).family(), liberation);
        QCOMPARE(l.font().family(), windows);
    }
}

void TestTextLayout::pixelSizeIsClamped_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("working");
    QTest::newRow("below") << 10 << 25;
    QTest::newRow("zero") << 0 << 25;
    QTest::newRow("negative") << -7 << 25;
    QTest::newRow("inside") << 120 << 120;
    QTest::newRow("above") << 5000 << 3000;
}

void TestTextLayout::pixelSizeIsClamped()
{
    QFETCH(int, requested);
    QFETCH(int, working);
    TextLayout l(arial(100));
    l.setPixelSize(requested);
    QCOMPARE(l.pixelSize(), working);
    // A base font with that size (as a damaged file may hold) gives the same working size.
    QFont f = arial(100);
    if (requested > 0)
        f.setPixelSize(requested);
    else
        f = QFont(QStringLiteral("Arial")); // pixel size unset
    TextLayout fromFont(f);
    l.setFont(f);
    QVERIFY(fromFont.pixelSize() >= TextLayout::MinPixelSize);
    QVERIFY(l.pixelSize() >= TextLayout::MinPixelSize && l.pixelSize() <= TextLayout::MaxPixelSize);
}

void TestTextLayout::emptyTextHasTheSmallestBox()
{
    TextLayout h(arial(100));
    h.updateContentSize();
    QCOMPARE(h.maskWidth(), 15);
    QCOMPARE(h.maskHeight(), h.metrics().height());

    TextLayout v(arial(100));
    v.setVertical(true);
    v.updateContentSize();
    QCOMPARE(v.maskWidth(), qMax(textWidth(v.font(), QStringLiteral("M")) + 1, 15));
    QCOMPARE(v.maskHeight(), 15);
    QVERIFY(v.renderText());
    QCOMPARE(textprobe::inkBox(v.mask()), QRect());
}

void TestTextLayout::styleChangeKeepsTheFittedSize()
{
    TextLayout l(arial(100));
    l.setText(QStringLiteral("Label"));
    l.setFixedSize(-1, 300);
    l.fitFont();
    const int fitted = l.pixelSize();
    QVERIFY(fitted != 100);
    QFont bold = l.baseFont();
    bold.setBold(true);
    QVERIFY(l.setFont(bold));
    QCOMPARE(l.pixelSize(), fitted);
    QVERIFY(l.isFitPending()); // the bold face is fitted again
    QFont other = bold;
    other.setFamily(QStringLiteral("Times New Roman"));
    QVERIFY(l.setFont(other));
    QCOMPARE(l.pixelSize(), 100);
    QVERIFY(!l.setFont(other));
}

void TestTextLayout::fitFindsTheLargestSizeThatFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("start");

    QTest::newRow("height, two lines") << "First\nSecond" << false << -1 << 300 << 40;
    QTest::newRow("height, from above") << "First\nSecond" << false << -1 << 180 << 400;
    QTest::newRow("height, one line tiny") << "x" << false << -1 << 31 << 100;
    QTest::newRow("width") << "Best before" << false << 600 << -1 << 50;
    QTest::newRow("width, from above") << "Best before" << false << 600 << -1 << 900;
    QTest::newRow("box, width decides") << "A long line of text" << false << 900 << 600 << 60;
    QTest::newRow("box, height decides") << "Tall\nstack\nof\nlines" << false << 2000 << 400 << 60;
    QTest::newRow("vertical, height") << "ABC" << true << -1 << 900 << 60;
    QTest::newRow("vertical, width") << "WiW" << true << 200 << -1 << 60;
    QTest::newRow("vertical, box") << "Wim" << true << 200 << 700 << 60;
}

void TestTextLayout::fitFindsTheLargestSizeThatFits()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, start);

    TextLayout l(arial(start));
    l.setText(text);
    l.setVertical(vertical);
    l.setFixedSize(width, height);
    QVERIFY(l.isFitPending());
    l.fitFont();
    QVERIFY(!l.isFitPending());
    const int px = l.pixelSize();
    QVERIFY2(l.lastFitPasses() <= 12, qPrintable(QString::number(l.lastFitPasses())));

    // What fits is judged with the same measures the item uses.
    const auto fits = [&](int size) {
        TextLayout probe(arial(size));
        probe.setText(text);
        probe.setVertical(vertical);
        bool ok = true;
        if (width > 0)
            ok = ok && textWidth(probe.font(), probe.widestLine()) <= width;
        if (height > 0)
            ok = ok && probe.contentHeight() <= height;
        return ok;
    };
    QVERIFY2(fits(px) || px == TextLayout::MinPixelSize, qPrintable(QString::number(px)));
    // Within one step of the best: the search may stop at a stall of equal measures.
    QVERIFY2(!fits(px + 2) || px >= TextLayout::MaxPixelSize - 1, qPrintable(QString::number(px)));

    // The laid-out mask is the box.
    l.updateContentSize();
    if (width > 0)
        QCOMPARE(l.maskWidth(), width);
    if (height > 0)
        QCOMPARE(l.maskHeight(), height);
}

void TestTextLayout::fitEndsNearTheLargestSize()
{
    // A narrow letter in a very wide box climbs to the largest size: the walk past 3000
    // must refine its step and end (it used to swing around 3000 for ever).
    TextLayout l(arial(100));
    l.setText(QStringLiteral("i"));
    l.setFixedSize(9000, -1);
    l.fitFont();
    QCOMPARE(l.pixelSize(), TextLayout::MaxPixelSize);
    QVERIFY(l.lastFitPasses() <= 40);

    TextLayout box(arial(100));
    box.setText(QStringLiteral("il"));
    box.setFixedSize(9000, 9000);
    box.fitFont();
    QCOMPARE(box.pixelSize(), TextLayout::MaxPixelSize);

    // The other end: a box too small for any size gives the smallest.
    TextLayout tiny(arial(100));
    tiny.setText(QStringLiteral("Much too long for its box"));
    tiny.setFixedSize(40, -1);
    tiny.fitFont();
    QCOMPARE(tiny.pixelSize(), TextLayout::MinPixelSize);
}

void TestTextLayout::fixedWidthTooSmallOverflows()
{
    TextLayout l(arial(100));
    l.setText(QStringLiteral("Overflowing text"));
    l.setFixedSize(40, -1);
    l.fitFont();
    l.updateContentSize();
    QCOMPARE(l.pixelSize(), TextLayout::MinPixelSize);
    QCOMPARE(l.maskWidth(), l.minimumWidth());
    QVERIFY(l.maskWidth() > 40);
}

void TestTextLayout::longAutomaticTextIsCutAtTheLongestLabel()
{
    TextLayout l(arial(200));
    l.setText(QString(200, QLatin1Char('W')));
    l.setLengthLimit(3000);
    l.updateContentSize();
    QCOMPARE(l.maskWidth(), 3000);
    l.setVertical(true);
    l.updateContentSize();
    QCOMPARE(l.maskHeight(), 3000);
}

void TestTextLayout::maskIsOneBitAndMatchesTheLayout_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("px");
    QTest::addColumn<int>("align");
    QTest::newRow("sans left") << "Arial" << 60 << int(Qt::AlignTop | Qt::AlignLeft);
    QTest::newRow("serif centre") << "Times New Roman" << 83 << int(Qt::AlignTop | Qt::AlignHCenter);
    QTest::newRow("mono right") << "Courier New" << 41 << int(Qt::AlignTop | Qt::AlignRight);
    QTest::newRow("sans large") << "Arial" << 420 << int(Qt::AlignTop | Qt::AlignLeft);
}

void TestTextLayout::maskIsOneBitAndMatchesTheLayout()
{
    QFETCH(QString, family);
    QFETCH(int, px);
    QFETCH(int, align);
    const QString text = QStringLiteral("Kelvane 42\nlabel");
    QFont f(family);
    f.setPixelSize(px);
    TextLayout l(f);
    l.setText(text);
    l.setAlignment(Qt::Alignment(align));
    l.setFixedSize(l.minimumWidth() + 200, -1); // room to see the alignment
    l.setPixelSize(px);
    l.updateContentSize();
    QVERIFY(l.renderText());
    QCOMPARE(l.mask().format(), QImage::Format_MonoLSB);
    QCOMPARE(l.mask().size(), QSize(l.maskWidth(), l.maskHeight()));
    for (const QChar c : text)
        QVERIFY(c == QLatin1Char('\n') || l.metrics().inFont(c));

    // Each line's ink lies where the layout puts that line, and spans the glyphs' extent.
    const int step = l.lineStep();
    for (int row = 0; row < 2; ++row) {
        const QString ln = l.line(row);
        const QRect ink = textprobe::inkBox(l.mask(), QRect(0, row * step, l.maskWidth(), step));
        QVERIFY2(!ink.isEmpty(), qPrintable(ln));
        const QRect glyphs = l.metrics().tightBoundingRect(ln); // relative to the pen origin
        QVERIFY2(qAbs(ink.width() - glyphs.width()) <= 2 + glyphs.width() / 50
                && qAbs(ink.height() - glyphs.height()) <= 2,
            qPrintable(QStringLiteral("ink %1x%2, glyphs %3x%4").arg(ink.width()).arg(ink.height())
                           .arg(glyphs.width()).arg(glyphs.height())));
        QVERIFY(qAbs(ink.top() - (row * step + l.metrics().ascent() + glyphs.top())) <= 1);
        const int x0 = l.xForColumn(ln, 0);
        QVERIFY2(qAbs(ink.left() - (x0 + qMax(0, l.metrics().leftBearing(ln.front())))) <= 2,
            qPrintable(QStringLiteral("%1 vs %2").arg(ink.left()).arg(x0)));
    }
    textprobe::save(l.mask(), QStringLiteral("layout-%1-%2").arg(family).arg(px));
}

void TestTextLayout::leftOverhangIsNotCut()
{
    TextLayout l = laidOut(QStringLiteral("jar"), 200);
    QVERIFY(l.metrics().leftBearing(QLatin1Char('j')) < 0);
    const QRect ink = textprobe::inkBox(l.mask());
    QCOMPARE(ink.left(), 0);
    QVERIFY(ink.right() < l.maskWidth());
    // The whole descender of the j is there: its ink is as wide as the glyphs measure.
    QVERIFY(qAbs(ink.width() - l.metrics().tightBoundingRect(QStringLiteral("jar")).width()) <= 2);
}

void TestTextLayout::verticalTextIgnoresAlignment()
{
    const TextLayout left = laidOut(QStringLiteral("AiW"), 90, true, Qt::AlignTop | Qt::AlignLeft);
    const TextLayout right = laidOut(QStringLiteral("AiW"), 90, true, Qt::AlignTop | Qt::AlignRight);
    QCOMPARE(left.mask(), right.mask());
    QCOMPARE(left.lineCount(), 3);
    QCOMPARE(left.maskHeight(), 3 * left.cellHeight());
    // Each character is centred in its cell and sits below the cell's margin.
    const int step = left.lineStep();
    for (int i = 0; i < 3; ++i) {
        const QRect ink = textprobe::inkBox(left.mask(), QRect(0, i * step, left.maskWidth(), step));
        QVERIFY(!ink.isEmpty());
        QVERIFY(qAbs((ink.left() + ink.right()) - (left.maskWidth() - 2)) <= 4);
        QVERIFY(ink.top() >= i * step + step / 14 - 1);
        QVERIFY(ink.bottom() < (i + 1) * step + step / 14);
    }
    textprobe::save(left.mask(), QStringLiteral("layout-vertical"));
}

void TestTextLayout::hugeMaskRendersInStrips()
{
    // Over four million dots the mask is drawn a strip of rows at a time, through a
    // scratch image of at most that many: the glyphs are where they belong ...
    const TextLayout l = laidOut(QStringLiteral("Wj"), 2400);
    QVERIFY(qint64(l.maskWidth()) * l.maskHeight() > 4 * 1024 * 1024);
    const QRect ink = textprobe::inkBox(l.mask());
    const QRect glyphs = l.metrics().tightBoundingRect(QStringLiteral("Wj"));
    QVERIFY(qAbs(ink.left() - glyphs.left()) <= 2);
    QVERIFY(qAbs(ink.width() - glyphs.width()) <= 3);
    QVERIFY(qAbs(ink.top() - (l.metrics().ascent() + glyphs.top())) <= 2);

    // ... and every line of a text of many (four of them cut by a strip's end) has the
    // dots the line has alone.
    const QString line = QStringLiteral("Wgjy|Q");
    const TextLayout one = laidOut(line, 400);
    const TextLayout many = laidOut(QStringList(30, line).join(QLatin1Char('\n')), 400);
    QVERIFY(qint64(many.maskWidth()) * many.maskHeight() > 3 * 4 * 1024 * 1024);
    QCOMPARE(many.maskWidth(), one.maskWidth());
    const int rows = qMin(one.maskHeight(), many.lineStep());
    const qsizetype bytes = (one.maskWidth() + 7) / 8;
    for (int k = 0; k < 30; ++k) {
        for (int y = 0; y < rows; ++y) {
            QVERIFY2(memcmp(many.mask().constScanLine(k * many.lineStep() + y), one.mask().constScanLine(y),
                            size_t(bytes)) == 0,
                     qPrintable(QString("line %1, row %2").arg(k).arg(y)));
        }
    }
}

void TestTextLayout::caretPositionsRoundTrip_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("align");
    QTest::newRow("left") << false << int(Qt::AlignTop | Qt::AlignLeft);
    QTest::newRow("centre") << false << int(Qt::AlignTop | Qt::AlignHCenter);
    QTest::newRow("right") << false << int(Qt::AlignTop | Qt::AlignRight);
    QTest::newRow("vertical") << true << int(Qt::AlignTop | Qt::AlignLeft);
}

void TestTextLayout::caretPositionsRoundTrip()
{
    QFETCH(bool, vertical);
    QFETCH(int, align);
    const QString text = QStringLiteral("ab cd\n\nefgh");
    TextLayout l = laidOut(text, 80, vertical, Qt::Alignment(align));
    for (int i = 0; i <= text.size(); ++i) {
        // A point just inside the character after the caret finds the caret again; in
        // vertical text a newline takes no cell, so the next character's index is found.
        int expected = i;
        while (vertical && expected < text.size() && text.at(expected) == QLatin1Char('\n'))
            ++expected;
        QCOMPARE(l.indexAt(l.caretPoint(i) + QPoint(1, 1)), expected);
    }
    QCOMPARE(l.caretPoint(-5), l.caretPoint(0));
    QCOMPARE(l.caretPoint(999), l.caretPoint(text.size()));
    QCOMPARE(l.indexAt(QPoint(0, -1000)), 0);
    QCOMPARE(l.indexAt(QPoint(0, 100000)), text.size());
    if (vertical) {
        // The top cell holds the first character, also after a leading newline.
        const TextLayout lead = laidOut(QStringLiteral("\nab"), 80, true, Qt::Alignment(align));
        QCOMPARE(lead.indexAt(QPoint(0, -1000)), 1);
        QCOMPARE(lead.indexAt(QPoint(1, 1)), 1);
    }
}

QTEST_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
