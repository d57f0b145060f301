// The main window's templates: opened from the template page, refused when they are not
// templates, zoomed as their names ask, after the prompt; the shipped starter templates.
#include "displayview.h"
#include "filecommandstest.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTest>

using windowfixture::FileDialogs;

// Each test gets a label file from savedLabel or the shell folder, hands a path to
// templateSelectedSlot and then checks what the window holds: its items, file name, modified mark,
// zoom and the boxes it raised. The window, the box recorder and the test folder come from the
// base class, so a test that needs a known label sets one up before it picks a template.
class TestFileCommandsTemplates : public FileCommandsTest
{
    Q_OBJECT
private slots:
    void templates_data();
    void templates();
    void templateZoom_data();
    void templateZoom();
    void templateAfterThePrompt();
    void starterTemplatesOpen();
};

void TestFileCommandsTemplates::templates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: the template loads
    QTest::newRow("template") << "Shapes.roc" << QString() << QString();
    QTest::newRow("missing") << "Gone.roc" << "Load Template" << "File '%1/Gone.roc' not found.";
    // Anything but a template is refused, never started.
    QTest::newRow("a program") << "run.sh" << "Load Template" << "Could not read file \"%1/run.sh\" (5).";
    QTest::newRow("roc inside the name") << "x.roc.sh" << "Load Template" << "Could not read file \"%1/x.roc.sh\" (5).";
    // QString::arg fills only the lowest-numbered marker, here %1 with the folder, so the %2 stays
    // in the expected text. The window's message must likewise show it as part of the name.
    QTest::newRow("a folder") << "dir%2.roc" << "Load Template" << "Could not read file \"%1/dir%2.roc\" (5).";
}

void TestFileCommandsTemplates::templates()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, message);
    const QString label = savedLabel(QStringLiteral("shapes.cnv"));
    QVERIFY(QFile::copy(label, path(QStringLiteral("Shapes.roc"))));
    const QString marker = path(QStringLiteral("started"));
    for (const QString &script : {QStringLiteral("run.sh"), QStringLiteral("x.roc.sh")}) {
        QFile file(path(script));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Run, either script would leave the marker file behind. The owner's execute bit is set
        // below because without it a failed start would look the same as no start.
        file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QVERIFY(QDir().mkpath(path(QStringLiteral("dir%2.roc"))));
    // The window still holds the label just saved. In the refused rows nothing is loaded, so the
    // empty file name checked below has to come from this new label.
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
    // A started script would run as its own process, so it gets time to create the marker before
    // its absence is taken as proof.
    QTest::qWait(100);
    QVERIFY(!QFile::exists(marker));
}

void TestFileCommandsTemplates::templateZoom_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("factor");
    QTest::newRow("Horizontal") << "Horizontal.roc" << 0.75;
    QTest::newRow("Vertical") << "Vertical.roc" << 0.25;
    // Begins with "Horizontal" but is another name: a match on the prefix would give 0.75 instead
    // of 1.0.
    QTest::newRow("other") << "Horizontally.roc" << 1.0;
}

void TestFileCommandsTemplates::templateZoom()
{
    QFETCH(QString, name);
    QFETCH(double, factor);
    const QString label = savedLabel(QStringLiteral("zoom.cnv"));
    QVERIFY(QFile::copy(label, path(name)));
    // The zoom the label is fitted to, then the template's own factor on it.
    QFile file(label);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The template is a byte copy of this label, so both are fitted alike: a fitted zoom of 2.0
    // would make Horizontal.roc expect 1.5.
    QVERIFY(m_window->readLabel(&file));
    const double fitted = m_window->view()->zoom().value();
    m_window->templateSelectedSlot(path(name));
    QCOMPARE(m_window->view()->zoom().value(), fitted * factor);
}

void TestFileCommandsTemplates::templateAfterThePrompt()
{
    const QString label = savedLabel(QStringLiteral("t.cnv"));
    QVERIFY(QFile::copy(label, path(QStringLiteral("T.roc"))));
    m_window->newLabelSlot();
    // Two shapes against the template's one item: the count alone tells whether the label stayed
    // (2) or was replaced (1).
    windowfixture::addShape(*m_window);
    windowfixture::addShape(*m_window);

    // Yes, then the save dialog cancelled: the unsaved label stays.
    m_boxes.setAnswer(QMessageBox::Yes);
    FileDialogs dialogs;
    m_window->templateSelectedSlot(path(QStringLiteral("T.roc")));
    QCOMPARE(m_window->scene()->canvasItems().size(), 2);
    QVERIFY(m_window->isModified());

    // No drops the unsaved shapes, so the template loads without a save.
    m_boxes.setAnswer(QMessageBox::No);
    m_window->templateSelectedSlot(path(QStringLiteral("T.roc")));
    QCOMPARE(m_window->scene()->canvasItems().size(), 1);
}

void TestFileCommandsTemplates::starterTemplatesOpen()
{
    // The shell folder's starter templates, each opened from the template page; with
    // KELVANE_SCREENSHOT_DIR set, a picture of the window after each.
    const QString folder = shellDirectory() + QStringLiteral("/roc/Layouts");
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.roc")}, QDir::Files);
    QVERIFY(names.contains(QStringLiteral("Horizontal.roc")));
    QVERIFY(names.contains(QStringLiteral("Vertical.roc")));
    QVERIFY(names.size() >= 5);
    const QString shots = qEnvironmentVariable("KELVANE_SCREENSHOT_DIR");
    m_window->resize(1024, 700);
    m_boxes.setAnswer(QMessageBox::No);
    FileDialogs dialogs;
    for (const QString &name : names) {
        m_window->templateSelectedSlot(folder + QLatin1Char('/') + name);
        // The recorder is not cleared between templates, so the first box of any kind, a save
        // prompt included, ends the test under the name that raised it.
        QVERIFY2(m_boxes.texts().isEmpty(), qPrintable(name + m_boxes.texts().join(QLatin1Char(' '))));
        QVERIFY2(!m_window->scene()->canvasItems().isEmpty(), qPrintable(name));
        QVERIFY(m_window->fileName().isEmpty());
        QVERIFY(!m_window->isModified());
        if (!shots.isEmpty()) {
            QTest::qWait(200); // barcodes draw a moment after they load
            // Checked again because the late drawing must not mark the label as modified either.
            QVERIFY2(!m_window->isModified(), qPrintable(name));
            QVERIFY(m_window->grab().save(shots + QLatin1Char('/') + QFileInfo(name).completeBaseName()
                                          + QStringLiteral(".png")));
        }
    }
}

QTEST_MAIN(TestFileCommandsTemplates)
#include "tst_filecommands_templates.moc"
