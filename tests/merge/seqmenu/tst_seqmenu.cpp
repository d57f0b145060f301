/*
 * Tests the page that sets up a numbered sequence: its fields, its counter, its buttons and the
 * section it saves to and loads from a stream. Each test builds pages of its own, finds their
 * fields by object name, sets or types into them and compares the page's numbers, texts and
 * signals. Two helpers write and load raw sections, so that a test can hand the page bytes it
 * would not save itself. Message boxes go to a hook that is set before each test and taken away
 * after it, and are kept in a list for the test to read.
 */
#include "seqmenu.h"

#include "messages.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDataStream>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using kelvane::test::child;

namespace {

// The tests fill this by position, and sectionBytes() writes the fields in the same order, so
// moving a field here changes what each braced list means.
struct Section
{
    qint32 start, end, increment, pad;
    QString prefix, suffix;
    qint32 current;
};

// A sequence section as a label file holds it, at the file's stream version.
QByteArray sectionBytes(const Section &s, bool withCurrent = true)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version settles how values are laid out, so this one and the one in loadBytes()
    // have to agree.
    out.setVersion(QDataStream::Qt_4_6);
    out << s.start << s.end << s.increment << s.pad << s.prefix << s.suffix;
    if (withCurrent)
        out << s.current;
    return bytes;
}

// The version travels beside the bytes, not in them, so one section can be offered as that of any
// version.
bool loadBytes(SeqMenu &page, const QByteArray &bytes, int version)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    return page.load(in, version);
}

} // namespace

class TestSeqMenu : public QObject
{
    Q_OBJECT

    QList<kelvane::MessageRecord> messages;

    // setText() emits textChanged() but neither textEdited() nor editingFinished(), so the page
    // has to take these numbers without the user finishing a field.
    void setRange(SeqMenu &page, int start, int end, int increment)
    {
        child<QLineEdit>(&page, "endVal")->setText(QString::number(end));
        child<QLineEdit>(&page, "startVal")->setText(QString::number(start));
        child<QLineEdit>(&page, "incVal")->setText(QString::number(increment));
    }

private slots:
    void init()
    {
        messages.clear();
        // The hook records the message and answers 0 at once, so no test waits for a click.
        kelvane::setMessageHook([this](const kelvane::MessageRecord &m) {
            messages << m;
            return 0;
        });
    }
    // The hook holds a pointer to this object, so it is replaced with an empty one before the
    // object can go.
    void cleanup() { kelvane::setMessageHook({}); }

    void newPageShowsTheDefaults()
    {
        SeqMenu page;
        QCOMPARE(child<QLineEdit>(&page, "currentVal")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>(&page, "startVal")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLineEdit>(&page, "endVal")->text(), QStringLiteral("999999"));
        QCOMPARE(child<QLineEdit>(&page, "incVal")->text(), QStringLiteral("1"));
        QCOMPARE(child<QSpinBox>(&page, "zeroPad")->value(), 1);
        QCOMPARE(page.sequenceText(), QStringLiteral("0"));
        QVERIFY(!page.isModified());
    }

    // From 1 in steps of 3 up to 10 the page gives 1, 4, 7, 10; 13 would pass the end, so
    // hasNext() turns false. next() does not stop there but wraps to the start, and previous()
    // wraps back to 10, so a loop over the sequence has to ask hasNext() first.
    void steppingWrapsAndHasNextStopsAtTheEnd()
    {
        SeqMenu page;
        setRange(page, 1, 10, 3);
        QCOMPARE(page.first(), 1);
        QList<int> printed{page.current()};
        while (page.hasNext())
            printed << page.next();
        QCOMPARE(printed, QList<int>({1, 4, 7, 10}));
        QCOMPARE(page.next(), 1);
        QCOMPARE(page.previous(), 10);
        QCOMPARE(page.previous(), 7);
        QVERIFY(page.hasNext());
        QCOMPARE(child<QLineEdit>(&page, "currentVal")->text(), QStringLiteral("7"));
        QVERIFY(page.isModified());
    }

    // The pad width is a minimum: 7 at width 4 becomes 0007, while 12345 at width 3 keeps its five
    // digits.
    void sequenceTextPadsBetweenPrefixAndSuffix()
    {
        SeqMenu page;
        child<QLineEdit>(&page, "prefix")->setText(QStringLiteral("A-"));
        child<QLineEdit>(&page, "suffix")->setText(QStringLiteral("/X"));
        child<QSpinBox>(&page, "zeroPad")->setValue(4);
        page.setCurrent(7, true);
        QCOMPARE(page.sequenceText(), QStringLiteral("A-0007/X"));
        child<QSpinBox>(&page, "zeroPad")->setValue(3);
        page.setCurrent(12345, true);
        QCOMPARE(page.sequenceText(), QStringLiteral("A-12345/X"));
        // Zero padding of 0 springs back to 1.
        child<QSpinBox>(&page, "zeroPad")->setValue(0);
        QCOMPARE(child<QSpinBox>(&page, "zeroPad")->value(), 1);
    }

