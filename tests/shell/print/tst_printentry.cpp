// The print entry of the main window against a private CUPS scheduler whose default queue
// is one of the maker's printers: a plain label prints at once after the print dialog; a
// label with a sequence opens the print-type page (which the exit prompt puts away), and
// its sequence run prints one job per number; the printer found at start-up decides the
// label's size before it is drawn; a printer chosen in the print dialog is the one whose
// status is watched.
#include "../files/desktopsettings.h"
#include "barcodeitem.h"
#include "config.h"
#include "linearstate.h"
#include "mainwindow.h"
#include "messages.h"
#include "printer.h"
#include "privatecupsd.h"
#include "scene.h"
#include "statusthread.h"
#include "testsupport.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString Queue = QStringLiteral("Korvel-Pelix-300");
const QString OtherQueue = QStringLiteral("Korvel-Pelix-203");

} // namespace

class TestPrintEntry : public QObject
{
    Q_OBJECT

    kelvane::test::PrivateCupsd m_cupsd;
    std::unique_ptr<MainWindow> m_window;
    int m_printDialogs = 0;

    BarcodeItem *addBarcode(const QString &key)
    {
        auto *item = new BarcodeItem;
        LinearState linear;
        linear.type = 20;
        linear.data = QStringLiteral("ENTRY-1");
        linear.fontFamily = QStringLiteral("Liberation Sans");
        linear.fontSize = 8;
        item->setLinearState(&linear, 0xFFFFFFFFu);
        item->setMergeKey(key);
        item->setPos(20, 20);
        m_window->addItem(item);
        return item;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(writeDesktopSettings());
        QVERIFY2(m_cupsd.start(), qPrintable(m_cupsd.error()));
        QVERIFY2(m_cupsd.addRasterQueue(Queue), qPrintable(m_cupsd.error()));
        QVERIFY2(m_cupsd.addRasterQueue(OtherQueue), qPrintable(m_cupsd.error()));
        bool ok = false;
        m_cupsd.run(QStringLiteral("lpadmin"), {"-d", Queue}, &ok);
        QVERIFY2(ok, qPrintable(m_cupsd.error()));
        // The print dialog is confirmed as it stands.
        kelvane::setDialogHook([this](QDialog *dialog) {
            m_printDialogs += qobject_cast<QPrintDialog *>(dialog) != nullptr;
            return int(QDialog::Accepted);
        });
    }

    void cleanupTestCase()
    {
        kelvane::setDialogHook({});
        m_cupsd.stop();
    }

    void init()
    {
        m_window = std::make_unique<MainWindow>();
        setMainWindowInstance(m_window.get());
        m_window->init();
        m_printDialogs = 0;
    }

    void cleanup()
    {
        setMainWindowInstance(nullptr);
        m_window.reset();
    }

