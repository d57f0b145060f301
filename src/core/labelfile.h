#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

class Config;
class QDataStream;
class QIODevice;
class Scene;

// The label file: one data stream holding the stream version, the file version, a
// 96 x 96 preview, then the settings, sequence, merge and item sections, each written
// and read by its owner. Labels (".cnv") and templates (".roc") share the layout.
namespace LabelFile {

// A section that a page above the document writes and reads (the sequence and merge
// pages); load answers false for a version it refuses or a cut or damaged section.
struct Section
{
    std::function<void(QDataStream &)> save;
    std::function<bool(QDataStream &, int fileVersion)> load;
};

struct Parts
{
    Config *config = nullptr;
    Scene *scene = nullptr;
    Section sequence;
    Section merge;
};

// The preview: the scene's label rectangle (canvas, dots) drawn into 96 x 96 pixels of
// grey 0x808080, keeping the label's shape in inches at the given resolutions; the
// scene's selection is cleared for the drawing and restored after it.
QImage thumbnail(Scene *scene, const QSize &canvas, const QSizeF &dpi);

// Writes the whole file to an open device and finishes it: a QSaveFile is committed
// (the old file is replaced only then), any other device closed. False, with the reason
// in error, when the stream or the device failed; the old file is then untouched.
bool write(QIODevice *device, const Parts &parts, const QImage &preview, QString *error = nullptr);

// Reads a whole file into the parts after removing every item from the scene; the first
// section that fails stops the reading (the items and sections read before it stay).
// A stream version this program does not read is refused with the version warning. The
// settings' snap to grid is off while the items load. The device is closed at the end.
bool read(QIODevice *device, const Parts &parts);

// The stream versions a label file may declare: those of the Qt releases that wrote
// label files (1 to 12).
constexpr int MaxStreamVersion = 12;

} // namespace LabelFile
