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
// pages). read reads the section whole and changes nothing: it answers the step that
// takes what it read, or an empty step for a version the page refuses (the page has said
// so) or a section cut short or damaged.
using Take = std::function<void()>;
struct Section
{
    std::function<void(QDataStream &)> save;
    std::function<Take(QDataStream &, int fileVersion)> read;
};

struct Parts
{
    Config *config = nullptr;
    Scene *scene = nullptr;
    Section sequence;
    Section merge;
};

// The preview: the scene's label rectangle (canvas, dots) drawn into 96 x 96 pixels of
// grey 0x808080, keeping the label's shape in inches at the given resolutions, as the
// label prints (Scene::OutputDrawing: white, black on white, nothing of the canvas's
// own); the scene's selection is set aside for the drawing and given back after it;
// pictures that wait to be drawn are drawn first.
QImage thumbnail(Scene *scene, const QSize &canvas, const QSizeF &dpi);

// Writes the whole file to an open device and finishes it: a QSaveFile is committed
// (the old file is replaced only then), any other device closed. False, with the reason
// in error, when the stream or the device failed; the old file is then untouched.
bool write(QIODevice *device, const Parts &parts, const QImage &preview, QString *error = nullptr);

// Why a read failed: the file declares a version this program does not read (the
// version warning has been shown; a file too short to hold its two versions counts as
// version 0), it is cut short or damaged (a field longer than its bound included), it has
// more items than a label holds (Scene::MaxItems), the pictures of its items would take
// more than a label's pictures may (Scene::MaxPictureBytes; so would its preview, or one
// of its pictures alone), or one of its texts is longer than an item holds
// (MergeItem::MaxTextLength); nothing has been said of the last four.
enum class ReadFailure { None, Version, Damaged, TooManyItems, TooLarge, TextTooLong };

// Reads a whole file into the parts, or changes nothing: every section, the item list
// included, is read whole before any is taken, so that a file that does not read to the
// end of its item list leaves the settings, the sections and the scene's items as they
// were, without a signal, at every moment of the read. The items are read in the terms
// of the file's settings (its label size, orientation and resolution) without the
// settings holding them; once the file has read, the settings are taken, the items
// replace the scene's, the settings' changes are announced and the sequence and merge
// sections taken, so that the items show the values of their merge keys. The device is
// closed at the end.
bool read(QIODevice *device, const Parts &parts, ReadFailure *failure = nullptr);

// The stream versions a label file may declare: those of the Qt releases that wrote
// label files (1 to 12).
constexpr int MaxStreamVersion = 12;

} // namespace LabelFile
