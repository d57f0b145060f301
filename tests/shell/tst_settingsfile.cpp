// The settings file: every key written by one process and read back by another, the
// older forms and spellings that older files use, and what is never stored.
#include "config.h"
#include "folders.h"
#include "generalmenu.h"
#include "linearmenu.h"
#include "mainwindow.h"
#include "mergemenu.h"
#include "shapemenu.h"
#include "sorbel.h"
#include "testsupport.h"
#include "textmenu.h"
#include "twodmenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

// GenericConfigLocation is the user's configuration folder, which on Linux is XDG_CONFIG_HOME or
// else .config in the home folder. The tests write, inspect and compare the file here, so it must
// stay the very path the program names in its message box.
QString iniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Kelvane/Tessel.ini");
}

// Replaces the whole file. The text follows directly after the [config] header, so bare keys land
// in that group: "windowypos=77" is read as config/windowypos. Keys of another group would need
// their own header in the text.
void writeIni(const QByteArray &text)
{
    // QFile creates no folders, so on a first run the open below would fail without this.
    QDir().mkpath(QFileInfo(iniPath()).path());
    QFile ini(iniPath());
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write("[config]\nisDesktop=true\n" + text);
}

// Callers put the settings file in place first and look at Config only afterwards, since the
// values under test are those the window's start has loaded.
std::unique_ptr<MainWindow> startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->init();
    return window;
}

// The values the writing process stores: none of them a default. The last CSV folder is
// one both processes see (each has a home and temporary folder of its own).
void setEveryValue(MainWindow &window, const QString &csvFolder)
{
    // The literals below are repeated in roundTripAcrossProcesses(), with no shared constant
    // between them. A value changed here must be changed there too.
    Config *c = Config::instance();
    c->setPrinterType(8);
    c->setUserLabelWidth(3.5);
    c->setUserLabelLength(7.25);
    c->setUserLabelType(2);
    c->setRibbonType(1);
    c->setScaleIncrement(Fraction(4, 5));
    c->setZoomIncrement(Fraction(2, 3));
    c->setDynamicLength(false);
    c->setUnits(1);
    c->setSnapToGrid(false);
    c->setUsGridSize(QSizeF(0.25, 0.0625));
    c->setMetricGridSize(QSizeF(1.5, 2.5));
    c->setBackDots(7);
    c->setTileOverlap(24);
    c->setWindowXPos(61);
    c->setWindowYPos(73);
    c->setWindowWidth(1100);
    c->setWindowHeight(700);
    // One negative offset, so that the sign is tested on its way through the file as well.
    c->setOffsetH(-3);
    c->setOffsetV(5);
    c->setTranslateEscapes(false);
    c->setCodabarStartStop(QStringLiteral("C&D"));
    // This one is stored as gen/direction, and the reading side checks it in the file itself.
    window.findChild<GeneralMenu *>()->setScaleAxis(2);

    // Each page's state is copied, changed and handed back whole, so the fields not named here
    // keep what the page already had.
    TextState text = *window.findChild<TextMenu *>()->state();
    text.fontFamily = QStringLiteral("Liberation Serif");
    text.fontSize = 14;
    // Bold and alignment are set although they do not come back: the reading side shows that they
    // are stored and yet left out of the restored page.
    text.bold = true;
    text.alignment = 2;
    window.findChild<TextMenu *>()->setState(&text);

    ShapeState shape = *window.findChild<ShapeMenu *>()->state();
    shape.fill = 2;
    shape.lineWidth = 8;
    shape.lineStyle = 3;
    window.findChild<ShapeMenu *>()->setState(&shape);

    LinearState linear = *window.findChild<LinearMenu *>()->state();
    linear.type = 8;
    linear.showText = false;
    linear.bold = true;
    linear.textOnTop = true;
    linear.alignment = 2;
    linear.fontFamily = QStringLiteral("Liberation Mono");
    linear.fontSize = 9;
    linear.checkDigit = true;
    window.findChild<LinearMenu *>()->setState(&linear);

    TwoDState twoD = *window.findChild<TwoDMenu *>()->state();
    twoD.type = 55;
    twoD.ecLevel = 3;
    twoD.rows = 10;
    twoD.columns = 4;
    window.findChild<TwoDMenu *>()->setState(&twoD);

    // An ODBC source with its password, as the merge page keeps it while it is open.
    Sorbel source;
    source.setConnectionString(QStringLiteral("DSN=stock"));
    source.setTablename(QStringLiteral("items"));
    source.setPassword(QStringLiteral("s3cret"));
    // The string passed in still holds the password, so a file without it proves that saving
    // removed it. The 2 comes back as tableType().
    window.findChild<MergeMenu *>()->restoreSource(source.createKelvaneString(), 2);
    setLastDirectory(QStringLiteral("csv"), csvFolder);
}

} // namespace

