// Sequence runs from the main window into a scheduler that holds only three jobs and
// prints slowly, as a real printer does: a run of more labels than the scheduler holds
// waits for room and delivers every label in order, with no failure box, while the
// window's events go on; the wait can be cancelled, leaving the label it stopped at as
// the current one; a queue that refuses jobs stops the run at its first label, with one
// box naming that label and the scheduler's reason; a file that a second launch hands
// over during the wait opens after the run.
#include "../mainwindowtest.h"
#include "barcodeitem.h"
#include "capturedraster.h"
#include "config.h"
#include "itemtypes.h"
#include "kelvaneapplication.h"
#include "messages.h"
#include "privatecupsd.h"
#include "scene.h"
#include "singleinstance.h"
#include "twodstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");

QWidget *widgetNamed(const char *name)
{
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

QLineEdit *field(const char *name)
{
    return qobject_cast<QLineEdit *>(widgetNamed(name));
}

// The wait box's text while it stands, as often as the window's events go round.
class BoxWatch : public QObject
{
public:
    explicit BoxWatch(std::function<void(QWidget *box)> onBox = {})
        : m_onBox(std::move(onBox))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *box = widgetNamed("printProgress");
            if (!box || !box->isVisible())
                return;
            texts << box->findChild<QLabel *>(QStringLiteral("text"))->text();
            if (m_onBox)
                m_onBox(box);
        });
        m_timer.start(20);
    }

    QStringList texts;

private:
    QTimer m_timer;
    std::function<void(QWidget *)> m_onBox;
};

} // namespace

class TestPrintRunQueue : public MainWindowTest
{
    Q_OBJECT

    kelvane::test::PrivateCupsd m_cupsd;

    // A sequence first..last in steps of one, each number in a Data Matrix.
    void setUpSequence(int first, int last)
    {
        auto *item = new BarcodeItem;
        TwoDState twoD;
        twoD.type = 71;
        twoD.data = QStringLiteral("0");
        twoD.ecLevel = 1;
        item->setTwoDState(&twoD, 0xFFFFFFFFu);
        item->setMergeKey(QStringLiteral("_SEQUENCE"));
        item->setPos(40, 40);
        m_window->addItem(item);
        field("startVal")->setText(QString::number(first));
        field("endVal")->setText(QString::number(last));
        field("incVal")->setText(QStringLiteral("1"));
    }

    // The numbers in the jobs captured since `seen`.
    QStringList printedNumbers(int seen, int count)
    {
        const QStringList jobs = m_cupsd.capturedJobs(seen + count, 60000);
        QStringList numbers;
        for (const QString &job : jobs.mid(seen)) {
            const QList<kelvane::test::RasterPage> pages = kelvane::test::readRaster(job);
            if (pages.size() != 1) {
                numbers << QStringLiteral("pages");
                continue;
            }
            // The label's top left corner leaves the printer on the paper's right.
            const QImage &page = pages[0].image;
            numbers << kelvane::test::decodeBarcode(
                page, QRect(page.width() / 2, 0, page.width() / 2, page.height()));
        }
        return numbers;
    }

    // A label file for a second launch to hand over (the label as it is now, without a
    // sequence), with the window listening for later launches; the label under way is
    // not saved before the file opens. Empty when the file cannot be written.
    QString fileToHandOver(const QString &name)
    {
        const QString path = QDir::temp().filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !m_window->writeLabel(&file))
            return QString();
        m_window->setInstanceServer(SingleInstance::listen());
        m_boxes.clear();
        m_boxes.setAnswer(QMessageBox::No);
        return path;
    }

    void cancelQueuedJobs()
    {
        bool ok = false;
        m_cupsd.run(QStringLiteral("cancel"), {"-a", Queue}, &ok);
        QVERIFY2(ok, qPrintable(m_cupsd.error()));
    }

