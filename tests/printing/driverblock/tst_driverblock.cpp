// The driver settings block over byte fixtures: layouts found (or refused) at their
// offsets, paper fields, and the mode, flag and command texts that each page writes.
#include "printerblock.h"

#include <QtTest>

namespace {

// A block with a private part of `extra` bytes; a layout-B sub-block signed at
// `subOffset` bytes into the private part when it is 0 or more (for extra > 10 the
// offset is also stored as the u16 at private byte 8).
DriverSettingsBlock makeBlock(int extra, int subOffset = -1)
{
    QByteArray bytes(DriverSettingsBlock::PublicSize + extra, '\0');
    DriverSettingsBlock block(bytes);
    block.normalizeSizes();
    QByteArray raw = block.bytes();
    if (extra > 10 && subOffset >= 0) {
        raw[156 + 8] = char(subOffset & 0xFF);
        raw[156 + 9] = char(subOffset >> 8);
    }
    if (subOffset >= 0) {
        const int at = 156 + subOffset + 4;
        if (at + 4 <= raw.size())
            raw.replace(at, 4, "KQVZ");
    }
    return DriverSettingsBlock(raw);
}

QByteArray field256(const QByteArray &text)
{
    QByteArray f(256, '\0');
    f.replace(0, text.size(), text);
    return f;
}

quint32 le32(const QByteArray &b, int at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16
        | quint32(uchar(b[at + 3])) << 24;
}

int le16(const QByteArray &b, int at)
{
    return uchar(b[at]) | uchar(b[at + 1]) << 8;
}

} // namespace

class TestDriverBlock : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data();
    void layouts();
    void commandTable();
    void layoutAPages();
    void layoutBPages();
    void flagZeroChangesOnlyTheMode();
    void paperAndOrientation();
    void smallOverlapIsClampedAtZero();
    void flagReadBackAndRestore();
    void conversions();
    void olderRelease();
};

void TestDriverBlock::layouts_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<int>("subOffset");
    QTest::addColumn<int>("printerType");
    QTest::addColumn<bool>("layoutA");
    QTest::addColumn<int>("layoutB"); // offset from the block's start, -1 none

    QTest::newRow("1300, type 1: A") << 1300 << -1 << 1 << true << -1;
    QTest::newRow("1300, type 64: A") << 1300 << -1 << 64 << true << -1;
    QTest::newRow("1300, type 2: no A") << 1300 << -1 << 2 << false << -1;
    QTest::newRow("1300, type 2, B at u16 offset") << 1300 << 40 << 2 << false << 156 + 40;
    QTest::newRow("1299, type 1: no A") << 1299 << -1 << 1 << false << -1;
    QTest::newRow("B exactly whole") << 1049 << 0 << 4 << false << 156;
    QTest::newRow("B one byte short") << 1100 << 52 << 4 << false << -1;
    QTest::newRow("10 bytes: B at private start, too small") << 10 << 0 << 4 << false << -1;
    QTest::newRow("no private part") << 0 << -1 << 1 << false << -1;
    QTest::newRow("offset far beyond the block") << 1200 << 0xFFFF << 4 << false << -1;
}

void TestDriverBlock::layouts()
{
    QFETCH(int, extra);
    QFETCH(int, subOffset);
    QFETCH(int, printerType);
    QFETCH(bool, layoutA);
    QFETCH(int, layoutB);
    const DriverSettingsBlock block = makeBlock(extra, subOffset);
    QCOMPARE(block.hasLayoutA(printerType), layoutA);
    QCOMPARE(block.layoutBOffset(), layoutB);
}

void TestDriverBlock::commandTable()
{
    // The defaults back dots 2 and overlap 18 give 20, 10 and 12.
    QCOMPARE(PrinterCommands::layoutA(0, 2, 18), QByteArray("^BD20\r\nBD0\r\n"));
    QCOMPARE(PrinterCommands::layoutA(3, 2, 18), QByteArray("^BD0\r\n"));
    QCOMPARE(PrinterCommands::layoutB1(3, 18), QByteArray("^BD10\r\n^O0\r\n^BD0\r\n^R0\r\n"));
    QCOMPARE(PrinterCommands::layoutB2(3, 18), QByteArray("^E30\r\n^D1\r\n"));
    QCOMPARE(PrinterCommands::layoutB1(0, 18), QByteArray("^O0\r\n^D0\r\n"));
    QCOMPARE(PrinterCommands::layoutB2(0, 18), QByteArray("^BD12\r\nBD0\r\n"));
}

