// The file commands of the main window: new, open, save, open by name, templates, the
// save prompt and the exit prompt, with every box and file dialog answered by a hook.
#include "windowfixture.h"

#include "displayview.h"
#include "mergeitem.h"
#include "mergemenu.h"
#include "pixmapitem.h"
#include "textitem.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>

#include <sys/resource.h>
#include <csignal>

using kelvane::test::MessageRecorder;
using windowfixture::FileDialogs;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so comparing
// against bytes read earlier also catches a file that has vanished.
QByteArray fileBytes(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs work while files may grow to at most limit bytes, as on a disk that fills up.
template<class Work>
void withFileSizeLimit(rlim_t limit, Work work)
{
    // The limits belong to the whole process, so the old ones are kept here and put back after
    // work. Nothing but the failing save should run inside work.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. Ignored, it
    // turns the oversized write into an ordinary error that the save code can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // The soft limit is lowered and the hard one left alone, since a process without privileges
    // may raise its soft limit again but not its hard one.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    work();
    // The limit goes back before the signal handler, so at no moment is the small limit in force
    // with the default action.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

// The exit prompt's buttons as the hook saw them, and a click on the one named.
struct ExitBox
{
    // The hook writes into this object through the captured pointer. The destructor therefore
    // removes it, and the object has to stay in scope while the prompt is shown.
    ExitBox()
    {
        kelvane::setDialogHook([this](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            // Other dialogs pass through uncounted, so shown counts message boxes alone.
            if (!box)
                return 0;
            ++shown;
            text = box->text();
            // The list is started afresh for each message box, so after several boxes it holds the
            // last one's buttons while shown holds the total.
            buttons.clear();
            // The button is remembered here and clicked at the end, because the click finishes the
            // box and the texts and the default button should be noted first.
            QAbstractButton *chosen = nullptr;
            const QList<QAbstractButton *> all = box->buttons();
            for (QAbstractButton *button : all) {
                buttons.append(button->text());
                if (button->text() == click)
                    chosen = button;
            }
            // A box without a default button leaves the field as it was, which is empty for an
            // ExitBox that has seen one box.
            if (const QAbstractButton *def = box->defaultButton())
                defaultButton = def->text();
            // The choice is made by the click itself; the hook returns 0 with or without one.
            if (chosen)
                chosen->click();
            return 0;
        });
    }
    ~ExitBox() { kelvane::setDialogHook({}); }
    QString click; // empty: the box is closed without a button
    int shown = 0;
    QString text;
    QStringList buttons;
    QString defaultButton;
};

// These must match the button texts exactly, since ExitBox finds the button to click by comparing
// text. The data tables use the same constants for the buttons they expect.
const QString ExitWithout = QStringLiteral("Exit without saving changes");
const QString SaveAs = QStringLiteral("Save As");
const QString Overwrite = QStringLiteral("Overwrite existing file");

} // namespace

// QtTest runs init() and cleanup() around each data row, so a row starts with its own window,
// folder and emptied recorder. A test may therefore leave the window modified, closed or pointing
// at a file without upsetting the next.
class TestFileCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveAndOpen();
    void newLabelAfterThePrompt_data();
    void newLabelAfterThePrompt();
    void openingAfterThePrompt_data();
    void openingAfterThePrompt();
    void failedReadKeepsTheLabel();
    void damagedFilesChangeNothing_data();
    void damagedFilesChangeNothing();
    void openByName_data();
    void openByName();
    void failedSaveKeepsFileAndChanges();
    void templates_data();
    void templates();
    void templateZoom_data();
    void templateZoom();
    void templateAfterThePrompt();
    void exitPromptButtons_data();
    void exitPromptButtons();
    void exitPromptActions_data();
    void exitPromptActions();
    void exitSavesOverTemplateAsLabel();
    void starterTemplatesOpen();
    void savedSettingsStartUnmodified();

private:
    // Joins the strings and creates nothing. A name with a subfolder works too, but the test has
    // to make that folder first.
    QString path(const QString &name) const { return m_folder + QLatin1Char('/') + name; }
    // A label saved under name with one shape on it; the window keeps it open.
    QString savedLabel(const QString &name);
    // True when closing the window now closes it without asking.
    bool closesWithoutPrompt();

    std::unique_ptr<MainWindow> m_window;
    // Lives as long as the test object, so texts pile up until clear(). Tests that check for one
    // particular box clear it after their preparations.
    MessageRecorder m_boxes;
    QString m_folder;
};

