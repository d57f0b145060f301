/*
 * Checks the helpers that settle folders, stored paths, file dialogs, label previews, the link to
 * the main window and trace text. Each test writes settings files or sample bytes, calls one
 * helper and compares the result with what it left on disk or in a message. The helpers keep state
 * for the whole process (mode, folders, overrides, dialog hook), so init and cleanup put most of
 * it back around each test. The dialog tests use a hook that answers in place of the user and a
 * recorder that collects the messages.
 */
#include "filedialogs.h"
#include "folders.h"
#include "mainwindowbridge.h"
#include "settingskeys.h"
#include "streamversion.h"
#include "privatehome.h"
#include "testsupport.h"
#include "picturereader.h"
#include "thumbnail.h"
#include "trace.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTest>

using namespace kelvane;

namespace {

// Leaves a settings file that holds nothing but the mode: the old file is removed first, so no key
// from an earlier step survives.
void writeIni(const QString &file, bool desktop)
{
    // The folder may be gone, since init deletes the user's one before each test.
    QDir().mkpath(QFileInfo(file).path());
    QFile::remove(file);
    IniSettings ini(file);
    ini.setValue(QStringLiteral("config/isDesktop"), desktop);
}

// GenericConfigLocation carries no application name, so the program's own folder is added here.
// init deletes the result with all its content, so it must lie in a home made for the tests.
QString userConfigDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Kelvane";
}

// The first entry of the colon-separated list is the one used: "/a:/b" gives
// "/a/Kelvane/Tessel.ini".
QString seedIni()
{
    return qEnvironmentVariable("XDG_CONFIG_DIRS").split(':').first() + "/Kelvane/Tessel.ini";
}

// A file dialog answered by the test, with the requests it got.
struct FileDialogAnswer
{
    // The hook keeps a pointer to this object, so the object has to stay where it was built for as
    // long as the hook is set. It reads name at each request, which lets a test change the answer
    // between two dialogs.
    explicit FileDialogAnswer(QString answer) : name(std::move(answer))
    {
        setFileDialogHook([this](const FileDialogRequest &r) {
            requests << r;
            return name;
        });
    }
    // Takes the hook away before the members it uses are gone.
    ~FileDialogAnswer() { setFileDialogHook(nullptr); }
    QString name;
    QList<FileDialogRequest> requests;
};

// Builds the start of a label file: stream version, file version, preview, then the first number
// of what follows. The number written first is the one asked for even when the stream cannot be
// set to it. With 99, the head says 99 while the preview is written in the current StreamVersion,
// so the reader has only the number to refuse.
QByteArray labelFileHead(qint32 streamVersion, qint32 fileVersion, const QImage &preview)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The preview as the stream version writes it: a bare BMP (1) or PNG (2 to 4), or a
    // marker and a PNG.
    out.setVersion(isKnownStreamVersion(streamVersion) ? streamVersion : StreamVersion);
    out << streamVersion << fileVersion << preview << qint32(42); // a section follows
    return bytes;
}

// Stands in for the main window. Its answers repeat the argument behind a fixed prefix, so a test
// sees both which method was reached and what was passed. bridgeObject hands out the QObject side,
// which a signal can be connected to, and seen keeps the last rectangle that arrived.
class FakeMainWindow : public QObject, public MainWindowBridge
{
    Q_OBJECT
public:
    QString mergeValue(const QString &key) override { return "value of " + key; }
    QString expandSpecialText(const QString &text) override { return "expanded " + text; }
    QObject *bridgeObject() override { return this; }
    QRectF seen;
public slots:
    void ensureVisibleSlot(const QRectF &r) { seen = r; }
};

class Sender : public QObject
{
    Q_OBJECT
signals:
    void ensureVisibleSignal(const QRectF &);
};

} // namespace