void TestDriverBlock::layoutAPages()
{
    DriverSettingsBlock block = makeBlock(1300);
    DriverSettingsBlock::PageContext c; // type 1, 300 x 300, back dots 2, overlap 18, flag 1

    // A page before the last: mode 0, flag 0 already, so the texts stay untouched.
    QVERIFY(block.updateForPage(600, 300, 0, false, false, c)); // paper changed
    QCOMPARE(block.bytes().mid(0x440, 256), QByteArray(256, '\0'));
    QVERIFY(!block.updateForPage(600, 300, 0, false, false, c));

    // The last page carries the mode and the flag, and its text.
    QVERIFY(block.updateForPage(600, 300, 7, false, false, c));
    QCOMPARE(le32(block.bytes(), 0x588), 7u);
    QCOMPARE(le32(block.bytes(), 0x5A0), 1u);
    QCOMPARE(block.bytes().mid(0x440, 256), field256("^BD0\r\n"));
    QVERIFY(!block.updateForPage(600, 300, 7, false, false, c));

    // Back to mode 0: flag cleared, the mode-0 text with backDots + overlap.
    QVERIFY(block.updateForPage(600, 300, 0, false, false, c));
    QCOMPARE(le32(block.bytes(), 0x588), 0u);
    QCOMPARE(le32(block.bytes(), 0x5A0), 0u);
    QCOMPARE(block.bytes().mid(0x440, 256), field256("^BD20\r\nBD0\r\n"));

    // The same block on a type-2 printer gets no layout-A writes at all.
    DriverSettingsBlock other = makeBlock(1300);
    c.printerType = 2;
    other.updateForPage(600, 300, 7, false, false, c);
    QCOMPARE(other.bytes().mid(156), QByteArray(1300, '\0'));
}

void TestDriverBlock::layoutBPages()
{
    DriverSettingsBlock block = makeBlock(1300, 40);
    const int b = 156 + 40;
    DriverSettingsBlock::PageContext c;
    c.printerType = 2;
    c.driverFlag = 2; // any non-zero flag is written as 1

    QVERIFY(block.updateForPage(600, 300, 5, false, false, c));
    QCOMPARE(le16(block.bytes(), b + 0x0E), 5);
    QCOMPARE(int(uchar(block.bytes()[b + 0x418])), 1);
    QCOMPARE(block.bytes().mid(b + 0x118, 256), field256("^BD10\r\n^O0\r\n^BD0\r\n^R0\r\n"));
    QCOMPARE(block.bytes().mid(b + 0x218, 256), field256("^E30\r\n^D1\r\n"));
    // The flag compared as a truth value: the same page again is no change.
    QVERIFY(!block.updateForPage(600, 300, 5, false, false, c));

    QVERIFY(block.updateForPage(600, 300, 0, false, false, c));
    QCOMPARE(le16(block.bytes(), b + 0x0E), 0);
    QCOMPARE(int(uchar(block.bytes()[b + 0x418])), 0);
    QCOMPARE(block.bytes().mid(b + 0x118, 256), field256("^O0\r\n^D0\r\n"));
    QCOMPARE(block.bytes().mid(b + 0x218, 256), field256("^BD12\r\nBD0\r\n"));
    QCOMPARE(block.commandText(b + 0x218), QByteArray("^BD12\r\nBD0\r\n"));

    // Both layouts in one block, each handled by itself.
    DriverSettingsBlock both = makeBlock(1300, 0);
    c.printerType = 64;
    QVERIFY(both.updateForPage(600, 300, 9, false, false, c));
    QCOMPARE(le32(both.bytes(), 0x588), 9u);
    QCOMPARE(le16(both.bytes(), 156 + 0x0E), 9);
    QCOMPARE(both.driverMode(64), 9u);
}

void TestDriverBlock::flagZeroChangesOnlyTheMode()
{
    for (int extra : {1300}) {
        DriverSettingsBlock block = makeBlock(extra, 40);
        DriverSettingsBlock::PageContext c;
        c.driverFlag = 0;
        block.updateForPage(600, 300, 0, false, false, c);
        const QByteArray before = block.bytes();
        QVERIFY(block.updateForPage(600, 300, 4, false, false, c));
        const QByteArray after = block.bytes();
        // Only the two mode fields differ.
        for (int i = 0; i < before.size(); ++i) {
            const bool modeByte = (i >= 0x588 && i < 0x58C) || (i >= 156 + 40 + 0x0E && i < 156 + 40 + 0x10);
            if (!modeByte)
                QVERIFY2(before[i] == after[i], qPrintable(QString::number(i, 16)));
        }
        QCOMPARE(block.bytes().mid(0x440, 256), QByteArray(256, '\0'));
    }
}

