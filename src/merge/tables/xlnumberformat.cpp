/*
 * Turns the number of a cell into the text it shows. formatCell picks the route: a workbook's own
 * code goes to formatNumber, ids 12 and 13 become fractions, date and time ids go to formatTime,
 * and the rest are described by a BuiltIn record and written through QLocale. For dates,
 * unpackDate splits the serial into plain numbers, which dateText writes letter by letter, while
 * times of day go through QTime.
 */
#include "xlnumberformat.h"

#include <QDate>
#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 MsPerDay = 86400000;
constexpr double LastSerialDay = 2958466.0; // 1 January 10000 in the 1900 system

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString monthName(int month, QLocale::FormatType form)
{
    return month >= 1 && month <= 12 ? QLocale::system().monthName(month, form) : QString();
}

// Qt numbers the days Monday 1 to Sunday 7, so the spreadsheet's Sunday, 0, has to become 7.
QString dayName(int weekday, QLocale::FormatType form)
{
    return QLocale::system().dayName(weekday == 0 ? 7 : weekday, form);
}

// A Qt date format string ("d-MMM-yy", the system's short date form) applied to unpacked
// parts, so that the day 0 and 29 February 1900 are written as the spreadsheet writes them.
QString dateText(const XlDateTime &dt, const QString &format)
{
    QString out;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            const int end = format.indexOf(QLatin1Char('\''), i + 1);
            // Two quotes side by side give one quote character; a quoted stretch that is not
            // closed runs to the end of the format.
            if (end == i + 1)
                out += QLatin1Char('\'');
            else
                out += format.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (c == QLatin1Char('d')) {
            // Longer runs are taken four letters at a time: "ddddd" gives the long day name and
            // then the day number.
            run = qMin(run, 4);
            out += run == 1 ? QString::number(dt.day)
                 : run == 2 ? twoDigits(dt.day)
                 : dayName(dt.weekday, run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (c == QLatin1Char('M')) {
            run = qMin(run, 4);
            out += run == 1 ? QString::number(dt.month)
                 : run == 2 ? twoDigits(dt.month)
                 : monthName(dt.month, run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (c == QLatin1Char('y') && run >= 2) {
            run = run >= 4 ? 4 : 2;
            out += run == 4 ? QStringLiteral("%1").arg(dt.year, 4, 10, QLatin1Char('0'))
                            : twoDigits(dt.year % 100);
        } else {
            out += format.mid(i, run);
        }
        i += run;
    }
    return out;
}

QTime timeOf(const XlDateTime &dt)
{
    return QTime(dt.hour, dt.minute, dt.second, dt.msec);
}

} // namespace

bool unpackDate(double serial, bool date1904, XlDateTime *out)
{
    // Tested before the multiplication, so that llround gets a finite number that fits 64 bits.
    if (!std::isfinite(serial) || serial < 0 || serial >= LastSerialDay)
        return false;
    // Rounding before the split lets the time carry into the day: 1.9999999999 becomes 172800000
    // ms, which is day 2 at 0:00.
    const qint64 total = std::llround(serial * double(MsPerDay));
    const qint64 days = total / MsPerDay;
    qint64 ms = total % MsPerDay;
    XlDateTime dt;
    if (date1904) {
        const QDate d = QDate(1904, 1, 1).addDays(days);
        dt.year = d.year();
        dt.month = d.month();
        dt.day = d.day();
        // 1 January 1904 was a Friday, so serial 0 gives 5.
        dt.weekday = int((days + 5) % 7);
    } else {
        // The base date moves by a day around serial 60: 59 counted from 31 December 1899 is 28
        // February 1900, and 61 counted from 30 December is 1 March.
        if (days == 0) {
            dt.year = 1900, dt.month = 1, dt.day = 0;
        } else if (days == 60) {
            dt.year = 1900, dt.month = 2, dt.day = 29;
        } else {
            // Serials after the phantom 29 February are one day ahead of the calendar.
            const QDate d = QDate(1899, 12, days < 60 ? 31 : 30).addDays(days);
            dt.year = d.year();
            dt.month = d.month();
            dt.day = d.day();
        }
        // Serial 1 gives 0, Sunday, as the spreadsheet counts, although that day was a Monday. The
        // phantom day makes up the difference: 61 gives 4, Thursday, the real weekday of 1 March
        // 1900.
        dt.weekday = int((days + 6) % 7);
    }
    // The test on the serial does not cover this: 1904 serials fall about four years later for the
    // same number, and rounding can push the last moment of 9999 into the next year.
    if (dt.year > 9999)
        return false;
    dt.hour = int(ms / 3600000);
    ms %= 3600000;
    dt.minute = int(ms / 60000);
    ms %= 60000;
    dt.second = int(ms / 1000);
    dt.msec = int(ms % 1000);
    *out = dt;
    return true;
}

QString numberText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', 9);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        // Stops at the decimal point, so the zeros of the whole part stay: "1200.000000000" ends
        // as "1200".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // Reached by small negative values: -0.0000000001 is written "-0.000000000" and trimmed to
    // "-0".
    if (text == QLatin1Char('-') + locale.zeroDigit())
        text = locale.zeroDigit();
    return text;
}

namespace {

// The fraction formats' values that show no fraction: 0 as "0", and one that is no
// finite number or whose whole part does not fit 32 bits (no room for a fraction then)
// as General text.
bool showsNoFraction(double value, QString *text)
{
    if (value == 0)
        *text = QStringLiteral("0");
    else if (!std::isfinite(value) || std::fabs(value) >= 2147483647.0)
        *text = numberText(value);
    else
        return false;
    return true;
}

// A mixed number as the fraction formats write it: the whole part alone for a numerator
// of 0, the fraction alone (with the sign of value) for a whole part of 0.
QString mixedNumber(double value, qint64 whole, qint64 numerator, qint64 denominator)
{
    if (numerator == 0)
        return QString::number(whole);
    // A whole part other than 0 carries the sign itself; one of 0 has lost it, so the sign comes
    // from value.
    const QString fraction = QStringLiteral("%1/%2").arg(numerator).arg(denominator);
    if (whole == 0)
        return value < 0 ? QLatin1Char('-') + fraction : fraction;
    return QStringLiteral("%1 %2").arg(whole).arg(fraction);
}

} // namespace

QString formatFraction(double value, unsigned numeratorLimit, unsigned largestDenominator)
{
    QString text;
    if (showsNoFraction(value, &text))
        return text;
    // The conversion cuts toward zero: -2.75 gives whole -2, fraction 0.75 and away -1.
    qint64 whole = qint64(value);
    const double fraction = std::fabs(value - double(whole));
    const int away = value < 0 ? -1 : 1;
    if (largestDenominator == 0)
        return QString::number(whole + away);
    double bestError = 999999.0;
    unsigned bestN = 1;
    unsigned bestD = 1;
    // The test for 0 ends the loop when d wraps around, which happens if largestDenominator is the
    // largest unsigned value.
    for (unsigned d = 1; d <= largestDenominator && d != 0; ++d) {
        double nd = std::floor(double(d) * fraction + 0.5);
        unsigned n = nd > double(numeratorLimit) ? numeratorLimit : unsigned(nd);
        const double error = std::fabs(double(n) / double(d) - fraction);
        // Only a smaller error wins, so ties keep the lowest denominator: for 0.5, 1/1 is off by
        // 0.5, 1/2 is exact, and 2/4 changes nothing.
        if (error < bestError) {
            bestError = error;
            bestN = n;
            bestD = d;
        }
    }
    // The fraction has rounded up to 1 and goes into the whole part: with limits of 9, 2.99 finds
    // 1/1 and gives "3", and -2.99 gives "-3".
    if (bestN == bestD)
        return QString::number(whole + away);
    unsigned a = bestN;
    unsigned b = bestD;
    while (b != 0) {
        const unsigned r = a % b;
        a = b;
        b = r;
    }
    if (a > 1) {
        bestN /= a;
        bestD /= a;
    }
    return mixedNumber(value, whole, bestN, bestD);
}

QString formatFixedFraction(double value, qint64 denominator)
{
    QString text;
    if (showsNoFraction(value, &text))
        return text;
    qint64 whole = qint64(value);
    qint64 n = qint64(std::floor(std::fabs(value - double(whole)) * double(denominator) + 0.5));
    // Rounding can fill the fraction: 2.97 in eighths gives 8/8, which becomes the whole number 3.
    if (n >= denominator) {
        whole += value < 0 ? -1 : 1;
        n = 0;
    }
    return mixedNumber(value, whole, n, denominator);
}

QString formatTime(double value, int formatId, bool date1904)
{
    // The rounding comes before the unpacking so that it can carry into the minute, hour and day:
    // 1.999999 becomes 2, shown as 0:00:00 of the next day and not as 23:59:59.
    XlDateTime dt;
    // Only id 47 shows fractions of a second; the others round to the second.
    const double shown = formatId == 47 ? value : std::round(value * 86400.0) / 86400.0;
    if (!unpackDate(shown, date1904, &dt))
        return QString();
    const QTime time = timeOf(dt);
    switch (formatId) {
    case 14: return dateText(dt, QLocale::system().dateFormat(QLocale::ShortFormat));
    case 15: return dateText(dt, QStringLiteral("d-MMM-yy"));
    case 16: return dateText(dt, QStringLiteral("d-MMM"));
    case 17: return dateText(dt, QStringLiteral("MMM-yy"));
    // In a Qt time format "h" follows the 12-hour clock only when AP is present; the "h:mm" of id
    // 22 therefore counts hours 0 to 23.
    case 18: return time.toString(QStringLiteral("h:mm AP"));
    case 19: return time.toString(QStringLiteral("h:mm:ss AP"));
    case 20: return time.toString(QStringLiteral("H:mm"));
    case 21:
    case 46: return time.toString(QStringLiteral("H:mm:ss"));
    case 22: return dateText(dt, QStringLiteral("M/d/yy")) + QLatin1Char(' ') + time.toString(QStringLiteral("h:mm"));
    case 45: return time.toString(QStringLiteral("mm:ss"));
    case 47: return time.toString(QStringLiteral("mm:ss.z"));
    default: return QString();
    }
}

namespace {

// How formatCell writes a built-in id that is neither a fraction nor a date. With trim set the
// other fields are not read, since numberText does the whole job.
struct BuiltIn
{
    int decimals = 9;
    char notation = 'f';
    bool groups = false;
    // A negative value is written without its minus sign, in parentheses.
    bool parentheses = false;
    bool currency = false;
    bool accounting = false;
    bool percent = false;
    bool trim = false;
};

BuiltIn builtIn(int id)
{
    BuiltIn f;
    switch (id) {
    case 1: case 48: f.decimals = 0; break;
    case 2: f.decimals = 2; break;
    case 3: f.decimals = 0; f.groups = true; break;
    case 4: f.decimals = 2; f.groups = true; break;
    case 5: case 6: f.decimals = 0; f.parentheses = f.currency = true; break;
    case 7: case 8: f.decimals = 2; f.parentheses = f.currency = true; break;
    case 9: f.decimals = 0; f.percent = true; break;
    case 10: f.decimals = 2; f.percent = true; break;
    case 11: f.decimals = 2; f.notation = 'E'; break;
    case 37: case 38: f.decimals = 0; f.groups = f.parentheses = true; break;
    case 39: case 40: f.decimals = 2; f.groups = f.parentheses = true; break;
    case 41: case 42: f.decimals = 0; f.groups = f.parentheses = f.accounting = true; break;
    case 43: case 44: f.decimals = 2; f.groups = f.parentheses = f.accounting = true; break;
    default: f.trim = true; break; // General: 0, 23 to 36, and every id not listed
    }
    return f;
}

} // namespace

QString formatCell(double value, int formatId, const QString &customCode, bool date1904)
{
    if (!customCode.isEmpty())
        return formatNumber(value, customCode, date1904);
    if (formatId == 12)
        return formatFraction(value, 9, 9);
    if (formatId == 13)
        return formatFraction(value, 99, 99);
    if ((formatId >= 14 && formatId <= 22) || (formatId >= 45 && formatId <= 47))
        return formatTime(value, formatId, date1904);
    const BuiltIn f = builtIn(formatId);
    if (f.trim)
        return numberText(value);
    // The sign is taken off before formatting and put back as parentheses after the currency sign:
    // -5 with id 5 goes from "5" to "$5" to "($5)".
    const bool negative = f.parentheses && value < 0;
    if (negative)
        value = -value;
    if (f.percent)
        value *= 100.0;
    QLocale locale;
    locale.setNumberOptions(f.groups ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, f.notation, f.decimals);
    if (f.currency)
        text = QObject::tr("$%1").arg(text);
    if (f.percent)
        text += QLatin1Char('%');
    if (negative)
        text = QObject::tr("(%1)").arg(text);
    // Padding comes before the dollar sign, so the sign stands at the left edge and amounts of up
    // to ten characters end in the same column: 12.5 with id 44 gives "12.50", five spaces before
    // it, then "$" in front.
    if (f.accounting && (formatId == 42 || formatId == 44)) {
        if (text.size() < 10)
            text.prepend(QString(10 - text.size(), QLatin1Char(' ')));
        text = QObject::tr("$%1").arg(text);
    }
    return text;
}