void TestFileCommands::initTestCase()
{
    // QtTest runs no test function when initTestCase() fails, so a failure here stops the whole
    // program's tests.
    QVERIFY(writeDesktopSettings());
}

void TestFileCommands::init()
{
    m_folder = kelvane::test::freshDir(QStringLiteral("labels"));
    m_window = windowfixture::makeWindow();
    // Cleared after the window is made, so a box shown during start-up does not count against the
    // test.
    m_boxes.clear();
    // Undoes an answer such as Yes or No left by the test before.
    m_boxes.setAnswer(0);
}

void TestFileCommands::cleanup()
{
    windowfixture::dropWindow(m_window);
}

// The shape joins whatever the scene already holds, so the file has exactly one item only when the
// label was empty. The path comes back as it was handed to the dialog, without an added extension,
// so callers that compare it with fileName() pass the full name.
QString TestFileCommands::savedLabel(const QString &name)
{
    windowfixture::addShape(*m_window);
    FileDialogs dialogs;
    dialogs.answer = path(name);
    m_window->saveLabelSlot();
    return dialogs.answer;
}

// This really closes the window when nothing asks. The ExitBox has no button to click, so a prompt
// is dismissed and counted, and the result is false. Both conditions are needed: a window that
// stays open silently is not a success either.
bool TestFileCommands::closesWithoutPrompt()
{
    ExitBox box;
    m_window->close();
    return box.shown == 0 && !m_window->isVisible();
}

void TestFileCommands::saveAndOpen()
{
    // The position is read back from the item, so the check after reopening compares with where
    // the shape really landed.
    const QPointF placed = windowfixture::addShape(*m_window, QPointF(40, 60))->pos(); // on the grid
    QVERIFY(m_window->isModified());
    FileDialogs dialogs;
    dialogs.answer = path(QStringLiteral("first")); // the dialog adds the extension
    m_window->saveLabelSlot();
    QCOMPARE(m_window->fileName(), path(QStringLiteral("first.cnv")));
    QVERIFY(!m_window->isModified());
    QVERIFY(QFile::exists(m_window->fileName()));

    // A new label, then the file again.
    m_window->newLabelSlot();
    // The scene has to be empty before the file is opened, or a shape left over from the first
    // label could pass for the one that was read.
    QVERIFY(m_window->scene()->canvasItems().isEmpty());
    QVERIFY(m_window->fileName().isEmpty());
    dialogs.answer = path(QStringLiteral("first.cnv"));
    m_window->openLabelSlot();
    QCOMPARE(m_window->fileName(), path(QStringLiteral("first.cnv")));
    const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->type(), int(ItemType::Shape));
    QCOMPARE(items.first()->pos(), placed);
    QVERIFY(!m_window->isModified());
    // The label was saved before newLabelSlot() and untouched before openLabelSlot(), so neither
    // had a reason to ask.
    QCOMPARE(m_boxes.texts(), QStringList());
}

void TestFileCommands::newLabelAfterThePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no") << int(QMessageBox::No) << QString() << true << false;
    QTest::newRow("yes, saved") << int(QMessageBox::Yes) << "kept.cnv" << true << true;
    // Yes followed by a cancelled save dialog counts as a refusal: the label stays on the scene
    // and stays modified.
    QTest::newRow("yes, save cancelled") << int(QMessageBox::Yes) << QString() << false << false;
    // Escape is neither Yes nor No, so this row stands for a box left without a decision, which
    // must not cost the user the label.
    QTest::newRow("box closed") << int(QMessageBox::Escape) << QString() << false << false;
}

