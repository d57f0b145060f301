/*
 * Checks a fraction type that holds either an exact reduced ratio or an approximate double, along
 * with the checked multiplication and the rounding used beside it. Rows from the _data functions
 * feed the test of the same name, and each fraction row compares exactness, value and printed text
 * together, since a right value can hide a wrong form. Exact results print as a ratio such as 3/4,
 * approximate ones as a decimal.
 */
#include "fraction.h"
#include "rounding.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestFraction : public QObject
{
    Q_OBJECT

private slots:
    void parseAndPrint_data();
    void parseAndPrint();
    void multiply_data();
    void multiply();
    void inverse();
    void equality();
    void checkedMultiplyThrows();
    void roundHalfUp_data();
    void roundHalfUp();
};

void TestFraction::parseAndPrint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");

    QTest::newRow("3/4") << "3/4" << true << 0.75 << "3/4";
    QTest::newRow("6/8 reduces") << "6/8" << true << 0.75 << "3/4";
    QTest::newRow("0/5 reduces to 0/1") << "0/5" << true << 0.0 << "0/1";
    QTest::newRow("decimal") << "0.5" << false << 0.5 << "0.5";
    QTest::newRow("bad text") << "abc" << true << 1.0 << "1/1";
    QTest::newRow("empty") << "" << true << 1.0 << "1/1";
    QTest::newRow("missing denominator") << "3/" << true << 3.0 << "3/1";
    // The numerator -3 is replaced by 1 and the denominator is kept, hence 1/4 rather than the 1/1
    // that unusable text gives.
    QTest::newRow("negative numerator counts as 1") << "-3/4" << true << 0.25 << "1/4";
    QTest::newRow("negative decimal") << "-0.5" << true << 1.0 << "1/1";
    QTest::newRow("inf") << "inf" << true << 1.0 << "1/1";
    QTest::newRow("nan") << "nan" << true << 1.0 << "1/1";
    // A decimal zero falls back to 1/1, unlike the ratio 0/5 above, which stays zero.
    QTest::newRow("zero decimal") << "0" << true << 1.0 << "1/1";
    // 1e400 is beyond the range of a double, whose largest value is about 1.8e308.
    QTest::newRow("too large") << "1e400" << true << 1.0 << "1/1";
    QTest::newRow("large approximate") << "1e20" << false << 1e20 << "1e+20";
    QTest::newRow("g6 precision") << "1234567" << false << 1234567.0 << "1.23457e+06";
}

void TestFraction::parseAndPrint()
{
    QFETCH(QString, text);
    QFETCH(bool, exact);
    QFETCH(double, value);
    QFETCH(QString, printed);

    const Fraction f(text);
    QCOMPARE(f.isExact(), exact);
    QCOMPARE(f.value(), value);
    QCOMPARE(f.toString(), printed);
    // Texts are compared rather than values because printing keeps six digits: 1234567 prints as
    // 1.23457e+06, which reads back as 1234570 but prints the same again.
    QCOMPARE(Fraction(f.toString()).toString(), printed); // the text form survives a round trip
}

void TestFraction::multiply_data()
{
    QTest::addColumn<Fraction>("a");
    QTest::addColumn<Fraction>("b");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("printed");

    const quint64 two32 = quint64(1) << 32;
    QTest::newRow("exact times exact") << Fraction(2, 3) << Fraction(9, 10) << true << 0.6 << "3/5";
    // 2^32 * 2^32 is 2^64, one more than a quint64 holds, and would wrap to 0. The product must
    // turn approximate instead.
    QTest::newRow("wraps past 2^64") << Fraction(two32, 1) << Fraction(two32, 1) << false
                                     << 18446744073709551616.0 << "1.84467e+19";
    QTest::newRow("overflow throws inside") << Fraction(quint64(1) << 40, 1) << Fraction(quint64(1) << 40, 1)
                                            << false << std::ldexp(1.0, 80) << "1.20893e+24";
    // The factor is dropped, not multiplied in: QCOMPARE tolerates a relative difference of about
    // 1e-12 between doubles, so a leftover 1e-7 would fail the value check.
    QTest::newRow("near one stays exact") << Fraction(1, 3) << Fraction(1.0000001) << true << 1.0 / 3.0 << "1/3";
    // The value is 1, yet it prints as "1" and not "1/1", because the result is no longer exact.
    QTest::newRow("far from one turns approximate") << Fraction(1, 3) << Fraction(3.0) << false << 1.0 << "1";
    QTest::newRow("exact zero stays exact") << Fraction(0, 1) << Fraction(0.5) << true << 0.0 << "0/1";
    QTest::newRow("two approximations") << Fraction(0.5) << Fraction(0.5) << false << 0.25 << "0.25";
}

