/*
 * Checks the texts and date parts that the number formatting functions produce, against expected
 * values written out row by row. Qt Test calls a slot ending in _data first to fill a table, then
 * runs the slot of the same name once per row, which fetches the columns by name and compares.
 * Built-in ids and custom codes go through formatCell, while formatFraction and unpackDate are
 * also called directly. The slots share two locales: the default one, set in initTestCase and
 * switched for a while by commaLocale, and the system one, fixed in main before the application
 * object exists.
 */
#include "xlnumberformat.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTest>
#include <QTime>

// All expectations assume a full stop as decimal point, a comma as group separator and
// English month and day names.

namespace {

// The serial number of a date and time in the 1900 or 1904 system (dates after February 1900).
double serial(const QDate &date, const QTime &time = QTime(0, 0), bool date1904 = false)
{
    // The 1900 system starts with serial 1 on 1 January 1900 but also counts a 29 February 1900
    // that never existed. Counting from 30 December 1899 makes up for both, so that 1 March 1900
    // comes out as 61. The 1904 system starts at zero on its first day and needs no shift.
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The time of day is a fraction of the 86,400,000 milliseconds in a day, so noon adds 0.5.
    return double(epoch.daysTo(date)) + time.msecsSinceStartOfDay() / 86400000.0;
}

// A Sunday, serial 42799 in the 1900 system; a few rows below use that number directly.
const QDate March5(2017, 3, 5);

} // namespace

class TestXlNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. Without it the separators in the expected texts would
    // depend on the machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void builtIn_data();
    void builtIn();
    void fraction_data();
    void fraction();
    void unpack_data();
    void unpack();
    void customCode_data();
    void customCode();
    void commaLocale();
};