// The cases share one process and so one Config instance. A case that opens a window therefore
// writes its own file first and relies on nothing an earlier case has left.
class TestSettingsFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTripAcrossProcesses();
    void olderSizeInDots_data();
    void olderSizeInDots();
    void keysMatchWhateverTheirCase();
    void unsoundFileIsLeftAsItIs_data();
    void unsoundFileIsLeftAsItIs();
    void freshFileOpensDefaultWindow();
    void helpCommandLines();
    void odbcPasswordNeverStored();
};

// QTest calls this before each test function, and again for each data row.
void TestSettingsFile::init()
{
    kelvane::resetFolderState();
}

// The values are stored by a second run of this same executable. Within one process, the Config
// instance could still hold them in memory and the comparisons would pass without the file having
// been read.
void TestSettingsFile::roundTripAcrossProcesses()
{
    // Also makes the settings folder, which the copy further down needs.
    writeIni(QByteArray());
    const QString written = QDir::homePath() + QStringLiteral("/written.ini");
    QProcess writer;
    // The writer's output appears among this test's own, so a failure there can be read.
    writer.setProcessChannelMode(QProcess::ForwardedChannels);
    // The writer's private home inside this one: the folders its settings name are
    // made again below this home when they are read, never beside it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELVANE_TEST_ROOT"), QDir::homePath());
    writer.setProcessEnvironment(env);
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-settings"), written});
    QVERIFY(writer.waitForFinished(120000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);

    // QFile::copy() never overwrites, so the file written above has to go first.
    QFile::remove(iniPath());
    QVERIFY(QFile::copy(written, iniPath()));
    {
        // The block closes this QSettings before the window opens the same file.
        QSettings file(iniPath(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("gen/direction")).toInt(), 2);
        QVERIFY(file.contains(QStringLiteral("config/windowYPos")));
    }

    std::unique_ptr<MainWindow> window = startWindow();
    const Config *c = Config::instance();
    QCOMPARE(c->printerType(), 8);
    QCOMPARE(c->userLabelWidth(), 3.5);
    QCOMPARE(c->userLabelLength(), 7.25);
    QCOMPARE(c->userLabelType(), 2);
    QCOMPARE(c->ribbonType(), 1);
    QCOMPARE(c->scaleIncrement(), Fraction(4, 5));
    QCOMPARE(c->zoomIncrement(), Fraction(2, 3));
    QCOMPARE(c->dynamicLength(), false);
    QCOMPARE(c->units(), 1);
    QCOMPARE(c->snapToGrid(), false);
    QCOMPARE(c->usGridSize(), QSizeF(0.25, 0.0625));
    QCOMPARE(c->metricGridSize(), QSizeF(1.5, 2.5));
    QCOMPARE(c->backDots(), 7);
    QCOMPARE(c->tileOverlap(), 24);
    QCOMPARE(c->isDesktop(), true);
    QCOMPARE(c->windowXPos(), 61);
    QCOMPARE(c->windowYPos(), 73);
    // Asked of the window itself: the stored numbers must be applied, not merely loaded into
    // Config.
    QCOMPARE(window->size(), QSize(1100, 700));
    QCOMPARE(window->pos(), QPoint(61, 73));
    QCOMPARE(c->offsetH(), -3);
    QCOMPARE(c->offsetV(), 5);
    QCOMPARE(c->translateEscapes(), false);
    QCOMPARE(c->codabarStartStop(), QStringLiteral("C&D"));
    // The writer stored the folder of the path it was given, and written.ini lies directly in this
    // home.
    QCOMPARE(lastDirectory(QStringLiteral("csv")), QDir::homePath());
    // Restored values are no unsaved change.
    QVERIFY(!window->isModified());

    // Of the text page only the font returns.
    const TextState *text = window->findChild<TextMenu *>()->state();
    QCOMPARE(text->fontFamily, QStringLiteral("Liberation Serif"));
    QCOMPARE(text->fontSize, 14);
    QCOMPARE(text->bold, false);
    QCOMPARE(text->alignment, TextState().alignment);
    // The file does hold the bold setting, so it is the reading that passes over it, not the
    // saving.
    QCOMPARE(QSettings(iniPath(), QSettings::IniFormat).value(QStringLiteral("text/bold")).toString(),
             QStringLiteral("true"));

    const ShapeState *shape = window->findChild<ShapeMenu *>()->state();
    QCOMPARE(shape->fill, 2);
    QCOMPARE(shape->lineWidth, 8);
    QCOMPARE(shape->lineStyle, 3);

    const LinearState *linear = window->findChild<LinearMenu *>()->state();
    QCOMPARE(linear->type, 8);
    QCOMPARE(linear->showText, false);
    QCOMPARE(linear->bold, true);
    QCOMPARE(linear->textOnTop, true);
    QCOMPARE(linear->alignment, 2);
    QCOMPARE(linear->fontFamily, QStringLiteral("Liberation Mono"));
    QCOMPARE(linear->fontSize, 9);
    QCOMPARE(linear->checkDigit, true); // stored as "true"
    QCOMPARE(QSettings(iniPath(), QSettings::IniFormat).value(QStringLiteral("linear/checkDigit")).toString(),
             QStringLiteral("true"));

    // The merge source comes back as the page's selected entry, without its password.
    const MergeMenu *merge = window->findChild<MergeMenu *>();
    QCOMPARE(merge->tableName(), QStringLiteral("items (ODBC)"));
    QCOMPARE(merge->tableType(), 2);
    QCOMPARE(Sorbel(merge->tableData()).password(), Sorbel::blankPassword());
    QCOMPARE(Sorbel(merge->tableData()).connectionString(), QStringLiteral("DSN=stock"));
    // Searches the raw bytes, so the password would be found under any key. This window has not
    // saved yet: the contents are still the writer's.
    QFile stored(iniPath());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(!stored.readAll().contains("s3cret"));

    const TwoDState *twoD = window->findChild<TwoDMenu *>()->state();
    QCOMPARE(twoD->type, 55);
    QCOMPARE(twoD->ecLevel, 3);
    QCOMPARE(twoD->rows, 10);
    QCOMPARE(twoD->columns, 4);
}

void TestSettingsFile::olderSizeInDots_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("applied");
    QTest::newRow("both positive") << QByteArray("userWidth=600\nuserHeight=1219\n") << true;
    // One side that is not positive rejects the pair: the valid height 1219 is not applied either,
    // and the label stays 4 by 4.
    QTest::newRow("width 0") << QByteArray("userWidth=0\nuserHeight=1219\n") << false;
    QTest::newRow("height negative") << QByteArray("userWidth=600\nuserHeight=-5\n") << false;
}

