/*
 * Checks a text item from outside by changing it and reading it back: through a TextState and a
 * bit mask, by scaling and sizing, by saving and loading its record, and through merge values.
 * stateOf() gives the whole state for one comparison, loadRecord() reads bytes as a chosen file
 * version, and OldRecord writes the bytes an older version would have held. Sizes are in inches at
 * the item's interface and in dots in the layout, so many expected values are inches times dpi.
 * Printer, history and colours are shared, so init() resets them and tests put back other settings
 * they change.
 */
#include "textfixture.h"
#include "streamversion.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>

#include <limits>

#include <cmath>

using namespace textfixture;

// Lets QTest store a TextState in a data column. It has to stand outside any namespace and before
// the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(TextState)

// The text item: its menu record, box and border rules, scaling and fitting, the label
// file record across versions, copies, merge keys and special text, colours.
class TestTextItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void newItemIsAutomatic();
    void stateFieldsApply_data();
    void stateFieldsApply();
    void stateRoundTrip();
    void borderInsetsTheText();
    void fixedBoxFitsTheFont_data();
    void fixedBoxFitsTheFont();
    void scaling_data();
    void scaling();
    void setSizeReachesTheRequestedSize();
    void resolutionChangeKeepsInches();
    void fontsFollowCanvasYAndLengthTheFeed_data();
    void fontsFollowCanvasYAndLengthTheFeed();
    void canvasWideBox();
    void anchorKeepsTheCentre();
    void itemOffTheEdgeComesBack();
    void recordRoundTrip();
    void sceneReadsTextItems();
    void olderRecords_data();
    void olderRecords();
    void damagedRecordValuesAreClamped();
    void refusedRecords();
    void automaticAxisBesideFixedKeepsItsFactorAcrossResolutions();
    void cloneCopiesAndRecordsNothing();
    void mergeKeyTakesTheValue();
    void specialTextExpandsAndMerges();
    void emptyTextShowsAMarkerThatNeverPrints();
};

namespace {

// One label-file item record of an older version, built field by field.
struct OldRecord
{
    // Left alone, the record is in the current format; a test lowers this to get an older layout.
    int version = FileVersion;
    // -1 marks a side that is automatic, that is, follows the text.
    double boxWidth = -1, boxHeight = -1;
    QString key, text = QStringLiteral("Old label");
    qint32 lineWidth = 0, lineStyle = 0;
    QString family = QStringLiteral("Arial");
    qint32 pixelSize = 60;
    // Qt's flags for left and top. Versions before 2000020 hold a small code in this place
    // instead, so the same number can mean another alignment there.
    qint32 alignment = 0x21;
    // The record has two anchor flags; the loaded item goes by the second.
    bool firstAnchor = false, anchor = false, vertical = false;
    // The font size after fitting to the box, kept beside the unfitted pixelSize.
    qint32 workingSize = 60;
    // -10 in both is what an item that is not being edited writes.
    qint32 selectionAnchor = -10, caret = -10;

    // Writes the fields in the order of the given version. QDataStream stores no names or types,
    // so a field that is left out or moved shifts all that follow; order and C++ types must match
    // what load() reads.
    QByteArray bytes() const
    {
        QByteArray data;
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(kelvane::StreamVersion);
        // The part in front of the text fields: locked, x, y, z, rotation and the two scale
        // factors as fractions.
        out << false << 0.5 << 0.25 << 1.0 << 0.0 << QStringLiteral("1/1") << QStringLiteral("1/1");
        // From 2000022 on, text, special text and key stand together before the box. Earlier
        // versions have the key after the box and the text after the font's style flags, hence the
        // two opposite tests below.
        if (version >= 2000022)
            out << text << QString() << key;
        if (version >= 2000018)
            out << boxWidth << boxHeight;
        if (version < 2000022)
            out << key;
        out << lineWidth << lineStyle << family << pixelSize << false << false << false;
        if (version < 2000022)
            out << text;
        out << alignment << false << false;
        // Older records end without these fields, so fields set in the struct do not reach the
        // bytes of such a version.
        if (version >= 2000020)
            out << firstAnchor << anchor << vertical;
        if (version >= 2000021)
            out << workingSize;
        if (version >= 2000023)
            out << selectionAnchor << caret;
        return data;
    }
};

// The version tells load() which layout to expect and is independent of how the bytes were made,
// so a test can pair a record with a wrong one. The stream settings must equal those used for
// writing.
bool loadRecord(TextItem &item, const QByteArray &data, int version)
{
    QDataStream in(data);
    in.setVersion(kelvane::StreamVersion);
    return item.load(in, version);
}

TextState stateOf(const TextItem *item)
{
    TextState s;
    item->textState(&s);
    return s;
}

} // namespace

// Qt Test calls a _data function before init(), so this makes the printer known to the first of
// them as well.
void TestTextItem::initTestCase()
{
    usePrinter(203);
}

// Several tests change the printer, the history or print mode. Resetting them here means that a
// test cut short by a failed check does not upset the next one.
void TestTextItem::init()
{
    usePrinter(203);
    History::instance()->clear();
    CanvasItem::setBlackOnWhite(false);
}

// Works without a scene: the item and its child have to be complete as soon as they are
// constructed.
void TestTextItem::newItemIsAutomatic()
{
    TextItem item;
    QCOMPARE(item.type(), int(ItemType::Text));
    QCOMPARE(item.child()->type(), int(ItemType::TextChild));
    QCOMPARE(item.boxWidth(), -1.0);
    QCOMPARE(item.boxHeight(), -1.0);
    QVERIFY(!item.hasAnchor() && !item.isInverse() && !item.isOpaque() && !item.child()->isVertical());
    QVERIFY(!item.usesSmartText());
    QVERIFY(!item.isEditing());
    QVERIFY(!item.isScalableX()); // no text yet
}