void TestXlNumberFormat::builtIn_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("general") << 0 << 1234.5 << "1234.5";
    QTest::newRow("general whole") << 0 << 2.0 << "2";
    // The sum is 0.30000000000000004 as a double; General has to round away the last digits.
    QTest::newRow("general binary error") << 0 << 0.1 + 0.2 << "0.3";
    QTest::newRow("general negative") << 0 << -0.125 << "-0.125";
    QTest::newRow("general tiny") << 0 << 1e-10 << "0";
    // A value that rounds to zero must lose its sign as well, or the text would be "-0".
    QTest::newRow("general tiny negative") << 0 << -1e-10 << "0";
    // An id with no format of its own falls back to General, whether it is too large, negative or,
    // like 30, in between.
    QTest::newRow("general unknown id") << 200 << 2.5 << "2.5";
    QTest::newRow("general negative id") << -3 << 2.5 << "2.5";
    QTest::newRow("id 30 is general") << 30 << 0.5 << "0.5";
    QTest::newRow("id 1") << 1 << 7.6 << "8";
    QTest::newRow("id 48 as 1") << 48 << 7.4 << "7";
    QTest::newRow("id 2") << 2 << 1234.567 << "1234.57";
    QTest::newRow("id 3") << 3 << 1234.4 << "1,234";
    QTest::newRow("id 4") << 4 << 1234.4 << "1,234.40";
    // Parentheses take the place of the minus sign, and the rounding to whole units comes first:
    // 987.6 becomes 988.
    QTest::newRow("id 5 negative") << 5 << -987.6 << "($988)";
    QTest::newRow("id 5 no groups") << 5 << 12345.0 << "$12345";
    QTest::newRow("id 7 negative") << 7 << -3.5 << "($3.50)";
    QTest::newRow("id 9") << 9 << 0.256 << "26%";
    QTest::newRow("id 9 negative") << 9 << -0.5 << "-50%";
    QTest::newRow("id 10") << 10 << 0.256 << "25.60%";
    // 1234.5 is 1.2345 times ten to the third, cut to two decimals, with at least two exponent
    // digits.
    QTest::newRow("id 11") << 11 << 1234.5 << "1.23E+03";
    // With denominators up to 9, 5/7 (0.7143) is the nearest to 0.7071. Id 13 allows two digits
    // and gets closer with 70/99 (0.70707).
    QTest::newRow("id 12") << 12 << 0.7071 << "5/7";
    QTest::newRow("id 12 zero") << 12 << 0.0 << "0";
    QTest::newRow("id 13") << 13 << 0.7071 << "70/99";
    QTest::newRow("id 37 negative") << 37 << -987.6 << "(988)";
    QTest::newRow("id 39 negative") << 39 << -987.5 << "(987.50)";
    // In ids 42 and 44 the number is padded on the left to ten characters after the currency sign:
    // nine spaces and "5" here, two spaces and "1,234.50" below. A longer number such as
    // "1,234,567.50" gets no padding and is not cut.
    QTest::newRow("id 42") << 42 << 5.0 << "$         5";
    QTest::newRow("id 44 negative") << 44 << -987.5 << "$  (987.50)";
    QTest::newRow("id 44") << 44 << 1234.5 << "$  1,234.50";
    QTest::newRow("id 44 wide") << 44 << 1234567.5 << "$1,234,567.50";

    const double when = serial(March5, QTime(14, 7, 9, 250));
    // This one follows the system locale and not the default one, which is why main fixes the
    // environment.
    QTest::newRow("id 14 system short date") << 14 << when << "3/5/17";
    QTest::newRow("id 15") << 15 << when << "5-Mar-17";
    QTest::newRow("id 16") << 16 << when << "5-Mar";
    QTest::newRow("id 17") << 17 << when << "Mar-17";
    QTest::newRow("id 18") << 18 << when << "2:07 PM";
    QTest::newRow("id 19") << 19 << when << "2:07:09 PM";
    QTest::newRow("id 20") << 20 << when << "14:07";
    QTest::newRow("id 21") << 21 << when << "14:07:09";
    QTest::newRow("id 22") << 22 << serial(March5, QTime(14, 7)) << "3/5/17 14:07";
    QTest::newRow("id 45") << 45 << when << "07:09";
    QTest::newRow("id 46") << 46 << when << "14:07:09";
    // 847 minutes are 14:07, but 847/1440 has no exact binary form. If the time were cut instead
    // of rounded, a value a hair too small would show 14:06.
    QTest::newRow("time rounds to the millisecond") << 20 << 42799 + 847.0 / 1440 << "14:07";
    // Without a fraction in the format, 59.6 seconds round up and carry into the minute. Id 47
    // shows tenths, so the same time stays at 06:59.6.
    QTest::newRow("id 21 rounds to the second") << 21 << serial(March5, QTime(14, 6, 59, 600)) << "14:07:00";
    QTest::newRow("id 47 keeps milliseconds") << 47 << serial(March5, QTime(14, 6, 59, 600)) << "06:59.6";
    QTest::newRow("date of a negative value") << 15 << -1.0 << "";
    // Serial 60 is the day that exists only in the 1900 system. It must be shown as such, with 1
    // March following at 61, or every later date would shift by one.
    QTest::newRow("phantom leap day") << 15 << 60.0 << "29-Feb-00";
    QTest::newRow("day after it") << 15 << 61.0 << "1-Mar-00";
}

void TestXlNumberFormat::builtIn()
{
    QFETCH(int, id);
    QFETCH(double, value);
    QFETCH(QString, text);
    // The empty string means no custom code, so the id alone picks the format; false selects the
    // 1900 date system.
    QCOMPARE(formatCell(value, id, QString(), false), text);
}

void TestXlNumberFormat::fraction_data()
{
    QTest::addColumn<double>("value");
    // The limits below are written 9u because Qt Test requires a streamed value to have exactly
    // the type of its column.
    QTest::addColumn<uint>("limit");
    QTest::addColumn<QString>("text");

    QTest::newRow("half") << 2.5 << 9u << "2 1/2";
    // 2/6 and 3/9 are just as near as 1/3, so the first and smallest denominator has to win.
    QTest::newRow("tie keeps smaller denominator") << 0.333 << 9u << "1/3";
    QTest::newRow("negative") << -2.75 << 9u << "-2 3/4";
    QTest::newRow("negative proper") << -0.5 << 9u << "-1/2";
    // The best proper fraction, 8/9, is 0.071 away from 0.96, while the next whole number is only
    // 0.04 away. The whole part goes up and no fraction is written.
    QTest::newRow("rounds up to whole") << 2.96 << 9u << "3";
    QTest::newRow("rounds down to whole") << 4.01 << 9u << "4";
    QTest::newRow("pi") << 3.14159 << 9u << "3 1/7";
    // 14/99 is 0.14141, off by about 0.0002; the 1/7 found with the lower limit is off by 0.0013.
    QTest::newRow("pi 99") << 3.14159 << 99u << "3 14/99";
    // 5e12 does not fit a 32-bit integer, whose unsigned maximum is 4294967295; the number must
    // come out whole and not wrapped.
    QTest::newRow("outside 32 bits") << 5e12 << 9u << "5000000000000";
}