    void numbersOutsideTheRangeAreIgnored()
    {
        SeqMenu page;
        setRange(page, 1, 50, 1);
        QSignalSpy preview(&page, &SeqMenu::seqPreviewSignal);
        page.setCurrent(51, true);
        QCOMPARE(page.current(), 1);
        QCOMPARE(preview.count(), 0);
        // Typed: the field keeps the text, the number stays.
        QLineEdit *current = child<QLineEdit>(&page, "currentVal");
        // Emptying the field must send no preview of its own, as the count of two below covers the
        // keystrokes alone.
        current->clear();
        QTest::keyClicks(current, QStringLiteral("40"));
        QCOMPARE(page.current(), 40);
        QCOMPARE(preview.count(), 2); // 4, then 40
        QCOMPARE(preview.last().first().toBool(), false);
        // A changed increment sends the counter back to the start.
        child<QLineEdit>(&page, "incVal")->setText(QStringLiteral("5"));
        QCOMPARE(page.current(), 1);
    }

    void buttonsEmitTheirSignals()
    {
        SeqMenu page;
        QSignalSpy focus(&page, &SeqMenu::restoreFocusSignal);
        QSignalSpy sequence(&page, &SeqMenu::setSequenceSignal);
        QSignalSpy exit(&page, &SeqMenu::seqMenuExitSignal);
        child<QPushButton>(&page, "next")->click();
        QCOMPARE(page.current(), 1);
        child<QPushButton>(&page, "prev")->click();
        QCOMPARE(page.current(), 0);
        child<QPushButton>(&page, "makeSequence")->click();
        child<QPushButton>(&page, "exit")->click();
        child<QPushButton>(&page, "sequenceHelp")->click();
        QCOMPARE(focus.count(), 3);
        QCOMPARE(sequence.count(), 1);
        QCOMPARE(exit.count(), 1);
        // The help button's box reaches the hook, which is why its click returns.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QStringLiteral("Sequence Help"));
        page.setMakeSequenceEnabled(false);
        QVERIFY(!child<QPushButton>(&page, "makeSequence")->isEnabled());
    }

    // The section's bytes: start, end, increment, pad width, prefix, suffix, current.
    void sectionRoundTrip()
    {
        SeqMenu page;
        setRange(page, 5, 500, 7);
        child<QLineEdit>(&page, "prefix")->setText(QStringLiteral("Lot "));
        child<QSpinBox>(&page, "zeroPad")->setValue(3);
        page.setCurrent(19, true);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        page.save(out);
        QVERIFY(!page.isModified());
        // An empty field is written as an empty text, not a null one.
        QCOMPARE(bytes, sectionBytes({5, 500, 7, 3, QStringLiteral("Lot "), QStringLiteral(""), 19}));

        SeqMenu copy;
        QVERIFY(loadBytes(copy, bytes, 2000024));
        QCOMPARE(copy.current(), 19);
        QCOMPARE(copy.sequenceText(), QStringLiteral("Lot 019"));
        // Loading fills the same fields a user edits, yet must not leave the page marked as
        // changed.
        QVERIFY(!copy.isModified());
        QCOMPARE(child<QLineEdit>(&copy, "currentVal")->text(), QStringLiteral("19"));
        // Before the current number was stored, the sequence starts at its start.
        SeqMenu old;
        // These bytes end after the suffix; a load that looked for a current number at version
        // 2000019 would run off the end.
        QVERIFY(loadBytes(old, sectionBytes({5, 500, 7, 3, QString(), QString(), 0}, false), 2000019));
        QCOMPARE(old.current(), 5);
    }

