// Remote command lines on arbitrary bytes: the first 1024 bytes (what the server reads
// of a line) are cut into commands and each is run by the interpreter against a
// stand-in window (tests/remote/standin.h) with a scene, a label view and a widget of
// every class the commands address.
//
// Checks, beyond the sanitizers: a command with '!' sends no reply, every other one
// sends one; the window's own text item is still there afterwards; items that commands
// added are taken off again, so inputs do not pile up. Runs as
//   build-fuzz/bin/fuzz_remote fuzz/corpus/remote
// fuzz/corpus/remote holds seeds (seed_*) and inputs that once found a fault (found_*).

#include "commandinterpreter.h"
#include "config.h"
#include "history.h"
#include "picturereader.h"
#include "messages.h"
#include "privatehome.h"
#include "requestline.h"
#include "standin.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdint>
#include <cstdlib>

namespace {

kelvane::test::StandIn *s_window = nullptr;
CommandInterpreter *s_interpreter = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static kelvane::test::PrivateHome home; // settings, shell folder and files of its own
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    kelvane::applyImageReaderLimit(); // pictures decode as in the program
    kelvane::setMessageHook([](const kelvane::MessageRecord &) { return int(QMessageBox::Ok); });
    kelvane::setDialogHook([](QDialog *) { return 0; });
    Config::instance()->setPrinterType(8);
    s_window = new kelvane::test::StandIn;
    s_interpreter = new CommandInterpreter(*s_window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray line(reinterpret_cast<const char *>(data), qsizetype(qMin<size_t>(size, 1024)));
    const QStringList commands = splitRequestLine(line);
    for (const QString &command : commands) {
        const std::optional<QString> reply = s_interpreter->interpret(command);
        if (reply.has_value() == command.startsWith(QLatin1Char('!')))
            std::abort();
    }

    Scene &scene = s_window->scene;
    bool ownItem = false;
    QList<QGraphicsItem *> added;
    for (QGraphicsItem *item : scene.canvasItems()) {
        if (item == s_window->text)
            ownItem = true;
        else
            added << item;
    }
    if (!ownItem)
        std::abort();
    for (QGraphicsItem *item : added) {
        scene.removeItem(item);
        delete item;
    }
    s_window->text->setPos(0, 0);
    scene.clearSelection();
    History::instance()->clear();
    s_window->view.presses.clear();
    // What the commands left for the event loop (deferred deletes among it) goes now,
    // as it would between two requests of the program.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
