// The print choice page: enabled choices, one signal per button after the page is
// hidden, Escape and Cancel emit nothing, fixed on-top window without close button.
#include "printtype.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTranslator>
#include <QtTest>

// Each test builds its own PrintType, so no window state passes from one to the next. The choices
// test runs once for each row that choices_data adds.
class TestPrintType : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void choices_data();
    void choices();
    void escapeRejects();
    void secondShowKeepsItOpen();
    void growsToFitItsCaptions();
};

void TestPrintType::form()
{
    PrintType page;
    QCOMPARE(page.objectName(), QString("PrintType"));
    QCOMPARE(page.windowTitle(), QString("Print"));
    QCOMPARE(page.size(), QSize(203, 249));
    QCOMPARE(page.minimumSize(), page.maximumSize());
    QCOMPARE(page.pos(), QPoint(200, 50));
    QVERIFY(page.isHidden());
    const Qt::WindowFlags flags = page.windowFlags();
    // The whole flag set is compared, so one extra flag, such as a close button hint, fails the
    // test as surely as a missing one.
    QCOMPARE(flags, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint
                        | Qt::CustomizeWindowHint);
    // The buttons stand 60 apart and are 51 high, which leaves gaps of 9; the last ends at 190 +
    // 51 = 241, inside the height of 249. The order of the rows matters too, as the focus check
    // below follows it.
    const struct
    {
        const char *name, *text, *tip, *accessible;
        int y;
    } buttons[] = {
        {"current", "Print Current Label", "Print Currently Displayed Label", "PrintCurrent", 10},
        {"sequence", "Print Sequence", "Print Labels With First to Last Sequence Numbers", "PrintSequence", 70},
        {"merge", "Print Merge", "Print Labels With First to Last Merge Table Row", "PrintMerge", 130},
        {"cancel", "Cancel", "Close Print Dialog", "Cancel", 190},
    };
    QWidget *previous = nullptr;
    for (const auto &b : buttons) {
        auto *button = page.findChild<QPushButton *>(b.name);
        QVERIFY(button);
        QCOMPARE(button->text(), QString(b.text));
        QCOMPARE(button->toolTip(), QString(b.tip));
        QCOMPARE(button->statusTip(), QString(b.tip));
#ifdef KELVANE_REMOTE
        QCOMPARE(button->accessibleName(), QString());
#else
        QCOMPARE(button->accessibleName(), QString(b.accessible));
#endif
        QCOMPARE(button->geometry(), QRect(10, b.y, 181, 51));
        QCOMPARE(button->font().pointSize(), 12);
        QVERIFY(button->font().bold());
        // The first button has no predecessor to check. After that each button must directly
        // follow the one before it in the focus chain, so a widget slipped in between would fail
        // here.
        if (previous)
            QCOMPARE(previous->nextInFocusChain(), button);
        previous = button;
    }
}

void TestPrintType::choices_data()
{
    QTest::addColumn<QString>("button");
    // The number selects which spy in choices must count one emission; the other spies must stay
    // at zero. With -1 all three must.
    QTest::addColumn<int>("signal"); // 0 current, 1 sequence, 2 merge, -1 none
    QTest::newRow("current") << "current" << 0;
    QTest::newRow("sequence") << "sequence" << 1;
    QTest::newRow("merge") << "merge" << 2;
    QTest::newRow("cancel") << "cancel" << -1;
}

void TestPrintType::choices()
{
    QFETCH(QString, button);
    QFETCH(int, signal);
    PrintType page;
    QSignalSpy current(&page, &PrintType::printCurrentSignal);
    QSignalSpy sequence(&page, &PrintType::printSequenceSignal);
    QSignalSpy merge(&page, &PrintType::printMergeSignal);
    bool hiddenWhenEmitted = false;
    // The hidden state has to be read inside the slot, at the moment of emission: after click()
    // returns the page is hidden in either case, and a signal sent too early would go unnoticed.
    // The three signals can share one loop because their member pointers have the same type.
    for (auto s : {&PrintType::printCurrentSignal, &PrintType::printSequenceSignal,
                   &PrintType::printMergeSignal})
        connect(&page, s, this, [&] { hiddenWhenEmitted = page.isHidden(); });
    page.showChoices(true, true);
    QVERIFY(page.isVisible());
    page.findChild<QPushButton *>(button)->click();
    QVERIFY(page.isHidden());
    QCOMPARE(current.count(), signal == 0 ? 1 : 0);
    QCOMPARE(sequence.count(), signal == 1 ? 1 : 0);
    QCOMPARE(merge.count(), signal == 2 ? 1 : 0);
    // Cancel has signal -1 and emits nothing, so the lambda never runs and the flag keeps its
    // initial false, which equals -1 >= 0.
    QCOMPARE(hiddenWhenEmitted, signal >= 0);
}

void TestPrintType::escapeRejects()
{
    PrintType page;
    QSignalSpy current(&page, &PrintType::printCurrentSignal);
    page.showChoices(false, false);
    QTest::keyClick(&page, Qt::Key_Escape);
    QVERIFY(page.isHidden());
    QCOMPARE(current.count(), 0);
}

void TestPrintType::secondShowKeepsItOpen()
{
    PrintType page;
    page.showChoices(true, false);
    QVERIFY(page.findChild<QPushButton *>("sequence")->isEnabled());
    QVERIFY(!page.findChild<QPushButton *>("merge")->isEnabled());
    // The second call comes while the page is still open and swaps both arguments, so each of the
    // two buttons must change state. This catches code that only ever enables or only ever
    // disables; the current label's button takes no argument and stays enabled.
    page.showChoices(false, true);
    QVERIFY(page.isVisible());
    QVERIFY(!page.findChild<QPushButton *>("sequence")->isEnabled());
    QVERIFY(page.findChild<QPushButton *>("merge")->isEnabled());
    QVERIFY(page.findChild<QPushButton *>("current")->isEnabled());
}

void TestPrintType::growsToFitItsCaptions()
{
    // German captions are wider than the buttons of the English window: the window grows
    // until each caption fits, keeps its height and stays fixed; back in English it is
    // 203 x 249 again.
    PrintType page;
    // The page is shown in English first, so the translator installed below has to reach a window
    // that is already open. The processEvents call delivers the language change events that Qt
    // posts to it.
    page.showChoices(true, true);
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/Tessel_de.qm")));
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    const QList<QPushButton *> buttons = page.findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 4);
    QCOMPARE(page.findChild<QPushButton *>("current")->text(), QString("Aktuelles Etikett drucken"));
    for (QPushButton *button : buttons) {
        QStyleOptionButton option;
        option.initFrom(button);
        // The style is asked for the area left for the caption inside the button's frame, as the
        // full button width would let a caption that runs into the frame pass.
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= room.width(),
                 qPrintable(button->text()));
        QVERIFY(page.rect().contains(button->geometry()));
    }
    QVERIFY(page.width() > 203);
    QCOMPARE(page.height(), 249);
    QCOMPARE(page.minimumSize(), page.maximumSize());

    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    // The width must return to 203 exactly, so a page that only ever grows from its present size
    // would fail.
    QCOMPARE(page.size(), QSize(203, 249));
    QCOMPARE(page.findChild<QPushButton *>("current")->geometry(), QRect(10, 10, 181, 51));
}

QTEST_MAIN(TestPrintType)
#include "tst_printtype.moc"
