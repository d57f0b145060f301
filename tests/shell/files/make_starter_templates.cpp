// Writes the starter templates of the shell folder's "Layouts" category with the
// program's own label-file writer:
//     make_starter_templates <folder>      (the repository's data/shell/roc)
// It runs on its own settings folder and the shell folder laid beside it by the build.
#include "config.h"
#include "desktopsettings.h"
#include "folders.h"
#include "labelfile.h"
#include "labelpages.h"
#include "mergemenu.h"
#include "messages.h"
#include "scene.h"
#include "seqmenu.h"
#include "shapelibrary.h"
#include "starterlayouts.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <roc folder>\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!writeDesktopSettings())
        return 1;
    kelvane::setMessageHook([](const kelvane::MessageRecord &record) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(record.title), qPrintable(record.text));
        return 0;
    });
    const QString shell = shellDirectory();
    ShapeLibrary::instance().loadShapes(shell + QStringLiteral("/shapes"));
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Layouts");
    QDir().mkpath(folder);

    for (const starterlayouts::Layout &layout : starterlayouts::layouts()) {
        LabelPages label;
        starterlayouts::build(layout, label.scene, label.seq, shell);
        QSaveFile file(folder + QLatin1Char('/') + layout.name + QStringLiteral(".roc"));
        QString error;
        if (!file.open(QIODevice::WriteOnly) || !LabelFile::write(&file, label.parts, label.preview(), &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(error));
            return 1;
        }
        std::printf("%s\n", qPrintable(file.fileName()));
    }
    return 0;
}