void TestFileCommands::newLabelAfterThePrompt()
{
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, cleared);
    QFETCH(bool, saved);
    // The shape makes the label modified; without it newLabelSlot() would have nothing to ask
    // about.
    windowfixture::addShape(*m_window);
    m_boxes.setAnswer(answer);
    FileDialogs dialogs;
    // The empty answer must stay empty to mean a cancelled dialog. Passed through path() it would
    // become the folder's name with a slash.
    dialogs.answer = saveAs.isEmpty() ? QString() : path(saveAs);
    m_window->newLabelSlot();

    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Save modified label?")});
    QCOMPARE(m_boxes.titles(), QStringList{QStringLiteral("Unsaved changes")});
    QCOMPARE(m_window->scene()->canvasItems().isEmpty(), cleared);
    // In all the rows a label is either cleared and unmodified or kept and still modified, so one
    // column serves both checks.
    QCOMPARE(m_window->isModified(), !cleared);
    QCOMPARE(QFile::exists(path(QStringLiteral("kept.cnv"))), saved);
}

void TestFileCommands::openingAfterThePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("no") << int(QMessageBox::No) << true;
    QTest::newRow("box closed") << int(QMessageBox::Escape) << false;
}

void TestFileCommands::openingAfterThePrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    // The saved file holds one shape and the label made below holds two, so the item count alone
    // tells which label is on the scene: 1 after opening, 2 when the box was closed.
    const QString file = savedLabel(QStringLiteral("other.cnv"));
    m_window->newLabelSlot();
    windowfixture::addShape(*m_window);
    windowfixture::addShape(*m_window);
    m_boxes.setAnswer(answer);
    FileDialogs dialogs;
    dialogs.answer = file;
    m_window->openLabelSlot();
    QCOMPARE(m_window->scene()->canvasItems().size(), opened ? 1 : 2);
    QCOMPARE(m_window->fileName(), opened ? file : QString());
}

void TestFileCommands::failedReadKeepsTheLabel()
{
    const QString good = savedLabel(QStringLiteral("good.cnv"));
    QCOMPARE(m_window->fileName(), good);
    // These are pointers to the items, so the later comparison also fails if the label was removed
    // and an equal one built in its place.
    const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();
    // A file of a later version than this program reads.
    const QString later = path(QStringLiteral("later.cnv"));
    // Byte 7 is the lowest byte of the second big-endian 32-bit number in the file. 2000024 is
    // 0x1E8498, so putting 0x99 there gives 0x1E8499, which is 2000025.
    QByteArray bytes = fileBytes(good);
    bytes[7] = char(0x99); // 2000025
    kelvane::test::writeFile(later, bytes);
    FileDialogs dialogs;
    dialogs.answer = later;
    m_window->openLabelSlot();
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Invalid canvas file version (2000025 != 2000024)")});
    // The label and its file stay: a later save writes the label's own file.
    QCOMPARE(m_window->scene()->canvasItems(), items);
    QCOMPARE(m_window->fileName(), good);
    QVERIFY(!m_window->isModified());
}

void TestFileCommands::damagedFilesChangeNothing_data()
{
    // The length kept is share times the file's size plus bytes. For a file of 1000 bytes, 0.5 and
    // 0 keep 500, and 1.0 and -60 keep 940; with a share of 0 the length does not depend on the
    // file.
    QTest::addColumn<double>("share"); // of the file kept, plus
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // %1: the file
    const QString damaged = QStringLiteral("Could not open \"%1\": the file is damaged or incomplete.");
    const QString version = QStringLiteral("Invalid canvas file version (0 != 2000024)");
    QTest::newRow("no bytes") << 0.0 << 0 << "Warning" << version;
    // Six bytes end inside the second 32-bit number, so the version is reported as 0, just as for
    // a file with no bytes, and the version message comes instead of the damage message.
    QTest::newRow("versions cut") << 0.0 << 6 << "Warning" << version;
    QTest::newRow("in the preview") << 0.0 << 40 << "Open Label File" << damaged;
    QTest::newRow("half") << 0.5 << 0 << "Open Label File" << damaged;
    QTest::newRow("60 bytes short") << 1.0 << -60 << "Open Label File" << damaged;
    QTest::newRow("one byte short") << 1.0 << -1 << "Open Label File" << damaged;
}

