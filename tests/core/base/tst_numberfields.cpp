// The one rule of number fields, in English, German, French and Spanish: a point and a
// comma are decimal separators in every language; in a whole-number field the language's
// group separator before exactly three digits is a group; a whole number is rounded
// halves up; nothing else is read. Validators refuse only what can be no number of the
// field and bring a number outside the range to the nearest allowed; a finished entry
// shows the number in use, whether finished by Return, by the focus leaving or by a
// command.
#include "messages.h"
#include "numberfields.h"
#include "rounding.h"

#include <QClipboard>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

class TestNumberFields : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void readsByTheRule_data();
    void readsByTheRule();
    void fieldsReadWhatTheyShow_data();
    void fieldsReadWhatTheyShow();
    void validatorsRefuseOnlyWhatIsNoNumber();
    void spinBoxTakesTheRule();
    void finishedEntryShowsTheNumberInUse();
    void fieldDestroyedWithTheFocusFinishesNothing();
    void dialogsSpinBoxesTakeTheRule_data();
    void dialogsSpinBoxesTakeTheRule();
};

void TestNumberFields::readsByTheRule_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("decimal"); // NAN: no number
    QTest::addColumn<double>("whole");

    const struct
    {
        const char *locale;
        const char *group; // the language's group separator
    } languages[] = {{"en_US", ","}, {"de_DE", "."}, {"fr_FR", "\u202f"}, {"es_ES", "."}};
    for (const auto &l : languages) {
        const QString g = QString::fromUtf8(l.group);
        auto row = [&](const QString &text, double decimal, double whole) {
            QTest::addRow("%s %s", l.locale, qPrintable(text)) << QString::fromLatin1(l.locale) << text << decimal << whole;
        };
        row("1.5", 1.5, 2);
        row("1,5", 1.5, 2);
        row("12.5", 12.5, 13);
        row("12,5", 12.5, 13);
        row("-12,5", -12.5, -12);
        row("7", 7, 7);
        // The group separator before three digits is a group in a whole-number field only.
        row("1" + g + "000", g == "," || g == "." ? 1 : NAN, 1000);
        row("1" + g + "000" + g + "000", NAN, 1000000);
        row("1" + g + "000,5", NAN, 1001);
        // Not three digits: a decimal separator, or nothing the field reads.
        row("1" + g + "0000", g == "," || g == "." ? 1 : NAN, g == "," || g == "." ? 1 : NAN);
        row("1" + g + "00", g == "," || g == "." ? 1 : NAN, g == "," || g == "." ? 1 : NAN);
        row("", NAN, NAN);
        row("1e2", NAN, NAN);
        row("1.5.5", NAN, NAN);
        row("12 ", NAN, NAN);
    }
}

void TestNumberFields::readsByTheRule()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, decimal);
    QFETCH(double, whole);
    QLocale::setDefault(QLocale(locale));

    double d = -99;
    QCOMPARE(readDecimalField(text, &d), !std::isnan(decimal));
    if (!std::isnan(decimal))
        QCOMPARE(d, decimal);
    else
        QCOMPARE(d, -99.0); // untouched
    int w = -99;
    QCOMPARE(readWholeNumberField(text, &w), !std::isnan(whole));
    QCOMPARE(w, std::isnan(whole) ? -99 : int(whole));
}

