/*
 * Checks that hexadecimal supply identifiers decode into the expected field values, and that bad
 * ones leave every field at zero. The init functions take bytes and a length and load a stock that
 * the argument-free getters then read, so the tests share that state and load it before reading.
 * current() gathers the getters into one Stock, which QCOMPARE compares whole and prints through
 * toString().
 */
#include "supply.h"

#include <QByteArray>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Field order matters: current(), toString() and the braced test rows all list the values by
// position, so a field inserted in the middle shifts them.
struct Stock
{
    int widthInches, widthFrac, color, format, material, rollFeet;
    int secColor, secWidthInches, secWidthFrac, slit;
    int lengthInches, lengthFrac, gap;
};

Stock current()
{
    return {getRollWidthInches(), getRollWidthFrac(), getColor(), getFormat(),
            getMaterialType(), getRollLengthFeet(), getSecondaryColor(),
            getSecColorWidthInches(), getSecColorWidthFrac(), getSlit(),
            getNonContinuousLengthInt(), getNonContinuousLengthFrac(), getNonContiguousGapWidth()};
}

bool operator==(const Stock &a, const Stock &b)
{
    // Comparing raw bytes works because Stock holds only ints and so has no padding; a field of
    // another size or type could break this.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

char *toString(const Stock &s)
{
    const int values[] = {s.widthInches, s.widthFrac, s.color, s.format, s.material,
                          s.rollFeet, s.secColor, s.secWidthInches, s.secWidthFrac, s.slit,
                          s.lengthInches, s.lengthFrac, s.gap};
    QByteArrayList parts;
    for (int v : values)
        parts << QByteArray::number(v);
    // Qt Test frees this text with delete[], so it has to come from new[], as qstrdup's does.
    return qstrdup(parts.join(' ').constData());
}

const Stock Empty{};

// The record a supply editor writes: fields packed by the documented bit layout.
QByteArray record(quint64 value)
{
    // number() drops leading zeros and the padding restores them: the format 40 row gives
    // 140000014000010, fifteen digits, and becomes 0140000014000010.
    return QByteArray::number(value, 16).toUpper().rightJustified(16, '0');
}

} // namespace

Q_DECLARE_METATYPE(Stock)

class TestSupply : public QObject
{
    Q_OBJECT

private slots:
    void decodesRecords_data();
    void decodesRecords();
    void badIdentifiersGiveTheEmptyStock_data();
    void badIdentifiersGiveTheEmptyStock();
    void readsNoFurtherThanItsLength();
};

void TestSupply::decodesRecords_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<Stock>("stock");

    // Roll width 4 in, colour 1, format 2, material 1, 100 ft, secondary colour 3 at 1 in.
    const Stock defaults{4, 0, 1, 2, 1, 100, 3, 1, 0, 0, 0, 0, 0};
    // Roll length starts at bit 37; bits 39, 42 and 43 are set here, giving 4 + 32 + 64 = 100
    // feet.
    QTest::newRow("default record") << QByteArray("00098C8021004040") << false << defaults;
    QTest::newRow("lower case") << QByteArray("00098c8021004040") << false << defaults;
    QTest::newRow("printer's 20 characters")
        << QByteArray("00098C80210040401A2B") << true << defaults;
    QTest::newRow("record through trim") << QByteArray("00098C8021004040") << true << defaults;
    QTest::newRow("padded") << QByteArray("  00098C8021004040\r\n") << true << defaults;

    // Separate labels (format 3): width 2 8/16, colour 7, material 5, 250 ft,
    // label length 3 4/16, gap 2; the continuous fields read 0.
    const quint64 labels = (quint64(2) << 4) | (quint64(8) << 10) | (quint64(7) << 14)
        | (quint64(3) << 23) | (quint64(5) << 29) | (quint64(250) << 37) | (quint64(3) << 47)
        | (quint64(4) << 53) | (quint64(2) << 57);
    // From bit 47 up the format decides the meaning: 3 << 47 is a label length of 3 here, while
    // the same bits give secondary colour 3 in the default record.
    QTest::newRow("separate labels")
        << record(labels) << false << Stock{2, 8, 7, 3, 5, 250, 0, 0, 0, 0, 3, 4, 2};

    // Every field at its largest value, continuous layout (format 0).
    const quint64 fullContinuous = ~quint64(0) & ~quint64(0xF) & ~(quint64(0x3F) << 23);
    QTest::newRow("full continuous fields")
        << record(fullContinuous) << false << Stock{63, 15, 511, 0, 255, 1023, 15, 63, 15, 7, 0, 0, 0};
    // Format 40 (shrink tubing) with its length sixteenths.
    const quint64 tubing = (quint64(1) << 4) | (quint64(40) << 23) | (quint64(10) << 53);
    // The continuous layout would read 10 << 53 as a secondary width of 40, since that field
    // starts two bits lower.
    QTest::newRow("format 40") << record(tubing) << true << Stock{1, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 10, 0};
}