// A label file cut short opens nothing and says so once, naming the file; the label, its
// size, its file and the merge page stay as they were.
void TestFileCommands::damagedFilesChangeNothing()
{
    QFETCH(double, share);
    QFETCH(int, bytes);
    QFETCH(QString, title);
    QFETCH(QString, message);
    // The file: text, a picture last (its record is the end of the file) and a table, on a
    // label of a fixed size.
    Config::instance()->setDynamicLength(false);
    auto *text = new TextItem;
    text->setText(QStringLiteral("Kelvane"));
    m_window->addItem(text);
    // The colours change from pixel to pixel, for example 111, 182, 6 at x 3 and y 2, so the
    // picture's data does not shrink to a few bytes if it is compressed.
    QImage noise(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    auto *picture = new PixmapItem;
    picture->setSourceImage(QPixmap::fromImage(noise));
    m_window->addItem(picture);
    auto *merge = m_window->findChild<MergeMenu *>();
    // This table differs from the one set for the open label below, so a read that got as far as
    // the merge source before failing would show in tableName().
    merge->restoreSource(QStringLiteral("/labels/addresses"), MergeMenu::CsvHeaders);
    const QByteArray whole = fileBytes(savedLabel(QStringLiteral("source.cnv")));

    // The label open when the cut file is chosen.
    m_window->newLabelSlot();
    merge->restoreSource(QStringLiteral("/labels/other"), MergeMenu::CsvHeaders);
    // Set before the label is saved, so the label is unmodified when the cut file is chosen and no
    // save prompt mixes with the box under test.
    Config::instance()->setUserLabelSize(QSizeF(3.0, 1.5));
    const QString current = savedLabel(QStringLiteral("current.cnv"));
    const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();

    const QString cut = kelvane::test::writeFile(path(QStringLiteral("cut.cnv")),
                                                 whole.left(qsizetype(share * whole.size()) + bytes));
    // Forgets boxes from the preparations, because the checks below expect exactly one.
    m_boxes.clear();
    FileDialogs dialogs;
    dialogs.answer = cut;
    m_window->openLabelSlot();
    // The version messages hold no %1, so arg() leaves their text as it is; the damage message
    // gets the full path of the cut file.
    QCOMPARE(m_boxes.texts(), QStringList{message.arg(cut)});
    QCOMPARE(m_boxes.titles(), QStringList{title});
    QCOMPARE(m_window->scene()->canvasItems(), items);
    QCOMPARE(Config::instance()->userLabelSize(), QSizeF(3.0, 1.5));
    QCOMPARE(merge->tableName(), QStringLiteral("/labels/other"));
    QCOMPARE(m_window->fileName(), current);
    QVERIFY(!m_window->isModified());
}

void TestFileCommands::openByName_data()
{
    QTest::addColumn<QString>("name");   // as handed over, below the test folder
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: the label opens
    // The test hands over the folder, a backslash and this name, and expects sub/label.cnv to
    // open: the backslashes become slashes and the extension is added.
    QTest::newRow("backslashes, no extension") << "sub\\label" << QString() << QString();
    QTest::newRow("missing") << "sub\\none" << "Open Label File" << "File '%1/sub/none.cnv' not found.";
    // A folder cannot be read; a "%2" in its name stays as it is.
    QTest::newRow("unreadable") << "a%2b.cnv" << "Open Label File" << "Cannot read file \"%1/a%2b.cnv\" (5).";
}

void TestFileCommands::openByName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("a%2b.cnv"))));
    // The folder sub has to exist by now, since saving does not get a chance to ask for it here.
    // The label is then cleared so that what is on the scene afterwards came from
    // openLabelNoDialog().
    const QString label = savedLabel(QStringLiteral("sub/label.cnv"));
    m_window->newLabelSlot();

    m_window->openLabelNoDialog(m_folder + QLatin1Char('\\') + name);
    if (message.isEmpty()) {
        QCOMPARE(m_boxes.texts(), QStringList());
        QCOMPARE(m_window->fileName(), label);
        QCOMPARE(m_window->scene()->canvasItems().size(), 1);
    } else {
        // arg() fills the lowest-numbered marker, here %1, so the "%2" in the folder's name
        // survives in the expected text as it must in the real one.
        QCOMPARE(m_boxes.texts(), QStringList{message.arg(m_folder)});
        QCOMPARE(m_boxes.titles(), QStringList{title});
        QVERIFY(m_window->scene()->canvasItems().isEmpty());
    }
}