    void plainLabelPrintsAfterTheDialog()
    {
        kelvane::test::MessageRecorder boxes;
        addBarcode(QString());
        const int before = int(m_cupsd.capturedJobs(0).size());
        m_window->printSlot();
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join(' ')));
        QVERIFY(m_window->printer());
        QCOMPARE(m_window->printer()->printerName, Queue.toUtf8());
        QCOMPARE(m_printDialogs, 1);
        QCOMPARE(m_cupsd.capturedJobs(before + 1).size(), before + 1);
        QVERIFY(!m_window->printViews().isEmpty());
    }

    void sequenceRunThroughThePrintTypePage()
    {
        kelvane::test::MessageRecorder boxes;
        addBarcode(QStringLiteral("_SEQUENCE"));
        // The sequence page's fields: first 1, last 3, step 1.
        auto field = [](const char *name) -> QLineEdit * {
            for (QWidget *w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String(name))
                    return qobject_cast<QLineEdit *>(w);
            return nullptr;
        };
        QLineEdit *startValue = field("startVal");
        QLineEdit *endValue = field("endVal");
        QLineEdit *increment = field("incVal");
        QVERIFY(endValue && startValue && increment);
        startValue->setText(QStringLiteral("1"));
        endValue->setText(QStringLiteral("3"));
        increment->setText(QStringLiteral("1"));

        const int before = int(m_cupsd.capturedJobs(0).size());
        m_window->printSlot();
        QWidget *page = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("PrintType") && w->isVisible())
                page = w;
        QVERIFY(page);
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("sequence"))->isEnabled());
        QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("merge"))->isEnabled());
        page->findChild<QPushButton *>(QStringLiteral("sequence"))->click();
        QVERIFY(!page->isVisible());
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join(' ')));
        QCOMPARE(m_printDialogs, 1); // one dialog for the run
        QCOMPARE(m_cupsd.capturedJobs(before + 3).size(), before + 3);

        // Asked to exit with the page up, it goes, also when the answer is not to exit.
        m_window->printSlot();
        QVERIFY(page->isVisible());
        m_window->closePrompt(); // the box is closed without a button: no exit
        QVERIFY(!page->isVisible());
        QVERIFY(m_window->isVisible());
    }

    // The sequence page's fields as a user types them, Print pressed with the entry still
    // in hand: an emptied start keeps the number in use, so a run of 1 to 20 prints twenty
    // labels; an end typed before the start stays as typed, and the print says so once
    // and prints nothing.
    void typedSequenceThenPrint()
    {
        kelvane::test::MessageRecorder boxes;
        addBarcode(QStringLiteral("_SEQUENCE"));
        m_window->seqMenuSlot();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto named = [](const char *name) {
            for (QWidget *w : QApplication::allWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible())
                    return w;
            return static_cast<QWidget *>(nullptr);
        };
        auto *start = qobject_cast<QLineEdit *>(named("startVal"));
        auto *end = qobject_cast<QLineEdit *>(named("endVal"));
        QVERIFY(start && end);
        auto type = [](QLineEdit *field, const char *text) {
            field->setFocus();
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, QString::fromLatin1(text));
        };
        auto print = [&] {
            qobject_cast<QPushButton *>(named("print"))->click(); // the focus stays in the field
            QWidget *page = named("PrintType");
            QVERIFY(page);
            page->findChild<QPushButton *>(QStringLiteral("sequence"))->click();
        };
        type(start, "1");
        type(end, "20");
        QTest::keyClick(end, Qt::Key_Tab);
        type(start, "");
        const int before = int(m_cupsd.capturedJobs(0).size());
        const int taken = m_cupsd.jobsTaken(Queue);
        print();
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join(' ')));
        QCOMPARE(start->text(), QStringLiteral("1"));
        // The run has sent its jobs by the time the print returns: twenty, no more.
        QCOMPARE(m_cupsd.jobsTaken(Queue), taken + 20);
        QCOMPARE(m_cupsd.capturedJobs(before + 20).size(), before + 20);

        type(start, "10");
        QTest::keyClick(start, Qt::Key_Tab);
        type(end, "5");
        print();
        QCOMPARE(end->text(), QStringLiteral("5"));
        QCOMPARE(boxes.texts(), QStringList({"The sequence ends at 5, before its start 10: no label was printed."}));
        QCOMPARE(m_printDialogs, 1);
        QCOMPARE(m_cupsd.jobsTaken(Queue), taken + 20);
    }

    // The settings name a printer of another resolution than the default printer's: the
    // label and its picture take the size the printer found gives them.
    void labelTakesTheFoundPrintersSize()
    {
        kelvane::test::writeFile(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                     + QStringLiteral("/Kelvane/Tessel.ini"),
                                 "[config]\nisDesktop=true\nprinterType=2\n"); // 203 dpi
        cleanup();
        init();
        QVERIFY(writeDesktopSettings());
        Config *config = Config::instance();
        QCOMPARE(config->printerType(), 1); // the queue's Pelix: 300 dpi
        const QSizeF canvas(config->canvasSize());
        Scene *scene = m_window->scene();
        QCOMPARE(scene->sceneRect(), QRectF(QPointF(0, 0), canvas));
        QVERIFY(scene->backgroundPixmapItem());
        QCOMPARE(scene->backgroundPixmapItem()->boundingRect().size(), canvas);
    }

    // The status thread follows the printer chosen in the print dialog, from the dialog
    // alone and from a print; the old printer's thread is gone.
    void printerChangeMovesTheStatusWatch_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("print dialog") << false;
        QTest::newRow("print") << true;
    }

    void printerChangeMovesTheStatusWatch()
    {
        QFETCH(bool, print);
        kelvane::test::MessageRecorder boxes;
        addBarcode(QString());
        auto watched = [this] {
            QStringList names;
            for (auto *thread : m_window->findChildren<AbstractStatusThread *>())
                names << thread->printerName();
            return names;
        };
        QVERIFY(m_window->printer());
        QCOMPARE(watched(), QStringList{Queue});

        auto answer = [](const QString &name) {
            return [name](Printer *, int copies) {
                PrintDialogAnswer a;
                a.accepted = true;
                a.printerName = name;
                a.copies = copies;
                return a;
            };
        };
        m_window->printer()->setDialogRunners(answer(OtherQueue), {});
        print ? m_window->printCurrentSlot() : m_window->printDialogSlot();
        QVERIFY2(boxes.count() == 0, qPrintable(boxes.texts().join(' ')));
        QCOMPARE(m_window->printer()->printerName, OtherQueue.toUtf8());
        QCOMPARE(watched(), QStringList{OtherQueue});

        // The same printer again: the watch stays as it is.
        AbstractStatusThread *thread = m_window->findChild<AbstractStatusThread *>();
        m_window->printDialogSlot();
        QCOMPARE(m_window->findChild<AbstractStatusThread *>(), thread);
        QCOMPARE(watched(), QStringList{OtherQueue});
    }
};

QTEST_MAIN(TestPrintEntry)
#include "tst_printentry.moc"
