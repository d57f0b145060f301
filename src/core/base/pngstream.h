#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QDataStream;

// Pictures inside a data stream (a label file's preview and its pictures), in the form a
// QImage or QPixmap takes at the stream's version: from version 5 a marker (0 for a null
// picture) and a PNG; before it the bare file, a PNG (versions 2 to 4) or a BMP (version
// 1). Each is read by the structure of its file, so that the stream stands right after it
// whatever its pixels hold, and measured from its header before anything decodes it.
namespace kelvane {

// One picture as read from a stream: its file's bytes, undecoded.
struct PictureRecord
{
    QByteArray bytes;          // empty for a null picture
    QByteArray format = "png"; // or "bmp"

    bool isNull() const { return bytes.isEmpty(); }
    // The size the picture's header gives, without decoding it; invalid when the header
    // does not read.
    QSize size() const;
    // The picture decoded; a null image, with the reason in error, when it cannot be or its
    // header gives no size (size() is what whoever decodes it has measured).
    QImage decode(QString *error = nullptr) const;
};

// Reads one picture record, leaving the stream right after it. False, with the stream's
// status set, when its bytes are no picture, end early or would be more than maxBytes; the
// bytes are read in slices, so that a damaged length never allocates at once.
bool readPictureRecord(QDataStream &in, PictureRecord &record, qint64 maxBytes);

// The memory a picture of that size takes decoded, at 32 bits a pixel as a label keeps
// its pictures; 0 for an invalid size.
qint64 pictureBytes(const QSize &size);

// The most dots a preview may have each way to be shown: the program writes them 96 dots
// square, and a larger one would only cost the time and memory of decoding it.
constexpr int MaxPreviewSide = 1024;

// Reads the preview a label file carries after its versions, leaving the stream right
// after it: false, the stream's status set, when it is cut short or damaged. size (when
// asked for) takes the size its header gives, invalid for a null preview; image (when
// asked for) the preview, if it is at most MaxPreviewSide dots each way. A larger one is
// passed over undecoded, and image is then null.
bool readPreview(QDataStream &in, QImage *image, QSize *size = nullptr);

} // namespace kelvane