void TestFileCommands::failedSaveKeepsFileAndChanges()
{
    const QString file = savedLabel(QStringLiteral("label.cnv"));
    const QByteArray before = fileBytes(file);
    // Twenty more shapes make the new content outgrow the old file by far more than the 16 bytes
    // allowed below, so the save is sure to run into the limit.
    for (int i = 0; i < 20; ++i)
        windowfixture::addShape(*m_window, QPointF(10 * i, 10));
    QVERIFY(m_window->isModified());

    FileDialogs dialogs;
    dialogs.answer = file;
    // The limit lies just above the old size, so writing can begin and fails partway, as on a disk
    // that fills up, instead of at the first byte.
    withFileSizeLimit(before.size() + 16, [this] { m_window->saveLabelSlot(); });
    QCOMPARE(m_boxes.count(), 1);
    QCOMPARE(m_boxes.titles().value(0), QStringLiteral("Warning"));
    // Only the start of the message is compared; the text after the file name is left open.
    QVERIFY(m_boxes.texts().value(0).startsWith(QStringLiteral("Could not save \"%1\"").arg(file)));
    QCOMPARE(fileBytes(file), before);
    QVERIFY(m_window->isModified());
    // The folder must hold the label alone, so a failed save may not leave a partly written file
    // beside it.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{QStringLiteral("label.cnv")});

    // Overwriting on exit fails the same way and does not exit.
    m_boxes.clear();
    {
        // The exit prompt goes to this hook and not to the recorder, so the one box counted in
        // m_boxes below is the report of the failed save.
        ExitBox box;
        box.click = Overwrite;
        withFileSizeLimit(before.size() + 16, [this] { m_window->closePrompt(true); });
    }
    QCOMPARE(m_boxes.count(), 1);
    QCOMPARE(fileBytes(file), before);
    QVERIFY(m_window->isModified());
    QVERIFY(m_window->isVisible());
}

void TestFileCommands::templates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: the template loads
    QTest::newRow("template") << "Shapes.roc" << QString() << QString();
    QTest::newRow("missing") << "Gone.roc" << "Load Template" << "File '%1/Gone.roc' not found.";
    // Anything but a template is refused, never started.
    QTest::newRow("a program") << "run.sh" << "Load Template" << "Could not read file \"%1/run.sh\" (5).";
    // Shows that the extension is judged at the end of the name: ".roc" in the middle does not
    // make a template.
    QTest::newRow("roc inside the name") << "x.roc.sh" << "Load Template" << "Could not read file \"%1/x.roc.sh\" (5).";
    QTest::newRow("a folder") << "dir%2.roc" << "Load Template" << "Could not read file \"%1/dir%2.roc\" (5).";
}

