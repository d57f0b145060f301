#include "supplydialog.h"

#include "config.h"
#include "messages.h"
#include "numberfields.h"
#include "rounding.h"
#include "supply.h"

#include <QFormLayout>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Whole inches and sixteenths of a length, as the record keeps them.
struct Sixteenths
{
    int whole;
    int frac;
};

Sixteenths toSixteenths(double inches)
{
    Sixteenths s{int(std::floor(inches)), 0};
    s.frac = roundHalfUp((inches - s.whole) * 16.0);
    if (s.frac >= 16) {
        ++s.whole;
        s.frac = 0;
    }
    return s;
}

double fromSixteenths(int whole, int frac)
{
    return whole + frac * 0.0625;
}

// A field of the record: its low bit, width and value.
void put(uint64_t &record, int lowBit, int width, int value)
{
    record |= (uint64_t(unsigned(value)) & ((uint64_t(1) << width) - 1)) << lowBit;
}

// The largest length whose whole inches fit 6 bits: 63 and 15 sixteenths, and no more
// than rounds to it.
constexpr double MaxInches = 63.0 + 15.5 / 16.0 - 1e-9;

// The dialog's fields in their order, with what each may hold.
enum class Kind { Inches, Integer };
const struct FieldSpec
{
    const char *caption;
    Kind kind;
    double max;
    bool continuousOnly;
    bool separateOnly;
} Fields[] = {
    {"Width", Kind::Inches, MaxInches, false, false},
    {"Color", Kind::Integer, 511, false, false},
    {"Format", Kind::Integer, 63, false, false},
    {"Material", Kind::Integer, 255, false, false},
    {"Length", Kind::Integer, 1023, false, false},
    {"Secondary Color", Kind::Integer, 15, true, false},
    {"Secondary Color Width", Kind::Inches, MaxInches, true, false},
    {"Slit Liner", Kind::Integer, 7, true, false},
    {"Label Length", Kind::Inches, MaxInches, false, true},
    {"Separator Width", Kind::Integer, 3, false, true},
};

// The fields' values by position, for showing and reading back alike.
double *slotOf(SupplyFields &f, int i, int *&intSlot)
{
    intSlot = nullptr;
    switch (i) {
    case 0: return &f.width;
    case 1: intSlot = &f.color; break;
    case 2: intSlot = &f.format; break;
    case 3: intSlot = &f.material; break;
    case 4: intSlot = &f.length; break;
    case 5: intSlot = &f.secondaryColor; break;
    case 6: return &f.secondaryColorWidth;
    case 7: intSlot = &f.slitLiner; break;
    case 8: return &f.labelLength;
    case 9: intSlot = &f.separatorWidth; break;
    }
    return nullptr;
}

// A field's text as a number: lengths in inches as decimal fields read them, the rest as
// whole numbers.
bool readField(const QString &text, Kind kind, double *value)
{
    if (kind == Kind::Inches)
        return readDecimalField(text, value);
    int whole = 0;
    if (!readWholeNumberField(text, &whole))
        return false;
    *value = whole;
    return true;
}

} // namespace

bool SupplyFields::operator==(const SupplyFields &o) const
{
    return supplyRecordText(*this) == supplyRecordText(o);
}

SupplyFields currentSupplyFields()
{
    SupplyFields f;
    f.width = fromSixteenths(getRollWidthInches(), getRollWidthFrac());
    f.color = getColor();
    f.format = getFormat();
    f.material = getMaterialType();
    f.length = getRollLengthFeet();
    f.secondaryColor = getSecondaryColor();
    f.secondaryColorWidth = fromSixteenths(getSecColorWidthInches(), getSecColorWidthFrac());
    f.slitLiner = getSlit();
    f.labelLength = fromSixteenths(getNonContinuousLengthInt(), getNonContinuousLengthFrac());
    f.separatorWidth = getNonContiguousGapWidth();
    return f;
}

