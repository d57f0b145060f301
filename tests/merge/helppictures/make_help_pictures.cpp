// Draws the sequence and merge pages' help pictures into the shell folder:
//     make_help_pictures <folder>      (the repository's data/shell)
// The pictures use the program's own button pictures; they are written as JPEG, as the
// text page's smart-text picture is.
#include "helpsheets.h"

#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <shell folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const helpsheets::Sheet &sheet : helpsheets::sheets()) {
        QImageWriter writer(folder + QLatin1Char('/') + sheet.file, "jpg");
        writer.setQuality(90);
        if (!writer.write(sheet.picture)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(writer.fileName()), qPrintable(writer.errorString()));
            return 1;
        }
        std::printf("%s\n", qPrintable(writer.fileName()));
    }
    return 0;
}