// Each row applies a state under a mask to a 12-point item. The expected state is compared as a
// whole, so a field changed by mistake fails the row too.
void TestTextItem::stateFieldsApply_data()
{
    QTest::addColumn<unsigned>("mask");
    QTest::addColumn<TextState>("state");
    QTest::addColumn<TextState>("expected");

    TextState base;
    base.fontSize = 12;
    // Returns a changed copy of the base state, so each row names only what differs from a fresh
    // 12-point item.
    const auto with = [&](auto change) {
        TextState s = base;
        change(s);
        return s;
    };
    QTest::newRow("width capped at 30 in")
        << unsigned(TextState::WidthBit) << with([](TextState &s) { s.width = 40; })
        << with([](TextState &s) { s.width = 30; });
    QTest::newRow("height capped at 9 in")
        << unsigned(TextState::HeightBit) << with([](TextState &s) { s.height = 12; })
        << with([](TextState &s) { s.height = 9; });
    // Without a line nothing is drawn, but the width of 5 is remembered for the time when a line
    // style is chosen again.
    QTest::newRow("no line keeps its width")
        << unsigned(TextState::LineStyleBit | TextState::LineWidthBit)
        << with([](TextState &s) { s.lineStyle = 0; s.lineWidth = 5; })
        << with([](TextState &s) { s.lineStyle = 0; s.lineWidth = 5; });
    // 1 point would be about 3 dots at 203 dpi and is raised to 25 dots. Read back, 25 x 72 / 203
    // is 8.9, which is shown as 9 points.
    QTest::newRow("font size 1 pt is the smallest size")
        << unsigned(TextState::FontSizeBit) << with([](TextState &s) { s.fontSize = 1; })
        << with([](TextState &s) { s.fontSize = 9; }); // 25 dots at 203 dpi
    QTest::newRow("style only")
        << unsigned(TextState::BoldBit | TextState::ItalicBit | TextState::UnderlineBit)
        << with([](TextState &s) { s.bold = s.italic = s.underline = true; })
        << with([](TextState &s) { s.bold = s.italic = s.underline = true; });
    QTest::newRow("centre, inverse, opaque")
        << unsigned(TextState::AlignmentBit | TextState::InverseBit | TextState::OpaqueBit)
        << with([](TextState &s) { s.alignment = 2; s.inverse = s.opaque = true; })
        << with([](TextState &s) { s.alignment = 2; s.inverse = s.opaque = true; });
    // Vertical and the font family are set in the state but not in the mask, so they must not
    // reach the item.
    QTest::newRow("unmasked fields stay")
        << unsigned(TextState::AnchorBit)
        << with([](TextState &s) { s.anchor = true; s.vertical = true; s.fontFamily = QStringLiteral("Courier New"); })
        << with([](TextState &s) { s.anchor = true; });
}

void TestTextItem::stateFieldsApply()
{
    QFETCH(unsigned, mask);
    QFETCH(TextState, state);
    QFETCH(TextState, expected);
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Fields"), 12);
    item->applyState(&state, mask);
    QCOMPARE(stateOf(item), expected);
}

void TestTextItem::stateRoundTrip()
{
    // Every field that the menu sets comes back as it was, also through undo of an apply.
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Round\ntrip"));
    TextState s;
    s.lock = true;
    s.lineStyle = 2;
    s.lineWidth = 4;
    s.alignment = 1;
    s.inverse = true;
    s.opaque = true;
    s.fontFamily = QStringLiteral("Times New Roman");
    s.fontSize = 18;
    s.bold = true;
    s.underline = true;
    s.width = 2.5;
    s.height = 1.25;
    s.anchor = true;
    s.vertical = true;
    const TextState before = stateOf(item);
    // The step is made before the change and is handed only the old state. The new one has to be
    // picked up from the item later, and the redo at the end shows that it was.
    History::instance()->add(new OpText(QList<TextItem *>{item}, QList<TextState>{before}));
    item->applyState(&s, AllFields);
    QCOMPARE(stateOf(item), s);
    QVERIFY(item->usesSmartText());
    QVERIFY(History::instance()->undo());
    QCOMPARE(stateOf(item), before);
    QVERIFY(History::instance()->redo());
    QCOMPARE(stateOf(item), s);
}

void TestTextItem::borderInsetsTheText()
{
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Boxed"));
    // Taken before there is a border, as the text's own size for the sums below.
    const QSizeF d = item->child()->displaySize();
    TextState s;
    s.lineStyle = 1;
    s.lineWidth = 3;
    item->applyState(&s, TextState::LineStyleBit | TextState::LineWidthBit);
    // The text moves in by the line's width plus 2 dots: 3 + 2 = 5.
    QCOMPARE(item->child()->pos(), QPointF(5, 5));
    // A pen is drawn centred on the rectangle's edge, so the rectangle is smaller than the item's
    // outline: twice the inset of 5, less one line width of 3, makes 7 more than the text. It
    // starts at 1, half the line width rounded down.
    QCOMPARE(item->rect(), QRectF(1, 1, d.width() + 7, d.height() + 7));
    QCOMPARE(item->pen().width(), 3);

    s.lineStyle = 0;
    s.lineWidth = 5;
    item->applyState(&s, TextState::LineStyleBit | TextState::LineWidthBit);
    // Style 0 takes away the line and the margin, and the rectangle is the bare text again, but
    // the stored width of 5 is kept.
    QCOMPARE(item->pen().width(), 0);
    QCOMPARE(item->inset(), 0);
    QCOMPARE(item->borderWidth(), 5);
    QCOMPARE(item->rect(), QRectF(0, 0, d.width(), d.height()));

    // A width from a damaged file is bounded, so the margins around the text stay in range.
    s.lineStyle = 1;
    s.lineWidth = std::numeric_limits<int>::max();
    item->applyState(&s, TextState::LineStyleBit | TextState::LineWidthBit);
    // The pen stops at 1000 dots, and the inset follows the same rule as before: 1000 + 2.
    QCOMPARE(item->pen().width(), 1000);
    QCOMPARE(item->inset(), 1002);

    // A style below 0 (a damaged file) draws no line, as style 0 does.
    s.lineStyle = -1;
    s.lineWidth = 4;
    item->applyState(&s, TextState::LineStyleBit | TextState::LineWidthBit);
    QCOMPARE(item->pen().width(), 0);
    QCOMPARE(item->inset(), 0);
    QCOMPARE(item->borderWidth(), 4);

    // A box narrower than the border's margins leaves no room to fit into: the text keeps
    // its font size and its natural width.
    s.lineStyle = 1;
    s.lineWidth = 3;
    s.width = 0.02; // 4 dots at 203 dpi, margins 2 x 5
    item->applyState(&s, TextState::LineStyleBit | TextState::LineWidthBit | TextState::WidthBit);
    const TextLayout &l = item->child()->layout();
    // 4 dots less margins of 10 is below 0. Such a width must not be used for fitting, yet the
    // side still counts as fixed, so the item cannot be scaled in x.
    QVERIFY(l.fixedWidth() <= 0);
    QCOMPARE(item->child()->pixelSize(), item->child()->baseFont().pixelSize());
    QCOMPARE(l.maskWidth(), l.minimumWidth());
    QVERIFY(!item->isScalableX());
}

