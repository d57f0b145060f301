#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QDataStream;

// The one way the program decodes a picture that comes from outside: a label file's
// pictures and preview (of every stream version), a picture file the user imports, a
// template's preview, a picture of the label stock or of a button. Every picture is read
// by the structure of its file, its bytes taken from a budget before they are read (a
// chunk at a time), measured from its header and taken again at the size it decodes to
// before anything decodes it; it is decoded only within the program's own bound.
//
// In a data stream a picture has the form a QImage or QPixmap takes at the stream's
// version: from version 5 a marker (0 for a null picture) and a PNG; before it the bare
// file, a PNG (versions 2 to 4) or a BMP (version 1).
namespace kelvane {

// The largest picture the program decodes: 512 MB of 32-bit pixels. Qt's image readers
// get the same limit (applyImageReaderLimit), which start-up sets for the whole process.
constexpr qint64 MaxDecodedPictureBytes = qint64(512) << 20;
constexpr qint64 MaxDecodedPicturePixels = MaxDecodedPictureBytes / 4;
void applyImageReaderLimit();

// What a read may still take, in bytes: false refuses them, and the read ends before
// they are read (or decoded). Whoever gives it knows which bound it was.
using TakeBytes = std::function<bool(qint64 bytes)>;

// The memory a picture of that size takes decoded, at 32 bits a pixel as a label keeps
// its pictures; 0 for an invalid size.
qint64 pictureBytes(const QSize &size);

// One picture as read: its file's bytes, undecoded.
struct PictureRecord
{
    QByteArray bytes;          // empty for a null picture
    QByteArray format = "png"; // or "bmp", or what a picture file's content says it is

    bool isNull() const { return bytes.isEmpty(); }
    // The size the picture's header gives, without decoding it; invalid when the header
    // does not read.
    QSize size() const;
    // The memory it takes decoded, from its header: pictureBytes(size()), and what the
    // decoder keeps beside it meanwhile (a progressive JPEG's coefficients, all held until
    // its last scan).
    qint64 decodedBytes() const;
    // Whether a picture of its size is one the program decodes at all.
    bool isDecodable() const;
    // The picture decoded; a null image, with the reason in error, when it cannot be, its
    // header gives no size or a size past the program's bound (size() is what whoever
    // decodes it has measured and taken).
    QImage decode(QString *error = nullptr) const;
};

// Reads one picture record, leaving the stream right after it. Each part of the picture's
// file is taken before it is read: false, with the stream's status set, when its bytes
// are no picture, end early or are refused by take; the bytes are read in slices, so
// that a damaged length never allocates at once.
bool readPictureRecord(QDataStream &in, PictureRecord &record, const TakeBytes &take);
// Likewise, with at most maxBytes for the picture's file.
bool readPictureRecord(QDataStream &in, PictureRecord &record, qint64 maxBytes);

// Reads a picture file (a regular file; its format found from its content, never an SVG,
// which is no picture of pixels) whole, its size taken before it is read. False, with the
// reason in error, when it cannot be read, is no picture or is refused by take.
bool readPictureFile(const QString &fileName, PictureRecord &record, const TakeBytes &take,
                     QString *error = nullptr);

// A picture file decoded through the reader above: its file and then its decoded size
// taken from a budget of maxBytes. A null image when it cannot be read or decoded, or
// is refused; tooLarge then tells a refusal, and size (when asked for) has the size its
// header gave.
QImage loadPictureFile(const QString &fileName, qint64 maxBytes, QString *error = nullptr,
                       bool *tooLarge = nullptr, QSize *size = nullptr);

// A picture the program shows as an icon (a button's, a template category's): far more
// than any icon needs, file and picture together.
constexpr qint64 MaxIconPictureBytes = qint64(64) << 20;

// The most dots a preview may have each way to be shown: the program writes them 96 dots
// square, and a larger one would only cost the time and memory of decoding it.
constexpr int MaxPreviewSide = 1024;

// Reads the preview a label file carries after its versions, leaving the stream right
// after it: false, the stream's status set, when it is cut short or damaged. size (when
// asked for) takes the size its header gives, invalid for a null preview; image (when
// asked for) the preview, if it is at most MaxPreviewSide dots each way. A larger one is
// passed over undecoded, and image is then null; without an image asked for, the
// preview's bytes are passed over, never held.
bool readPreview(QDataStream &in, QImage *image, QSize *size = nullptr);

} // namespace kelvane
