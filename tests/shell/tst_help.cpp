/*
 * Presses the buttons of the Help page and checks where each one leads: to a document opened by
 * the desktop, a command that runs, or a message box. During each test this class is the handler
 * for file URLs, so no viewer starts and the URLs gather in m_opened. Desktop mode is a flag in
 * the shared Config; cleanup() switches it off, and touchScreenRunsTheCommand() counts on that.
 */
#include "config.h"
#include "help.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QUrl>

class TestHelp : public QObject
{
    Q_OBJECT
public slots:
    // Has to be a slot because QDesktopServices calls the handler by the name given in init().
    void openUrl(const QUrl &url) { m_opened.append(url); }

private slots:
    void init();
    void cleanup();
    void documentPath_data();
    void documentPath();
    void desktopOpensTheDocument();
    void emptyCommandKeepsThePageOpen();
    void touchScreenRunsTheCommand();
    void fontsOnlyOnTheTouchScreen();

private:
    QList<QUrl> m_opened;
};

void TestHelp::init()
{
    m_opened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
}

void TestHelp::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    Config::instance()->setDesktop(false);
}

// The document is what follows the program, without its quotes. Blanks inside quotes do not end
// the program's path, and a command with nothing after the program yields an empty string.
void TestHelp::documentPath_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("document");
    QTest::newRow("quoted program, document") << "\"/opt/p/player\" /doc/guide.pdf" << "/doc/guide.pdf";
    QTest::newRow("program path with blanks") << "\"/opt/a b/player\" /doc/x.mp4" << "/doc/x.mp4";
    QTest::newRow("quoted document") << "xdg-open \"/opt/Orlix/Manuals/User Manual.pdf\""
                                     << "/opt/Orlix/Manuals/User Manual.pdf";
    QTest::newRow("program alone") << "player" << "";
    QTest::newRow("empty") << "" << "";
}

void TestHelp::documentPath()
{
    QFETCH(QString, command);
    QFETCH(QString, document);
    QCOMPARE(Help::documentPath(command), document);
}

void TestHelp::desktopOpensTheDocument()
{
    Config::instance()->setDesktop(true);
    // The index chooses the button: 0 is "video", 1 "manual" and 2 "quickStart". The document has
    // a blank and no quotes, so all the text after the program must be taken as one path.
    Config::instance()->setHelpCommand(1, QStringLiteral("\"/opt/p/player\" /home/ana/My Docs/guide.pdf"));
    Help help;
    help.show();
    help.findChild<QPushButton *>(QStringLiteral("manual"))->click();
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first(), QUrl::fromLocalFile(QStringLiteral("/home/ana/My Docs/guide.pdf")));
    QCOMPARE(m_opened.first().toString(), QStringLiteral("file:///home/ana/My Docs/guide.pdf"));
    QVERIFY(!help.isVisible());
}

void TestHelp::emptyCommandKeepsThePageOpen()
{
    Config::instance()->setDesktop(true);
    Config::instance()->setHelpCommand(0, QString());
    Help help;
    help.show();
    help.findChild<QPushButton *>(QStringLiteral("video"))->click();
    QVERIFY(m_opened.isEmpty());
    QVERIFY(help.isVisible());
}

void TestHelp::touchScreenRunsTheCommand()
{
    // The blank tests the quoting: split at it, the command would make two files, "quick" and
    // "start.txt", and not this one.
    const QString made = QDir::homePath() + QStringLiteral("/quick start.txt");
    Config::instance()->setHelpCommand(2, QStringLiteral("touch \"%1\"").arg(made));
    Help help;
    help.show();
    help.findChild<QPushButton *>(QStringLiteral("quickStart"))->click();
    QVERIFY(!help.isVisible());
    // The command may still be running when click() returns, so the file is waited for.
    QTRY_VERIFY(QFile::exists(made));
    QVERIFY(m_opened.isEmpty());
}

void TestHelp::fontsOnlyOnTheTouchScreen()
{
    {
        Config::instance()->setDesktop(true);
        // The inner block destroys this page before the mode changes, so each mode is tested on a
        // page of its own.
        Help help;
        QVERIFY(!help.findChild<QPushButton *>(QStringLiteral("fonts"))->isEnabled());
    }
    Config::instance()->setDesktop(false);
    Help help;
    auto *fonts = help.findChild<QPushButton *>(QStringLiteral("fonts"));
    QVERIFY(fonts->isEnabled());
    // Must exist before the click, as it records the box and keeps it from waiting for an answer.
    kelvane::test::MessageRecorder boxes;
    help.show();
    fonts->click();
    QVERIFY(!help.isVisible());
    QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Preferred Fonts")});
    QVERIFY(boxes.records().first().text.contains(QLatin1String("(Courier New TM)")));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