// Qt Test runs the private slots in the order declared, calls init and cleanup around each test
// and each data row, and takes the rows for a test from the slot of the same name ending in _data.
class TestUtilities : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void settingsFolderFollowsTheMode();
    void seedNeverOverwritesTheUserFile();
    void shellAndLastFolders();
    void relocateStoredPath_data();
    void relocateStoredPath();
    void saveFileName_data();
    void saveFileName();
    void saveDialogReplacesOnlyOnCommit();
    void saveDialogCancelAndFailure();
    void openDialogFiltersAndFailures();
    void thumbnail_data();
    void thumbnail();
    void bridgesWithAndWithoutMainWindow();
    void traceTagAndErrorText();
};

// Clears the disk before the remembered state, so the next question about a folder is answered
// from nothing but what the test itself writes.
void TestUtilities::init()
{
    QDir(userConfigDir()).removeRecursively();
    QFile::remove(seedIni());
    QDir(QDir::homePath() + "/Documents").removeRecursively();
    resetFolderState();
    setDesktopModeSource(nullptr);
    setShellDirectoryOverride(QString()); // the folder rules themselves
}

// Puts the private shell folder back and drops the mode source, which in
// openDialogFiltersAndFailures refers to a local variable of that test.
void TestUtilities::cleanup()
{
    setShellDirectoryOverride(test::privateShellDirectory());
    setTouchShellPresentOverride(false);
    setDesktopModeSource(nullptr);
    resetFolderState();
}

// Desktop: the user's config folder, copied from the machine-wide seed on first use.
// Touch screen: ~/Documents/My Templates, created. No settings that name the mode: the
// touch screen where its shell folder is on the machine, the desktop elsewhere.
void TestUtilities::settingsFolderFollowsTheMode()
{
    // Only the seed exists here. The call to settingsDirectory makes the copy, so the check for
    // the user's file has to come after it.
    writeIni(seedIni(), true);
    QCOMPARE(settingsDirectory(), userConfigDir());
    QVERIFY(QFile::exists(userConfigDir() + "/Tessel.ini"));
    QVERIFY(isDesktopMode());

    writeIni(userConfigDir() + "/Tessel.ini", false);
    // The mode is remembered once found, so the changed file counts only after this reset.
    resetFolderState();
    const QString templates = QDir::homePath() + "/Documents/My Templates";
    QCOMPARE(settingsDirectory(), templates);
    QVERIFY(QDir(templates).exists());
    QVERIFY(!isDesktopMode());

    // Both files have to go: with the seed still there, it would be copied again and name the
    // desktop.
    QFile::remove(userConfigDir() + "/Tessel.ini");
    QFile::remove(seedIni());
    setTouchShellPresentOverride(true);
    resetFolderState();
    QCOMPARE(settingsDirectory(), templates);
    QVERIFY(!isDesktopMode());
    QCOMPARE(shellDirectory(), QString("/opt/Orlix/Shell/Qt"));
    QCOMPARE(documentsDirectory(), QDir::homePath() + "/Documents");

    // The same empty configuration as before, with only the touch shell folder gone, now gives the
    // desktop.
    setTouchShellPresentOverride(false);
    resetFolderState();
    QCOMPARE(settingsDirectory(), userConfigDir());
    QVERIFY(isDesktopMode());
    QCOMPARE(shellDirectory(), QCoreApplication::applicationDirPath() + "/Orlix/Shell/Qt");

    // A file that names no mode counts as none; the mode, once chosen, holds for the
    // process (the touch screen's own settings file need not name it either).
    test::writeFile(userConfigDir() + "/Tessel.ini", "[config]\nunits=1\n");
    resetFolderState();
    QVERIFY(isDesktopMode());
    // The folder turning up changes nothing until the state is reset; after that the same file,
    // which names no mode, leads to the touch screen.
    setTouchShellPresentOverride(true);
    QVERIFY(isDesktopMode());
    resetFolderState();
    QCOMPARE(settingsDirectory(), templates);
    QVERIFY(!isDesktopMode());
}

void TestUtilities::seedNeverOverwritesTheUserFile()
{
    // The two files name opposite modes, so a copy over the user's file would show as true.
    writeIni(userConfigDir() + "/Tessel.ini", false);
    writeIni(seedIni(), true);
    // Called for its side effect, the copying of the seed, which must not happen here.
    settingsDirectory();
    QCOMPARE(IniSettings(userConfigDir() + "/Tessel.ini").value("config/isDesktop").toBool(), false);
}

