// What comes from outside waits for a command that waits, also one without a loop of
// its own: a file that a second launch hands over while the label setup stands opens
// once the setup is done, with the setup it was saved with.
#include "mainwindowtest.h"

#include "config.h"
#include "kelvaneapplication.h"
#include "messages.h"
#include "singleinstance.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

class TestMainWindowWaits : public MainWindowTest
{
    Q_OBJECT

private slots:
    // The label setup is application-modal and shown without a loop: a file handed over
    // under it opens after OK or Cancel, in its own orientation and unmodified, and OK
    // sets up the label it was opened for, not the file's.
    void handOverUnderTheLabelSetup_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << QStringLiteral("okButton");
        QTest::newRow("Cancel") << QStringLiteral("cancelButton");
    }

    void handOverUnderTheLabelSetup()
    {
        QFETCH(QString, button);
        Config *config = Config::instance();
        const QString path = QDir::temp().filePath(QStringLiteral("landscape.cnv"));
        {
            config->setOrientation(1);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(m_window->writeLabel(&file));
        }
        config->setOrientation(0);
        m_window->setUnmodified();
        m_window->setInstanceServer(SingleInstance::listen());
        m_boxes.setAnswer(QMessageBox::No);

        m_window->preferencesSlot();
        auto *setup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(setup);
        QCOMPARE(setup->objectName(), QStringLiteral("Preferences"));
        QVERIFY(SingleInstance::handOver({QStringLiteral("kelvane"), path}));
        // The whole message comes in: the file opens at once, or waits for the setup.
        QVERIFY(QTest::qWaitFor([&] {
            return !m_window->fileName().isEmpty() || KelvaneApplication::deferredWork() > 0;
        }, 30000));
        QCOMPARE(m_window->fileName(), QString());
        QCOMPARE(config->orientation(), 0);

        setup->findChild<QPushButton *>(button)->click();
        QTRY_COMPARE(m_window->fileName(), path);
        QCOMPARE(config->orientation(), 1);
        QVERIFY(!m_window->isModified());
        QCOMPARE(m_boxes.count(), 0);
    }
};

// What comes from outside a command that waits is put off through the application object.
int main(int argc, char **argv)
{
    KelvaneApplication app(argc, argv);
    TestMainWindowWaits test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_waits.moc"
