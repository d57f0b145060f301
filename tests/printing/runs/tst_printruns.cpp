// Print runs over a counter: the numbers printed, one dialog per run, a declined, failed
// or stopped label ending the run where it stands, and runs that always end.
#include "printjob.h"

#include <QtTest>

namespace {

// A counter as the sequence page keeps it: start..end in steps, a step past the end
// wrapping to the start.
struct Counter
{
    int start = 1, end = 10, step = 3, current = 0;
    bool accepted = true;
    int declineAt = 0; // the position whose question is answered No
    int failAt = 0;    // the position whose print fails
    int stopAt = 0;    // the position before which the user stops the run
    QList<int> printed;
    int dialogs = 0;

    LabelRun run()
    {
        LabelRun r;
        r.first = [this] { return current = start; };
        r.hasNext = [this] { return qint64(current) + step <= end; };
        r.next = [this] {
            const qint64 n = qint64(current) + step;
            current = n > end || n < start ? start : int(n);
            return current;
        };
        r.starting = [this](int position) { return position != stopAt; };
        r.prepare = [this] {
            if (current == declineAt)
                accepted = false;
        };
        r.accepted = [this] { return accepted; };
        r.print = [this](bool withDialog) {
            dialogs += withDialog;
            if (current == failAt)
                return false;
            printed << current;
            return true;
        };
        return r;
    }
};

} // namespace

class TestPrintRuns : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
};

void TestPrintRuns::runs_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("declineAt");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<QList<int>>("printed");
    QTest::addColumn<int>("current");
    QTest::newRow("1..10 by 3") << 1 << 10 << 3 << 0 << 0 << 0 << QList<int>{1, 4, 7, 10} << 10;
    QTest::newRow("1..10 by 4") << 1 << 10 << 4 << 0 << 0 << 0 << QList<int>{1, 5, 9} << 9;
    QTest::newRow("rows 2..2") << 2 << 2 << 1 << 0 << 0 << 0 << QList<int>{2} << 2;
    QTest::newRow("third declined") << 1 << 5 << 1 << 3 << 0 << 0 << QList<int>{1, 2} << 3;
    QTest::newRow("first declined") << 1 << 5 << 1 << 1 << 0 << 0 << QList<int>{} << 1;
    // A label that does not print stops the run at it, so that it can be resumed there.
    QTest::newRow("third failed") << 1 << 5 << 1 << 0 << 3 << 0 << QList<int>{1, 2} << 3;
    QTest::newRow("first failed") << 1 << 5 << 1 << 0 << 1 << 0 << QList<int>{} << 1;
    QTest::newRow("stopped before the fourth") << 1 << 5 << 1 << 0 << 0 << 4 << QList<int>{1, 2, 3} << 4;
    QTest::newRow("damaged step 0") << 1 << 5 << 0 << 0 << 0 << 0 << QList<int>{1} << 1;
    QTest::newRow("negative step") << 1 << 5 << -2 << 0 << 0 << 0 << QList<int>{1} << 1;
    QTest::newRow("near the int limit") << INT_MAX - 2 << INT_MAX << 2 << 0 << 0 << 0
                                        << QList<int>{INT_MAX - 2, INT_MAX} << INT_MAX;
}

void TestPrintRuns::runs()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, step);
    QFETCH(int, declineAt);
    QFETCH(int, failAt);
    QFETCH(int, stopAt);
    QFETCH(QList<int>, printed);
    QFETCH(int, current);
    Counter c;
    c.start = start;
    c.end = end;
    c.step = step;
    c.declineAt = declineAt;
    c.failAt = failAt;
    c.stopAt = stopAt;
    QCOMPARE(runLabels(c.run()), int(printed.size()));
    QCOMPARE(c.printed, printed);
    QCOMPARE(c.current, current);
    const bool dialogShown = !printed.isEmpty() || failAt == start;
    QCOMPARE(c.dialogs, dialogShown ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestPrintRuns)
#include "tst_printruns.moc"