void TestUtilities::shellAndLastFolders()
{
    writeIni(userConfigDir() + "/Tessel.ini", true);
    QCOMPARE(shellDirectory(), QCoreApplication::applicationDirPath() + "/Orlix/Shell/Qt");
    // No reset between the two checks: unlike the settings folder, the shell folder follows the
    // file as it is now.
    writeIni(userConfigDir() + "/Tessel.ini", false);
    QCOMPARE(shellDirectory(), QString("/opt/Orlix/Shell/Qt")); // decided on every call

    // Until a folder is used, the settings folder, which is then recorded.
    QCOMPARE(lastDirectory("csv"), settingsDirectory());
    // The last part of this path does not exist yet; setLastDirectory has to create it.
    const QString used = test::freshDir("used") + "/new";
    setLastDirectory("csv", used);
    QVERIFY(QDir(used).exists());
    QCOMPARE(lastDirectory("csv"), used);
    // Folders are kept per file ending, so the one set for csv leaves png at the settings folder.
    QCOMPARE(lastDirectory("png"), settingsDirectory());
}

// Rows for moving a stored path between machines. On the touch screen, what leads up to
// Orlix/Shell/Qt is replaced by /opt; on the desktop, by the program's folder, with exceptions for
// paths that belong to this machine.
void TestUtilities::relocateStoredPath_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    const QString app = "/usr/lib/kelvane";
    QTest::newRow("touch, own path") << false << app << "/opt/Orlix/Shell/Qt/s/a.svg" << "/opt/Orlix/Shell/Qt/s/a.svg";
    QTest::newRow("touch, drive path") << false << app << "C:/Orlix/Shell/Qt/s/a.svg" << "/opt/Orlix/Shell/Qt/s/a.svg";
    QTest::newRow("touch, desktop path") << false << app << "C:/Program Files/K/Orlix/Shell/Qt/s/a.svg"
                                         << "/opt/Orlix/Shell/Qt/s/a.svg";
    // Without the shell folder in it, a path is left as it is.
    QTest::newRow("touch, elsewhere") << false << app << "/home/u/a.svg" << "/home/u/a.svg";
    QTest::newRow("desktop, printer path") << true << app << "/opt/Orlix/Shell/Qt/s/a.svg" << app + "/Orlix/Shell/Qt/s/a.svg";
    QTest::newRow("desktop, drive path") << true << app << "C:/Orlix/Shell/Qt/s/a.svg" << app + "/Orlix/Shell/Qt/s/a.svg";
    // An installation under Program Files keeps its path on the desktop, while on the touch screen
    // the same kind of path is moved.
    QTest::newRow("desktop, Program Files") << true << app << "C:/Program Files/K/Orlix/Shell/Qt/a.svg"
                                            << "C:/Program Files/K/Orlix/Shell/Qt/a.svg";
    QTest::newRow("desktop, another desktop") << true << app << "/home/x/bin/Orlix/Shell/Qt/s/a.svg"
                                              << app + "/Orlix/Shell/Qt/s/a.svg";
    // The program itself lives below /opt here. Replacing the leading /opt would give
    // /opt/kelvane/kelvane/Orlix/Shell/Qt/a.svg, so a path already inside the program's folder has
    // to be recognised first.
    QTest::newRow("desktop, own folder in /opt") << true << "/opt/kelvane" << "/opt/kelvane/Orlix/Shell/Qt/a.svg"
                                                 << "/opt/kelvane/Orlix/Shell/Qt/a.svg";
    // Below /opt the shell folder is not needed: the leading /opt alone is exchanged, so
    // /opt/data/a.svg becomes /usr/lib/kelvane/data/a.svg.
    QTest::newRow("desktop, other /opt path") << true << app << "/opt/data/a.svg" << app + "/data/a.svg";
    // Only an /opt at the start counts, not a folder of that name further in.
    QTest::newRow("desktop, opt inside a local path") << true << app << "/home/u/opt/a.svg" << "/home/u/opt/a.svg";
}

