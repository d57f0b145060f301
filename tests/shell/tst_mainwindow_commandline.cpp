// The main window built offscreen as the program builds it, with a label file named on
// the command line: a label that loads, and files that do not, which leave no name behind.
#include "mainwindowtest.h"
#include "scene.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {
// The program's first argument, as the window's set-up finds it.
QString commandLineFileName()
{
    return QString::fromLocal8Bit(qgetenv("HOME")) + QStringLiteral("/command line.cnv");
}
} // namespace

class TestMainWindowCommandLine : public MainWindowTest
{
    Q_OBJECT
private slots:
    void commandLineFile_data();
    void commandLineFile();
};

void TestMainWindowCommandLine::commandLineFile_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QString() << false << QString();
    QTest::newRow("newer version") << "damaged" << false
                                   << "Invalid canvas file version (2000025 != 2000024)";
    QTest::newRow("label") << "label" << true << QString();
    QTest::newRow("cut short") << "cut" << false
                               << QStringLiteral("Could not open \"%1\": the file is damaged or incomplete.")
                                      .arg(commandLineFileName());
}

void TestMainWindowCommandLine::commandLineFile()
{
    QFETCH(QString, content);
    QFETCH(bool, named);
    QFETCH(QString, message);
    const QString path = commandLineFileName();
    QCOMPARE(QCoreApplication::arguments().value(1), path);
    QFile::remove(path);
    if (content == QLatin1String("label") || content == QLatin1String("cut")) {
        addShape();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(m_window->writeLabel(&file));
        if (content == QLatin1String("cut"))
            QVERIFY(QFile::resize(path, QFileInfo(path).size() - 20));
    } else if (content == QLatin1String("damaged")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        out << qint32(12) << qint32(2000025) << qint32(0);
    }
    cleanup();
    m_boxes.clear();
    init();
    // A label that did not load keeps no name, so no later save can write over the file.
    QCOMPARE(m_window->fileName(), named ? path : QString());
    QCOMPARE(m_window->scene()->canvasItems().size(), named ? 1 : 0);
    QCOMPARE(m_boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QFile::remove(path);
}

int main(int argc, char **argv)
{
    // The window reads its file from the application's arguments; the test functions
    // are chosen by the test's own.
    QByteArray file = commandLineFileName().toLocal8Bit();
    char *applicationArguments[] = {argv[0], file.data(), nullptr};
    int applicationCount = 2;
    QApplication app(applicationCount, applicationArguments);
    TestMainWindowCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_commandline.moc"
