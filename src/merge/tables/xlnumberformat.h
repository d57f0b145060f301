#pragma once

#include <QString>

// The text a spreadsheet shows for a number cell: built-in number formats (ids 0 to 48),
// the format codes a workbook defines itself, and the date serial numbers of the 1900 and
// 1904 date systems. Numbers are written through a default-constructed QLocale (decimal
// point and group separator of the application's locale); month and day names come from
// the system locale. Every function is pure: no state is kept between calls.

// One date serial number taken apart. day may be 0 (the 1900 system's serial 0 stands for
// "0 January 1900") and 29 February 1900 exists (serial 60 of the 1900 system, a day the
// spreadsheet counts although the year had none), so the fields are kept as numbers rather
// than as a QDate. weekday: 0 Sunday ... 6 Saturday, as the spreadsheet counts.
struct XlDateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    int weekday = 0;
};

// Unpacks a serial number (days since the epoch of the workbook's date system, the time of
// day as its fraction, rounded to the millisecond). 1900 system: serial 1 is 1 January 1900
// and serial 60 the phantom 29 February 1900; 1904 system: serial 0 is 1 January 1904.
// False for negative, non-finite or out-of-range values (after 31 December 9999).
bool unpackDate(double serial, bool date1904, XlDateTime *out);

// The General text: fixed notation with 9 decimals, trailing zeros and then the decimal
// point removed; "-0" becomes "0".
QString numberText(double value);

// The value as a whole number and the closest fraction whose numerator stays within
// numeratorLimit and whose denominator within largestDenominator ("2 1/2", "-1/2", "3").
QString formatFraction(double value, unsigned numeratorLimit, unsigned largestDenominator);

// The value as a whole number and a fraction with the given denominator ("# ?/8": 2.5
// gives "2 4/8").
QString formatFixedFraction(double value, qint64 denominator);

// The built-in date and time formats (ids 14 to 22 and 45 to 47); empty for other ids and
// for values that are no date.
QString formatTime(double value, int formatId, bool date1904);

// A format code of the workbook's own ("#,##0.00", "0.0%", "# ?/?", "yyyy-mm-dd",
// "[h]:mm:ss", "0.00;[Red](0.00);\"zero\"").
QString formatNumber(double value, const QString &code, bool date1904);

// The text of a number cell. customCode is the format code that the workbook defines for
// formatId; an empty customCode means formatId is one of the built-in formats.
QString formatCell(double value, int formatId, const QString &customCode, bool date1904);
