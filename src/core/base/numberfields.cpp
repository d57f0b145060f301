#include "numberfields.h"

#include <cmath>

#include "rounding.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

#include <algorithm>
#include <climits>

namespace {

// A text read as a number: a minus sign, digits and at most one decimal separator, in
// that order, and in a whole-number field groups of the language's group separator and
// three digits among the digits before the separator. An unfinished number ("", "-",
// "12,") reads too. Digits are those of any script (a language that writes its own, as
// Arabic or Hindi do, shows and types them), kept here as ASCII digits.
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

enum class Kind { Decimal, Whole };

bool isDigit(QChar c)
{
    return c.isDigit();
}

QChar asciiDigit(QChar c)
{
    return QChar(u'0' + c.digitValue());
}

// A point, a comma or the language's own decimal separator (Arabic "٫") at text[i]: its
// length, 0 when there is none.
qsizetype separatorAt(const QString &text, qsizetype i, const QString &point)
{
    const QChar c = text.at(i);
    if (c == QLatin1Char('.') || c == QLatin1Char(','))
        return 1;
    return QStringView(text).mid(i).startsWith(point) ? point.size() : 0;
}

qsizetype digitsAt(const QString &text, qsizetype i)
{
    qsizetype n = 0;
    while (i + n < text.size() && isDigit(text.at(i + n)))
        ++n;
    return n;
}

Number scanned(const QString &text, Kind kind)
{
    const QLocale locale = numberFieldLocale();
    const QString group = kind == Kind::Whole ? locale.groupSeparator() : QString();
    const QString minus = locale.negativeSign();
    const QString point = locale.decimalPoint();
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
        if (isDigit(c)) {
            (n.separator ? n.fraction : n.whole).append(asciiDigit(c));
            ++i;
        } else if (!group.isEmpty() && !n.separator && !n.whole.isEmpty() && QStringView(text).mid(i).startsWith(group)
                   && digitsAt(text, i + group.size()) == 3) {
            i += group.size();
        } else if (const qsizetype length = n.separator ? 0 : separatorAt(text, i, point)) {
            n.separator = true;
            i += length;
        } else {
            return n;
        }
    }
    n.ok = true;
    return n;
}

// The number of bottom..top nearest to value; bottom when the range is empty.
template<typename T>
T nearestWithin(T value, T bottom, T top)
{
    return std::max(bottom, std::min(value, top));
}

// The state of a text in a field of the kind and range.
QValidator::State stateOf(const QString &text, Kind kind, double bottom, double top)
{
    const Number n = scanned(text, kind);
    if (!n.ok || (n.negative && bottom >= 0))
        return QValidator::Invalid;
    if (!n.hasDigits() || (kind == Kind::Whole && n.separator))
        return QValidator::Intermediate;
    const double v = n.value();
    return v >= bottom && v <= top ? QValidator::Acceptable : QValidator::Intermediate;
}

// A whole-number field's text as the nearest whole number of the range; the text itself
// when it is no number.
QString fixedWholeNumber(const QString &text, int bottom, int top)
{
    int value = 0;
    if (!readWholeNumberField(text, &value))
        return text;
    return numberFieldLocale().toString(nearestWithin(value, bottom, top));
}

// Where a spin box's number lies in its text: between the prefix and the suffix, when the
// text has them.
struct NumberSpan
{
    qsizetype from;
    qsizetype to;
};

NumberSpan numberSpan(const QString &text, const QString &prefix, const QString &suffix)
{
    const qsizetype from = text.startsWith(prefix) ? prefix.size() : 0;
    qsizetype to = text.size();
    if (!suffix.isEmpty() && text.endsWith(suffix) && to - suffix.size() >= from)
        to -= suffix.size();
    return {from, to};
}

