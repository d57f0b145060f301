#include "numberfields.h"

#include "rounding.h"

#include <algorithm>

namespace {

enum class Kind { Decimal, Whole };

// The form every number is brought to as it is typed: in a decimal field a point becomes
// the language's decimal separator, in a whole-number field the language's group
// separators are dropped. pos, when given, follows the characters it stood behind.
QString tidied(const QString &text, Kind kind, int *pos = nullptr)
{
    const QLocale locale = numberFieldLocale();
    const QString from = kind == Kind::Decimal ? QStringLiteral(".") : locale.groupSeparator();
    const QString to = kind == Kind::Decimal ? locale.decimalPoint() : QString();
    if (from.isEmpty() || from == to || !text.contains(from))
        return text;
    QString out;
    int newPos = pos ? *pos : 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text.mid(i).startsWith(from)) {
            if (pos && i < *pos)
                newPos += int(to.size() - from.size());
            out += to;
            i += from.size();
        } else {
            out += text.at(i++);
        }
    }
    if (pos)
        *pos = std::max(0, newPos);
    return out;
}

// A tidied text read as a number: a minus sign, digits and at most one decimal separator,
// in that order, and nothing else. An unfinished number ("", "-", "12,") reads too.
struct Number
{
    bool ok = false;
    bool negative = false;
    bool separator = false;
    QString whole;
    QString fraction;

    bool hasDigits() const { return !whole.isEmpty() || !fraction.isEmpty(); }
    double value() const
    {
        const QString c = QLatin1String(negative ? "-" : "") + (whole.isEmpty() ? QStringLiteral("0") : whole)
                          + QLatin1Char('.') + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
        return c.toDouble();
    }
};

Number scanned(const QString &text)
{
    const QLocale locale = numberFieldLocale();
    const QString point = locale.decimalPoint();
    const QString minus = locale.negativeSign();
    Number n;
    qsizetype i = 0;
    if (text.startsWith(minus)) {
        n.negative = true;
        i = minus.size();
    } else if (text.startsWith(QLatin1Char('-'))) {
        n.negative = true;
        i = 1;
    }
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            (n.separator ? n.fraction : n.whole).append(c);
            ++i;
        } else if (!n.separator && text.mid(i).startsWith(point)) {
            n.separator = true;
            i += point.size();
        } else {
            return n;
        }
    }
    n.ok = true;
    return n;
}

} // namespace

QLocale numberFieldLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString decimalFieldText(double value, int decimals)
{
    return numberFieldLocale().toString(value, 'f', decimals);
}

bool readDecimalField(const QString &text, double *value)
{
    const Number n = scanned(tidied(text, Kind::Decimal));
    if (!n.ok || !n.hasDigits())
        return false;
    *value = n.value();
    return true;
}

bool readWholeNumberField(const QString &text, int *value)
{
    const Number n = scanned(tidied(text, Kind::Whole));
    if (!n.ok || !n.hasDigits())
        return false;
    *value = roundHalfUp(n.value());
    return true;
}

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(StandardNotation);
    setLocale(numberFieldLocale());
}

DoubleValidator::~DoubleValidator() = default;

QValidator::State DoubleValidator::validate(QString &input, int &pos) const
{
    input = tidied(input, Kind::Decimal, &pos);
    const Number n = scanned(input);
    if (!n.ok || (n.negative && bottom() >= 0))
        return Invalid;
    if (!n.hasDigits())
        return Intermediate;
    if (n.fraction.size() > decimals())
        return Invalid;
    const double v = n.value();
    return v >= bottom() && v <= top() ? Acceptable : Invalid;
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
    setLocale(numberFieldLocale());
}

WholeNumberValidator::~WholeNumberValidator() = default;

QValidator::State WholeNumberValidator::validate(QString &input, int &pos) const
{
    input = tidied(input, Kind::Whole, &pos);
    const Number n = scanned(input);
    if (!n.ok || (n.negative && bottom() >= 0))
        return Invalid;
    if (!n.hasDigits())
        return Intermediate;
    // Unfinished text may still grow into the range: a number below a positive bottom
    // ("1" towards 12). One already past the end farther from 0 cannot.
    const int v = roundHalfUp(n.value());
    if (v > std::max(top(), 0) || v < std::min(bottom(), 0))
        return Invalid;
    // A decimal is rounded by fixup when the entry is finished.
    return v >= bottom() && v <= top() && !n.separator ? Acceptable : Intermediate;
}

void WholeNumberValidator::fixup(QString &input) const
{
    int value = 0;
    if (readWholeNumberField(input, &value))
        input = QString::number(std::clamp(value, bottom(), top()));
}