void TestFileCommands::templates()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const QString label = savedLabel(QStringLiteral("shapes.cnv"));
    // A template has the same format as a label, so a copy under the other extension will do.
    QVERIFY(QFile::copy(label, path(QStringLiteral("Shapes.roc"))));
    const QString marker = path(QStringLiteral("started"));
    // Both scripts would create the marker file if they ran. They are made executable, so a
    // missing permission cannot be what keeps them from running.
    for (const QString &script : {QStringLiteral("run.sh"), QStringLiteral("x.roc.sh")}) {
        QFile file(path(script));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QVERIFY(QDir().mkpath(path(QStringLiteral("dir%2.roc"))));
    // Drops shapes.cnv as the label's file. Otherwise the check for an empty file name after a
    // refused template would see the name left by savedLabel().
    m_window->newLabelSlot();

    m_window->templateSelectedSlot(path(name));
    // A template is never saved over: the label has no file.
    QVERIFY(m_window->fileName().isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(m_boxes.texts(), QStringList());
        QCOMPARE(m_window->scene()->canvasItems().size(), 1);
        QVERIFY(!m_window->isModified());
    } else {
        QCOMPARE(m_boxes.texts(), QStringList{message.arg(m_folder)});
        QCOMPARE(m_boxes.titles(), QStringList{title});
    }
    // A script started in the background needs a moment to create the marker; checked at once, its
    // absence would prove nothing.
    QTest::qWait(100);
    QVERIFY(!QFile::exists(marker));
}

void TestFileCommands::templateZoom_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("factor");
    QTest::newRow("Horizontal") << "Horizontal.roc" << 0.75;
    QTest::newRow("Vertical") << "Vertical.roc" << 0.25;
    // The name begins like "Horizontal" but keeps the factor 1.0, so the special zoom depends on
    // the whole base name and not on its beginning.
    QTest::newRow("other") << "Horizontally.roc" << 1.0;
}

void TestFileCommands::templateZoom()
{
    QFETCH(QString, name);
    QFETCH(double, factor);
    const QString label = savedLabel(QStringLiteral("zoom.cnv"));
    QVERIFY(QFile::copy(label, path(name)));
    // The zoom the label is fitted to, then the template's own factor on it.
    QFile file(label);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // readLabel() is called directly to get the zoom without the template's factor. The template
    // is a copy of the same label, so a fitted zoom of 2.0 should become 1.5 for Horizontal and
    // 0.5 for Vertical.
    QVERIFY(m_window->readLabel(&file));
    const double fitted = m_window->view()->zoom().value();
    m_window->templateSelectedSlot(path(name));
    QCOMPARE(m_window->view()->zoom().value(), fitted * factor);
}

void TestFileCommands::templateAfterThePrompt()
{
    const QString label = savedLabel(QStringLiteral("t.cnv"));
    QVERIFY(QFile::copy(label, path(QStringLiteral("T.roc"))));
    m_window->newLabelSlot();
    windowfixture::addShape(*m_window);
    windowfixture::addShape(*m_window);

    // Yes, then the save dialog cancelled: the unsaved label stays.
    m_boxes.setAnswer(QMessageBox::Yes);
    // No answer is set, so the save dialog that follows Yes counts as cancelled.
    FileDialogs dialogs;
    m_window->templateSelectedSlot(path(QStringLiteral("T.roc")));
    QCOMPARE(m_window->scene()->canvasItems().size(), 2);
    QVERIFY(m_window->isModified());

    // With No the changes are given up and the template's single shape replaces the two.
    m_boxes.setAnswer(QMessageBox::No);
    m_window->templateSelectedSlot(path(QStringLiteral("T.roc")));
    QCOMPARE(m_window->scene()->canvasItems().size(), 1);
}

void TestFileCommands::exitPromptButtons_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    const QString unsaved = QStringLiteral("Label contains unsaved changes. Would you like to save changes?");
    // Cancel is allowed here, yet no such button is expected: an unmodified label gets the plain
    // question, where No already means staying.
    QTest::newRow("unmodified") << false << true << true << "Would you like to exit now?"
                                << QStringList{"Yes", "No"} << "Yes";
    // Without a file there is nothing to overwrite, so that button is missing. The empty last
    // column means the default button is not checked.
    QTest::newRow("modified, no file") << true << false << false << unsaved
                                       << QStringList{ExitWithout, SaveAs} << QString();
    QTest::newRow("modified, file") << true << true << false << unsaved
                                    << QStringList{ExitWithout, SaveAs, Overwrite} << QString();
    QTest::newRow("modified, file, cancel") << true << true << true << unsaved
                                            << QStringList{ExitWithout, SaveAs, Overwrite, "Cancel"}
                                            << "Cancel";
}