void TestUtilities::relocateStoredPath()
{
    QFETCH(bool, desktop);
    QFETCH(QString, appDir);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // The path is changed in place. The namespace has to be written out because the test slot of
    // the same name hides the function.
    kelvane::relocateStoredPath(stored, desktop, appDir);
    QCOMPARE(stored, expected);
}

// The ending is added only where the last part of the path does not contain it, whatever its case.
// So a.cnv.bak stays as it is, while x.cnv/label gets the ending, because a folder's name does not
// count.
void TestUtilities::saveFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "/d/label" << "/d/label.cnv";
    QTest::newRow("has it") << "/d/label.cnv" << "/d/label.cnv";
    QTest::newRow("inside the name") << "/d/a.cnv.bak" << "/d/a.cnv.bak";
    QTest::newRow("upper case") << "/d/LABEL.CNV" << "/d/LABEL.CNV";
    QTest::newRow("only in the folder") << "/d/x.cnv/label" << "/d/x.cnv/label.cnv";
}

void TestUtilities::saveFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QCOMPARE(kelvane::saveFileName(chosen, "cnv"), expected);
}

// The old content survives until the writer commits, so a failed write loses nothing.
void TestUtilities::saveDialogReplacesOnlyOnCommit()
{
    const QString dir = test::freshDir("save");
    QFile old(dir + "/label.cnv");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    // The name chosen gets its ending: the file of that name is replaced only when the
    // user says so. No (or Escape) keeps it and abandons the save.
    FileDialogAnswer answer(dir + "/label");
    QSaveFile file;
    {
        // This recorder ends with the block, so the one that answers Yes takes over cleanly
        // afterwards.
        test::MessageRecorder no(QMessageBox::No);
        QVERIFY(!saveFileDialog(file, "cnv", "Label"));
        QCOMPARE(no.count(), 1);
        QCOMPARE(no.records()[0].kind, MessageKind::Question);
        QCOMPARE(no.records()[0].text, dir + "/label.cnv already exists.\nDo you want to replace it?");
        // A refused save leaves the file object without a name, so nothing can be written by
        // mistake.
        QVERIFY(file.fileName().isEmpty());
    }
    // The refused attempt was recorded too; without this the next request would be the second in
    // the list.
    answer.requests.clear();
    test::MessageRecorder yes(QMessageBox::Yes);
    QVERIFY(saveFileDialog(file, "cnv", "Label"));
    QCOMPARE(yes.count(), 1);
    QCOMPARE(answer.requests.size(), 1);
    QCOMPARE(answer.requests[0].kind, FileDialogKind::Save);
    QCOMPARE(answer.requests[0].title, QString("Save Label File"));
    QCOMPARE(answer.requests[0].filter, QString("Label files (*.cnv)"));
    QCOMPARE(file.fileName(), dir + "/label.cnv");
    QCOMPARE(lastDirectory("cnv"), dir);

    // QSaveFile writes to a temporary file beside the target, so reading label.cnv at this point
    // still gives the old content.
    file.write("new");
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old content"));
    old.close();
    QVERIFY(file.commit());
    // Opened anew because commit puts another file under the name; a handle from before would
    // still show the old one.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("new"));

    // Asking again starts at the file's own name; a name chosen whole was asked about by
    // the dialog itself; an abandoned write keeps the file.
    yes.clear();
    answer.name = dir + "/label.cnv";
    QVERIFY(saveFileDialog(file, "cnv", "Label"));
    QCOMPARE(yes.count(), 0);
    // Index 1, because the save answered with Yes left its request at index 0.
    QCOMPARE(answer.requests[1].start, dir + "/label.cnv");
    file.write("lost");
    QVERIFY(saveFileDialog(file, "cnv", "Label"));
    file.cancelWriting();
    file.commit();
    old.seek(0);
    QCOMPARE(old.readAll(), QByteArray("new"));
}