void TestDriverBlock::paperAndOrientation()
{
    DriverSettingsBlock block = makeBlock(0);
    DriverSettingsBlock::PageContext c;
    QVERIFY(block.updateForPage(600, 300, 0, false, true, c));
    QCOMPARE(block.paperWidth(), 254);
    QCOMPARE(block.paperLength(), 508);
    QCOMPARE(block.orientation(), 2);
    QVERIFY(block.updateForPage(600, 300, 0, false, false, c));
    QCOMPARE(block.paperWidth(), 508);
    QCOMPARE(block.paperLength(), 254);
    QCOMPARE(block.orientation(), 1);

    // Copies: one per page when the job sends the document several times.
    block.setCopies(3);
    QVERIFY(!block.updateForPage(600, 300, 0, false, false, c));
    QCOMPARE(block.copies(), 3);
    QVERIFY(block.updateForPage(600, 300, 0, true, false, c));
    QCOMPARE(block.copies(), 1);

    block.setFields(0);
    block.setPaperSizeDots(1200, 1800, 300, 300);
    QCOMPARE(block.fields(), 0xCu);
    QCOMPARE(block.paperWidth(), 1016);
    QCOMPARE(block.paperLength(), 1524);
}

void TestDriverBlock::smallOverlapIsClampedAtZero()
{
    QCOMPARE(PrinterCommands::layoutB1(1, 4), QByteArray("^BD0\r\n^O0\r\n^BD0\r\n^R0\r\n"));
    QCOMPARE(PrinterCommands::layoutB2(0, 4), QByteArray("^BD0\r\nBD0\r\n"));
    QCOMPARE(PrinterCommands::layoutA(0, -30, 4), QByteArray("^BD0\r\nBD0\r\n"));

    DriverSettingsBlock block = makeBlock(1300, 40);
    DriverSettingsBlock::PageContext c;
    c.printerType = 2;
    c.tileOverlap = 4;
    block.updateForPage(10, 10, 1, false, false, c);
    block.updateForPage(10, 10, 0, false, false, c);
    QVERIFY(!block.bytes().contains("4294967"));
}

void TestDriverBlock::flagReadBackAndRestore()
{
    DriverSettingsBlock block = makeBlock(1300, 40);
    QByteArray raw = block.bytes();
    raw[0x5A0] = 3;
    DriverSettingsBlock a(raw);
    QCOMPARE(a.driverFlag(1), 0); // layout B's byte wins
    raw[156 + 40 + 0x418] = 1;
    QCOMPARE(DriverSettingsBlock(raw).driverFlag(5), 1);
    QCOMPARE(makeBlock(1300).driverFlag(5), 0);
    QCOMPARE(makeBlock(100).driverFlag(5), 5); // neither reaches: kept

    // A job that ends early puts the driver's own fields back.
    DriverSettingsBlock job = makeBlock(1300, 40);
    DriverSettingsBlock::PageContext c;
    job.updateForPage(600, 300, 6, false, false, c);
    const QByteArray saved = job.driverFields();
    job.updateForPage(600, 300, 0, false, false, c);
    QCOMPARE(job.driverMode(1), 0u);
    job.restoreDriverFields(saved);
    QCOMPARE(job.driverMode(1), 6u);
    QCOMPARE(job.driverFlag(0), 1);
}

void TestDriverBlock::conversions()
{
    QCOMPARE(DriverSettingsBlock::dotsToTenthsMm(300, 300), 254);
    QCOMPARE(DriverSettingsBlock::dotsToTenthsMm(203, 203), 254);
    QCOMPARE(DriverSettingsBlock::dotsToTenthsMm(1, 304.8), 1); // 0.8333 up
    QCOMPARE(DriverSettingsBlock::tenthsMmToDots(254, 300), 300);
    QCOMPARE(DriverSettingsBlock::tenthsMmToDots(1143, 304.8), 1372); // 45 in at 304.8 dpi
}

void TestDriverBlock::olderRelease()
{
    // Layout A on a Pelix only, layout B never.
    DriverSettingsBlock::PageContext c;
    c.olderRelease = true;
    DriverSettingsBlock both = makeBlock(1300, 0);
    QVERIFY(both.updateForPage(600, 300, 5, false, false, c));
    QCOMPARE(le32(both.bytes(), 0x588), 5u);
    QCOMPARE(le16(both.bytes(), 156 + 0x0E), 0);
    QCOMPARE(both.driverMode(1, true), 5u);
    QCOMPARE(both.driverMode(2, true), 0u);
    QCOMPARE(both.driverFlag(0, true), 1); // layout A's flag, B not read

    DriverSettingsBlock vonta = makeBlock(1300);
    c.printerType = 64;
    vonta.updateForPage(600, 300, 5, false, false, c);
    QCOMPARE(vonta.bytes().mid(156), QByteArray(1300, '\0'));
}

QTEST_GUILESS_MAIN(TestDriverBlock)
#include "tst_driverblock.moc"
