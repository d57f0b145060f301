#include "pngstream.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QtEndian>

#include <cstring>

namespace {

const char PngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr int PngSignatureSize = 8;

// A BMP's file header: "BM", the file's size, two reserved words and the pixels' offset,
// little-endian; the smallest header of its own follows it.
constexpr int BmpFileHeaderSize = 14;
constexpr int BmpSmallestInfoSize = 12;

// A preview's bytes: far more than any preview the program shows needs.
constexpr qint64 MaxPreviewBytes = qint64(64) << 20;

// Appends count bytes of the stream, a slice at a time: a length that the stream does not
// hold ends the read with the stream, not with an allocation of that length.
bool appendRaw(QDataStream &in, QByteArray &bytes, qint64 count)
{
    while (count > 0) {
        const int slice = int(qMin<qint64>(count, 1 << 20));
        const qsizetype at = bytes.size();
        bytes.resize(at + slice);
        if (in.readRawData(bytes.data() + at, slice) != slice)
            return false;
        count -= slice;
    }
    return true;
}

// A PNG from its signature up to and including its IEND chunk, chunk by chunk.
bool readPng(QDataStream &in, QByteArray &png, qint64 maxBytes)
{
    if (!appendRaw(in, png, PngSignatureSize) || memcmp(png.constData(), PngSignature, PngSignatureSize) != 0)
        return false;
    for (;;) {
        const qsizetype at = png.size();
        if (!appendRaw(in, png, 8)) // length and type
            return false;
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > 0x7FFFFFFFu || png.size() + qint64(length) + 4 > maxBytes)
            return false;
        if (!appendRaw(in, png, qint64(length) + 4)) // data and CRC
            return false;
        if (memcmp(png.constData() + at + 4, "IEND", 4) == 0)
            return true;
    }
}

// A BMP, as long as its file header says.
bool readBmp(QDataStream &in, QByteArray &bmp, qint64 maxBytes)
{
    if (!appendRaw(in, bmp, BmpFileHeaderSize) || !bmp.startsWith("BM"))
        return false;
    const quint32 size = qFromLittleEndian<quint32>(bmp.constData() + 2);
    if (size < BmpFileHeaderSize + BmpSmallestInfoSize || size > maxBytes)
        return false;
    return appendRaw(in, bmp, qint64(size) - BmpFileHeaderSize);
}

// Before stream version 5 a null picture is written as nothing, and Qt's reader takes
// nothing that does not start as a PNG: what follows is the next field. A signature cut
// short is a picture cut short.
bool nextIsPng(QDataStream &in, bool *cut)
{
    char head[PngSignatureSize];
    const qint64 n = in.device() ? in.device()->peek(head, PngSignatureSize) : 0;
    *cut = n > 0 && n < PngSignatureSize && memcmp(head, PngSignature, size_t(n)) == 0;
    return n == PngSignatureSize && memcmp(head, PngSignature, PngSignatureSize) == 0;
}

} // namespace

namespace kelvane {

QSize PictureRecord::size() const
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, format).size();
}

QImage PictureRecord::decode(QString *error) const
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only a picture whose header gives its size, which its reader measured, is decoded.
    QImage image = reader.size().isValid() ? reader.read() : QImage();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

bool readPictureRecord(QDataStream &in, PictureRecord &record, qint64 maxBytes)
{
    record = PictureRecord();
    bool read = false;
    if (in.version() >= 5) {
        qint32 marker = 0;
        in >> marker;
        if (in.status() != QDataStream::Ok)
            return false;
        read = marker == 0 || readPng(in, record.bytes, maxBytes);
    } else if (in.version() == 1) {
        record.format = "bmp";
        read = readBmp(in, record.bytes, maxBytes);
    } else {
        bool cut = false;
        read = nextIsPng(in, &cut) ? readPng(in, record.bytes, maxBytes) : !cut;
    }
    if (!read) {
        record.bytes.clear();
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
    }
    return read;
}

qint64 pictureBytes(const QSize &size)
{
    return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
}

bool readPreview(QDataStream &in, QImage *image, QSize *size)
{
    if (image)
        *image = QImage();
    if (size)
        *size = QSize();
    PictureRecord preview;
    if (!readPictureRecord(in, preview, MaxPreviewBytes))
        return false;
    if (preview.isNull())
        return true;
    const QSize stated = preview.size();
    if (size)
        *size = stated;
    if (image && stated.isValid() && stated.width() <= MaxPreviewSide && stated.height() <= MaxPreviewSide)
        *image = preview.decode();
    return true;
}

} // namespace kelvane