void TestUtilities::saveDialogCancelAndFailure()
{
    test::MessageRecorder messages;
    // The file starts with a name so that the check below shows the cancelled dialog clearing it.
    QSaveFile file("/somewhere/label.cnv");
    {
        FileDialogAnswer cancel{QString()};
        QVERIFY(!saveFileDialog(file, "cnv", "Label"));
        QVERIFY(file.fileName().isEmpty());
    }
    QCOMPARE(messages.count(), 0);

    // A "folder" that is a file cannot take the label.
    const QString blocker = test::freshDir("blocked") + "/file";
    QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
    FileDialogAnswer missingFolder(blocker + "/label");
    QVERIFY(!saveFileDialog(file, "cnv", "Label"));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.records()[0].kind, MessageKind::Warning);
    QCOMPARE(messages.records()[0].title, QString("Save Label File"));
    // The message names the file with its ending already added. What follows the bracket is the
    // system's own wording, so only the start is compared.
    QVERIFY(messages.records()[0].text.startsWith("Cannot write file \"" + missingFolder.name + ".cnv\" ("));
}

void TestUtilities::openDialogFiltersAndFailures()
{
    test::MessageRecorder messages;
    const QString dir = test::freshDir("open");
    bool desktop = true;
    // The mode is read through the reference at each call, so changing the variable switches the
    // mode for the next dialog without a reset.
    setDesktopModeSource([&desktop] { return desktop; });

    FileDialogAnswer answer(dir + "/missing.cnv");
    QFile file;
    QVERIFY(!openFileDialog(file, "cnv", "Label"));
    // The desktop also offers .roc next to .cnv; the touch screen, asked below, offers .cnv alone.
    QCOMPARE(answer.requests[0].filter, QString("Label files (*.cnv *.roc)"));
    QCOMPARE(answer.requests[0].title, QString("Open Label File"));
    QCOMPARE(messages.records().at(0).kind, MessageKind::Critical);
    QCOMPARE(messages.records().at(0).text, "File '" + dir + "/missing.cnv' not found.");

    desktop = false;
    QVERIFY(!openFileDialog(file, "cnv", "Label"));
    QCOMPARE(answer.requests[1].filter, QString("Label files (*.cnv)"));
    desktop = true;
    // The second ending belongs to label files only: for csv the desktop's filter has a single
    // one.
    QVERIFY(!openFileDialog(file, "csv", "CSV"));
    QCOMPARE(answer.requests[2].filter, QString("CSV files (*.csv)"));

    QFile present(dir + "/data.csv");
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.close();
    // The file is empty, yet it opens: the dialog checks that it can be read, not what is in it.
    answer.name = present.fileName();
    QVERIFY(openFileDialog(file, "csv", "CSV"));
    QVERIFY(file.isOpen() && file.openMode() == QIODevice::ReadOnly);
    QCOMPARE(lastDirectory("csv"), dir);

    // Takes away the right to read. Root ignores that, so the test first tries to open the file
    // itself and checks the message only where this fails.
    present.setPermissions(QFileDevice::WriteOwner);
    if (!present.open(QIODevice::ReadOnly)) { // not when running as root
        QVERIFY(!openFileDialog(file, "csv", "CSV"));
        QVERIFY(messages.texts().last().startsWith("Cannot read file \""));
    }
}