void TestXlNumberFormat::fraction()
{
    QFETCH(double, value);
    QFETCH(uint, limit);
    QFETCH(QString, text);
    QCOMPARE(formatFraction(value, limit, limit), text);
}

void TestXlNumberFormat::unpack_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<QString>("parts"); // y-m-d h:m:s.ms weekday
    QTest::addColumn<bool>("ok");

    // Weekday 0 is Sunday. Serial 0 is a day "0 January" and a Saturday, and the weekdays run on
    // without a gap through the phantom day. So they match the real calendar only from 1 March
    // 1900, serial 61, a Thursday.
    QTest::newRow("1900 day zero") << 0.0 << false << "1900-1-0 0:0:0.0 6" << true;
    QTest::newRow("1900 first day") << 1.0 << false << "1900-1-1 0:0:0.0 0" << true;
    QTest::newRow("1900 last real February day") << 59.0 << false << "1900-2-28 0:0:0.0 2" << true;
    QTest::newRow("1900 phantom leap day") << 60.5 << false << "1900-2-29 12:0:0.0 3" << true;
    QTest::newRow("1900 first March") << 61.0 << false << "1900-3-1 0:0:0.0 4" << true;
    QTest::newRow("1900 2017") << serial(March5, QTime(14, 7, 9, 250)) << false << "2017-3-5 14:7:9.250 0" << true;
    QTest::newRow("1904 epoch") << 0.0 << true << "1904-1-1 0:0:0.0 5" << true;
    QTest::newRow("1904 2017") << serial(March5, QTime(23, 59, 59, 999), true) << true << "2017-3-5 23:59:59.999 0" << true;
    // The missing 1e-10 of a day is less than a hundredth of a millisecond, so the time rounds to
    // 24:00. That has to become midnight of 6 March, with the weekday moved on too.
    QTest::newRow("rounding carries into the next day") << 42799.9999999999 << false << "2017-3-6 0:0:0.0 1" << true;
    QTest::newRow("last day") << 2958465.5 << false << "9999-12-31 12:0:0.0 5" << true;
    // The last day, 9999-12-31, is valid up to its end; the next whole serial is refused.
    QTest::newRow("after the last day") << 2958466.0 << false << "" << false;
    QTest::newRow("negative") << -0.5 << false << "" << false;
    // NaN is neither below zero nor above the last day, so two such comparisons alone would let it
    // through.
    QTest::newRow("not a number") << std::nan("") << false << "" << false;
}

void TestXlNumberFormat::unpack()
{
    // The local variable hides the helper function serial() within this slot.
    QFETCH(double, serial);
    QFETCH(bool, date1904);
    QFETCH(QString, parts);
    QFETCH(bool, ok);
    XlDateTime dt;
    QCOMPARE(unpackDate(serial, date1904, &dt), ok);
    // The parts are compared only after a successful unpack; the refused rows leave them empty.
    if (ok)
        QCOMPARE(QStringLiteral("%1-%2-%3 %4:%5:%6.%7 %8").arg(dt.year).arg(dt.month).arg(dt.day).arg(dt.hour)
                     .arg(dt.minute).arg(dt.second).arg(dt.msec).arg(dt.weekday),
                 parts);
}

