// The item section of a label file on arbitrary bytes: load it into the scene with every
// item kind registered, write the loaded items back, read that again, and clear.
//
// The first input byte picks the file version (2000016 to 2000024); the rest is the
// section. Checks, beyond the sanitizers: what a load wrote back loads again in full,
// and clearing the scene frees every item.
//
// Text items load fonts, whose system caches live as long as the process: the target
// suppresses those leaks itself (lsan_suppressions.cpp), so it runs as
//   build-fuzz/bin/fuzz_itemlist fuzz/corpus/itemlist
// fuzz/corpus/itemlist holds seeds (seed_*) and inputs that once found a fault (found_*);
// each found_* input must run clean.

#include "config.h"
#include "history.h"
#include "picturereader.h"
#include "messages.h"
#include "privatehome.h"
#include "scene.h"
#include "streamversion.h"

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QMessageBox>

#include <cstdint>
#include <cstdlib>

namespace {

Scene *s_scene = nullptr;

int versionFor(uint8_t byte)
{
    return kelvane::MinLabelFileVersion
        + byte % (kelvane::LabelFileVersion - kelvane::MinLabelFileVersion + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static kelvane::test::PrivateHome home; // settings and shell folder of its own
    // Kept to the end of the process, like the program's own: never destroyed during the
    // exit handlers, after thread-local caches are gone.
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    kelvane::applyImageReaderLimit(); // pictures decode as in the program
    kelvane::setMessageHook([](const kelvane::MessageRecord &) { return int(QMessageBox::Ok); });
    Config::instance();
    s_scene = new Scene;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int version = versionFor(data[0]);
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1),
                                                     qsizetype(size - 1));
    QDataStream in(bytes);
    in.setVersion(kelvane::StreamVersion);
    s_scene->load(in, version);

    // Whatever was read is written in the current version and must read back whole.
    const qsizetype count = s_scene->canvasItems().size();
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(kelvane::StreamVersion);
        s_scene->save(out);
    }
    s_scene->clearItems();
    QDataStream again(written);
    again.setVersion(kelvane::StreamVersion);
    if (!s_scene->load(again, kelvane::LabelFileVersion) || s_scene->canvasItems().size() != count)
        std::abort();
    s_scene->clearItems();
    History::instance()->clear();
    return 0;
}