// Finishes the entries of one line edit: on Return and on the focus leaving it (or the
// combo box or spin box it stands in, whose focus events it gets directly, unfiltered).
class EntryFinisher : public QObject
{
    Q_OBJECT

public:
    EntryFinisher(QLineEdit *field, std::function<QString()> inUse)
        : QObject(field), m_field(field), m_inUse(std::move(inUse))
    {
        field->installEventFilter(this);
        m_classes.insert(field, field->metaObject());
        if (QWidget *proxy = field->focusProxy()) {
            proxy->installEventFilter(this);
            m_classes.insert(proxy, proxy->metaObject());
        }
    }

    void finish()
    {
        QString text = m_field->text();
        if (const QValidator *validator = m_field->validator()) {
            int pos = 0;
            if (validator->validate(text, pos) != QValidator::Acceptable) {
                validator->fixup(text);
                if (text != m_field->text())
                    m_field->setText(text);
            }
        }
        const QString shown = m_inUse();
        if (shown != m_field->text())
            m_field->setText(shown);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A widget that loses the focus as it is destroyed is past its own class by then
        // (QWidget's destructor sends the focus-out), and so is the page around it: there
        // is no entry left to finish.
        if (watched->metaObject() != m_classes.value(watched))
            return false;
        if (event->type() == QEvent::FocusOut) {
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                finish();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                finish();
        }
        return false;
    }

private:
    QLineEdit *m_field;
    std::function<QString()> m_inUse;
    QHash<const QObject *, const QMetaObject *> m_classes; // of the field and its proxy
};

// The validator of a QDoubleSpinBox's line edit: the box's own, once a point or a comma
// typed or pasted between the prefix and the suffix is the box's decimal separator.
class DecimalSeparators : public QValidator
{
public:
    DecimalSeparators(QDoubleSpinBox *box, const QValidator *boxOwn)
        : QValidator(box), m_box(box), m_boxOwn(boxOwn)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        auto [from, to] = numberSpan(input, m_box->prefix(), m_box->suffix());
        const QString point = m_box->locale().decimalPoint();
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = input.at(i);
            if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && QStringView(point) != QStringView(&c, 1)) {
                input.replace(i, 1, point);
                if (pos > i)
                    pos += point.size() - 1;
                to += point.size() - 1;
                i += point.size() - 1;
            }
        }
        return m_boxOwn->validate(input, pos);
    }

    void fixup(QString &input) const override { m_boxOwn->fixup(input); }

private:
    QDoubleSpinBox *m_box;
    const QValidator *m_boxOwn;
};

// A NumberSpinBox in the place of Qt's spin box, which stays, hidden, following it.
void standIn(QSpinBox *qtBox)
{
    QWidget *parent = qtBox->parentWidget();
    if (!parent || !parent->layout())
        return;
    auto *box = new NumberSpinBox(parent);
    box->setRange(qtBox->minimum(), qtBox->maximum());
    box->setSingleStep(qtBox->singleStep());
    box->setPrefix(qtBox->prefix());
    box->setSuffix(qtBox->suffix());
    box->setValue(qtBox->value());
    box->setSizePolicy(qtBox->sizePolicy());
    box->setMinimumSize(qtBox->minimumSize());
    box->setToolTip(qtBox->toolTip());
    box->setEnabled(qtBox->isEnabled());
    QLayoutItem *replaced = parent->layout()->replaceWidget(qtBox, box);
    if (!replaced) {
        delete box;
        return;
    }
    delete replaced;
    qtBox->hide();
    const QString name = qtBox->objectName();
    if (!name.isEmpty())
        qtBox->setObjectName(QLatin1String("qt") + name.at(0).toUpper() + name.mid(1));
    box->setObjectName(name);
    QWidget::setTabOrder(qtBox, box);
    for (QLabel *label : parent->window()->findChildren<QLabel *>()) {
        if (label->buddy() == qtBox)
            label->setBuddy(box);
    }
    QObject::connect(box, &QSpinBox::valueChanged, qtBox, &QSpinBox::setValue);
    QObject::connect(qtBox, &QSpinBox::valueChanged, box, &QSpinBox::setValue);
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
    const Number n = scanned(text, Kind::Decimal);
    if (!n.ok || !n.hasDigits())
        return false;
    *value = n.value();
    return true;
}

