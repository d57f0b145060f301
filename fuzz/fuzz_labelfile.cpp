// A whole label file on arbitrary bytes, read as the window reads one: versions, the
// preview, the settings, sequence and merge sections and the item list. A file that
// reads as a success is written out and read again, so the writers run on whatever the
// readers let through. Checks: the sanitizers, and that writing never fails.
//
// (Reading the written file back is not required to succeed: a symbol whose file lies
// outside the shell folder is stored under a path that does not read back, and whether
// that file exists depends on what earlier inputs left on disc.)
//
//   build-fuzz/bin/fuzz_labelfile fuzz/corpus/labelfile
// fuzz/corpus/labelfile holds seeds (seed_*: a label with every item kind and the merge
// and sequence sections, the starter templates, and labels of the older stream versions
// whose pictures are bare BMP or PNG files, seed_v*) and inputs that once found a fault
// (found_*).

#include "filedialogs.h"
#include "labelpages.h"
#include "picturereader.h"
#include "messages.h"
#include "privatehome.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QMessageBox>

#include <cstdint>
#include <cstdlib>

namespace {

LabelPages *s_pages = nullptr;

bool readInto(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return LabelFile::read(&buffer, s_pages->parts);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // A home, settings and shell folder of its own: the symbols that label files carry
    // are written there, never into this machine's.
    static kelvane::test::PrivateHome home;
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    kelvane::applyImageReaderLimit(); // pictures decode as in the program
    // Asked to open the label's table, the answer is No; no dialog ever waits.
    kelvane::setMessageHook([](const kelvane::MessageRecord &) { return int(QMessageBox::No); });
    kelvane::setFileDialogHook([](const kelvane::FileDialogRequest &) { return QString(); });
    kelvane::setDialogHook([](QDialog *) { return int(QDialog::Rejected); });
    Config::instance();
    s_pages = new LabelPages;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (readInto(bytes)) {
        const qsizetype count = s_pages->scene.canvasItems().size();
        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        if (!LabelFile::write(&buffer, s_pages->parts, QImage()))
            std::abort();
        if (readInto(written) && s_pages->scene.canvasItems().size() > count)
            std::abort(); // never more items than were written
    }
    s_pages->scene.clearItems();
    History::instance()->clear();
    return 0;
}
