#pragma once

#include <QByteArray>
#include <QImage>

class QDataStream;

// PNG pictures inside a data stream (a label file's preview and its pictures): read chunk
// by chunk, so that the stream stands right after one whatever its pixels hold, and
// measured before anything decodes them.
namespace kelvane {

// Reads one PNG from the stream, up to and including its IEND chunk, into png, in slices
// so that a damaged length never allocates at once. False when the bytes are no PNG,
// end early or would be more than maxBytes.
bool readPngBytes(QDataStream &in, QByteArray &png, qint64 maxBytes);

// The most dots a preview may have each way to be shown: the program writes them 96 dots
// square, and a larger one would only cost the time and memory of decoding it.
constexpr int MaxPreviewSide = 1024;

// Reads the preview a label file carries after its versions, leaving the stream right
// after it, with the stream's status as reading a QImage sets it. The preview goes into
// image, when one is asked for, if it is at most MaxPreviewSide dots each way; a larger
// one is passed over undecoded, and image is then null.
void readPreview(QDataStream &in, QImage *image);

} // namespace kelvane