QByteArray supplyRecordText(const SupplyFields &f)
{
    uint64_t record = 0;
    const Sixteenths width = toSixteenths(f.width);
    put(record, 4, 6, width.whole);
    put(record, 10, 4, width.frac);
    put(record, 14, 9, f.color);
    put(record, 23, 6, f.format);
    put(record, 29, 8, f.material);
    put(record, 37, 10, f.length);
    if (f.isContinuous()) {
        const Sixteenths stripe = toSixteenths(f.secondaryColorWidth);
        put(record, 47, 4, f.secondaryColor);
        put(record, 51, 6, stripe.whole);
        put(record, 57, 4, stripe.frac);
        put(record, 61, 3, f.slitLiner);
    } else {
        const Sixteenths label = toSixteenths(f.labelLength);
        put(record, 47, 6, label.whole);
        put(record, 53, 4, label.frac);
        put(record, 57, 2, f.separatorWidth);
    }
    return QByteArray::number(qulonglong(record), 16).toUpper().rightJustified(16, '0');
}

SupplyDialog::SupplyDialog(const SupplyFields &fields, QWidget *parent)
    : QDialog(parent), m_shown(fields)
{
    auto *form = new QFormLayout(this);
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    for (int i = 0; i < int(std::size(Fields)); ++i) {
        const FieldSpec &spec = Fields[i];
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(spec.caption));
        // Lengths to the sixteenth of an inch (0.0625) and whole numbers within the record.
        if (spec.kind == Kind::Inches)
            edit->setValidator(new DoubleValidator(0.0, spec.max, 4, edit));
        else
            edit->setValidator(new WholeNumberValidator(0, int(spec.max), edit));
        form->addRow(QString::fromLatin1(spec.caption), edit);
        m_edits.append(edit);
        if (shownHere(i))
            edit->setText(valueText(i));
        // A field of the other kind of stock, left empty, holds no number in use.
        showInUseOnceFinished(edit, [this, i, edit] {
            return shownHere(i) || !edit->text().isEmpty() ? valueText(i) : QString();
        });
    }
}

QLineEdit *SupplyDialog::edit(const char *caption) const
{
    return findChild<QLineEdit *>(QLatin1String(caption));
}

// Whether the field shows a value of the supply: the fields of the other kind of stock
// are left empty.
bool SupplyDialog::shownHere(int i) const
{
    return m_shown.isContinuous() ? !Fields[i].separateOnly : !Fields[i].continuousOnly;
}

// A field's value as the record takes it: the number typed, the nearest the record can
// hold when it lies outside, a length to the nearest sixteenth of an inch; while the field
// is empty, the value shown (0 in a field left empty).
double SupplyDialog::value(int i) const
{
    const FieldSpec &spec = Fields[i];
    SupplyFields shown = m_shown;
    int *intSlot;
    const double *inches = slotOf(shown, i, intSlot);
    double value = !shownHere(i) ? 0 : inches ? *inches : *intSlot;
    readField(m_edits[i]->text(), spec.kind, &value);
    value = std::clamp(value, 0.0, spec.max);
    if (!inches)
        return value;
    const Sixteenths s = toSixteenths(value);
    return fromSixteenths(s.whole, s.frac);
}

QString SupplyDialog::valueText(int i) const
{
    return Fields[i].kind == Kind::Inches ? decimalFieldText(value(i), 3) : QString::number(int(value(i)));
}

SupplyFields SupplyDialog::fields() const
{
    SupplyFields out = m_shown;
    for (int i = 0; i < int(m_edits.size()); ++i) {
        int *intSlot;
        if (double *inches = slotOf(out, i, intSlot))
            *inches = value(i);
        else
            *intSlot = int(value(i));
    }
    return out;
}

void SupplyDialog::done(int result)
{
    finishNumberEntry();
    QDialog::done(result);
}

bool runSupplyDialog(Config &config)
{
    const QByteArray stored = config.supplyId();
    if (stored.isEmpty())
        config.updateSupply(DefaultSupplyRecord);
    else
        initTrimSupply(stored.constData(), int(stored.size()));

    const SupplyFields shown = currentSupplyFields();
    SupplyDialog dialog(shown);
    execDialog(&dialog);
    const SupplyFields typed = dialog.fields();
    if (typed == shown)
        return false;
    config.updateSupply(supplyRecordText(typed).constData());
    return true;
}