// A side of -1 is automatic. With the border of 4 the inset is 6 on each side, so the box of 3 x 1
// inches at 300 dpi leaves 888 x 288 dots for the text.
void TestTextItem::fixedBoxFitsTheFont_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QString>("text");
    QTest::newRow("203, width") << 203 << 2.0 << -1.0 << 0 << "Best before";
    QTest::newRow("300, height") << 300 << -1.0 << 0.5 << 0 << "Lot 42\nBatch 7";
    QTest::newRow("300, box with border") << 300 << 3.0 << 1.0 << 4 << "Handle with care";
    QTest::newRow("203, vertical box") << 203 << 0.5 << 3.0 << 0 << "UP";
}

void TestTextItem::fixedBoxFitsTheFont()
{
    QFETCH(int, dpi);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(int, lineWidth);
    QFETCH(QString, text);
    usePrinter(dpi);
    Scene scene;
    TextItem *item = addText(scene, text);
    TextState s;
    s.width = width;
    s.height = height;
    s.lineStyle = lineWidth > 0 ? 1 : 0;
    s.lineWidth = lineWidth;
    // The row with this text is the vertical one; the data has no column for it.
    s.vertical = text == QLatin1String("UP");
    item->applyState(&s, TextState::WidthBit | TextState::HeightBit | TextState::LineStyleBit
                             | TextState::LineWidthBit | TextState::VerticalBit);
    const TextLayout &l = item->child()->layout();
    const int margin = 2 * item->inset();
    // The box in dots, inside the border; the text fits it and nearly fills one side.
    if (width > 0) {
        QCOMPARE(l.maskWidth(), qRound(width * dpi) - margin);
        // Fitting may only stay below the box, never go beyond it.
        QVERIFY(textWidth(l.font(), l.widestLine()) <= l.maskWidth());
    }
    if (height > 0) {
        QCOMPARE(l.maskHeight(), qRound(height * dpi) - margin);
        QVERIFY(l.contentHeight() <= l.maskHeight());
    }
    // How much of each fixed side the text fills; an automatic side counts as 0 so that it cannot
    // satisfy the check.
    const double fillW = width > 0 ? double(textWidth(l.font(), l.widestLine())) / l.maskWidth() : 0;
    const double fillH = height > 0 ? double(l.contentHeight()) / l.maskHeight() : 0;
    // Only the tighter side limits the font, so one of the two must be more than nine tenths full.
    // This catches a font that fits merely because it is much too small.
    QVERIFY2(qMax(fillW, fillH) > 0.9, qPrintable(QStringLiteral("%1 %2").arg(fillW).arg(fillH)));
    // The box is what the item measures, in inches.
    const QSizeF inches = item->size();
    if (width > 0)
        QVERIFY(qAbs(inches.width() * dpi - qRound(width * dpi)) <= 1); // the border is inside
    QVERIFY(item->usesSmartText());
    // An automatic width can be scaled, a fixed one cannot.
    QCOMPARE(item->isScalableX(), !(width > 0));
}

// Rows with changes set to false are refused as a whole, and the item must then keep its rectangle
// exactly.
void TestTextItem::scaling_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<double>("boxHeight");
    QTest::addColumn<QString>("sx");
    QTest::addColumn<QString>("sy");
    QTest::addColumn<int>("basePixelFactor"); // base font pixel size multiplied by
    QTest::addColumn<bool>("changes");

    // Scaling up on both axes enlarges the base font, here to four times its pixels for a factor
    // of 3, while the shown size is still exactly three times as large. At 203 dpi, 12 points are
    // 34 dots, so the base becomes 136.
    QTest::newRow("3 x 3 renders at 4x") << "Scale me" << false << -1.0 << -1.0 << "3/1" << "3/1" << 4 << true;
    QTest::newRow("9/10 shrinks") << "Scale me" << false << -1.0 << -1.0 << "9/10" << "9/10" << 1 << true;
    // Enlarging one axis alone leaves the base font as it is.
    QTest::newRow("x only") << "Scale me" << false << -1.0 << -1.0 << "2/1" << "1/1" << 1 << true;
    QTest::newRow("empty text") << "" << false << -1.0 << -1.0 << "2/1" << "2/1" << 1 << false;
    QTest::newRow("fixed width, y only") << "Scale me" << false << 2.0 << -1.0 << "2/1" << "1/1" << 1 << false;
    QTest::newRow("both fixed") << "Scale me" << false << 2.0 << 0.5 << "2/1" << "3/1" << 1 << false;
    // A factor of 0 would leave nothing to see and no inverse to undo it with.
    QTest::newRow("factor 0 ignored") << "Scale me" << false << -1.0 << -1.0 << "0/1" << "1/1" << 1 << false;
    // Beside a fixed side the font stays fitted to it; the automatic side is stretched.
    QTest::newRow("fixed height, x narrower") << "Scale me" << false << -1.0 << 0.5 << "1/2" << "1/1" << 1 << true;
    QTest::newRow("fixed height, x wider") << "Scale me" << false << -1.0 << 0.5 << "5/4" << "1/1" << 1 << true;
    QTest::newRow("vertical, fixed width, y shorter") << "UP" << true << 0.5 << -1.0 << "1/1" << "4/5" << 1 << true;
}

