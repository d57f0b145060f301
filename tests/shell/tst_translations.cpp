/*
 * Checks that the program's texts appear in the chosen language, both through direct lookups and
 * in live widgets, dialogs and error messages. Rows from the _data functions supply languages or
 * source texts, and the tests install a translation before they create or call whatever shows the
 * text. The German helper loads one resource file directly, while loadTranslation and
 * installTranslations start from a language name. Installed translators are application-wide
 * state, so the tests keep them in locals that end with the row and do not affect the next one.
 */
#include "filedialogs.h"
#include "messages.h"
#include "printprogress.h"
#include "shapelibrary.h"
#include "startup.h"
#include "testsupport.h"
#include "unitsbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, and its partner runs
    // once per row.
    void systemLanguage_data();
    void systemLanguage();
    void textsOfHelpers_data();
    void textsOfHelpers();
    void unitsButton();
    void shapeFileMessage();
    void qtDialogsInTheLanguage_data();
    void qtDialogsInTheLanguage();
    void waitBoxFitsItsText_data();
    void waitBoxFitsItsText();

private:
    // Installs the German translation for as long as it lives.
    struct German
    {
        German()
        {
            QVERIFY(translator.load(QStringLiteral(":/Tessel_de.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        ~German() { QCoreApplication::removeTranslator(&translator); }
        // The application keeps only a pointer to an installed translator, so the object has to
        // live as long as it is installed.
        QTranslator translator;
    };
};

void TestTranslations::systemLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("Spanish") << "Spanish" << ":/Tessel_es.qm" << "La aplicación ya se está ejecutando";
    QTest::newRow("German") << "German" << ":/Tessel_de.qm" << "Anwendung läuft bereits";
    QTest::newRow("French") << "French" << ":/Tessel_fr.qm" << "L'application est déjà en cours d'exécution";
    // An empty file name means that no translation was loaded, and tr then returns the source text
    // itself.
    QTest::newRow("English") << "English" << "" << "Application already running";
    QTest::newRow("Italian") << "Italian" << "" << "Application already running";
    // Language names match exactly: "german" is not "German", so this row expects English.
    QTest::newRow("case counts") << "german" << "" << "Application already running";
}

void TestTranslations::systemLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QTranslator translator;
    QCOMPARE(loadTranslation(translator, language), file);
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(QObject::tr("Application already running"), text);
    QCoreApplication::removeTranslator(&translator);
}

// Texts looked up outside a Q_OBJECT class (message-box buttons, file dialogs, file
// messages) and the window's file messages: each must be in the translation under the
// context the code asks for.
void TestTranslations::textsOfHelpers_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("german");
    QTest::newRow("Yes button") << "Utilities" << "Yes" << "Ja";
    QTest::newRow("No button") << "Utilities" << "No" << "Nein";
    // The translation differs from its source only in case. No row expects its own source text, so
    // a missing entry, which comes back untranslated, fails the comparison.
    QTest::newRow("Ok button") << "Utilities" << "Ok" << "OK";
    QTest::newRow("save title") << "Utilities" << "Save %1 File" << "%1-Datei speichern";
    QTest::newRow("filter") << "Utilities" << "%1 files (*.%2)" << "%1-Dateien (*.%2)";
    QTest::newRow("picture size") << "PixmapItem" << "The picture is too large to load (%1 x %2 pixels)."
                                  << "Das Bild ist zu groß zum Laden (%1 x %2 Pixel).";
    QTest::newRow("barcode library") << "Barcode" << "Barcode Library Error"
                                     << "Fehler der Strichcode-Bibliothek";
    QTest::newRow("label file") << "QObject" << "Cannot read file \"%1\" (%2)."
                                << "Datei \"%1\" kann nicht gelesen werden (%2).";
    QTest::newRow("damaged label file") << "MainWindow" << "Could not open \"%1\": the file is damaged or incomplete."
                                        << "\"%1\" kann nicht geöffnet werden: Die Datei ist beschädigt oder unvollständig.";
    QTest::newRow("label not saved") << "MainWindow" << "Could not save \"%1\": %2"
                                     << "\"%1\" konnte nicht gespeichert werden: %2";
}

void TestTranslations::textsOfHelpers()
{
    QFETCH(QString, context);
    QFETCH(QString, text);
    QFETCH(QString, german);
    German de;
    // The placeholders are compared unfilled, so a translation that lost its %1 or %2 fails too.
    QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(), text.toUtf8().constData()),
             german);
}

void TestTranslations::unitsButton()
{
    German de;
    UnitsButton button;
    button.setUnits(0);
    // The tip names the unit a press would switch to, not the current one: 0 is inches and offers
    // millimetres, 1 is millimetres and offers inches.
    QCOMPARE(button.toolTip(), QStringLiteral("Einheit auf Millimeter setzen"));
    button.setUnits(1);
    QCOMPARE(button.toolTip(), QStringLiteral("Einheit auf Zoll setzen"));
}

void TestTranslations::shapeFileMessage()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.oxx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a shape");
    // Closing flushes the bytes to disk before readShapeFile opens the same path.
    file.close();

    German de;
    QString name;
    QPolygonF polygon;
    QString error;
    QVERIFY(!ShapeLibrary::readShapeFile(path, &name, &polygon, &error));
    QCOMPARE(error, QStringLiteral("\"%1\" konnte nicht gelesen werden: keine gültige Formdatei.").arg(path));
}

