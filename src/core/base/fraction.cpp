#include "fraction.h"

#include <cmath>

namespace kelvane {

quint64 checkedMultiply(quint64 a, quint64 b)
{
    const double product = double(a) * double(b);
    if (product > 18446744073709551616.0)
        throw overflow_error();
    return a * b; // modulo 2^64; a product that rounded down to 2^64 is caught by the caller
}

} // namespace kelvane

namespace {

quint64 gcd(quint64 a, quint64 b)
{
    while (b != 0) {
        const quint64 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

} // namespace

Fraction::Fraction(quint64 numerator, quint64 denominator)
    : m_numerator(numerator), m_denominator(denominator)
{
    normalize();
}

Fraction::Fraction(double approximation) : m_approximation(approximation) {}

// Stored sizes, scales and zooms. A text that is not a finite positive number, or an
// "n/d" with a part that is not a whole number, reads as 1 (the neutral size factor):
// "inf", "nan" and negative texts never become sizes.
Fraction::Fraction(const QString &text)
{
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (ok && std::isfinite(d) && d > 0.0)
            m_approximation = d;
        return;
    }
    bool ok = false;
    const quint64 n = text.left(slash).toULongLong(&ok, 10);
    m_numerator = ok ? n : 1;
    const quint64 d = text.mid(slash + 1).toULongLong(&ok, 10);
    m_denominator = ok ? d : 1;
    normalize();
}

void Fraction::normalize()
{
    const quint64 g = gcd(m_numerator, m_denominator);
    if (double(g) > 1.0) {
        m_numerator /= g;
        m_denominator /= g;
    }
}

double Fraction::value() const
{
    if (m_approximation > 0.0)
        return m_approximation;
    return double(m_numerator) / double(m_denominator);
}

QString Fraction::toString() const
{
    if (m_approximation > 0.0)
        return QString::number(m_approximation, 'g', 6);
    return QString::number(m_numerator) + QLatin1Char('/') + QString::number(m_denominator);
}

Fraction Fraction::operator*(Fraction other) const
{
    const double product = value() * other.value();
    if (isExact() || other.isExact()) {
        try {
            const quint64 d = checkedMultiply(m_denominator, other.m_denominator);
            const quint64 n = checkedMultiply(m_numerator, other.m_numerator);
            const Fraction exact(n, d);
            const double ratio = exact.value() / product;
            if (std::isnan(ratio) || (ratio >= 0.999999 && ratio <= 1.000001))
                return exact;
        } catch (const kelvane::overflow_error &) {
        }
    }
    return Fraction(product);
}

Fraction Fraction::operator/(Fraction other) const
{
    return *this * other.inverse();
}

Fraction Fraction::inverse() const
{
    if (!isExact())
        return Fraction(1.0 / m_approximation);
    return Fraction(m_denominator, m_numerator);
}

// Two exact fractions compare by numerator and denominator, two approximate ones by
// their doubles; an exact and an approximate fraction are never equal (an approximate
// fraction carries 1/1 as its ratio, which must not make it equal to exact 1/1).
bool Fraction::operator==(const Fraction &other) const
{
    if (isExact() != other.isExact())
        return false;
    if (!isExact())
        return m_approximation == other.m_approximation;
    return m_numerator == other.m_numerator && m_denominator == other.m_denominator;
}