void TestFraction::multiply()
{
    QFETCH(Fraction, a);
    QFETCH(Fraction, b);
    QFETCH(bool, exact);
    QFETCH(double, value);
    QFETCH(QString, printed);

    const Fraction p = a * b;
    QCOMPARE(p.isExact(), exact);
    QCOMPARE(p.value(), value);
    QCOMPARE(p.toString(), printed);
}

void TestFraction::inverse()
{
    const Fraction zero(0, 1);
    QVERIFY(zero.inverse().isExact());
    // Inverting swaps the two parts without a check for zero, so 1/0 is a legal exact fraction
    // whose value is infinite.
    QCOMPARE(zero.inverse().toString(), QString("1/0"));
    QVERIFY(std::isinf(zero.inverse().value()));

    QCOMPARE(Fraction(0.25).inverse().value(), 4.0);
    QVERIFY(!Fraction(0.25).inverse().isExact());

    // Dividing multiplies by the inverse: 3/4 * 10/9 = 30/36, reduced by 6 to 5/6.
    QCOMPARE((Fraction(3, 4) / Fraction(9, 10)).toString(), QString("5/6"));
}

void TestFraction::equality()
{
    QVERIFY(Fraction(6, 8) == Fraction(3, 4));
    QVERIFY(Fraction(3, 4) != Fraction(3, 5));
    QVERIFY(Fraction(0.5) == Fraction(0.5));
    QVERIFY(Fraction(0.5) != Fraction(0.25));
    // An approximation carries the ratio 1/1; that must not make it equal to exact 1/1.
    QVERIFY(Fraction(1, 1) != Fraction(7.0));
    // Asked again with the operands swapped, so that the exactness of both sides has to count.
    QVERIFY(Fraction(7.0) != Fraction(1, 1));
    QVERIFY(Fraction() == Fraction(QString("1/1")));
}

void TestFraction::checkedMultiplyThrows()
{
    QCOMPARE(checkedMultiply(6, 7), quint64(42));
    // 2^33 * 2^33 is 2^66, past the 64 bits of the result.
    QVERIFY_THROWS_EXCEPTION(kelvane::overflow_error, checkedMultiply(quint64(1) << 33, quint64(1) << 33));
}

void TestFraction::roundHalfUp_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("2.5") << 2.5 << 3;
    // Halves go towards positive infinity, not away from zero, so -2.5 gives -2 where std::round
    // would give -3.
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("1828.8") << 1828.8 << 1829;
    QTest::newRow("-0.4") << -0.4 << 0;
    // Values outside the range of int are clamped to its nearest end, since converting them
    // directly is undefined behaviour.
    QTest::newRow("huge") << 1e300 << std::numeric_limits<int>::max();
    QTest::newRow("-huge") << -1e300 << std::numeric_limits<int>::min();
    QTest::newRow("nan") << std::nan("") << 0;
}

void TestFraction::roundHalfUp()
{
    QFETCH(double, in);
    QFETCH(int, out);
    // The leading :: is needed: inside the class the plain name finds this test slot, which takes
    // no arguments.
    QCOMPARE(::roundHalfUp(in), out);
}

QTEST_APPLESS_MAIN(TestFraction)
#include "tst_fraction.moc"