bool readWholeNumberField(const QString &text, int *value)
{
    const Number n = scanned(text, Kind::Whole);
    if (!n.ok || !n.hasDigits())
        return false;
    *value = roundHalfUp(n.value());
    return true;
}

bool finishedEntry(const QValidator *validator, QString *text)
{
    if (!validator)
        return true;
    QString entry = *text;
    int pos = 0;
    if (validator->validate(entry, pos) != QValidator::Acceptable) {
        validator->fixup(entry);
        if (validator->validate(entry, pos) != QValidator::Acceptable)
            return false;
    }
    *text = entry;
    return true;
}

DoubleValidator::DoubleValidator(double bottom, double top, int decimals, QObject *parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setNotation(StandardNotation);
    setLocale(numberFieldLocale());
}

DoubleValidator::~DoubleValidator() = default;

QValidator::State DoubleValidator::validate(QString &input, int &) const
{
    return stateOf(input, Kind::Decimal, bottom(), top());
}

void DoubleValidator::fixup(QString &input) const
{
    double value = 0;
    // "-0" too, in a field without negative numbers: it is 0, written as the field writes it.
    if (readDecimalField(input, &value) && (value < bottom() || value > top() || (value == 0 && std::signbit(value))))
        input = decimalFieldText(nearestWithin(value + 0.0, bottom(), top()), decimals());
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

QValidator::State WholeNumberValidator::validate(QString &input, int &) const
{
    return stateOf(input, Kind::Whole, bottom(), top());
}

void WholeNumberValidator::fixup(QString &input) const
{
    input = fixedWholeNumber(input, bottom(), top());
}

NumberSpinBox::NumberSpinBox(QWidget *parent) : QSpinBox(parent)
{
}

NumberSpinBox::~NumberSpinBox() = default;

QString NumberSpinBox::numberIn(const QString &text) const
{
    const auto [from, to] = numberSpan(text, prefix(), suffix());
    return text.mid(from, to - from);
}

QValidator::State NumberSpinBox::validate(QString &input, int &) const
{
    return stateOf(numberIn(input), Kind::Whole, minimum(), maximum());
}

void NumberSpinBox::fixup(QString &input) const
{
    const auto [from, to] = numberSpan(input, prefix(), suffix());
    input.replace(from, to - from, fixedWholeNumber(input.mid(from, to - from), minimum(), maximum()));
}

int NumberSpinBox::valueFromText(const QString &text) const
{
    int v = value();
    readWholeNumberField(numberIn(text), &v);
    return nearestWithin(v, minimum(), maximum());
}

QString NumberSpinBox::textFromValue(int value) const
{
    return numberFieldLocale().toString(value);
}

void showInUseOnceFinished(QLineEdit *field, std::function<QString()> inUse)
{
    new EntryFinisher(field, std::move(inUse));
}

void finishNumberEntry()
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(focus)) {
        spin->interpretText();
        return;
    }
    auto *field = qobject_cast<QLineEdit *>(focus);
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        field = combo->lineEdit();
    if (!field)
        return;
    if (auto *finisher = field->findChild<EntryFinisher *>(QString(), Qt::FindDirectChildrenOnly))
        finisher->finish();
}

void numberFieldsByTheRule(QWidget *root)
{
    for (QSpinBox *box : root->findChildren<QSpinBox *>()) {
        if (!dynamic_cast<NumberSpinBox *>(box) && !box->isHidden())
            standIn(box);
    }
    for (QDoubleSpinBox *box : root->findChildren<QDoubleSpinBox *>()) {
        QLineEdit *edit = box->findChild<QLineEdit *>();
        const QValidator *own = edit ? edit->validator() : nullptr;
        if (own && !dynamic_cast<const DecimalSeparators *>(own)) {
            edit->setValidator(new DecimalSeparators(box, own));
            // The number counts once the entry is finished: a dialog that answers each
            // step of the typing by setting the box again (Qt's page setup does) would
            // otherwise take "12" of "12,5" and write it back over the entry.
            box->setKeyboardTracking(false);
        }
    }
}

#include "numberfields.moc"
