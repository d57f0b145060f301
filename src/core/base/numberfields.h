#pragma once

#include <QDoubleValidator>
#include <QIntValidator>
#include <QLocale>
#include <QSpinBox>
#include <QString>

#include <functional>

class QLineEdit;

// Every field that takes a number follows one rule, kept here: line edits carry one of
// the two validators below, spin boxes are NumberSpinBoxes, and the read functions are
// the only way a field's text becomes a number. (The classes carry no meta-object of
// their own: the Sorbel library and the program that links it each hold a copy of this
// code, and a meta-object is a global that must not be defined twice.)
//
// A point and a comma are both decimal separators, in every language and every field,
// and so is a language's own (Arabic "٫"); the digits are those of any script, so that a
// field reads what it shows in a language that writes its own digits. The one exception: in a whole-number field the language's group separator followed by
// exactly three digits is a group (German "1.000", English "1,000" are 1000). Nothing else
// typed or pasted is dropped or read otherwise: German "1.5" and English "1,5" are 1.5 in a
// decimal field, and a whole-number field rounds a decimal, halves up ("12,5" and "12.5"
// are 13 in both languages). A field refuses only what can be no number of it: letters,
// exponents, a second decimal separator, a minus sign where no number below 0 is allowed.
//
// Finishing an entry. An entry is finished by Return, by the focus leaving the field (Tab,
// a click elsewhere) and by finishNumberEntry(), which every command that reads number
// fields (a print, a dialog's OK, a change of page) calls first. A number outside the
// field's range becomes the nearest allowed one, and the finished field shows the number
// in use: an emptied field shows again the number the page goes on using (or, where a
// page gives empty a meaning, such as automatic width, that meaning).

// The locale of number fields: the user's, writing no group separators.
QLocale numberFieldLocale();

// value as a decimal field shows it, with `decimals` decimals.
QString decimalFieldText(double value, int decimals);

// A decimal field's text as a number; false, and value untouched, when it is none.
bool readDecimalField(const QString &text, double *value);

// A whole-number field's text as a number, rounded; false, and value untouched, when it
// is none.
bool readWholeNumberField(const QString &text, int *value);

// A text put into a field whole, as a finished entry stands there (Qt's line edits and
// spin boxes finish an entry so on Return and on leaving the field): the text as it
// stands when the field's validator takes it, else what its fixup makes of it when the
// validator takes that (a number past the range the nearest allowed one, also below 0
// in a field that refuses the minus sign at the keyboard; a decimal in a whole-number
// field rounded). False, the text untouched, when it takes neither: no number of the
// field (a word, an exponent, "nan", "inf", a hexadecimal number, nothing). Without a
// validator any text is taken.
bool finishedEntry(const QValidator *validator, QString *text);

// The validator of decimal fields: a text is acceptable when it is a number within the
// range, intermediate when it is empty, the start of a number ("-", ",") or a number
// outside the range. Its fixup writes a number outside the range as the nearest allowed.
class DoubleValidator : public QDoubleValidator
{
public:
    DoubleValidator(double bottom, double top, int decimals, QObject *parent = nullptr);
    ~DoubleValidator() override;

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // Takes a length in the display unit from 0 to maxInches: millimetres (units 1) with
    // two decimals, inches (any other code) with three.
    void setLengthRange(int units, double maxInches);
};

// The validator of whole-number fields: a whole number within the range is acceptable;
// a decimal and a number outside the range are intermediate, and its fixup writes them as
// the nearest whole number allowed.
class WholeNumberValidator : public QIntValidator
{
public:
    WholeNumberValidator(int bottom, int top, QObject *parent = nullptr);
    ~WholeNumberValidator() override;

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};

// The spin box of every number field that steps: Qt's spin box under the rule above (Qt's
// own reads German "1,5" as 15). Like Qt's, an entry emptied shows the value in use again
// once finished, and a prefix and a suffix stay around the number.
class NumberSpinBox : public QSpinBox
{
public:
    explicit NumberSpinBox(QWidget *parent = nullptr);
    ~NumberSpinBox() override;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;

private:
    // The number typed, without the prefix and the suffix.
    QString numberIn(const QString &text) const;
};

// Makes a line edit (an editable combo box's too) finish its entries as the rule says:
// once its validator has brought the text within the range, the field shows inUse(), the
// text of the number the page uses.
void showInUseOnceFinished(QLineEdit *field, std::function<QString()> inUse);

// Finishes the entry of the number field that has the keyboard focus, if any.
void finishNumberEntry();

// Puts the spin boxes below root that Qt or a form made under the rule: a QSpinBox gives
// its place to a NumberSpinBox of the same name, range and value, and stays hidden,
// renamed "qt" and its name ("copies" becomes "qtCopies"), following the stand-in's
// value, for the code that made it reads it; a QDoubleSpinBox reads a point and a comma
// between its prefix and suffix as its decimal separator, and tells its value once the
// entry is finished, not at each key. Every dialog goes through it
// as it opens (execDialog()); a spin box already under the rule is left as it is.
void numberFieldsByTheRule(QWidget *root);