void TestTextItem::scaling()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(double, boxWidth);
    QFETCH(double, boxHeight);
    QFETCH(QString, sx);
    QFETCH(QString, sy);
    QFETCH(int, basePixelFactor);
    QFETCH(bool, changes);
    Scene scene;
    TextItem *item = addText(scene, text, 12);
    TextState s;
    s.width = boxWidth;
    s.height = boxHeight;
    s.vertical = vertical;
    item->applyState(&s, TextState::WidthBit | TextState::HeightBit | TextState::VerticalBit);
    // Measured after the box and direction are applied, because these change the size that the
    // factors refer to.
    const QRectF before = item->rect();
    const int basePx = item->child()->baseFont().pixelSize();
    // Beside a fixed side the font was fitted to the box; scaling the other side must not fit it
    // again.
    const int fittedPx = item->child()->pixelSize();
    const Fraction fx(sx), fy(sy);
    item->scale(fx, fy);
    if (!changes) {
        QCOMPARE(item->rect(), before);
        return;
    }
    QCOMPARE(item->child()->baseFont().pixelSize(), basePx * basePixelFactor);
    if (boxWidth > 0 || boxHeight > 0)
        QCOMPARE(item->child()->pixelSize(), fittedPx);
    // The shown size is exactly the scaled size (the glyphs are fitted, then stretched by
    // at most the last dot).
    QCOMPARE(item->rect().width(), double(qRound(fx.value() * before.width())));
    QCOMPARE(item->rect().height(), double(qRound(fy.value() * before.height())));
    // The undo of a scale goes back within a dot.
    item->scale(fx.inverse(), fy.inverse());
    // Two roundings, one on the way out and one on the way back, may leave a difference of one
    // dot.
    QVERIFY(qAbs(item->rect().width() - before.width()) <= 1);
    QVERIFY(qAbs(item->rect().height() - before.height()) <= 1);
}

// Asks for inches and allows a miss of one dot: 2 x 0.75 inches at 203 dpi are 406 x 152 dots. The
// proportions differ from the text's own, so both axes must be handled separately.
void TestTextItem::setSizeReachesTheRequestedSize()
{
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Sized"));
    const QSizeF size = item->size();
    item->setSize(size); // the same size changes nothing
    QCOMPARE(item->size(), size);
    item->setSize(QSizeF(2.0, 0.75));
    QVERIFY(qAbs(item->size().width() - 2.0) * 203 <= 1);
    QVERIFY(qAbs(item->size().height() - 0.75) * 203 <= 1);
}

void TestTextItem::resolutionChangeKeepsInches()
{
    // A printer of another resolution prints the texts at the same size in inches: a
    // fixed box, a fixed height beside an automatic width, and an automatic item.
    Scene scene;
    TextItem *boxed = addText(scene, QStringLiteral("Boxed text"));
    TextState s;
    s.width = 2.0;
    s.height = 0.5;
    boxed->applyState(&s, TextState::WidthBit | TextState::HeightBit);
    TextItem *tall = addText(scene, QStringLiteral("Tall"));
    // The state is used again with an automatic width, so this item has only its height of 0.5
    // inch fixed.
    s.width = -1;
    tall->applyState(&s, TextState::WidthBit | TextState::HeightBit);
    TextItem *free = addText(scene, QStringLiteral("Free"));
    const QSizeF tallBefore = tall->size();
    const QSizeF freeBefore = free->size();

    // The items stay in the scene during the change, so they have to follow it without being saved
    // and loaded.
    Config::instance()->setPrinterType(32); // 203 -> 300 dpi
    // Without a border the mask is the whole box: 2.0 x 300 and 0.5 x 300 dots.
    QCOMPARE(boxed->child()->layout().maskWidth(), 600);
    QCOMPARE(boxed->child()->layout().maskHeight(), 150);
    QVERIFY(qAbs(boxed->size().width() - 2.0) * 300 <= 1);
    QVERIFY(qAbs(tall->size().height() - 0.5) * 300 <= 1);
    // This width follows from a font that is fitted again in whole dots, so it may differ by 0.02
    // inch, which is 6 dots at 300 dpi; the other sizes are held to 1 or 2 dots.
    QVERIFY(qAbs(tall->size().width() - tallBefore.width()) <= 0.02);
    QVERIFY(qAbs(free->size().width() - freeBefore.width()) * 300 <= 2);
    QVERIFY(qAbs(free->size().height() - freeBefore.height()) * 300 <= 2);
}

void TestTextItem::fontsFollowCanvasYAndLengthTheFeed_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("pixels"); // of 24 points
    QTest::newRow("feed along canvas y") << 0 << 102; // 24 / 72 x 304.8
    QTest::newRow("feed along canvas x") << 1 << 100; // 24 / 72 x 300
}

