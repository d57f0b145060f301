#include "numberfields.h"

#include <algorithm>

QLocale decimalFieldLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QLocale wholeNumberLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    return locale;
}

QString decimalFieldText(double value, int decimals)
{
    return decimalFieldLocale().toString(value, 'f', decimals);
}

bool readDecimalField(const QString &text, double *value)
{
    bool ok = false;
    const double v = decimalFieldLocale().toDouble(text, &ok);
    if (ok)
        *value = v;
    return ok;
}

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setLocale(decimalFieldLocale());
}

DoubleValidator::~DoubleValidator() = default;

QValidator::State DoubleValidator::validate(QString &input, int &pos) const
{
    if (input == locale().decimalPoint())
        return Intermediate;
    const State state = QDoubleValidator::validate(input, pos);
    if (input == locale().negativeSign() && bottom() < 0)
        return Intermediate;
    if (input.isEmpty())
        return state;
    return state == Acceptable ? Acceptable : Invalid;
}

void DoubleValidator::setLengthRange(int units, double maxInches)
{
    if (units == 1)
        setRange(0.0, maxInches * 25.4, 2);
    else
        setRange(0.0, maxInches, 3);
}

WholeNumberValidator::WholeNumberValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
    setLocale(wholeNumberLocale());
}

WholeNumberValidator::~WholeNumberValidator() = default;

QValidator::State WholeNumberValidator::validate(QString &input, int &pos) const
{
    const State state = QIntValidator::validate(input, pos);
    if (state != Intermediate)
        return state;
    // Unfinished text may still grow into the range: a number below a positive bottom
    // ("1" towards 12), or a lone sign. One already past the end farther from 0 cannot.
    bool ok = false;
    const qlonglong value = locale().toLongLong(input, &ok);
    if (ok && (value > std::max(top(), 0) || value < std::min(bottom(), 0)))
        return Invalid;
    return state;
}
