#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <exception>

namespace kelvane {

// Thrown by checkedMultiply when a product does not fit in 64 bits. It never leaves
// Fraction: the multiplication of two fractions catches it and turns approximate.
class overflow_error : public std::exception
{
};

quint64 checkedMultiply(quint64 a, quint64 b);

} // namespace kelvane

using kelvane::checkedMultiply;

// An exact ratio of two unsigned 64-bit numbers, or a plain double where an exact value
// is not known or would not fit. Item sizes, scale and zoom steps are Fractions, and
// their text form ("3/4", or "0.5" when approximate) is part of the label file format.
class Fraction
{
public:
    Fraction() = default;
    Fraction(quint64 numerator, quint64 denominator);
    explicit Fraction(double approximation);
    explicit Fraction(const QString &text);

    // The longest text toString() gives is 41 characters (two 20-digit numbers and the
    // slash); a longer one, with room to spare, is no Fraction's.
    static constexpr int MaxTextLength = 64;

    QString toString() const;
    double value() const;
    bool isExact() const { return m_approximation == -1.0; }
    quint64 numerator() const { return m_numerator; }
    quint64 denominator() const { return m_denominator; }

    Fraction operator*(Fraction other) const;
    Fraction operator/(Fraction other) const;
    Fraction inverse() const;
    bool operator==(const Fraction &other) const;
    bool operator!=(const Fraction &other) const { return !(*this == other); }

private:
    void normalize();

    quint64 m_numerator = 1;
    quint64 m_denominator = 1;
    double m_approximation = -1.0; // -1.0 marks an exact value
};

Q_DECLARE_METATYPE(Fraction)