// The font size follows the resolution along canvas y, whichever printer direction that is, while
// the limit on length is the feed's and holds for both canvas axes. Running both orientations
// keeps the two rules apart.
void TestTextItem::fontsFollowCanvasYAndLengthTheFeed()
{
    // A printer of 300 dots across and 304.8 along the feed, labels up to 68 inches.
    QFETCH(int, orientation);
    QFETCH(int, pixels);
    Config *config = Config::instance();
    config->setPrinterType(64);
    config->setOrientation(orientation);
    // Files and printer have the same resolution here, so no conversion takes part in the results.
    config->setFileDpi(config->printerDpi());
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("WWWWWWWWWW"));
    QCOMPARE(item->child()->baseFont().pixelSize(), pixels);
    // The stored resolution is a whole number; the cast drops the fraction, so 304.8 becomes 304.
    QCOMPARE(item->dpiAtCreation(), int(config->printerDpi().height()));
    // The menu shows the same 24 points in both orientations, although the pixel sizes differ.
    QCOMPARE(stateOf(item).fontSize, 24);

    // Nothing is longer than the longest label in dots along the feed, whichever canvas
    // axis the text runs along: laid out, and scaled.
    const int longest = qRound(304.8 * 68);
    TextState s;
    s.fontSize = 2000; // the largest font, 3000 dots
    item->applyState(&s, TextState::FontSizeBit);
    QCOMPARE(item->child()->pixelSize(), int(TextLayout::MaxPixelSize));
    // Ten letters at 3000 dots each would be longer than this, so the mask is cut at the limit.
    QCOMPARE(item->child()->layout().maskWidth(), longest);
    // The shorter text leaves room below the limit, so that scaling can be tried on both sides of
    // it.
    item->setText(QStringLiteral("WW"));
    const int natural = qRound(item->rect().width());
    // One dot beyond the longest label: the scale is refused as a whole and not cut down to the
    // limit.
    item->scale(Fraction(quint64(longest + 1), quint64(natural)), Fraction());
    QCOMPARE(qRound(item->rect().width()), natural); // refused
    item->scale(Fraction(quint64(longest - 100), quint64(natural)), Fraction());
    QCOMPARE(qRound(item->rect().width()), longest - 100);
    // init() resets the printer, but this setting is put back here.
    config->setOrientation(0);
}

void TestTextItem::canvasWideBox()
{
    // A box side that is not a number is the canvas side: files may hold one, and the menu
    // passes on a typed "nan".
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Across the label"));
    TextState s;
    s.width = std::numeric_limits<double>::quiet_NaN();
    s.lineStyle = 1;
    s.lineWidth = 3;
    // NaN compares false with everything, so a plain "greater than 30" or "less than 0" test does
    // not catch it, and an equality check fails even against itself. Hence the isnan() checks
    // below.
    item->applyState(&s, TextState::WidthBit | TextState::LineStyleBit | TextState::LineWidthBit);
    QVERIFY(std::isnan(item->boxWidth())); // not taken for more than 30 inches
    const int canvas = Config::instance()->canvasSize().width();
    // A line of 3 gives an inset of 5, so the text gets the canvas width less 10 dots.
    QCOMPARE(item->child()->layout().maskWidth(), canvas - 2 * item->inset());
    QVERIFY(textWidth(item->child()->layout().font(), item->child()->layout().widestLine()) <= canvas);
    QVERIFY(item->usesSmartText());
    // The canvas width counts as a fixed side, although it is not a number; the height is still
    // automatic.
    QVERIFY(!item->isScalableX());
    QVERIFY(item->isScalableY());

    // The record must keep the NaN itself and not the canvas width of the day, so that the box
    // follows the canvas where it is read.
    const QByteArray data = kelvane::test::savedBytes(*item);
    TextItem read;
    QVERIFY(loadRecord(read, data, FileVersion));
    QVERIFY(std::isnan(read.boxWidth()));
    QCOMPARE(read.width(), Fraction());
    QCOMPARE(read.height(), Fraction());
    QCOMPARE(read.child()->layout().maskWidth(), item->child()->layout().maskWidth());
    QCOMPARE(read.child()->pixelSize(), item->child()->pixelSize());
}

void TestTextItem::anchorKeepsTheCentre()
{
    Scene scene;
    // The grid could shift the item and with it the centre that is being compared.
    Config::instance()->setSnapToGrid(false);
    TextItem *item = addText(scene, QStringLiteral("Anchored"));
    item->setPos(400, 300);
    TextState s;
    s.anchor = true;
    item->applyState(&s, TextState::AnchorBit);
    // The centre is compared in scene coordinates, because the text's new size changes both the
    // item's own centre and its position. Half of an odd size does not fall on a whole dot, which
    // is why 1 is allowed.
    const QPointF centre = item->mapToScene(item->localCenter());
    item->setText(QStringLiteral("Anchored and longer\nover two lines"));
    QVERIFY(qAbs(item->mapToScene(item->localCenter()).x() - centre.x()) <= 1);
    QVERIFY(qAbs(item->mapToScene(item->localCenter()).y() - centre.y()) <= 1);
    Config::instance()->setSnapToGrid(true);
}

// Changing the text brings back an item that lies wholly beyond the left or top edge. Only the
// axis that is outside goes to 0; the other keeps its value, as the 40 and the 30 show.
void TestTextItem::itemOffTheEdgeComesBack()
{
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Away"));
    Config::instance()->setSnapToGrid(false);
    item->setPos(-5000, 40);
    item->setText(QStringLiteral("Away!"));
    QCOMPARE(item->pos(), QPointF(0, 40));
    item->setPos(30, -5000);
    item->setText(QStringLiteral("Away"));
    QCOMPARE(item->pos(), QPointF(30, 0));
    Config::instance()->setSnapToGrid(true);
}