void TestXlNumberFormat::customCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // Numbers
    QTest::newRow("fixed") << "0.00" << 3.14159 << "3.14";
    QTest::newRow("grouped") << "#,##0.00" << 1234.5 << "1,234.50";
    QTest::newRow("whole") << "0" << 7.6 << "8";
    QTest::newRow("optional decimal unused") << "0.0#" << 1.5 << "1.5";
    QTest::newRow("optional decimal used") << "0.0#" << 1.25 << "1.25";
    QTest::newRow("optional decimal dropped") << "0.0#" << 2.0 << "2.0";
    // The first placeholder after the point prints a digit even when it is # or ?. Only the later
    // ones are optional: an unused # vanishes, an unused ? leaves a space.
    QTest::newRow("first # after point is fixed") << "#.##" << 2.0 << "2.0";
    QTest::newRow("space decimal") << "0.0?" << 2.5 << "2.5 ";
    QTest::newRow("space decimals after ?") << "0.??" << 1.0 << "1.0 ";
    // A comma after the last digit placeholder divides by a thousand, and each further one does so
    // again: 1234567 becomes 1234.567 and rounds to 1,235. The comma between placeholders only
    // switches on grouping.
    QTest::newRow("thousands scaled") << "#,##0," << 1234567.0 << "1,235";
    QTest::newRow("millions scaled") << "0.0,," << 2500000.0 << "2.5";
    QTest::newRow("scaled before literal") << "0.0,, \"M\"" << 2500000.0 << "2.5 M";
    QTest::newRow("leading zeros") << "00000" << 123.0 << "00123";
    // The minus sign does not use up one of the three digits.
    QTest::newRow("leading zeros negative") << "000" << -7.0 << "-007";
    QTest::newRow("point pads nothing") << "0.00" << 0.5 << "0.50";
    // Zeros after the point set the decimals only, not the whole part's digits.
    QTest::newRow("decimals only") << ".00" << 0.5 << "0.50";
    QTest::newRow("three decimals only") << ".000" << 0.25 << "0.250";
    QTest::newRow("currency and decimals only") << "$.00" << 0.5 << "$0.50";
    QTest::newRow("decimals only, whole part shown") << ".00" << 12.5 << "12.50";
    QTest::newRow("whole zeros and decimals") << "00.0" << 1.5 << "01.5";
    QTest::newRow("percent") << "0.0%" << 0.256 << "25.6%";
    // Only a bare percent sign multiplies by 100; inside quotes it is plain text and 25 stays 25.
    QTest::newRow("quoted percent stays literal") << "0\"%\"" << 25.0 << "25%";
    // The second section gets the value without its sign, so a minus appears only if the section
    // writes one. An empty section gives an empty text.
    QTest::newRow("negative section") << "0.00;(0.00)" << -2.5 << "(2.50)";
    QTest::newRow("empty negative section") << "0.00;" << -2.5 << "";
    QTest::newRow("hidden zero") << "0;-0;;@" << 0.0 << "";
    QTest::newRow("zero section") << "0.00;-0.00;\"zero\"" << 0.0 << "zero";
    QTest::newRow("fourth section unused") << "0;-0;\"zero\";\"text\"" << 5.0 << "5";
    // More than four sections are not a valid code. The value is then shown as General, sign
    // included.
    QTest::newRow("five sections") << "0;0;0;0;0" << 2.5 << "2.5";
    QTest::newRow("five sections keep the sign") << "0;0;0;0;0" << -2.5 << "-2.5";
    QTest::newRow("empty code") << "" << 2.5 << "2.5";
    QTest::newRow("colour") << "[Red]0.00" << 3.14159 << "3.14";
    QTest::newRow("colour only") << "[Red]" << 3.0 << "";
    // In the square brackets the text between $ and the hyphen is the currency sign; the locale
    // number after it is not printed.
    QTest::newRow("currency prefix") << "[$€-407] #,##0.00" << 1234.5 << "€ 1,234.50";
    QTest::newRow("long currency") << "[$USD-409] 0" << 12.0 << "USD 12";
    QTest::newRow("locale only") << "[$-409]0.0" << 1.0 << "1.0";
    // The underscore with the character after it adds nothing to the text.
    QTest::newRow("accounting positive") << "#,##0.00_);(#,##0.00)" << 1234.5 << "1,234.50";
    QTest::newRow("accounting negative") << "#,##0.00_);(#,##0.00)" << -1234.5 << "(1,234.50)";
    QTest::newRow("escaped placeholder") << "\\#0" << 5.0 << "#5";
    QTest::newRow("quoted unit") << "0 \"kg\"" << 12.0 << "12 kg";
    QTest::newRow("quoted unit with date letters") << "0 \"units\"" << 12.0 << "12 units";
    QTest::newRow("quoted comma no grouping") << "0 \"a,b\"" << 1234.0 << "1234 a,b";
    QTest::newRow("quoted semicolon") << "0 \"a;b\";-0" << 3.0 << "3 a;b";
    QTest::newRow("escaped quote") << "0\\\"" << 3.0 << "3\"";
    QTest::newRow("asterisk fill") << "* 0" << 3.0 << "  3";
    QTest::newRow("escaped asterisk") << "\\*0" << 3.0 << "*3";
    QTest::newRow("text only") << "\"N/A\"" << 3.0 << "N/A";
    QTest::newRow("general with unit") << "General\" kg\"" << 2.5 << "2.5 kg";
    QTest::newRow("at sign") << "@" << 2.5 << "2.5";
    QTest::newRow("scientific") << "0.00E+00" << 1234.5 << "1.23E+03";
    QTest::newRow("scientific small") << "0.0E+0" << 0.00012 << "1.2E-4";
    // 9.999 rounds to 10.00, which needs a second step: back to 1.00 with the exponent raised by
    // one.
    QTest::newRow("scientific carry") << "0.00E+00" << 9.999 << "1.00E+01";
    // With E- a positive exponent gets no sign; with E+ it does. The case of the letter is kept.
    QTest::newRow("scientific minus sign only") << "0.0e-00" << 12.0 << "1.2e01";
    // Minus zero does not compare as less than zero, so it takes the first section, and its sign
    // bit must not reach the text.
    QTest::newRow("scientific negative zero") << "0.00E+00;-0.00E+00" << -0.0 << "0.00E+00";
    QTest::newRow("private-use character") << QString(QChar(0xE101)) + "0" << 1.0 << QString(QChar(0xE101)) + "1";

    // Fractions
    QTest::newRow("fraction") << "# ?/?" << 2.5 << "2 1/2";
    QTest::newRow("fraction 99") << "# ??" "/??" << 3.14159 << "3 14/99";
    // A fixed denominator is never reduced: 0.5 is 4/8 here, not 1/2.
    QTest::newRow("fixed denominator") << "# ?/8" << 2.5 << "2 4/8";
    QTest::newRow("fixed denominator 100") << "# ??" "/100" << 0.37 << "37/100";
    QTest::newRow("fixed denominator rounds to whole") << "# ?/8" << 2.97 << "3";
    QTest::newRow("fixed denominator of zero value") << "# ?/8" << 0.0 << "0";
    // 4000000000 exceeds a signed 32-bit integer but fits an unsigned one.
    QTest::newRow("huge fixed denominator") << "# ?/4000000000" << 0.5 << "2000000000/4000000000";
    // Zero cannot be a denominator; the code then behaves like one with a free single digit.
    QTest::newRow("zero denominator") << "# ?/0" << 2.5 << "2 1/2";

    // Dates and times
    const double when = serial(March5, QTime(14, 7, 9, 250));
    QTest::newRow("iso date") << "yyyy-mm-dd" << when << "2017-03-05";
    QTest::newRow("slashed date") << "dd/mm/yy" << when << "05/03/17";
    QTest::newRow("month name") << "d mmm yyyy" << when << "5 Mar 2017";
    QTest::newRow("long names") << "dddd d mmmm" << when << "Sunday 5 March";
    QTest::newRow("month letter") << "mmmmm" << when << "M";
    QTest::newRow("december") << "mmmm" << serial(QDate(2017, 12, 1)) << "December";
    QTest::newRow("twelve hour") << "h:mm AM/PM" << when << "2:07 PM";
    QTest::newRow("twelve hour letter") << "h:mm A/P" << when << "2:07 P";
    QTest::newRow("twelve hour lower") << "hh:mm am/pm" << serial(March5, QTime(0, 5)) << "12:05 am";
    QTest::newRow("clock") << "hh:mm:ss" << when << "14:07:09";
    // Fractions of a second are cut, not rounded: 250 ms show as .2, and 999 ms below as .99.
    QTest::newRow("minutes before colon") << "mm:ss.0" << when << "07:09.2";
    QTest::newRow("hundredths cut") << "ss.00" << serial(March5, QTime(14, 7, 9, 999)) << "09.99";
    // Brackets count the total instead of wrapping at a day or an hour: 1.5 days are 36 hours.
    QTest::newRow("elapsed hours") << "[h]:mm:ss" << 1.5 + 7.0 / 1440 + 9.0 / 86400 << "36:07:09";
    QTest::newRow("elapsed minutes") << "[mm]:ss" << 1.0 / 24 + 5.0 / 86400 << "60:05";
    // An elapsed time can be negative, unlike a date. 0.75 days are 18 hours, and the minus is the
    // literal one in the second section.
    QTest::newRow("elapsed of a negative") << "[h]:mm;-[h]:mm" << -0.75 << "-18:00";
    QTest::newRow("quoted date literal") << "yyyy\"y\"m\"m\"" << when << "2017y3m";
    QTest::newRow("escaped date letter") << "h\\h mm\\m" << when << "14h 03m";
    QTest::newRow("locale prefix date") << "[$-409]d-mmm-yy;@" << when << "5-Mar-17";
    QTest::newRow("rounded to the second") << "hh:mm:ss" << serial(March5, QTime(14, 6, 59, 600)) << "14:07:00";
    QTest::newRow("fraction of a second kept") << "hh:mm:ss.0" << serial(March5, QTime(14, 6, 59, 600)) << "14:06:59.6";
    QTest::newRow("day zero") << "h:mm" << 0.25 << "6:00";
    QTest::newRow("phantom leap day") << "yyyy-mm-dd ddd" << 60.0 << "1900-02-29 Wed";
    // Date and time letters match in either case, as other programs store them.
    QTest::newRow("upper-case date") << "DD/MM/YYYY" << serial(QDate(2005, 2, 24)) << "24/02/2005";
    QTest::newRow("upper-case clock") << "HH:MM" << when << "14:07";
    QTest::newRow("upper-case long date") << "DDDD, MMMM DD, YYYY" << when << "Sunday, March 05, 2017";
    QTest::newRow("mixed-case seconds") << "h:Mm:Ss" << when << "14:07:09";
    QTest::newRow("mixed-case clock marker") << "H:MM Am/Pm" << when << "2:07 PM";
    QTest::newRow("lower-case letter marker") << "h a/p" << when << "2 p";
    QTest::newRow("upper-case quoted text stays") << "YYYY \"DMY\"" << when << "2017 DMY";
    // A negative number has no date, so the code itself comes out, whereas the built-in id 15
    // gives an empty text.
    QTest::newRow("date code on a negative number") << "yyyy-mm-dd" << -1.0 << "yyyy-mm-dd";
}

