// Format codes of a workbook's own: a section is chosen by the sign of the value, its
// bracketed parts are cleaned away, and it is read as a date and time code, a fraction
// code or a number code. Literal text (quoted runs, escaped characters, currency symbols)
// and every text that a step inserts are moved out of the way into private-use marker
// characters first, so no later step takes a letter of "units", "March" or "Sunday" for a
// token; the markers are turned back into their text at the very end.

#include "xlnumberformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t FirstMark = 0xE100;
constexpr char16_t LastMark = 0xF8FF;

class Literals
{
public:
    enum Kind { Text, ElapsedHours, ElapsedMinutes, ElapsedSeconds, General };

    // The marker that stands for text (or for a value computed at the end).
    QString add(const QString &text, Kind kind = Text, int width = 0)
    {
        if (FirstMark + pieces.size() > LastMark)
            return kind == Text ? text : QString();
        pieces.append({text, kind, width});
        return QString(QChar(char16_t(FirstMark + pieces.size() - 1)));
    }

    bool has(Kind kind) const
    {
        for (const Piece &p : pieces)
            if (p.kind == kind)
                return true;
        return false;
    }

    // Elapsed times are written only for a date and time code; elsewhere they go.
    QString restore(const QString &t, double value, bool elapsed) const
    {
        QString out;
        out.reserve(t.size());
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (u < FirstMark || u >= FirstMark + pieces.size()) {
                out += c;
                continue;
            }
            const Piece &p = pieces.at(u - FirstMark);
            if (p.kind == Text) {
                out += p.text;
            } else if (p.kind == General) {
                out += numberText(value);
            } else if (elapsed) {
                const qint64 ms = std::llround(value * 86400000.0);
                const qint64 unit = p.kind == ElapsedHours ? 3600000 : p.kind == ElapsedMinutes ? 60000 : 1000;
                out += QStringLiteral("%1").arg(ms / unit, p.width, 10, QLatin1Char('0'));
            }
        }
        return out;
    }

private:
    struct Piece
    {
        QString text;
        Kind kind;
        int width;
    };
    QList<Piece> pieces;
};

// A letter of a date or time token, in either case.
bool isDateLetter(QChar c)
{
    switch (c.unicode()) {
    case 'y': case 'm': case 'd': case 'h': case 's':
    case 'Y': case 'M': case 'D': case 'H': case 'S':
        return true;
    default:
        return false;
    }
}

bool isMark(QChar c)
{
    return c.unicode() >= FirstMark && c.unicode() <= LastMark;
}

// Sections split at ';' outside quoted text and escapes; empty sections are kept.
QStringList splitSections(const QString &code)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (!quoted && c == QLatin1Char('\\') && i + 1 < code.size()) {
            current += c;
            current += code.at(++i);
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            current += c;
        } else if (!quoted && c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// Moves the literal parts of a section into markers: a backslash and its character, a
// quoted run (without its quotes), a currency symbol [$X-...] or [$X]; drops '_' with the
// character whose width it stands for and the other bracketed parts (colours, conditions,
// locales); turns [h], [mm], [ss] into elapsed-time markers and General and '@' into the
// General text of the value.
QString protect(const QString &section, Literals &lits)
{
    QString t;
    for (int i = 0; i < section.size();) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                t += lits.add(section.at(i + 1));
            i += 2;
        } else if (c == QLatin1Char('"')) {
            const int end = section.indexOf(QLatin1Char('"'), i + 1);
            const QString text = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (!text.isEmpty())
                t += lits.add(text);
            i = end < 0 ? section.size() : end + 1;
        } else if (c == QLatin1Char('_')) {
            i += 2;
        } else if (c == QLatin1Char('[')) {
            const int end = section.indexOf(QLatin1Char(']'), i + 1);
            if (end < 0) {
                t += lits.add(section.mid(i));
                break;
            }
            const QString inside = section.mid(i + 1, end - i - 1);
            static const QRegularExpression elapsed(QStringLiteral("^(h+|m+|s+)$"),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (inside.startsWith(QLatin1Char('$'))) {
                const QString symbol = inside.mid(1).section(QLatin1Char('-'), 0, 0);
                if (!symbol.isEmpty())
                    t += lits.add(symbol);
            } else if (elapsed.match(inside).hasMatch()) {
                const QChar unit = inside.at(0).toLower();
                t += lits.add(QString(),
                              unit == QLatin1Char('h')   ? Literals::ElapsedHours
                              : unit == QLatin1Char('m') ? Literals::ElapsedMinutes
                                                         : Literals::ElapsedSeconds,
                              int(inside.size()));
            }
            i = end + 1;
        } else if (c == QLatin1Char('@')) {
            t += lits.add(QString(), Literals::General);
            ++i;
        } else if (section.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            t += lits.add(QString(), Literals::General);
            i += 7;
        } else if (isMark(c)) {
            t += lits.add(c);
            ++i;
        } else {
            t += c;
            ++i;
        }
    }
    return t;
}