void TestNumberFields::fieldsReadWhatTheyShow_data()
{
    QTest::addColumn<QString>("locale");
    // Languages that write their own digits and decimal separator, and some that do not.
    for (const char *locale : {"en_US", "de_DE", "fr_FR", "ar_EG", "fa_IR", "mr_IN", "bn_BD"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

// A field shows numbers in its language's form, and that form is one it reads and lets
// the user go on typing into: in Arabic "١٢٫٥" is 12.5, and a point or a comma typed
// after its digits is a decimal separator there too.
void TestNumberFields::fieldsReadWhatTheyShow()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const DoubleValidator decimal(-100, 5000, 2);
    const WholeNumberValidator whole(-100, 5000);
    auto acceptable = [](const QValidator &v, QString text) {
        int pos = 0;
        return v.validate(text, pos) == QValidator::Acceptable;
    };
    for (const double value : {12.5, -3.25, 4321.0}) {
        const QString shown = decimalFieldText(value, 2);
        double read = 0;
        QVERIFY2(readDecimalField(shown, &read) && read == value, qPrintable(shown));
        QVERIFY2(acceptable(decimal, shown), qPrintable(shown));
        QVERIFY2(readDecimalField(shown.left(shown.size() - 3) + QLatin1Char('.'), &read) && read == std::trunc(value),
                 qPrintable(shown));
    }
    for (const int value : {7, -42, 4321}) {
        const QString shown = numberFieldLocale().toString(value);
        int read = 0;
        QVERIFY2(readWholeNumberField(shown, &read) && read == value, qPrintable(shown));
        QVERIFY2(acceptable(whole, shown), qPrintable(shown));
        QVERIFY2(readWholeNumberField(shown + QStringLiteral(",5"), &read) && read == roundHalfUp(value + (value < 0 ? -0.5 : 0.5)),
                 qPrintable(shown));
    }
    // A spin box takes back the text it shows.
    NumberSpinBox box;
    box.setRange(0, 5000);
    box.setValue(4321);
    box.interpretText();
    QCOMPARE(box.value(), 4321);
    QString text = box.text();
    int pos = 0;
    QCOMPARE(static_cast<QAbstractSpinBox &>(box).validate(text, pos), QValidator::Acceptable);
}

void TestNumberFields::validatorsRefuseOnlyWhatIsNoNumber()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const WholeNumberValidator whole(6, 720);
    const DoubleValidator decimal(0, 228.6, 2);
    auto state = [](const QValidator &v, QString text) {
        int pos = 0;
        return v.validate(text, pos);
    };
    QCOMPARE(state(whole, "12"), QValidator::Acceptable);
    QCOMPARE(state(whole, "1.000"), QValidator::Intermediate); // 1000, past the range
    QCOMPARE(state(whole, "12,5"), QValidator::Intermediate);  // rounded once finished
    QCOMPARE(state(whole, "4"), QValidator::Intermediate);
    QCOMPARE(state(whole, ""), QValidator::Intermediate);
    QCOMPARE(state(whole, "-4"), QValidator::Invalid);
    QCOMPARE(state(whole, "4x"), QValidator::Invalid);
    QCOMPARE(state(decimal, "1.5"), QValidator::Acceptable);
    QCOMPARE(state(decimal, "1,2345"), QValidator::Acceptable);
    QCOMPARE(state(decimal, "300"), QValidator::Intermediate);
    QCOMPARE(state(decimal, ","), QValidator::Intermediate);
    QCOMPARE(state(decimal, "1,5,"), QValidator::Invalid);
    QCOMPARE(state(decimal, "1e2"), QValidator::Invalid);

    // The nearest allowed, written without group separators.
    for (const auto &[typed, fixed] : {std::pair{"1.000", "720"}, std::pair{"12,5", "13"}, std::pair{"4", "6"}}) {
        QString text = QString::fromLatin1(typed);
        whole.fixup(text);
        QCOMPARE(text, QString::fromLatin1(fixed));
    }
    QString text = QStringLiteral("300.5");
    decimal.fixup(text);
    QCOMPARE(text, QStringLiteral("228,60"));
}

void TestNumberFields::spinBoxTakesTheRule()
{
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *copies = new NumberSpinBox;
    copies->setRange(1, 999);
    auto *other = new QLineEdit;
    layout->addWidget(copies);
    layout->addWidget(other);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    auto typeAndLeave = [&](const QString &text) {
        copies->setFocus();
        copies->selectAll();
        QTest::keyClick(copies, Qt::Key_Delete);
        QTest::keyClicks(copies, text);
        other->setFocus();
        return copies->value();
    };
    QCOMPARE(typeAndLeave("1,5"), 2);
    QCOMPARE(copies->text(), QStringLiteral("2"));
    QCOMPARE(typeAndLeave("12.5"), 13);
    QCOMPARE(typeAndLeave("1.000"), 999);
    QCOMPARE(typeAndLeave("0"), 1);
    QCOMPARE(typeAndLeave(""), 1);
    QCOMPARE(copies->text(), QStringLiteral("1"));
    // A command finishes the entry before it reads the value.
    copies->setFocus();
    copies->selectAll();
    QTest::keyClicks(copies, QStringLiteral("7,5"));
    finishNumberEntry();
    QCOMPARE(copies->value(), 8);

    // A prefix and a suffix stay around the number typed.
    copies->setPrefix(QStringLiteral("x "));
    copies->setSuffix(QStringLiteral(" s"));
    copies->setRange(0, 999);
    QCOMPARE(typeAndLeave("12,5"), 13);
    QCOMPARE(copies->text(), QStringLiteral("x 13 s"));
    QCOMPARE(typeAndLeave("x 1.000 s"), 999);

}

void TestNumberFields::finishedEntryShowsTheNumberInUse()
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    auto *other = new QLineEdit;
    layout->addWidget(field);
    layout->addWidget(other);
    field->setValidator(new WholeNumberValidator(1, 100, field));
    // The page takes every number as it is typed; an emptied field leaves its number.
    int inUse = 5;
    connect(field, &QLineEdit::textChanged, field, [&](const QString &text) { readWholeNumberField(text, &inUse); });
    showInUseOnceFinished(field, [&] { return QString::number(inUse); });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const struct
    {
        const char *typed;
        Qt::Key finish; // Return, Tab, or none: a command finishes it
        const char *shown;
    } cases[] = {
        {"12,5", Qt::Key_Return, "13"}, {"", Qt::Key_Tab, "13"},       {"1,000", Qt::Key_unknown, "100"},
        {"0", Qt::Key_Tab, "1"},        {"1.5", Qt::Key_Return, "2"},  {"", Qt::Key_unknown, "2"},
    };
    for (const auto &c : cases) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        if (c.finish == Qt::Key_unknown)
            finishNumberEntry();
        else
            QTest::keyClick(field, c.finish);
        QCOMPARE(field->text(), QString::fromLatin1(c.shown));
        QCOMPARE(QString::number(inUse), QString::fromLatin1(c.shown));
    }
}