    void otherVersionsAreRefused_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("older") << 2000015;
        QTest::newRow("newer") << 2000025;
        QTest::newRow("negative") << -1;
    }

    // The section itself is whole and in range, so the version alone can cause the refusal. It
    // holds 1 as its current number, so the 0 read at the end shows that the page kept its
    // default.
    void otherVersionsAreRefused()
    {
        QFETCH(int, version);
        SeqMenu page;
        QVERIFY(!loadBytes(page, sectionBytes({1, 2, 1, 1, QString(), QString(), 1}), version));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QStringLiteral("Warning"));
        // The version is shown as unsigned, so the row with -1 expects 4294967295.
        QCOMPARE(messages.first().text,
                 QStringLiteral("Invalid canvas file version (%1 != 2000024)").arg(uint(version)));
        QCOMPARE(page.current(), 0);
    }

    // A cut section fails the label's load and changes nothing.
    void cutSectionIsRefused()
    {
        // This makes 32 bytes: four numbers of 4, two one-letter strings of 4 for the length and 2
        // for the letter, and 4 for the current number.
        const QByteArray whole = sectionBytes({1, 9, 2, 2, QStringLiteral("P"), QStringLiteral("S"), 3});
        // The cuts fall before everything, inside the second number, after the fourth, after the
        // prefix's length and one byte short of the end.
        for (int size : {0, 7, 16, 20, int(whole.size()) - 1}) {
            SeqMenu page;
            QVERIFY2(!loadBytes(page, whole.left(size), 2000024), qPrintable(QString::number(size)));
            // A load that set the fields as it read them would show the prefix P here after the
            // longest cut.
            QCOMPARE(page.sequenceText(), QStringLiteral("0"));
        }
    }

    // Values no page writes (a damaged or foreign file) are brought into range, so a
    // sequence print ends.
    void loadedValuesAreValidated_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        // An increment of 0 or less would never bring the counter to the end, so this row and the
        // next lean on the step count in the test below.
        QTest::newRow("increment 0") << sectionBytes({1, 5, 0, 1, QString(), QString(), 2}) << 1 << 5 << 2 << "2";
        QTest::newRow("negative increment") << sectionBytes({1, 5, -3, 1, QString(), QString(), 2}) << 1 << 5 << 2 << "2";
        // The 98 zeros and the 2 make 99 characters: the width is cut to 99, not put back to 1.
        QTest::newRow("huge pad") << sectionBytes({1, 5, 1, 1000000000, QString(), QString(), 2}) << 1 << 5 << 2
                                  << QString(98, QLatin1Char('0')) + "2";
        QTest::newRow("end near the int limit") << sectionBytes({0, 2147483647, 2147483647, 1, QString(), QString(), 0})
                                                << 0 << 999999 << 0 << "0";
        // 99 lies past the end, and the counter goes to the start, 10, not to the nearest number,
        // 20.
        QTest::newRow("current outside") << sectionBytes({10, 20, 1, 1, QString(), QString(), 99}) << 10 << 20 << 10 << "10";
        QTest::newRow("negative start") << sectionBytes({-50, 3, 1, 1, QString(), QString(), -50}) << 0 << 3 << 0 << "0";
    }

    void loadedValuesAreValidated()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, current);
        QFETCH(QString, text);
        SeqMenu page;
        QVERIFY(loadBytes(page, bytes, 2000024));
        QCOMPARE(page.current(), current);
        QCOMPARE(page.sequenceText(), text);
        int steps = 0;
        page.first();
        // The limit lies above the longest range, 0 to 999999. A sequence that does not end leaves
        // the loop here and fails the next check instead of hanging the test.
        while (page.hasNext() && steps <= 1000000)
            page.next(), ++steps;
        // With an increment of at least 1 a range takes no more steps than its width: 1 to 5
        // allows 4.
        QVERIFY(steps <= end - start);
        QCOMPARE(page.first(), start);
    }

    // The fields' validators follow the values that load and reset set.
    void validatorsFollowLoadAndReset()
    {
        SeqMenu page;
        QVERIFY(loadBytes(page, sectionBytes({10, 20, 1, 1, QString(), QString(), 15}), 2000024));
        auto state = [&](const char *field, const QString &text) {
            // validate() takes text and position by non-const reference and may change them, so it
            // gets copies.
            QString t = text;
            int pos = 0;
            return child<QLineEdit>(&page, field)->validator()->validate(t, pos);
        };
        // A number outside the range is taken, once finished, as the nearest in it; no
        // letter is taken. The start and the end do not bound each other.
        QCOMPARE(state("currentVal", "25"), QValidator::Intermediate);
        // 2 is below the start, 10, but can still grow into 20.
        QCOMPARE(state("currentVal", "2"), QValidator::Intermediate);
        QCOMPARE(state("currentVal", "12"), QValidator::Acceptable);
        QCOMPARE(state("currentVal", "1x"), QValidator::Invalid);
        QCOMPARE(state("startVal", "21"), QValidator::Acceptable);
        QCOMPARE(state("endVal", "9"), QValidator::Acceptable);
        page.reset();
        // 0 was below the loaded start of 10, so it is acceptable only if reset() has put the
        // validators back as well as the values.
        QCOMPARE(state("currentVal", "0"), QValidator::Acceptable);
        QCOMPARE(state("endVal", "999999"), QValidator::Acceptable);
        QCOMPARE(state("startVal", "0"), QValidator::Acceptable);
        QVERIFY(!page.isModified());
        QCOMPARE(page.current(), 0);
    }
};

// The pages are widgets and need an application object, which this macro creates. The moc output
// is included by hand because the Q_OBJECT class stands in a source file.
QTEST_MAIN(TestSeqMenu)
#include "tst_seqmenu.moc"
