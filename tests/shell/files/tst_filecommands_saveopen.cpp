// The main window's file commands: new, save and open, by dialog and by name, with the
// prompt for unsaved changes; a save that fails keeps the file and the changes.
#include "filecommandstest.h"

#include <QKeyEvent>
#include <QMessageBox>
#include "textitem.h"
#include <QTest>

using windowfixture::FileDialogs;

class TestFileCommandsSaveOpen : public FileCommandsTest
{
    Q_OBJECT
private slots:
    void saveAndOpen();
    void newLabelAfterThePrompt_data();
    void newLabelAfterThePrompt();
    void newLabelAsksForAnEmptiedLabel();
    void typingIsAChangeToSave();
    void openingAfterThePrompt_data();
    void openingAfterThePrompt();
    void openByName_data();
    void openByName();
    void failedSaveKeepsFileAndChanges();
    void savedSettingsStartUnmodified();
};

void TestFileCommandsSaveOpen::saveAndOpen()
{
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
    QCOMPARE(m_boxes.texts(), QStringList());
}

void TestFileCommandsSaveOpen::newLabelAfterThePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("saved");
    QTest::newRow("no") << int(QMessageBox::No) << QString() << true << false;
    QTest::newRow("yes, saved") << int(QMessageBox::Yes) << "kept.cnv" << true << true;
    QTest::newRow("yes, save cancelled") << int(QMessageBox::Yes) << QString() << false << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QString() << false << false;
    QTest::newRow("box closed") << int(QMessageBox::Escape) << QString() << false << false;
}

void TestFileCommandsSaveOpen::newLabelAfterThePrompt()
{
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, cleared);
    QFETCH(bool, saved);
    windowfixture::addShape(*m_window);
    m_boxes.setAnswer(answer);
    FileDialogs dialogs;
    dialogs.answer = saveAs.isEmpty() ? QString() : path(saveAs);
    m_window->newLabelSlot();

    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Save modified label?")});
    QCOMPARE(m_boxes.titles(), QStringList{QStringLiteral("Unsaved changes")});
    QCOMPARE(m_window->scene()->canvasItems().isEmpty(), cleared);
    QCOMPARE(m_window->isModified(), !cleared);
    QCOMPARE(QFile::exists(path(QStringLiteral("kept.cnv"))), saved);
}

// A label whose items were all deleted is still modified: New asks, and Cancel keeps
// what undo brings back.
void TestFileCommandsSaveOpen::newLabelAsksForAnEmptiedLabel()
{
    windowfixture::addShape(*m_window);
    m_window->scene()->selectAll();
    m_window->scene()->deleteSelected();
    QVERIFY(m_window->scene()->canvasItems().isEmpty());
    m_boxes.setAnswer(QMessageBox::Cancel);
    m_window->newLabelSlot();
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Save modified label?")});
    QVERIFY(m_window->isModified());
    History::instance()->undo();
    QCOMPARE(m_window->scene()->canvasItems().size(), 1);
}

// Typing into an item counts as a change before the edit ends: New asks (Cancel keeps
// the typing, and the edit goes on), and a save takes it, so that ending the edit after
// it leaves the label saved.
void TestFileCommandsSaveOpen::typingIsAChangeToSave()
{
    auto *text = new TextItem;
    text->setText(QStringLiteral("Kelvane"));
    m_window->addItem(text);
    const QString file = savedLabel(QStringLiteral("typed.cnv"));
    QVERIFY(!m_window->isModified());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->scene()->clearSelection();
    text->setSelected(true);
    text->startEditing();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("X"));
    QCoreApplication::sendEvent(m_window->scene(), &key);
    QCOMPARE(text->text(), QStringLiteral("XKelvane"));
    const QList<QGraphicsItem *> items = m_window->scene()->canvasItems();

    m_boxes.setAnswer(QMessageBox::Cancel);
    m_window->newLabelSlot();
    QCOMPARE(m_boxes.texts(), QStringList{QStringLiteral("Save modified label?")});
    QCOMPARE(m_window->scene()->canvasItems(), items);
    QCOMPARE(text->text(), QStringLiteral("XKelvane"));
    QVERIFY(text->isEditing());

    FileDialogs dialogs;
    dialogs.answer = file;
    m_window->saveLabelSlot();
    QVERIFY(!m_window->isModified());
    text->stopEditing();
    QVERIFY(!m_window->isModified());
}

