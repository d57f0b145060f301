// Every kind of box and dialog the program raises, found in its sources (the message-box
// utilities it calls, and the Qt classes of the boxes and dialogs it makes), raised for
// real and answered from afar as a client answers it: a press without a name never goes
// on where work is at stake (it meets No, Cancel, or nothing), and every named button
// presses as named. Among them the questions that Qt opens from inside its own dialogs,
// which no code of ours runs: the file dialog's whether to replace a file and whether to
// delete one, the print dialog's whether to overwrite its output file.

#include "commandinterpreter.h"
#include "filedialogs.h"
#include "messages.h"
#include "standin.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace kelvane::test;

namespace {

// The kinds of box and dialog that the program's sources open: the message-box utilities
// they call, and the Qt classes of the boxes and dialogs they make (QDialog aside: the
// program's own dialogs, whose forms name their buttons).
QSet<QString> kindsInTheSources()
{
    const QRegularExpression utilities(
        R"(\b(showInformation|showWarning|showCritical|showPixmapMessage|askYesNo|askYesNoCancel)\s*\()");
    const QRegularExpression qtClasses(R"(\b(Q\w*(?:Dialog|MessageBox))\b)");
    const QString src = sourceDir() + "/src/";
    QSet<QString> kinds;
    QDirIterator files(src, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Where the utilities are made.
        if (path.startsWith(src + "core/base/messages."))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
            const QString code = line.trimmed();
            if (code.startsWith("//") || code.startsWith('#'))
                continue;
            for (const QRegularExpression *pattern : {&utilities, &qtClasses}) {
                auto found = pattern->globalMatch(code);
                while (found.hasNext())
                    kinds << found.next().captured(1);
            }
        }
    }
    kinds.remove("QDialog");
    return kinds;
}

// Makes the printer print into a PDF file, so that Qt's print dialogs touch no other.
void printTo(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
}

// A box or dialog raised: the answer it closed with, the names of its buttons, the
// button that the command sent inside it clicked, and what the command answered.
struct Raised
{
    int result = -1;
    QStringList names;
    std::optional<QString> clicked; // the name of the button clicked, "" for one without
    QString reply;
};

} // namespace