// A field destroyed with the focus in it (its page rebuilt, say) loses the focus in
// QWidget's destructor, when it is a line edit no more: there is nothing to finish.
void TestNumberFields::fieldDestroyedWithTheFocusFinishesNothing()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit;
    layout->addWidget(field);
    field->setValidator(new WholeNumberValidator(1, 100, field));
    int asked = 0;
    showInUseOnceFinished(field, [&] {
        ++asked;
        return QStringLiteral("5");
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("12,5"));
    QVERIFY(field->hasFocus());
    delete field;
    QCOMPARE(asked, 0);
}

void TestNumberFields::dialogsSpinBoxesTakeTheRule_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_DE") << "de_DE";
}

// The spin boxes of a dialog that Qt or a form made, as the dialog opens: a whole-number
// box stands in for Qt's, which follows it; a decimal box reads both separators, its
// suffix untouched.
void TestNumberFields::dialogsSpinBoxesTakeTheRule()
{
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    const bool german = locale == QLatin1String("de_DE");
    QDialog dialog;
    auto *form = new QFormLayout(&dialog);
    auto *qtCopies = new QSpinBox;
    qtCopies->setObjectName(QStringLiteral("copies"));
    qtCopies->setRange(1, 9999);
    auto *width = new QDoubleSpinBox;
    width->setRange(0, 5000);
    width->setDecimals(2);
    width->setSuffix(QStringLiteral(" mm"));
    form->addRow(QStringLiteral("&Copies"), qtCopies);
    form->addRow(QStringLiteral("&Width"), width);
    auto *other = new QLineEdit;
    form->addRow(other);

    const struct
    {
        const char *typed;
        int copies;
        double width;
    } cases[] = {
        {"1.5", 2, 1.5},     {"1,5", 2, 1.5},   {"12.5", 13, 12.5},
        {"12,5", 13, 12.5},  {"1.000", german ? 1000 : 1, 1}, {"1,000", german ? 1 : 1000, 1},
    };
    QStringList faults;
    kelvane::setDialogHook([&](QDialog *shown) {
        auto *copies = shown->findChild<QSpinBox *>(QStringLiteral("copies"));
        if (!dynamic_cast<NumberSpinBox *>(copies) || !qtCopies->isHidden())
            faults << QStringLiteral("Qt's copies box is still the one shown");
        const auto *label = qobject_cast<QLabel *>(form->labelForField(copies));
        if (!label || label->buddy() != copies)
            faults << QStringLiteral("the copies' label leads to Qt's box");
        shown->show();
        if (!QTest::qWaitForWindowActive(shown))
            faults << QStringLiteral("the dialog never became active");
        const auto typeAndLeave = [&](QAbstractSpinBox *box, const QString &text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
            other->setFocus();
        };
        for (const auto &c : cases) {
            typeAndLeave(copies, QString::fromLatin1(c.typed));
            typeAndLeave(width, QString::fromLatin1(c.typed));
            if (qtCopies->value() != c.copies || width->value() != c.width)
                faults << QStringLiteral("\"%1\": copies %2 (Qt's %3), width %4 (\"%5\")")
                              .arg(QLatin1String(c.typed))
                              .arg(copies->value())
                              .arg(qtCopies->value())
                              .arg(width->value())
                              .arg(width->text());
        }
        // A point pasted in the middle of a number, the suffix kept.
        QGuiApplication::clipboard()->setText(QLatin1String(german ? "21.2" : "23,4"));
        width->setFocus();
        width->selectAll();
        QTest::keySequence(width, QKeySequence::Paste);
        other->setFocus();
        if (width->value() != (german ? 21.2 : 23.4) || !width->text().endsWith(QLatin1String(" mm")))
            faults << QStringLiteral("pasted: %1").arg(width->text());
        return int(QDialog::Accepted);
    });
    QCOMPARE(execDialog(&dialog), int(QDialog::Accepted));
    // Opened again, it is left as it is.
    QCOMPARE(execDialog(&dialog), int(QDialog::Accepted));
    kelvane::setDialogHook({});
    const QList<QSpinBox *> boxes = dialog.findChildren<QSpinBox *>();
    QCOMPARE(std::count_if(boxes.begin(), boxes.end(), [](QSpinBox *box) { return dynamic_cast<NumberSpinBox *>(box); }), 1);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

QTEST_MAIN(TestNumberFields)
#include "tst_numberfields.moc"