void TestFileCommandsSaveOpen::openingAfterThePrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("no") << int(QMessageBox::No) << true;
    QTest::newRow("box closed") << int(QMessageBox::Escape) << false;
}

void TestFileCommandsSaveOpen::openingAfterThePrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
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

void TestFileCommandsSaveOpen::openByName_data()
{
    QTest::addColumn<QString>("name");   // as handed over, below the test folder
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: the label opens
    QTest::newRow("backslashes, no extension") << "sub\\label" << QString() << QString();
    QTest::newRow("missing") << "sub\\none" << "Open Label File" << "File '%1/sub/none.cnv' not found.";
    // A folder cannot be read; a "%2" in its name stays as it is.
    QTest::newRow("unreadable") << "a%2b.cnv" << "Open Label File" << "Cannot read file \"%1/a%2b.cnv\" (5).";
}

void TestFileCommandsSaveOpen::openByName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("a%2b.cnv"))));
    const QString label = savedLabel(QStringLiteral("sub/label.cnv"));
    m_window->newLabelSlot();

    m_window->openLabelNoDialog(m_folder + QLatin1Char('\\') + name);
    if (message.isEmpty()) {
        QCOMPARE(m_boxes.texts(), QStringList());
        QCOMPARE(m_window->fileName(), label);
        QCOMPARE(m_window->scene()->canvasItems().size(), 1);
    } else {
        QCOMPARE(m_boxes.texts(), QStringList{message.arg(m_folder)});
        QCOMPARE(m_boxes.titles(), QStringList{title});
        QVERIFY(m_window->scene()->canvasItems().isEmpty());
    }
}

void TestFileCommandsSaveOpen::failedSaveKeepsFileAndChanges()
{
    const QString file = savedLabel(QStringLiteral("label.cnv"));
    const QByteArray before = fileBytes(file);
    for (int i = 0; i < 20; ++i)
        windowfixture::addShape(*m_window, QPointF(10 * i, 10));
    QVERIFY(m_window->isModified());

    FileDialogs dialogs;
    dialogs.answer = file;
    withFileSizeLimit(before.size() + 16, [this] { m_window->saveLabelSlot(); });
    QCOMPARE(m_boxes.count(), 1);
    QCOMPARE(m_boxes.titles().value(0), QStringLiteral("Warning"));
    QVERIFY(m_boxes.texts().value(0).startsWith(QStringLiteral("Could not save \"%1\"").arg(file)));
    QCOMPARE(fileBytes(file), before);
    QVERIFY(m_window->isModified());
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{QStringLiteral("label.cnv")});

    // Overwriting on exit fails the same way and does not exit.
    m_boxes.clear();
    {
        ExitBox box;
        box.click = Overwrite;
        withFileSizeLimit(before.size() + 16, [this] { m_window->closePrompt(true); });
    }
    QCOMPARE(m_boxes.count(), 1);
    QCOMPARE(fileBytes(file), before);
    QVERIFY(m_window->isModified());
    QVERIFY(m_window->isVisible());
}

void TestFileCommandsSaveOpen::savedSettingsStartUnmodified()
{
    // A later start reads the settings an earlier one saved, here a label of dynamic
    // length that start-up sizes to its (empty) content. Restoring them is no change to
    // the label, so nothing asks to save it before a template replaces it.
    Config *config = Config::instance();
    config->setDynamicLength(true);
    config->setUserLabelSize(QSizeF(1.75, 1.75)); // an empty label is 4 inches long
    m_window->saveSettings();
    windowfixture::dropWindow(m_window);
    m_window = windowfixture::makeWindow();
    QVERIFY(!m_window->isModified());
    m_window->templateSelectedSlot(shellDirectory() + QStringLiteral("/roc/Layouts/Horizontal.roc"));
    QCOMPARE(m_boxes.texts(), QStringList());
}

QTEST_MAIN(TestFileCommandsSaveOpen)
#include "tst_filecommands_saveopen.moc"
