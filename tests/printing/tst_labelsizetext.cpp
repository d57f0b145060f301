// The arithmetic of the label setup's size fields: dots to text with the pull onto round
// values at 304.8 dpi, text to dots with its cap, and the step buttons.

#include "labelsizetext.h"

#include <QTest>

// Checks the label size conversions as plain functions, with no dialog involved. Qt Test calls
// each _data slot first, then runs the slot of the same name once per row, fetching the columns by
// name. Values in a row must therefore follow the order and types of its addColumn calls. Units 0
// means inches with three decimals, 1 millimetres with one.
class TestLabelSizeText : public QObject
{
    Q_OBJECT

private slots:
    void textFromDots_data();
    void textFromDots();
    void dotsFromText_data();
    void dotsFromText();
    void steps_data();
    void steps();
};

void TestLabelSizeText::textFromDots_data()
{
    QTest::addColumn<int>("dots");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("text");

    // 40 dots would be 0.197 inch, so 41 is the smallest count that reaches 0.2 at this
    // resolution.
    QTest::newRow("203 dpi, the 0.2 inch floor") << 41 << 203.0 << 0 << "0.202";
    QTest::newRow("300 dpi, the 0.2 inch floor") << 60 << 300.0 << 0 << "0.200";
    QTest::newRow("203 dpi, 4 inches") << 812 << 203.0 << 0 << "4.000";
    QTest::newRow("whole dpi is never pulled") << 301 << 300.0 << 0 << "1.003";
    // 305 / 304.8 is 1.0007, which plain rounding would show as 1.001.
    QTest::newRow("304.8: 305 dots pulled back from 1.001") << 305 << 304.8 << 0 << "1.000";
    QTest::newRow("304.8: 229 dots pulled from 0.751") << 229 << 304.8 << 0 << "0.750";
    QTest::newRow("304.8: 76 dots pulled up from 0.249") << 76 << 304.8 << 0 << "0.250";
    QTest::newRow("304.8: 1219 dots, 3.999 up to 4") << 1219 << 304.8 << 0 << "4.000";
    // No round value is near 0.328, so the pull must leave it alone.
    QTest::newRow("304.8: 100 dots stay 0.328") << 100 << 304.8 << 0 << "0.328";
    QTest::newRow("300 dpi in millimetres") << 1001 << 300.0 << 1 << "84.8";
    QTest::newRow("203 dpi in millimetres") << 812 << 203.0 << 1 << "101.6";
    QTest::newRow("304.8 in millimetres") << 305 << 304.8 << 1 << "25.4";
    QTest::newRow("no dots") << 0 << 300.0 << 0 << "0.000";
}

void TestLabelSizeText::textFromDots()
{
    QFETCH(int, dots);
    QFETCH(double, dpi);
    QFETCH(int, units);
    QFETCH(QString, text);
    // The comparison is on strings, so trailing zeros and the number of decimals count.
    QCOMPARE(labelsize::text(dots, dpi, units), text);
}

void TestLabelSizeText::dotsFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("dots");

    QTest::newRow("inches at 203") << "0.1" << 203.0 << 0 << 20;
    QTest::newRow("inches at 304.8, half up") << "1" << 304.8 << 0 << 305;
    // 1001 dots show as 84.8, but 84.8 / 25.4 * 300 is 1001.6, which rounds to 1002. The round
    // trip is not exact, so callers cannot detect an unchanged size by converting its text back.
    QTest::newRow("millimetres read back a dot off") << "84.8" << 300.0 << 1 << 1002;
    QTest::newRow("another unit takes dots") << "12" << 300.0 << 2 << 12;
    // 5000 * 300 would be 1,500,000 dots.
    QTest::newRow("capped") << "5000" << 300.0 << 0 << 1000000;
    QTest::newRow("capped in millimetres") << "999999" << 300.0 << 1 << 1000000;
    // Unreadable and empty text give 0 dots, the same result as a typed zero.
    QTest::newRow("no number") << "abc" << 300.0 << 0 << 0;
    QTest::newRow("empty") << "" << 300.0 << 0 << 0;
    QTest::newRow("a comma is a decimal point too") << "1,5" << 300.0 << 0 << 450;
}

void TestLabelSizeText::dotsFromText()
{
    QFETCH(QString, text);
    QFETCH(double, dpi);
    QFETCH(int, units);
    QFETCH(int, dots);
    QCOMPARE(labelsize::dots(text, dpi, units), dots);
}

void TestLabelSizeText::steps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("down");
    QTest::addColumn<double>("maxInches");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("result");

    // A step is 0.25 inch: 0.300 - 0.25 leaves 0.050, which is raised to one step.
    QTest::newRow("down from 0.300") << "0.300" << true << 4.0 << 0 << "0.250";
    QTest::newRow("down stops at one step") << "0.250" << true << 4.0 << 0 << "0.250";
    QTest::newRow("down below a step comes up to it") << "0.1" << true << 4.0 << 0 << "0.250";
    QTest::newRow("up") << "1" << false << 4.0 << 0 << "1.250";
    QTest::newRow("up stops at the maximum") << "3.900" << false << 4.0 << 0 << "4.000";
    QTest::newRow("up from the maximum") << "4.000" << false << 4.0 << 0 << "4.000";
    QTest::newRow("millimetres down") << "7.0" << true << 4.0 << 1 << "5.0";
    QTest::newRow("millimetres down stops at 5") << "5.0" << true << 4.0 << 1 << "5.0";
    // The maximum stays in inches whatever the units: 100 + 5 passes 4 * 25.4 = 101.6.
    QTest::newRow("millimetres up to the maximum") << "100.0" << false << 4.0 << 1 << "101.6";
    // Unlike the conversion to dots, stepping from unreadable text gives an empty string.
    QTest::newRow("no number") << "x" << false << 4.0 << 0 << "";
}

void TestLabelSizeText::steps()
{
    QFETCH(QString, text);
    QFETCH(bool, down);
    QFETCH(double, maxInches);
    QFETCH(int, units);
    QFETCH(QString, result);
    QCOMPARE(labelsize::stepped(text, down, maxInches, units), result);
}

QTEST_GUILESS_MAIN(TestLabelSizeText)
#include "tst_labelsizetext.moc"
