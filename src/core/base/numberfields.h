#pragma once

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>
#include <QString>

// Every line edit that takes a number follows one rule, kept here: the validators below
// are the only ones such a field carries, and the read functions the only way its text
// becomes a number. (Spin boxes keep Qt's own whole-number rule and range.)
//
// Decimal fields show their number in the user's language (the default QLocale: German
// "101,6", English "101.6") and take the language's decimal separator; a point is a
// decimal point in every language too, and becomes the language's separator as it is
// typed (German "1.5" shows "1,5"). Group separators and exponents are refused.
//
// Whole-number fields take digits, and a sign where their range allows one. A group
// separator of the language is dropped as it is typed or pasted (German "1.000" and
// English "1,000" are 1000). A number with the language's decimal separator (German
// "12,5", English "12.5") is read rounded to the nearest whole number, halves up, and
// shows as that number once the entry is finished.
//
// Ranges: a keystroke that no further typing could bring within the field's range is
// refused, so the field stays as it was; a number short of the range (a 4 where 6 is the
// least) becomes the nearest allowed one when the entry is finished (Return, or the focus
// moving on). A field never shows, once finished, a number other than the one used.

// The locale of number fields: the user's, writing no group separators.
QLocale numberFieldLocale();

// value as a decimal field shows it, with `decimals` decimals.
QString decimalFieldText(double value, int decimals);

// A decimal field's text as a number; false, and value untouched, when it is none.
bool readDecimalField(const QString &text, double *value);

// A whole-number field's text as a number, rounded; false, and value untouched, when it
// is none.
bool readWholeNumberField(const QString &text, int *value);

// The validator of decimal fields: it takes a keystroke only if the text stays a number
// within the range and decimals, or becomes empty, the decimal separator alone, or (when
// negatives are allowed) the minus sign alone.
class DoubleValidator : public QDoubleValidator
{
    Q_OBJECT

public:
    DoubleValidator(double bottom, double top, int decimals, QObject *parent = nullptr);
    ~DoubleValidator() override;

    State validate(QString &input, int &pos) const override;

    // Takes a length in the display unit from 0 to maxInches: millimetres (units 1) with
    // two decimals, inches (any other code) with three.
    void setLengthRange(int units, double maxInches);
};

// The validator of whole-number fields (see above). Its fixup, which a line edit runs
// when an entry is finished with a text not acceptable, writes the nearest whole number
// within the range.
class WholeNumberValidator : public QIntValidator
{
    Q_OBJECT

public:
    WholeNumberValidator(int bottom, int top, QObject *parent = nullptr);
    ~WholeNumberValidator() override;

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