void TestUtilities::thumbnail_data()
{
    QImage preview(96, 96, QImage::Format_ARGB32);
    preview.fill(Qt::red);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    const QByteArray good = labelFileHead(StreamVersion, LabelFileVersion, preview);
    QTest::newRow("label file") << good << true;
    QTest::newRow("oldest file version") << labelFileHead(StreamVersion, MinLabelFileVersion, preview) << true;
    QTest::newRow("stream version 1") << labelFileHead(1, LabelFileVersion, preview) << true;
    QTest::newRow("stream version 4") << labelFileHead(4, LabelFileVersion, preview) << true;
    // Only the leading number is wrong here; labelFileHead writes the rest in the current version.
    QTest::newRow("unknown stream version") << labelFileHead(99, LabelFileVersion, preview) << false;
    QTest::newRow("unknown file version") << labelFileHead(StreamVersion, 7, preview) << false;
    // Larger than any preview shown: passed over, not decoded.
    QImage large(MaxPreviewSide + 1, 16, QImage::Format_Mono);
    large.fill(0);
    QTest::newRow("preview too large") << labelFileHead(StreamVersion, LabelFileVersion, large) << false;
    // The same limit where the image stands bare, with no marker before it.
    QTest::newRow("preview too large, version 4") << labelFileHead(4, LabelFileVersion, large) << false;
    // Half the bytes keep both version numbers whole and end within the image data, so the decoder
    // has to notice the loss.
    QTest::newRow("cut inside the image") << good.left(good.size() / 2) << false;
    // The length is given because the bytes begin with a zero, where a plain C string would end.
    QTest::newRow("garbage") << QByteArray("\x00\x00\x00\x0c\x00\x1e\x84\x98garbage-garbage", 23) << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestUtilities::thumbnail()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    // The name is the same for each row, so the outcome depends on the bytes alone.
    const QString name = test::freshDir("thumb") + "/t.roc";
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QImage image = readLabelThumbnail(name);
    QCOMPARE(!image.isNull(), readable);
    if (readable) {
        QCOMPARE(image.size(), QSize(96, 96));
        // A pixel is checked as well as the size, since an image of the right size could still be
        // blank.
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::red));
    }
    QVERIFY(readLabelThumbnail(name + ".missing").isNull());
}

void TestUtilities::bridgesWithAndWithoutMainWindow()
{
    Sender sender;
    // The macros give the signature as text, and Qt treats const QRectF & and QRectF as the same
    // there, so this matches the declarations above.
    const char *signal = SIGNAL(ensureVisibleSignal(QRectF));
    const char *slot = SLOT(ensureVisibleSlot(QRectF));
    // The first half needs a process without a main window: texts then come back empty and
    // connecting reports false.
    QVERIFY(!mainWindowInstance());
    QCOMPARE(mergeValue("_ROW"), QString());
    QCOMPARE(expandSpecialText("%_ROW%"), QString());
    QVERIFY(!connectToMainWindow(&sender, signal, slot));
    QVERIFY(!disconnectFromMainWindow(&sender, signal, slot));

    FakeMainWindow window;
    setMainWindowInstance(&window);
    QCOMPARE(mergeValue("_ROW"), QString("value of _ROW"));
    QCOMPARE(expandSpecialText("%_ROW%"), QString("expanded %_ROW%"));
    QVERIFY(connectToMainWindow(&sender, signal, slot));
    emit sender.ensureVisibleSignal(QRectF(1, 2, 3, 4));
    QCOMPARE(window.seen, QRectF(1, 2, 3, 4));
    QVERIFY(disconnectFromMainWindow(&sender, signal, slot));
    // A different rectangle, so that seen keeping the first one proves the connection is gone.
    emit sender.ensureVisibleSignal(QRectF(5, 6, 7, 8));
    QCOMPARE(window.seen, QRectF(1, 2, 3, 4));
    // The window is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    setMainWindowInstance(nullptr);
}

void TestUtilities::traceTagAndErrorText()
{
    const QString tag = QString::fromLocal8Bit(traceTag("MsgDialog", "postMsg"));
    QVERIFY2(QRegularExpression(R"(^\d{4}-\w{3}-\d\d \d\d:\d\d:\d\d\.\d{3}: MsgDialog::postMsg$)")
                 .match(tag)
                 .hasMatch(),
             qPrintable(tag));
    // The tag is cut at 127 characters in all, time and class name included, however long the
    // method name is.
    const QByteArray longName(300, 'x');
    QCOMPARE(qstrlen(traceTag("C", longName.constData())), 127u);

    // Set directly before the call, because other library calls may change errno. ENOENT is 2 on
    // Linux, and the text in the brackets depends on the system.
    errno = ENOENT;
    QVERIFY(QByteArray(systemErrorText()).startsWith("System error 2 ("));
}

// The moc output is included below because classes with Q_OBJECT are declared in this source file
// and not in a header.
QTEST_MAIN(TestUtilities)
#include "tst_utilities.moc"