void TestTranslations::qtDialogsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QStringList>("texts"); // shown among the dialog's labels and buttons
    // The ampersand marks the shortcut letter and is part of what text() returns, so it belongs in
    // the expected string.
    QTest::newRow("German") << "German" << true << QStringList{"Suchen in:", "Abbrechen", "&Öffnen"};
    QTest::newRow("Spanish") << "Spanish" << true << QStringList{"Ver en:", "Cancelar", "&Abrir"};
    QTest::newRow("French") << "French" << true << QStringList{"Voir dans :", "Annuler", "&Ouvrir"};
    QTest::newRow("English") << "English" << false << QStringList{"Look in:", "Cancel", "&Open"};
}

// Qt's own file dialog, as the program opens it, speaks the language the program does.
void TestTranslations::qtDialogsInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, translated);
    QFETCH(QStringList, texts);
    Translators translators;
    installTranslations(translators, language);
    // English needs no translator because the source texts are already English, so both stay empty
    // there.
    QCOMPARE(translators.program.isEmpty(), !translated);
    QCOMPARE(translators.qt.isEmpty(), !translated);

    kelvane::test::RealBoxes real;
    QStringList shown;
    kelvane::setDialogHook([&](QDialog *dialog) {
        if (!qobject_cast<QFileDialog *>(dialog))
            return int(QDialog::Rejected);
        // Queued before exec, which blocks until the dialog closes; the zero timer fires inside
        // exec's event loop, when the dialog is on screen and its visible texts can be read.
        QTimer::singleShot(0, dialog, [&, dialog] {
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (label->isVisible())
                    shown << label->text();
            for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
                if (button->isVisible())
                    shown << button->text();
            // Ends exec, so askOpenFileName returns an empty string, as on a user's cancel.
            dialog->reject();
        });
        return dialog->exec();
    });
    const QString chosen = askOpenFileName(QStringLiteral("Label"), QDir::tempPath(), QString());
    // The hook refers to the local list, so it is taken out before the checks below, which return
    // early when they fail.
    kelvane::setDialogHook({});
    QVERIFY(chosen.isEmpty());
    for (const QString &text : texts)
        QVERIFY2(shown.contains(text), qPrintable(text + " not in: " + shown.join(" | ")));
}

void TestTranslations::waitBoxFitsItsText_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"German", "Spanish", "French", "English"})
        QTest::newRow(language) << language;
}

// The wait box grows with its text as the run goes on, in every language: the label
// always has the height its text needs at its width.
void TestTranslations::waitBoxFitsItsText()
{
    QFETCH(QString, language);
    Translators translators;
    installTranslations(translators, language);
    // The lookup comes before the number is filled in, because the translation is stored under the
    // text with %1. In English, 560 gives "sequence number 560".
    const auto name = [](const char *text, int number) {
        return QCoreApplication::translate("MainWindow", text).arg(number);
    };
    const QString reason = QStringLiteral("Printer \"Korvel-Pelix-300\" is not accepting jobs, "
                                          "and too many active jobs are waiting for it.");

    PrintProgress box(nullptr);
    auto *text = box.findChild<QLabel *>(QStringLiteral("text"));
    // Faults are collected rather than asserted: a QVERIFY inside the lambda would leave only the
    // lambda, and this way one run reports all failing steps.
    QStringList faults;
    const auto check = [&](const char *step) {
        // Layout changes wait in the event queue. Delivering them now gives the label its new
        // geometry; otherwise the check would measure the size for the previous text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect inBox = text->geometry();
        // The label must lie inside the box, be tall enough for its wrapped text and be no
        // narrower than its minimum. A label 300 wide whose text needs 60 in height is a fault at
        // 40.
        if (!box.rect().contains(inBox) || text->height() < text->heightForWidth(text->width())
            || text->width() < text->minimumSizeHint().width())
            faults << QStringLiteral("%1: %2 x %3 for \"%4\" (needs a height of %5)")
                          .arg(QLatin1String(step))
                          .arg(text->width())
                          .arg(text->height())
                          .arg(text->text())
                          .arg(text->heightForWidth(text->width()));
    };
    box.showLabel(QString());
    check("no run");
    box.showLabel(name("sequence number %1", 560));
    check("sequence");
    box.showLabel(name("merge row %1", 12000));
    check("merge");
    // The long reason and a seven-digit number make this the largest text so far, so the box has
    // to grow.
    QVERIFY(box.waitForQueue(name("sequence number %1", 1000000), reason, false, 0));
    check("waiting");
    QVERIFY(box.waitForQueue(name("sequence number %1", 1000000), reason, true, 0));
    check("waiting, stopped");
    // Back to a short text after the long one, to check that the layout also holds when the text
    // shrinks.
    box.showLabel(name("sequence number %1", 561));
    check("again");
    // Comes before the verdict, since a failing QVERIFY2 returns at once and would skip it.
    box.finish();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// Creates the QApplication that the widgets need and runs the slots. The moc include below is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