// Reads the saved bytes field by field and then through load(). A mistake that save() and load()
// share would pass a plain round trip, but not the first part.
void TestTextItem::recordRoundTrip()
{
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Stored\nitem"));
    TextState s;
    s.fontFamily = QStringLiteral("Courier New");
    s.fontSize = 20;
    s.italic = true;
    s.lineStyle = 2;
    s.lineWidth = 6;
    s.alignment = 2;
    s.opaque = true;
    s.height = 1.0;
    s.anchor = true;
    item->applyState(&s, AllFields);
    // The height is fixed, so only the automatic width takes the factor, and the record then holds
    // a width factor other than 1.
    item->scale(Fraction(QStringLiteral("3/2")), Fraction());

    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(kelvane::StreamVersion);
        item->save(out);
        QCOMPARE(out.status(), QDataStream::Ok);
    }
    // The tail of the record, field by field (after the common and merge parts).
    {
        QDataStream in(data);
        in.setVersion(kelvane::StreamVersion);
        bool locked;
        double x, y, z, r, bw, bh;
        QString w, h, text, special, key, family;
        qint32 lineWidth, lineStyle, px, align, working, anchorIndex, caret;
        // The types declared here decide how many bytes each read takes, so they must be the ones
        // that save() writes.
        bool bold, italic, underline, inverse, opaque, a1, a2, vertical;
        in >> locked >> x >> y >> z >> r >> w >> h >> text >> special >> key >> bw >> bh >> lineWidth
            >> lineStyle >> family >> px >> bold >> italic >> underline >> align >> inverse >> opaque
            >> a1 >> a2 >> vertical >> working >> anchorIndex >> caret;
        QCOMPARE(in.status(), QDataStream::Ok);
        // With the stream at its end, no unread field is left behind the caret.
        QVERIFY(in.atEnd());
        QCOMPARE(text, QStringLiteral("Stored\nitem"));
        QCOMPARE(bw, -1.0);
        QCOMPARE(bh, 1.0);
        QCOMPARE(lineWidth, 6);
        QCOMPARE(lineStyle, 2);
        QCOMPARE(family, QStringLiteral("Courier New"));
        // The unfitted size: 20 / 72 x 203 is 56.4, stored as 56. The size fitted to the height of
        // 1 inch is the separate working size below.
        QCOMPARE(px, qRound(20 / 72.0 * 203));
        QCOMPARE(align, qint32(Qt::AlignTop | Qt::AlignHCenter));
        // Both anchor flags are written with the same value, so it does not matter which one a
        // reader takes.
        QVERIFY(italic && !bold && opaque && !inverse && a1 && a2 && !vertical);
        QCOMPARE(working, item->child()->pixelSize());
        QCOMPARE(anchorIndex, -10);
        QCOMPARE(caret, -10);
    }
    TextItem copy;
    QVERIFY(loadRecord(copy, data, FileVersion));
    QCOMPARE(stateOf(&copy), stateOf(item));
    QCOMPARE(copy.text(), item->text());
    QCOMPARE(copy.child()->pixelSize(), item->child()->pixelSize());
    QCOMPARE(copy.width(), item->width());
    QCOMPARE(copy.height(), item->height());
    QCOMPARE(copy.rect(), item->rect());
}

// The writing scene ends with its block, so what is checked afterwards can come only from the
// bytes.
void TestTextItem::sceneReadsTextItems()
{
    // A label of texts through the scene's item section: one being edited comes back
    // selected and editing, with its caret.
    QByteArray data;
    {
        Scene scene;
        activate(scene);
        addText(scene, QStringLiteral("First"));
        TextItem *edited = addText(scene, QStringLiteral("Second"));
        edited->setSelected(true);
        edited->startEditing();
        edited->child()->setCursor(3);
        QDataStream out(&data, QIODevice::WriteOnly);
        out.setVersion(kelvane::StreamVersion);
        scene.save(out);
    }
    Scene scene;
    QDataStream in(data);
    in.setVersion(kelvane::StreamVersion);
    QVERIFY(scene.load(in, FileVersion));
    QStringList texts;
    TextItem *editing = nullptr;
    for (QGraphicsItem *g : scene.canvasItems()) {
        // Comes before the cast: a wrong type ends the test here.
        QCOMPARE(g->type(), int(ItemType::Text));
        auto *t = static_cast<TextItem *>(g);
        texts << t->text();
        if (t->isEditing())
            editing = t;
    }
    // Sorted, so the test does not depend on the order in which the scene lists its items.
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    QVERIFY(editing && editing->isSelected());
    QCOMPARE(editing->text(), QStringLiteral("Second"));
}

// One record is changed from row to row and bytes() is called for each, so fields set for an
// earlier row carry over into the later ones.
void TestTextItem::olderRecords_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("anchor");

    OldRecord r;
    r.version = 2000019;
    // The number 2 is kept for all rows: before 2000020 it is a code that means centred, and from
    // 2000020 on it is Qt's flag for right.
    r.alignment = 2;
    QTest::newRow("2000019: alignment code") << r.bytes() << r.version << r.text
                                             << int(Qt::AlignTop | Qt::AlignHCenter) << false;
    r.version = 2000020;
    r.firstAnchor = false;
    r.anchor = true;
    QTest::newRow("2000020: raw flags, second anchor holds")
        << r.bytes() << r.version << r.text << int(Qt::AlignRight) << true;
    r.version = 2000021;
    r.text = QStringLiteral("Inline text");
    QTest::newRow("2000021: inline key and text")
        << r.bytes() << r.version << r.text << int(Qt::AlignRight) << true;
    // The anchor is still set in the record, but this version does not write it, so the item must
    // load without one.
    r.version = 2000017;
    QTest::newRow("2000017: no box, no anchor")
        << r.bytes() << r.version << r.text << int(Qt::AlignTop | Qt::AlignHCenter) << false;
}

