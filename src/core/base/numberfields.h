#pragma once

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>
#include <QString>

// Number fields speak the user's language, and what a field shows is the number used.
//
// A field that takes decimals shows and reads its number in the user's locale (the
// default QLocale): German shows and takes "101,6", English "101.6". Group separators
// are neither written nor taken, so "1.000" in German and "1,000" in English are
// refused rather than read as another number. A field that takes whole numbers takes
// digits alone (and a sign where its range allows one), in every language.

// The locale of decimal fields: the user's, without group separators.
QLocale decimalFieldLocale();

// The locale of whole-number fields: the C locale, whose digits QString::toInt reads,
// with group separators refused.
QLocale wholeNumberLocale();

// value as a decimal field shows it, with `decimals` decimals.
QString decimalFieldText(double value, int decimals);

// A decimal field's text as a number; false, and value untouched, when it is none.
bool readDecimalField(const QString &text, double *value);

// A decimal field's validator, in decimalFieldLocale(). It refuses every keystroke that
// would leave the text merely intermediate: the text must stay acceptable for the range
// and decimals, or become empty, the decimal separator alone, or (when negatives are
// allowed) the minus sign alone.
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

// A whole-number field's validator, in wholeNumberLocale(). Beyond Qt's own it refuses a
// number past the range's far end as it is typed ("999" where 720 is the top), which Qt
// lets through as unfinished although no further digit can bring it back.
class WholeNumberValidator : public QIntValidator
{
    Q_OBJECT

public:
    WholeNumberValidator(int bottom, int top, QObject *parent = nullptr);
    ~WholeNumberValidator() override;

    State validate(QString &input, int &pos) const override;
};