// Replaces every occurrence of token by a marker of text, so the text takes no part in
// the later steps.
void put(QString &t, const QString &token, const QString &text, Literals &lits)
{
    if (t.contains(token))
        t.replace(token, lits.add(text));
}

QString dateCode(QString t, const XlDateTime &dt, Literals &lits)
{
    const auto L = [](const char *s) { return QString::fromLatin1(s); };
    const QTime time(dt.hour, dt.minute, dt.second, dt.msec);
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QLocale sys = QLocale::system();
    const QString shortMonth = dt.month >= 1 && dt.month <= 12 ? sys.monthName(dt.month, QLocale::ShortFormat) : QString();

    // The clock markers go first: "am/pm" would otherwise lose its m to the month. They
    // match in any case and are written in the case of their first letter.
    bool twelve = false;
    const QString ap = time.toString(L("AP"));
    for (const QString &token : {L("AM/PM"), L("A/P")}) {
        for (int at; (at = int(t.indexOf(token, 0, Qt::CaseInsensitive))) >= 0;) {
            const QString text = token.size() == 3 ? ap.left(1) : ap; // "A/P" shows one letter
            t.replace(at, token.size(), lits.add(t.at(at).isLower() ? text.toLower() : text));
            twelve = true;
        }
    }
    // Spreadsheet programs store the date and time letters in either case ("DD/MM/YYYY").
    for (QChar &c : t)
        if (isDateLetter(c))
            c = c.toLower();
    if (t.contains(QLatin1Char('y'))) {
        put(t, L("yyyy"), QStringLiteral("%1").arg(dt.year, 4, 10, QLatin1Char('0')), lits);
        put(t, L("yy"), two(dt.year % 100), lits);
    }
    if (t.contains(QLatin1Char('m'))) {
        put(t, L("mmmmm"), shortMonth.left(1), lits);
        put(t, L("mmmm"), dt.month >= 1 && dt.month <= 12 ? sys.monthName(dt.month, QLocale::LongFormat) : QString(), lits);
        put(t, L("mmm"), shortMonth, lits);
        if (t.contains(L(":m"))) {
            put(t, L(":mm"), L(":") + two(dt.minute), lits);
            put(t, L(":m"), L(":") + QString::number(dt.minute), lits);
        }
        if (t.contains(L("m:"))) {
            put(t, L("mm:"), two(dt.minute) + L(":"), lits);
            put(t, L("m:"), QString::number(dt.minute) + L(":"), lits);
        }
        put(t, L("mm"), two(dt.month), lits);
        put(t, L("m"), QString::number(dt.month), lits);
    }
    if (t.contains(QLatin1Char('d'))) {
        const int weekday = dt.weekday == 0 ? 7 : dt.weekday;
        put(t, L("dddd"), sys.dayName(weekday, QLocale::LongFormat), lits);
        put(t, L("ddd"), sys.dayName(weekday, QLocale::ShortFormat), lits);
        put(t, L("dd"), two(dt.day), lits);
        put(t, L("d"), QString::number(dt.day), lits);
    }
    if (t.contains(QLatin1Char('h'))) {
        const int hour = twelve ? (dt.hour % 12 == 0 ? 12 : dt.hour % 12) : dt.hour;
        put(t, L("hh"), two(hour), lits);
        put(t, L("h"), QString::number(hour), lits);
    }
    if (t.contains(QLatin1Char('s'))) {
        put(t, L("ss"), two(dt.second), lits);
        put(t, L("s"), QString::number(dt.second), lits);
    }
    if (t.contains(L(".0"))) {
        // Tenths and hundredths are cut, not rounded.
        const QString f = L(".") + QStringLiteral("%1").arg(dt.msec, 3, 10, QLatin1Char('0'));
        put(t, L(".000"), f, lits);
        put(t, L(".00"), f.left(3), lits);
        put(t, L(".0"), f.left(2), lits);
    }
    t.replace(QLatin1Char('*'), QLatin1Char(' '));
    return t;
}