void TestXlNumberFormat::customCode()
{
    QFETCH(QString, code);
    QFETCH(double, value);
    QFETCH(QString, text);
    // Excel numbers custom formats from 164, so 170 names no built-in format and the code decides.
    // With an empty code the value is shown as General.
    QCOMPARE(formatCell(value, 170, code, false), text);
}

// The General text and the built-in and custom codes follow the default locale; the
// decimal point of a whole number goes, whatever character the locale uses.
void TestXlNumberFormat::commaLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A failed QCOMPARE returns from the slot at once. The guard restores the locale on that path
    // too; otherwise later tests would run with German separators.
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    QCOMPARE(numberText(3.0), QStringLiteral("3"));
    QCOMPARE(numberText(2.5), QStringLiteral("2,5"));
    QCOMPARE(formatCell(1234.5, 4, QString(), false), QStringLiteral("1.234,50"));
    QCOMPARE(formatNumber(1234.5, QStringLiteral("#,##0.00"), false), QStringLiteral("1.234,50"));
    QCOMPARE(formatNumber(7.0, QStringLiteral("000"), false), QStringLiteral("007"));
}

// Month and day names come from the system locale; pin it before Qt reads it.
int main(int argc, char **argv)
{
    // LC_ALL outranks LANG and the single LC_ variables. QLocale::setDefault does not change the
    // system locale, so initTestCase cannot do this.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    QCoreApplication app(argc, argv);
    TestXlNumberFormat test;
    // The result is nonzero when a test fails, which makes it usable as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xlnumberformat.moc"