// load() has to fill what an old record lacks with defaults and still read the fields behind the
// gap from the right place.
void TestTextItem::olderRecords()
{
    QFETCH(QByteArray, data);
    QFETCH(int, version);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, anchor);
    TextItem item;
    QVERIFY(loadRecord(item, data, version));
    QCOMPARE(item.text(), text);
    QCOMPARE(int(item.child()->alignment()), alignment);
    QCOMPARE(item.hasAnchor(), anchor);
    QCOMPARE(item.child()->baseFont().family(), QStringLiteral("Arial"));
    QVERIFY(!item.isEditing());
}

void TestTextItem::damagedRecordValuesAreClamped()
{
    // A size of 0 and caret indices beyond the text (a damaged or hand-made file).
    OldRecord r;
    r.text = QStringLiteral("abc");
    // A font of 0 pixels cannot be laid out; both sizes are raised to the smallest one.
    r.pixelSize = 0;
    r.workingSize = 0;
    r.selectionAnchor = 1;
    r.caret = 99;
    Scene scene;
    // Made with new and handed to the scene, unlike the items on the stack that are only loaded
    // and looked at.
    auto *item = new TextItem;
    QVERIFY(loadRecord(*item, r.bytes(), FileVersion));
    scene.addCanvasItem(item);
    QCOMPARE(item->child()->baseFont().pixelSize(), int(TextLayout::MinPixelSize));
    QCOMPARE(item->child()->pixelSize(), int(TextLayout::MinPixelSize));
    QVERIFY(item->isEditing()); // it was saved while being edited
    QCOMPARE(item->child()->selectionAnchor(), 0);
    // 99 is cut to the length of "abc".
    QCOMPARE(item->child()->caret(), 3);
    paint(scene); // drawing the selection stays inside the text
    // The edit begins with the text as loaded: ending it unchanged records nothing.
    item->setSelected(false);
    QCOMPARE(History::instance()->undoCount(), 0);

    // A negative anchor means no edit, even beside a caret that lies within the text; it is
    // replaced by the usual -10.
    r.selectionAnchor = -3;
    r.caret = 2;
    TextItem other;
    QVERIFY(loadRecord(other, r.bytes(), FileVersion));
    QVERIFY(!other.isEditing());
    QCOMPARE(other.child()->selectionAnchor(), -10);
}

void TestTextItem::refusedRecords()
{
    OldRecord r;
    const QByteArray whole = r.bytes();
    TextItem cut;
    // The record ends in two four-byte numbers. Without the last 5 bytes, the caret and one byte
    // of the selection anchor are missing, and load() must report this instead of returning a
    // half-read item.
    QVERIFY(!loadRecord(cut, whole.left(whole.size() - 5), FileVersion));

    // Starts recording only after the cut record, so the count of 1 belongs to the version message
    // alone.
    kelvane::test::MessageRecorder messages;
    TextItem future;
    // The bytes are those of a valid record; the newer version number alone is reason to refuse
    // them.
    QVERIFY(!loadRecord(future, whole, FileVersion + 1));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.contains(QStringLiteral("(2000025 != 2000024)")));
}

void TestTextItem::automaticAxisBesideFixedKeepsItsFactorAcrossResolutions()
{
    // Made at 203 dpi with a fixed height and a width factor of 2, read at 300 dpi: the
    // fixed height is the same in inches and the automatic width keeps its factor.
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("Across"));
    TextState s;
    s.height = 0.5;
    item->applyState(&s, TextState::HeightBit);
    item->scale(Fraction(QStringLiteral("2/1")), Fraction());
    const Fraction factor = item->width();
    // Saved while the printer still has 203 dpi; the switch below must come after it.
    const QByteArray data = kelvane::test::savedBytes(*item);
    usePrinter(300);
    // Tells the loader which resolution the record's dots refer to, as it now differs from the
    // printer's.
    Config::instance()->setFileDpi(QSizeF(203, 203));
    TextItem read;
    QVERIFY(loadRecord(read, data, FileVersion));
    // The factor is a ratio and needs no conversion, whereas the fixed height goes from 102 to 150
    // dots.
    QCOMPARE(read.width(), factor);
    QCOMPARE(read.height(), Fraction());
    QCOMPARE(read.child()->layout().maskHeight(), 150);
}

void TestTextItem::cloneCopiesAndRecordsNothing()
{
    Scene scene;
    activate(scene);
    TextItem *item = addText(scene, QStringLiteral("Original"));
    TextState s;
    s.lineStyle = 1;
    s.lineWidth = 2;
    s.width = 3.0;
    s.vertical = false;
    s.inverse = true;
    s.opaque = true;
    item->applyState(&s, TextState::LineStyleBit | TextState::LineWidthBit | TextState::WidthBit
                             | TextState::InverseBit | TextState::OpaqueBit);
    // An edit in progress on the original.
    item->setSelected(true);
    // Copying in the middle of an edit is the hard case: the clone must get the typed text, but
    // neither the edit nor its undo step.
    item->startEditing();
    item->child()->setCursor(int(item->text().size()));
    type(scene, QStringLiteral(" copy"));
    QVERIFY(item->isEditing());
    // Taken while the edit is open; its own step is not counted yet.
    const int recorded = History::instance()->undoCount();

    // The clone belongs to no scene, so the pointer owns it and deletes it at reset().
    std::unique_ptr<CanvasItem> copy(item->clone());
    auto *clone = static_cast<TextItem *>(copy.get());
    QCOMPARE(History::instance()->undoCount(), recorded);
    QVERIFY(!clone->isEditing());
    QCOMPARE(clone->text(), QStringLiteral("Original copy"));
    QCOMPARE(stateOf(clone), stateOf(item));
    QCOMPARE(clone->rect(), item->rect());
    QCOMPARE(clone->pos(), item->pos());
    // Goes away before the original's edit ends, so the step checked next cannot have come from
    // the clone or its destruction.
    copy.reset();
    // The original's edit is still one step, on the original.
    item->setSelected(false);
    QCOMPARE(History::instance()->undoCount(), recorded + 1);
    QVERIFY(History::instance()->undo());
    QCOMPARE(item->text(), QStringLiteral("Original"));
}