class TstQuestions : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandIn> window;
    std::unique_ptr<CommandInterpreter> interpreter;
    QStringList failures; // what went wrong inside a window, where no QVERIFY can stop

    // Calls act with the window that opens on top of those standing now, from the
    // event loop it runs, while open() (which opens it and returns its answer) runs. A
    // window that act leaves open, or none that opens, is closed after a while and
    // counted as a failure.
    int whileOpen(const std::function<void(QWidget *)> &act, const std::function<int()> &open)
    {
        QWidget *const under = QApplication::activeModalWidget();
        bool acted = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, [&] {
            QWidget *top = QApplication::activeModalWidget();
            if (!acted && top && top != under) {
                acted = true;
                act(top);
                return;
            }
            if (waited.elapsed() > 20000 && top && top != under) {
                failures << "left open: " + top->windowTitle();
                poll.stop();
                if (auto *dialog = qobject_cast<QDialog *>(top))
                    dialog->reject();
            }
        });
        poll.start();
        const int result = open();
        if (!acted)
            failures << "nothing opened";
        return result;
    }

    // The names of the shown buttons of the window's button boxes.
    static QStringList buttonNames(QWidget *top)
    {
        QStringList names;
        for (const QDialogButtonBox *box : top->findChildren<QDialogButtonBox *>()) {
            for (const QAbstractButton *button : box->buttons()) {
                if (button->isVisible() && !button->objectName().isEmpty())
                    names << button->objectName();
            }
        }
        return names;
    }

    // Sends command inside the window: what it answered, and the button it clicked.
    void sendInside(QWidget *top, const QString &command, Raised &raised)
    {
        QList<QMetaObject::Connection> watched;
        for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
            watched << connect(button, &QAbstractButton::clicked, this, [&raised, button] {
                if (!raised.clicked)
                    raised.clicked = button->objectName();
            });
        }
        raised.reply = interpreter->run(command);
        for (const QMetaObject::Connection &connection : watched)
            disconnect(connection);
    }

    // Raises a box or dialog with open() and sends it command; one that stays open is
    // left after.
    Raised press(const QString &command, const std::function<int()> &open)
    {
        Raised raised;
        raised.result = whileOpen(
            [&](QWidget *top) {
                raised.names = buttonNames(top);
                sendInside(top, command, raised);
                if (top->isVisible())
                    static_cast<QDialog *>(top)->reject();
            },
            open);
        return raised;
    }

    // BUTTON= in the box or dialog gives the answer that keeps the work, pressing a
    // button without a name or none; then each of its named buttons, raised anew,
    // presses as named.
    void answeredFromAfar(const QString &what, const std::function<int()> &open, int keeps)
    {
        const Raised nameless = press("BUTTON=", open);
        QVERIFY2(failures.isEmpty(), qPrintable(what + ": " + failures.join(", ")));
        QVERIFY2(nameless.result == keeps, qPrintable(what + ": answered " + QString::number(nameless.result)));
        QVERIFY2(nameless.clicked.value_or("").isEmpty(), qPrintable(what + ": pressed " + nameless.clicked.value_or("")));
        for (const QString &name : nameless.names) {
            const Raised named = press("BUTTON=" + name, open);
            QVERIFY2(failures.isEmpty(), qPrintable(what + ": " + failures.join(", ")));
            QVERIFY2(named.reply == name + " pressed" && named.clicked == name,
                     qPrintable(what + ": BUTTON=" + name + " -> " + named.reply + ", " + named.clicked.value_or("none")));
        }
    }

    // The program's file dialog on an existing file, answered inside Qt's questions: its
    // accept asks whether to replace the file, its delete whether to delete it.
    void fileDialogQuestions()
    {
        const QString folder = freshDir("questions");
        const QString path = writeFile(folder + "/label.cnv", "the label");
        for (const QString question : {"replace", "delete"}) {
            // The question's own buttons, pressed without a name and then by each name.
            QStringList names{QString()};
            for (int i = 0; i < names.size(); ++i) {
                const QString command = "BUTTON=" + names.at(i);
                Raised inner;
                QSaveFile file(path);
                const bool chosen = whileOpen(
                    [&](QWidget *dialog) {
                        // The dialog started on the file, as a save of the label's own file does.
                        const int answer = whileOpen(
                            [&](QWidget *box) {
                                if (i == 0)
                                    names += buttonNames(box);
                                sendInside(box, command, inner);
                            },
                            [&] {
                                if (question == "replace")
                                    return int(interpreter->run("BUTTON=accept") == "accept pressed");
                                auto *view = dialog->findChild<QListView *>("listView");
                                auto *model = dialog->findChild<QFileSystemModel *>();
                                view->selectionModel()->select(model->index(path),
                                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                                auto *remove = dialog->findChild<QAction *>("qt_delete_action");
                                remove->setEnabled(true); // as its context menu does
                                remove->trigger();
                                return 1;
                            });
                        inner.result = answer;
                        if (dialog->isVisible())
                            interpreter->run("BUTTON=cancel");
                    },
                    [&] { return int(saveFileDialog(file, "cnv", "Label")); });
                file.cancelWriting();
                const QString what = question + ", " + command;
                QVERIFY2(failures.isEmpty(), qPrintable(what + ": " + failures.join(", ")));
                QCOMPARE(inner.reply, QString(names.at(i) + " pressed").trimmed());
                QCOMPARE(inner.clicked.value_or("none"), names.at(i));
                // Only "yes" goes on: the file chosen, or deleted.
                const bool yes = names.at(i) == "yes";
                if (question == "replace")
                    QVERIFY2(chosen == yes, qPrintable(what));
                else
                    QVERIFY2(QFile::exists(path) != yes, qPrintable(what));
                QCOMPARE(readFile(path), yes && question == "delete" ? QByteArray() : QByteArray("the label"));
                writeFile(path, "the label");
            }
            QCOMPARE(names, QStringList({QString(), "yes"}));
        }
    }

    // The program's own question, for a name given without ".cnv" whose file with it
    // exists, asked once Qt's dialog has closed.
    void ownReplaceQuestion()
    {
        const QString folder = freshDir("own");
        const QString path = writeFile(folder + "/label.cnv", "the label");
        for (const QString &name : {QString(), QStringLiteral("yes")}) {
            Raised asked;
            QTimer poll;
            poll.setInterval(5);
            connect(&poll, &QTimer::timeout, [&] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    poll.stop();
                    asked.names = buttonNames(box);
                    sendInside(box, "BUTTON=" + name, asked);
                }
            });
            // The dialog starts on the name, as a save of a label of that name does.
            QSaveFile file(folder + "/label");
            const bool chosen = whileOpen(
                [&](QWidget *) {
                    poll.start();
                    interpreter->run("BUTTON=accept");
                },
                [&] { return saveFileDialog(file, "cnv", "Label"); });
            file.cancelWriting();
            QVERIFY2(failures.isEmpty(), qPrintable(failures.join(", ")));
            QCOMPARE(asked.names, QStringList{"yes"});
            QCOMPARE(asked.reply, QString(name + " pressed").trimmed());
            QCOMPARE(asked.clicked.value_or("none"), name);
            QCOMPARE(chosen, !name.isEmpty());
            QCOMPARE(readFile(path), QByteArray("the label"));
            QVERIFY(!QFile::exists(folder + "/label"));
        }
    }