int runOf(const QString &t, int from, QChar c)
{
    int n = 0;
    while (from + n < t.size() && t.at(from + n) == c)
        ++n;
    return n;
}

QString numberCode(QString &t, double value)
{
    static const QRegularExpression digit(QStringLiteral("[#?0]"));
    const int lastDigit = t.lastIndexOf(digit);
    if (lastDigit < 0)
        return QString();
    // Commas right after the last digit placeholder scale by a thousand each.
    while (lastDigit + 1 < t.size() && t.at(lastDigit + 1) == QLatin1Char(',')) {
        t.remove(lastDigit + 1, 1);
        value /= 1000.0;
    }
    for (const QChar c : t)
        if (c == QLatin1Char('%'))
            value *= 100.0;

    int fixed = 0, optional = 0, spaces = 0;
    const int point = t.indexOf(QLatin1Char('.'));
    if (point >= 0 && point + 1 < t.size()) {
        const QChar next = t.at(point + 1);
        if (next == QLatin1Char('0')) {
            fixed = runOf(t, point + 1, next);
            optional = runOf(t, point + 1 + fixed, QLatin1Char('#'));
            spaces = runOf(t, point + 1 + fixed + optional, QLatin1Char('?'));
        } else if (next == QLatin1Char('#')) {
            fixed = 1;
            optional = runOf(t, point + 2, next);
        } else if (next == QLatin1Char('?')) {
            fixed = 1;
            spaces = runOf(t, point + 2, next);
        }
    }
    // Zeros of the whole part, the placeholders before the point, set its least number
    // of digits ("00000" shows 123 as 00123); a code whose placeholders all follow the
    // point (".00") has no whole part of its own.
    const int firstDigit = t.indexOf(digit);
    const int wholeEnd = point >= 0 ? point : lastDigit + 1;
    const int minWholeDigits =
        firstDigit < wholeEnd ? int(t.mid(firstDigit, wholeEnd - firstDigit).count(QLatin1Char('0'))) : 0;

    QLocale locale;
    locale.setNumberOptions(t.contains(QLatin1Char(',')) ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', fixed + optional + spaces);
    while (optional > 0 && text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
        --optional;
    }
    for (int i = text.size() - 1; spaces > 0 && i >= 0 && text.at(i) == QLatin1Char('0'); --i, --spaces)
        text[i] = QLatin1Char(' ');

    const QString minus = locale.negativeSign();
    const int start = text.startsWith(minus) ? int(minus.size()) : 0;
    int end = text.indexOf(locale.decimalPoint(), start);
    if (end < 0)
        end = text.size();
    const int digits = end - start - int(text.mid(start, end - start).count(locale.groupSeparator()));
    if (digits < minWholeDigits)
        text.insert(start, QString(minWholeDigits - digits, locale.zeroDigit().at(0)));
    return text;
}


// Scientific notation ("0.00E+00", "#0.0e-0"): the part before the E is a number code for
// a mantissa of one whole digit; a '+' shows the exponent's sign always, a '-' only when
// it is negative; the zeros after the sign set the exponent's least number of digits.
QString scientificCode(const QString &t, const QRegularExpressionMatch &m, double value)
{
    QString mantissaCode = t.left(m.capturedStart());
    int exponent = value == 0 || !std::isfinite(value) ? 0 : int(std::floor(std::log10(std::fabs(value))));
    QString text;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString code = mantissaCode;
        text = numberCode(code, value / std::pow(10.0, exponent));
        // Rounding may carry the mantissa to 10 (9.999 with two decimals).
        const QLocale locale;
        QString whole = text.section(locale.decimalPoint(), 0, 0);
        whole.remove(locale.negativeSign());
        if (whole.size() <= 1 || attempt == 1)
            break;
        ++exponent;
    }
    const QString sign = exponent < 0 ? QStringLiteral("-") : m.captured(2) == QLatin1String("+") ? QStringLiteral("+") : QString();
    const int width = qMax(1, int(m.captured(3).count(QLatin1Char('0'))));
    return text + m.captured(1) + sign + QStringLiteral("%1").arg(std::abs(exponent), width, 10, QLatin1Char('0'));
}

} // namespace