void TestSupply::decodesRecords()
{
    QFETCH(QByteArray, identifier);
    QFETCH(bool, trim);
    QFETCH(Stock, stock);
    // Without this, a field the decoder left untouched could match through the previous row's
    // value.
    initSupply("", 0); // start from the empty stock
    const int held = trim ? initTrimSupply(identifier.constData(), int(identifier.size()))
                          : initSupply(identifier.constData(), int(identifier.size()));
    QCOMPARE(held, 1);
    QCOMPARE(current(), stock);
}

void TestSupply::badIdentifiersGiveTheEmptyStock_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("trim");

    QTest::newRow("null") << QByteArray() << 16 << false;
    QTest::newRow("negative length") << QByteArray("00098C8021004040") << -5 << true;
    QTest::newRow("short") << QByteArray("00098C80210040") << 14 << true;
    QTest::newRow("short for initSupply") << QByteArray("00098C80210040") << 14 << false;
    QTest::newRow("20 characters to initSupply") << QByteArray("00098C80210040401A2B") << 20 << false;
    QTest::newRow("not hexadecimal") << QByteArray("00098C80210040G0") << 16 << false;
    QTest::newRow("twenty zeros") << QByteArray("00000000000000000000") << 20 << true;
    // The literal is split because \0 followed by 21 would be read as one octal escape; the
    // explicit 17 keeps the bytes after the NUL.
    QTest::newRow("NUL inside") << QByteArray("00098C80\0" "21004040", 17) << 17 << true;
    QTest::newRow("very long junk") << QByteArray(100000, 'Z') << 100000 << true;
}

void TestSupply::badIdentifiersGiveTheEmptyStock()
{
    QFETCH(QByteArray, identifier);
    QFETCH(int, length);
    QFETCH(bool, trim);
    // Loading a non-zero stock first shows that the failing call clears it.
    QVERIFY(initSupply("00098C8021004040", 16)); // some stock before
    // constData() on a null QByteArray points to an empty string, so the null pointer has to be
    // passed explicitly.
    const char *bytes = identifier.isNull() ? nullptr : identifier.constData();
    trim ? initTrimSupply(bytes, length) : initSupply(bytes, length);
    QCOMPARE(current(), Empty);
}

void TestSupply::readsNoFurtherThanItsLength()
{
    // Exactly the record's bytes, with no terminating NUL behind them: under
    // AddressSanitizer any read past the end fails the test.
    std::unique_ptr<char[]> exact(new char[16]);
    std::memcpy(exact.get(), "00098C8021004040", 16);
    QCOMPARE(initTrimSupply(exact.get(), 16), 1);
    QCOMPARE(getRollLengthFeet(), 100);
    QCOMPARE(initSupply(exact.get(), 16), 1);
    QCOMPARE(getSecondaryColor(), 3);
    // A length that claims less than the buffer holds: only that much is read.
    QCOMPARE(initTrimSupply("00098C80210040401A2B", 15), 0);
    // The record loaded just above must be gone after the rejected call.
    QCOMPARE(current(), Empty);
}

// Needs only a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSupply)
#include "tst_supply.moc"