private slots:
    void initTestCase()
    {
        MainWindowTest::initTestCase();
        m_cupsd.setMaxJobs(3);
        QVERIFY2(m_cupsd.start(), qPrintable(m_cupsd.error()));
        QVERIFY2(m_cupsd.addRasterQueue(Queue, {}, 0.3), qPrintable(m_cupsd.error()));
        bool ok = false;
        m_cupsd.run(QStringLiteral("lpadmin"), {"-d", Queue}, &ok);
        QVERIFY2(ok, qPrintable(m_cupsd.error()));
        kelvane::setDialogHook([](QDialog *dialog) {
            return int(qobject_cast<QPrintDialog *>(dialog) ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    void cleanupTestCase()
    {
        kelvane::setDialogHook({});
        m_cupsd.stop();
    }

    void moreLabelsThanTheQueueHolds()
    {
        m_boxes.clear();
        setUpSequence(1, 8);
        const int seen = int(m_cupsd.capturedJobs(0).size());
        BoxWatch watch;
        m_window->printSequenceSlot();
        QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(' ')));
        QCOMPARE(printedNumbers(seen, 8),
                 QStringList({"DataMatrix:1", "DataMatrix:2", "DataMatrix:3", "DataMatrix:4",
                              "DataMatrix:5", "DataMatrix:6", "DataMatrix:7", "DataMatrix:8"}));
        // The run waited for room with the box up, and the window's events went on: the
        // watch saw the box more than once, however slowly the machine went.
        QVERIFY2(watch.texts.size() > 1, qPrintable(watch.texts.join(" | ")));
        QVERIFY2(!watch.texts.filter("Waiting for the printer queue: Too many active jobs.").isEmpty(),
                 qPrintable(watch.texts.join(" | ")));
        QVERIFY(!widgetNamed("printProgress")->isVisible());
        QCOMPARE(field("currentVal")->text(), QStringLiteral("8"));
    }

    void cancelledWhileWaiting()
    {
        m_boxes.clear();
        // Held jobs leave no room: the fourth label waits until the user cancels.
        bool ok = false;
        m_cupsd.run(QStringLiteral("cupsdisable"), {Queue}, &ok);
        QVERIFY2(ok, qPrintable(m_cupsd.error()));
        setUpSequence(1, 6);
        BoxWatch watch([](QWidget *box) {
            if (box->findChild<QLabel *>(QStringLiteral("text"))->text().contains("Waiting"))
                box->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        });
        m_window->printSequenceSlot();
        cancelQueuedJobs();
        m_cupsd.run(QStringLiteral("cupsenable"), {Queue}, &ok);
        QVERIFY2(m_boxes.count() == 0, qPrintable(m_boxes.texts().join(' ')));
        QVERIFY(!watch.texts.filter("Printing sequence number 4").isEmpty());
        // The queue makes no room by itself, and the box says why.
        QVERIFY2(!watch.texts.filter("Waiting for the printer queue, which is stopped: Too many active jobs.").isEmpty(),
                 qPrintable(watch.texts.join(" | ")));
        // The label that did not print is the current one: the run resumes from it.
        QCOMPARE(field("currentVal")->text(), QStringLiteral("4"));
    }

    // A second launch hands its file over while the run waits for room: the run prints
    // every label of its range from the label it began with, and the file opens once the
    // run is over. The run says itself that it waits: started from a turn of the event
    // loop, as the print-type page's button starts it, or called directly, as a test or
    // the start-up may.
    void fileHandedOverWhileTheRunWaits_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("from a turn of the event loop") << false;
        QTest::newRow("called directly") << true;
    }

    void fileHandedOverWhileTheRunWaits()
    {
        QFETCH(bool, direct);
        const QString other = fileToHandOver(QStringLiteral("other.cnv"));
        QVERIFY(!other.isEmpty());
        bool ok = false;
        m_cupsd.run(QStringLiteral("cupsdisable"), {Queue}, &ok);
        QVERIFY2(ok, qPrintable(m_cupsd.error()));
        setUpSequence(1, 6);
        const int seen = int(m_cupsd.capturedJobs(0).size());
        int handedOver = 0;
        BoxWatch watch([&](QWidget *box) {
            if (!box->findChild<QLabel *>(QStringLiteral("text"))->text().contains("Waiting"))
                return;
            if (handedOver == 0) {
                handedOver = SingleInstance::handOver({QStringLiteral("kelvane"), other}) ? 1 : -1;
                return;
            }
            // A few turns later, once the file has come in, the queue starts again.
            if (++handedOver == 10)
                m_cupsd.run(QStringLiteral("cupsenable"), {Queue});
        });
        bool ran = false;
        const auto run = [&] {
            m_window->printSequenceSlot();
            ran = true;
        };
        if (direct)
            run();
        else
            QTimer::singleShot(0, m_window.get(), run);
        QVERIFY(QTest::qWaitFor([&] { return ran; }, 120000));
        QVERIFY(handedOver >= 10);
        QCOMPARE(m_window->fileName(), QString());
        QCOMPARE(m_boxes.count(), 0);
        QCOMPARE(printedNumbers(seen, 6),
                 QStringList({"DataMatrix:1", "DataMatrix:2", "DataMatrix:3", "DataMatrix:4",
                              "DataMatrix:5", "DataMatrix:6"}));
        QCOMPARE(field("currentVal")->text(), QStringLiteral("6"));

        QTRY_COMPARE(m_window->fileName(), other);
        QCOMPARE(m_boxes.texts(), QStringList{"Save modified label?"});
    }

    // The same inside the pass of the event loop that a print of a large label runs
    // before it renders, with the selection put aside: the file opens after the print,
    // and the print selects its items again.
    void fileHandedOverInsideALargeLabelsPass()
    {
        const QString other = fileToHandOver(QStringLiteral("other-large.cnv"));
        QVERIFY(!other.isEmpty());
        Config::instance()->setDynamicLength(false);
        Config::instance()->setUserLabelSize(QSizeF(4.0, 40.0));
        QGraphicsItem *selected = addItemOfKind(ItemType::Text);
        const int seen = int(m_cupsd.capturedJobs(0).size());
        bool ran = false;
        bool handedOver = false;
        QString openedDuringThePrint;
        QTimer::singleShot(0, m_window.get(), [&] {
            // Handed out inside the print's pass.
            QTimer::singleShot(0, m_window.get(), [&] {
                handedOver = SingleInstance::handOver({QStringLiteral("kelvane"), other});
                // The whole message comes in while the pass's events are handed out: the
                // file opens at once, or waits for the print.
                QVERIFY(QTest::qWaitFor([&] {
                    return !m_window->fileName().isEmpty() || KelvaneApplication::deferredWork() > 0;
                }, 30000));
                openedDuringThePrint = m_window->fileName();
            });
            m_window->printNoConfirmSlot();
            ran = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return ran; }, 120000));
        QVERIFY(handedOver);
        QCOMPARE(openedDuringThePrint, QString());
        QCOMPARE(m_window->scene()->selectedCanvasItems(), QList<QGraphicsItem *>{selected});
        QCOMPARE(m_cupsd.capturedJobs(seen + 1, 60000).size(), seen + 1);
        QTRY_COMPARE(m_window->fileName(), other);
    }

    void refusingQueueStopsAtTheFirstLabel()
    {
        m_boxes.clear();
        bool ok = false;
        m_cupsd.run(QStringLiteral("cupsreject"), {Queue}, &ok);
        QVERIFY2(ok, qPrintable(m_cupsd.error()));
        setUpSequence(5, 9);
        const int seen = int(m_cupsd.capturedJobs(0).size());
        m_window->printSequenceSlot();
        m_cupsd.run(QStringLiteral("cupsaccept"), {Queue}, &ok);
        QCOMPARE(m_boxes.count(), 1);
        QCOMPARE(m_boxes.titles(), QStringList{"Printer"});
        const QString text = m_boxes.texts().first();
        QVERIFY2(text.contains("StartDoc failed") && text.contains("is not accepting jobs")
                     && text.contains("sequence number 5"),
                 qPrintable(text));
        QCOMPARE(field("currentVal")->text(), QStringLiteral("5"));
        QCOMPARE(m_cupsd.capturedJobs(seen + 1, 1000).size(), seen);
    }
};

// What comes from outside a command that waits is put off through the application object.
int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestPrintRunQueue test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printrunqueue.moc"