QString formatNumber(double value, const QString &code, bool date1904)
{
    const QStringList sections = splitSections(code);
    QString section;
    bool found = true;
    switch (sections.size()) {
    case 1:
        section = sections.at(0);
        break;
    case 2:
        section = sections.at(value < 0 ? 1 : 0);
        break;
    case 3:
    case 4:
        section = sections.at(value == 0 ? 2 : value < 0 ? 1 : 0);
        break;
    default:
        found = false;
        break;
    }
    // The negative section shows the magnitude; its own text carries any sign.
    if (found && sections.size() > 1 && value < 0)
        value = -value;
    if (!found || (sections.size() == 1 && section.isEmpty()))
        return numberText(value);
    // An empty section of a code with several shows nothing ("0;-0;;@" hides zeros).
    if (section.isEmpty())
        return QString();

    Literals lits;
    QString t = protect(section, lits);

    const bool elapsed = lits.has(Literals::ElapsedHours) || lits.has(Literals::ElapsedMinutes)
                      || lits.has(Literals::ElapsedSeconds);
    // Without a place for fractions of a second the time is rounded to the second.
    const double shown = t.contains(QLatin1String(".0")) ? value : std::round(value * 86400.0) / 86400.0;
    XlDateTime dt;
    if ((elapsed || std::any_of(t.cbegin(), t.cend(), isDateLetter)) && unpackDate(shown, date1904, &dt))
        return lits.restore(dateCode(t, dt, lits), shown, true);

    QString number;
    int runEnd = -1; // a fixed denominator's digits belong to the fraction
    const int slash = t.indexOf(QLatin1Char('/'));
    if (slash >= 1) {
        const QString left = t.left(slash);
        const QString right = t.mid(slash + 1);
        unsigned numerators = left.endsWith(QLatin1String("???")) ? 999 : left.endsWith(QLatin1String("??")) ? 99 : 9;
        int digits = 0;
        while (digits < right.size() && right.at(digits).isDigit() && right.at(digits).unicode() < 128)
            ++digits;
        const qint64 fixedDenominator = digits > 0 && digits <= 15 ? right.left(digits).toLongLong() : 0;
        if (right.startsWith(QLatin1String("???"))) {
            number = formatFraction(value, numerators, 999);
        } else if (right.startsWith(QLatin1String("??"))) {
            number = formatFraction(value, numerators, 99);
        } else if (fixedDenominator > 0) {
            number = formatFixedFraction(value, fixedDenominator);
            runEnd = slash + digits;
        } else {
            number = formatFraction(value, numerators, 9);
        }
    } else {
        static const QRegularExpression exponent(QStringLiteral("([Ee])([+-])([#0?]+)"));
        const QRegularExpressionMatch m = exponent.match(t);
        if (m.hasMatch() && t.left(m.capturedStart()).contains(QRegularExpression(QStringLiteral("[#?0]")))) {
            number = scientificCode(t, m, value);
            runEnd = int(m.capturedEnd()) - 1;
        } else {
            number = numberCode(t, value);
        }
    }

    t.replace(QLatin1Char('*'), QLatin1Char(' '));
    static const QRegularExpression placeholder(QStringLiteral("[#?0\\.,]"));
    const int first = t.indexOf(placeholder);
    if (first >= 0) {
        const int last = qMax(t.lastIndexOf(placeholder), runEnd);
        t.replace(first, last - first + 1, number);
    }
    return lits.restore(t, value, false);
}