void TestSettingsFile::olderSizeInDots()
{
    QFETCH(QByteArray, keys);
    QFETCH(bool, applied);
    // A fixed length: the label does not follow its (missing) content.
    writeIni("printerType=1\ndynamicLength=false\n" + keys);
    std::unique_ptr<MainWindow> window = startWindow();
    const Config *c = Config::instance();
    // An accepted pair is compared in dots, exactly as the file gives it; a rejected one by the
    // label size that remains.
    if (applied)
        QCOMPARE(c->userCanvasSize(), QSize(600, 1219));
    else
        QCOMPARE(c->userLabelSize(), QSizeF(4.0, 4.0));
}

void TestSettingsFile::keysMatchWhateverTheirCase()
{
    // The values vary too: FALSE in capitals must still count as false.
    writeIni("windowypos=77\nWINDOWXPOS=33\nDynamicLength=FALSE\nsnaptogrid=abc\n");
    std::unique_ptr<MainWindow> window = startWindow();
    const Config *c = Config::instance();
    QCOMPARE(c->windowYPos(), 77);
    QCOMPARE(c->windowXPos(), 33);
    QCOMPARE(c->dynamicLength(), false);
    QCOMPARE(c->snapToGrid(), true); // any text but "", "0" and "false" is true
    window->saveSettings();
    // Written back under the file's own spelling: one entry per key.
    QSettings file(iniPath(), QSettings::IniFormat);
    // The second check depends on QSettings telling upper from lower case in ini keys, as it does
    // on Unix. Where case is ignored, windowypos would answer for windowYPos.
    QCOMPARE(file.value(QStringLiteral("config/windowypos")).toInt(), 77);
    QVERIFY(!file.contains(QStringLiteral("config/windowYPos")));
}

void TestSettingsFile::unsoundFileIsLeftAsItIs_data()
{
    QTest::addColumn<QByteArray>("rest");
    // 614,400 comment lines of two bytes make 1,228,800 bytes. They hold no values, so only the
    // size can be the reason for the refusal.
    QTest::newRow("larger than a settings file") << QByteArray(";\n").repeated(600 * 1024);
    // What Qt's reader would decode as it reads: a picture among the values.
    QTest::newRow("a serialised value") << QByteArray("logo=@Variant(\\0\\0\\0\\x46\\0\\0\\0\\x1)\n");
}