void TestFileCommands::exitPromptButtons()
{
    QFETCH(bool, modified);
    QFETCH(bool, named);
    QFETCH(bool, withCancel);
    QFETCH(QString, text);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    // The order matters: saving first and adding a shape afterwards gives a modified label with a
    // file, while the reverse would leave it unmodified.
    if (named)
        savedLabel(QStringLiteral("exit.cnv"));
    if (modified)
        windowfixture::addShape(*m_window);
    ExitBox box;
    m_window->closePrompt(withCancel);
    QCOMPARE(box.shown, 1);
    QCOMPARE(box.text, text);
    QStringList shown = box.buttons;
    QStringList wanted = buttons;
    // Both lists are sorted because a message box arranges its buttons by role and platform style,
    // not by the order in which they were added.
    shown.sort();
    wanted.sort();
    QCOMPARE(shown, wanted);
    if (!defaultButton.isEmpty())
        QCOMPARE(box.defaultButton, defaultButton);
    // Closed without a button: the program goes on.
    QVERIFY(m_window->isVisible());
}

void TestFileCommands::exitPromptActions_data()
{
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer
    QTest::addColumn<bool>("exits");
    QTest::addColumn<QString>("written"); // the file that holds the label after
    // An empty last column means the label was written nowhere, and the test then expects exit.cnv
    // to be unchanged.
    QTest::newRow("exit without saving") << ExitWithout << QString() << true << QString();
    QTest::newRow("save as") << SaveAs << "new.cnv" << true << "new.cnv";
    QTest::newRow("save as cancelled") << SaveAs << QString() << false << QString();
    QTest::newRow("overwrite") << Overwrite << QString() << true << "exit.cnv";
    QTest::newRow("cancel") << "Cancel" << QString() << false << QString();
}

void TestFileCommands::exitPromptActions()
{
    QFETCH(QString, click);
    QFETCH(QString, saveAs);
    QFETCH(bool, exits);
    QFETCH(QString, written);
    const QString file = savedLabel(QStringLiteral("exit.cnv"));
    const QByteArray before = fileBytes(file);
    // The second shape makes the label modified and its file longer, which is how the size check
    // below recognises the new content.
    windowfixture::addShape(*m_window, QPointF(300, 50));
    {
        FileDialogs dialogs;
        dialogs.answer = saveAs.isEmpty() ? QString() : path(saveAs);
        ExitBox box;
        box.click = click;
        m_window->closePrompt(true);
    }
    QCOMPARE(m_boxes.texts(), QStringList());
    // Leaving without saving clears the modified state as well, or closing the window afterwards
    // would ask a second time.
    QCOMPARE(m_window->isModified(), !exits);
    // The hooks above are gone by now, and closesWithoutPrompt() sets its own. After a cancelled
    // exit the label is still modified, so the prompt must come up again.
    QCOMPARE(closesWithoutPrompt(), exits);
    if (!written.isEmpty()) {
        const QByteArray after = fileBytes(path(written));
        QVERIFY(after.size() > before.size()); // two shapes now
    }
    // Covers every row except overwriting: after "save as" too, the old file must keep its single
    // shape.
    if (written != QLatin1String("exit.cnv"))
        QCOMPARE(fileBytes(file), before);
}