private slots:
    void init()
    {
        window = std::make_unique<StandIn>();
        interpreter = std::make_unique<CommandInterpreter>(*window);
        failures.clear();
    }

    void cleanup()
    {
        interpreter.reset();
        window.reset();
    }

    void everyKindAnsweredFromAfar()
    {
        const RealBoxes real;
        const QString folder = freshDir("dialogs");
        const QHash<QString, std::function<void()>> raise = {
            {"showInformation", [&] { answeredFromAfar("information", [] { return showInformation(nullptr, "T", "told"); }, QMessageBox::Ok); }},
            {"showWarning", [&] { answeredFromAfar("warning", [] { return showWarning(nullptr, "T", "careful"); }, QMessageBox::Ok); }},
            {"showCritical", [&] { answeredFromAfar("critical", [] { return showCritical(nullptr, "T", "failed"); }, QMessageBox::Ok); }},
            {"showPixmapMessage", [&] {
                 answeredFromAfar("picture", [] { return showPixmapMessage(nullptr, "T", QPixmap(8, 8)); }, QMessageBox::Ok);
             }},
            {"askYesNo", [&] {
                 answeredFromAfar("yes or no", [] { return askYesNo(nullptr, "Merge Menu", "Open table t?"); }, QMessageBox::No);
             }},
            {"askYesNoCancel", [&] {
                 answeredFromAfar("yes, no or cancel",
                                  [] { return askYesNoCancel(nullptr, "Unsaved changes", "Save modified label?"); },
                                  QMessageBox::Cancel);
             }},
            // Boxes made by hand and run through execDialog, with the buttons of Qt's own
            // questions and of the program's (the exit prompt, a change of printer, a
            // wait whose one button cancels it).
            {"QMessageBox", [&] {
                 const QList<QMessageBox::StandardButtons> sets = {
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Ok | QMessageBox::Cancel,
                     QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Ok};
                 const QList<int> keeps = {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Ok};
                 for (qsizetype i = 0; i < sets.size(); ++i) {
                     answeredFromAfar(QString("box %1").arg(int(sets.at(i)), 0, 16),
                                      [&] {
                                          QMessageBox box(QMessageBox::Question, "T", "Go on?", sets.at(i));
                                          return execDialog(&box);
                                      },
                                      keeps.at(i));
                 }
                 answeredFromAfar("exit prompt",
                                  [] {
                                      QMessageBox box(QMessageBox::Question, "Exiting", "Save changes?", QMessageBox::NoButton);
                                      box.addButton("Exit without saving changes", QMessageBox::YesRole);
                                      box.addButton("Save As", QMessageBox::ActionRole);
                                      box.addButton("Overwrite existing file", QMessageBox::ApplyRole);
                                      box.addButton(QMessageBox::Cancel);
                                      return execDialog(&box);
                                  },
                                  QMessageBox::Cancel);
             }},
            {"QFileDialog", [&] {
                 fileDialogQuestions();
                 ownReplaceQuestion();
                 // Started on a file, so that its Open can go on.
                 const QString label = writeFile(folder + "/open.cnv", "a label");
                 answeredFromAfar("open dialog", [&] { return int(!askOpenFileName("Open", label, "").isEmpty()); }, 0);
             }},
            {"QInputDialog", [&] {
                 answeredFromAfar("prompt", [] {
                     QInputDialog prompt;
                     prompt.setLabelText("Enter the password");
                     return execDialog(&prompt);
                 }, QDialog::Rejected);
             }},
            {"QPageSetupDialog", [&] {
                 answeredFromAfar("page setup", [&] {
                     QPrinter printer(QPrinter::HighResolution);
                     printTo(printer, folder + "/new.pdf");
                     QPageSetupDialog dialog(&printer);
                     return execDialog(&dialog);
                 }, QDialog::Rejected);
             }},
            {"QPrintDialog", [&] {
                 answeredFromAfar("print dialog", [&] {
                     QPrinter printer(QPrinter::HighResolution);
                     printTo(printer, folder + "/new.pdf");
                     QPrintDialog dialog(&printer);
                     return execDialog(&dialog);
                 }, QDialog::Rejected);
                 // Its question whether to overwrite the file it would print to.
                 const QString output = writeFile(folder + "/label.pdf", "printed");
                 for (const QString command : {"BUTTON=", "BUTTON=yes"}) {
                     QPrinter printer(QPrinter::HighResolution);
                     printTo(printer, output);
                     QPrintDialog dialog(&printer);
                     QStringList replies;
                     const int answer = whileOpen(
                         [&](QWidget *) {
                             whileOpen([&](QWidget *) { replies << interpreter->run(command); },
                                       [&] { return int(interpreter->run("BUTTON=accept") == "accept pressed"); });
                             if (dialog.isVisible())
                                 interpreter->run("BUTTON=cancel");
                         },
                         [&] { return execDialog(&dialog); });
                     QVERIFY2(failures.isEmpty(), qPrintable(command + ": " + failures.join(", ")));
                     QCOMPARE(replies, QStringList{QString(command.mid(7) + " pressed").trimmed()});
                     QCOMPARE(answer == QDialog::Accepted, command == "BUTTON=yes");
                 }
                 QCOMPARE(readFile(output), QByteArray("printed"));
             }},
        };
        const QSet<QString> kinds = kindsInTheSources();
        QVERIFY(kinds.contains("askYesNo") && kinds.contains("QFileDialog"));
        for (const QString &kind : kinds) {
            QVERIFY2(raise.contains(kind), qPrintable("a kind of box or dialog not raised here: " + kind));
            raise.value(kind)();
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_MAIN(TstQuestions)
#include "tst_questions.moc"