// A settings file no program of ours wrote is not read: the window starts with its own
// settings, one box names the file, and the file is left as it was, also by a save.
void TestSettingsFile::unsoundFileIsLeftAsItIs()
{
    QFETCH(QByteArray, rest);
    // A well-formed key comes first, to show that nothing is taken from such a file, not even the
    // part before the trouble.
    writeIni("windowypos=77\n" + rest);
    QFile ini(iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();
    // Has to exist before the window starts, because the box appears during the start.
    kelvane::test::MessageRecorder messages;
    std::unique_ptr<MainWindow> window = startWindow();
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.contains(iniPath()));
    QVERIFY(Config::instance()->windowYPos() != 77);
    window->saveSettings();
    // The window is destroyed before the comparison, so a write on closing would be noticed as
    // well as one from the save.
    window.reset();
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), before);
    // Neither the save nor the closing brings up a second box.
    QCOMPARE(messages.count(), 1);
}

void TestSettingsFile::freshFileOpensDefaultWindow()
{
    writeIni(QByteArray());
    std::unique_ptr<MainWindow> window = startWindow();
    // As far as the pages let the window shrink.
    QCOMPARE(window->size(), QSize(1024, 606).expandedTo(window->minimumSizeHint()));
    QCOMPARE(window->pos(), QPoint(50, 50));
}

void TestSettingsFile::helpCommandLines()
{
    writeIni(QByteArray());
    QString builtIn;
    {
        std::unique_ptr<MainWindow> window = startWindow();
        builtIn = Config::instance()->helpCommand(0);
        window->saveSettings();
        // The built-in command is not written out by a save, so the key stays absent until someone
        // sets it.
        QVERIFY(!QSettings(iniPath(), QSettings::IniFormat).contains(QStringLiteral("config/command0")));
    }
    // The temporary QSettings writes its change when it is destroyed at the end of this statement,
    // in time for the window below. The quotes around the program are part of the value and must
    // survive.
    QSettings(iniPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("config/command1"), QStringLiteral("\"/opt/p/reader\" /doc/manual.pdf"));
    std::unique_ptr<MainWindow> window = startWindow();
    // Setting command 1 leaves command 0 at its built-in line.
    QCOMPARE(Config::instance()->helpCommand(0), builtIn);
    QCOMPARE(Config::instance()->helpCommand(1), QStringLiteral("\"/opt/p/reader\" /doc/manual.pdf"));
}

void TestSettingsFile::odbcPasswordNeverStored()
{
    Sorbel source;
    source.setConnectionString(QStringLiteral("DSN=stock"));
    source.setUserName(QStringLiteral("ana"));
    source.setTablename(QStringLiteral("items"));
    const QString withoutPassword = source.createKelvaneString();
    // Without a password the string passes through unchanged, with no placeholder added.
    QCOMPARE(MainWindow::storedMergeData(withoutPassword), withoutPassword);

    source.setPassword(QStringLiteral("s3cret"));
    const QString stored = MainWindow::storedMergeData(source.createKelvaneString());
    QVERIFY(!stored.contains(QLatin1String("s3cret")));
    // The password is the last field, after a U+FFFF separator. The placeholder takes its place,
    // and the other fields, such as the user name, stay readable.
    QVERIFY(stored.endsWith(QChar(0xFFFF) + Sorbel::blankPassword()));
    QCOMPARE(Sorbel(stored).userName(), QStringLiteral("ana"));

    // No source at all and a plain file path carry no password and must come back untouched.
    for (const QString &other : {QString(), QStringLiteral("/data/table.csv")})
        QCOMPARE(MainWindow::storedMergeData(other), other);
}

// Written out in place of QTEST_MAIN so that the executable can also act as the writer for
// roundTripAcrossProcesses(). With "--write-settings" and a target path it stores the values,
// copies the file there and runs no tests; other arguments go to QTest.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--write-settings") == 0) {
        writeIni(QByteArray());
        {
            // The block destroys the window before the file is copied, so the copy is taken after
            // its last chance to write.
            std::unique_ptr<MainWindow> window = startWindow();
            setEveryValue(*window, QFileInfo(QString::fromLocal8Bit(argv[2])).absolutePath());
            window->saveSettings();
        }
        // A target left from an earlier run would make the copy fail. That failure reaches the
        // waiting test as exit code 1.
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        return QFile::copy(iniPath(), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    TestSettingsFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsfile.moc"