void TestFileCommands::exitSavesOverTemplateAsLabel()
{
    // A template named on the command line: its name ends in ".roc", and a folder of
    // the path holds ".roc" as well.
    QVERIFY(QDir().mkpath(path(QStringLiteral("my.rocket"))));
    const QString label = savedLabel(QStringLiteral("my.rocket/t.cnv"));
    const QString templ = path(QStringLiteral("my.rocket/t.roc"));
    // Renamed and not copied, so t.cnv does not exist until the exit prompt writes it, and finding
    // it at the end proves the save.
    QVERIFY(QFile::rename(label, templ));
    const QByteArray before = fileBytes(templ);
    m_window->newLabelSlot();
    {
        FileDialogs dialogs; // the desktop's open dialog offers templates too
        dialogs.answer = templ;
        m_window->openLabelSlot();
    }
    // Opened through the dialog, the template's name stays as the label's file, unlike with
    // templateSelectedSlot(). That is why the exit prompt offers to overwrite it.
    QCOMPARE(m_window->fileName(), templ);

    windowfixture::addShape(*m_window);
    ExitBox box;
    box.click = Overwrite;
    m_window->closePrompt(false);
    QCOMPARE(fileBytes(templ), before);
    // Only the extension at the end may change. Replacing each ".roc" in the path would turn the
    // folder my.rocket into my.cnvket, which does not exist.
    QVERIFY(QFile::exists(path(QStringLiteral("my.rocket/t.cnv"))));
    QVERIFY(!m_window->isModified());
}

void TestFileCommands::starterTemplatesOpen()
{
    // The shell folder's starter templates, each opened from the template page; with
    // KELVANE_SCREENSHOT_DIR set, a picture of the window after each.
    const QString folder = shellDirectory() + QStringLiteral("/roc/Layouts");
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.roc")}, QDir::Files);
    QVERIFY(names.contains(QStringLiteral("Horizontal.roc")));
    QVERIFY(names.contains(QStringLiteral("Vertical.roc")));
    // Guards the loop below, which would pass without testing anything if the folder were missing
    // or empty.
    QVERIFY(names.size() >= 5);
    const QString shots = qEnvironmentVariable("KELVANE_SCREENSHOT_DIR");
    m_window->resize(1024, 700);
    // An unexpected save prompt is answered with No, so the run goes on, but its text is still
    // recorded and fails the next check.
    m_boxes.setAnswer(QMessageBox::No);
    FileDialogs dialogs;
    for (const QString &name : names) {
        m_window->templateSelectedSlot(folder + QLatin1Char('/') + name);
        QVERIFY2(m_boxes.texts().isEmpty(), qPrintable(name + m_boxes.texts().join(QLatin1Char(' '))));
        QVERIFY2(!m_window->scene()->canvasItems().isEmpty(), qPrintable(name));
        QVERIFY(m_window->fileName().isEmpty());
        QVERIFY(!m_window->isModified());
        if (!shots.isEmpty()) {
            QTest::qWait(200); // barcodes draw a moment after they load
            // Checked again after the wait, because drawing that finishes late must not mark a
            // freshly loaded template as modified.
            QVERIFY2(!m_window->isModified(), qPrintable(name));
            // completeBaseName() drops the last extension, so Horizontal.roc gives Horizontal.png.
            // The picture folder has to exist, since save() does not create it and would return
            // false.
            QVERIFY(m_window->grab().save(shots + QLatin1Char('/') + QFileInfo(name).completeBaseName()
                                          + QStringLiteral(".png")));
        }
    }
}

void TestFileCommands::savedSettingsStartUnmodified()
{
    // A later start reads the settings an earlier one saved, here a label of dynamic
    // length that start-up sizes to its (empty) content. Restoring them is no change to
    // the label, so nothing asks to save it before a template replaces it.
    Config *config = Config::instance();
    config->setDynamicLength(true);
    // The stored 1.75 differs from the 4 inches of an empty label, so the next start really has to
    // resize it; with equal sizes the test would show nothing.
    config->setUserLabelSize(QSizeF(1.75, 1.75)); // an empty label is 4 inches long
    // Saved before the window is dropped, so that the second window starts from these settings.
    m_window->saveSettings();
    windowfixture::dropWindow(m_window);
    m_window = windowfixture::makeWindow();
    QVERIFY(!m_window->isModified());
    m_window->templateSelectedSlot(shellDirectory() + QStringLiteral("/roc/Layouts/Horizontal.roc"));
    // A label wrongly marked as modified would have brought up the save prompt here, before the
    // template was loaded.
    QCOMPARE(m_boxes.texts(), QStringList());
}

// The test class is declared in this .cpp, so the moc output for it has to be included here as
// well, or its meta-object would be undefined when linking.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