void TestTextItem::mergeKeyTakesTheValue()
{
    // Declared before the scene and therefore destroyed after it. Its values are where the item
    // looks up a key.
    kelvane::test::RegisteredMainWindow window;
    window.values.insert(QStringLiteral("Price"), QStringLiteral("4.99"));
    Scene scene;
    TextItem *item = addText(scene, QStringLiteral("typed"));
    TextState s;
    s.mergeKey = QStringLiteral("Price");
    // Setting the key replaces the typed text at once with the value the window holds for it.
    item->applyState(&s, TextState::MergeKeyBit);
    QCOMPARE(item->text(), QStringLiteral("4.99"));
    // The result tells the caller whether the item uses that key: Taken for its own, NotConcerned
    // for any other, in which case the text stays as it is.
    QCOMPARE(item->applyMergeKey(QStringLiteral("Price"), QStringLiteral("5.49")), int(MergeItem::Taken));
    QCOMPARE(item->text(), QStringLiteral("5.49"));
    QCOMPARE(item->applyMergeKey(QStringLiteral("Other"), QStringLiteral("x")), int(MergeItem::NotConcerned));
    // A data item is not edited: activation leaves it as it is.
    item->activate();
    QVERIFY(!item->isEditing());
}

void TestTextItem::specialTextExpandsAndMerges()
{
    kelvane::test::RegisteredMainWindow window;
    window.values.insert(QStringLiteral("_ROW"), QStringLiteral("7"));
    Scene scene;
    activate(scene);
    TextItem *item = addText(scene, QStringLiteral("Item %_ROW%"));
    // With this key the typed text becomes a template, held as the special text, and text() gives
    // the expanded form in which %_ROW% stands as 7.
    item->setMergeKey(MergeKeys::Special);
    QCOMPARE(item->specialText(), QStringLiteral("Item %_ROW%"));
    QCOMPARE(item->text(), QStringLiteral("Item 7"));

    // A merge run replaces the keys one by one and shows the result at its end.
    QCOMPARE(item->applyMergeKey(QStringLiteral("_ROW"), QStringLiteral("8")), int(MergeItem::Taken));
    // The special key comes last and ends the run; only then is the text compared with the new
    // value.
    QCOMPARE(item->applyMergeKey(MergeKeys::Special, QString()), int(MergeItem::Taken));
    QCOMPARE(item->text(), QStringLiteral("Item 8"));

    // Editing edits the template; the end of the edit expands it and is one undo step.
    item->setSelected(true);
    item->activate();
    QVERIFY(item->isEditing());
    QCOMPARE(item->text(), QStringLiteral("Item %_ROW%"));
    // During an edit the template is on view, and a merge must not write into it.
    QCOMPARE(item->applyMergeKey(QStringLiteral("_ROW"), QStringLiteral("9")), int(MergeItem::NotConcerned));
    item->child()->setCursor(int(item->text().size()));
    type(scene, QStringLiteral("!"));
    item->setSelected(false);
    QCOMPARE(item->specialText(), QStringLiteral("Item %_ROW%!"));
    // Expands with the window's 7 again: the 8 belonged to the merge run and was not kept.
    QCOMPARE(item->text(), QStringLiteral("Item 7!"));
    QCOMPARE(History::instance()->undoCount(), 1);
    QVERIFY(History::instance()->undo());
    // One undo takes back the template and the expanded text together. The merge run before the
    // edit has left no step of its own.
    QCOMPARE(item->specialText(), QStringLiteral("Item %_ROW%"));
    QCOMPARE(item->text(), QStringLiteral("Item 7"));
    QVERIFY(History::instance()->redo());
    QCOMPARE(item->text(), QStringLiteral("Item 7!"));

    // Editing without a change records nothing.
    item->setSelected(true);
    item->activate();
    item->setSelected(false);
    QCOMPARE(History::instance()->undoCount(), 1);
}

void TestTextItem::emptyTextShowsAMarkerThatNeverPrints()
{
    Scene scene;
    TextItem *item = addText(scene, QString());
    CanvasItem::setForegroundColor(Qt::black);
    CanvasItem::setBackgroundColor(QColor(250, 250, 0));
    item->updateColors();
    // The marker's colour is the middle between foreground and background, channel by channel: 250
    // / 2 = 125, and 0 stays 0.
    QCOMPARE(item->brush().color(), QColor(125, 125, 0));
    CanvasItem::setBackgroundColor(Qt::white);
    item->updateColors();
    QCOMPARE(item->brush().color(), QColor(Qt::lightGray)); // (127,127,127) is too close to grey
    CanvasItem::setBlackOnWhite(true);
    item->updateColors();
    // Print mode removes the marker, so a text item without text leaves no mark on a label.
    QCOMPARE(item->brush().style(), Qt::NoBrush);
    CanvasItem::setBlackOnWhite(false);
    item->setText(QStringLiteral("Now with text"));
    QCOMPARE(item->brush().style(), Qt::NoBrush);

    // Print mode ends an edit without recording it.
    item->setSelected(true);
    item->startEditing();
    item->child()->setText(QStringLiteral("typed"));
    // Print mode is switched on with the edit still open and changed. Ending the edit here must
    // not add a step, or printing would alter the undo history.
    CanvasItem::setBlackOnWhite(true);
    item->updateColors();
    QVERIFY(!item->isEditing());
    QCOMPARE(History::instance()->undoCount(), 0);
    CanvasItem::setBlackOnWhite(false);
}

QTEST_MAIN(TestTextItem)
#include "tst_textitem.moc"
