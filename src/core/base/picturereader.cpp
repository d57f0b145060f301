#include "picturereader.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <cstring>

namespace {

const char PngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr int PngSignatureSize = 8;
// A chunk's length and type before its data, and its CRC after it.
constexpr int ChunkHeadSize = 8;
constexpr int ChunkCrcSize = 4;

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

bool skipRaw(QDataStream &in, qint64 count)
{
    while (count > 0) {
        const int slice = int(qMin<qint64>(count, 1 << 30));
        if (in.skipRawData(slice) != slice)
            return false;
        count -= slice;
    }
    return true;
}

// A PNG from its signature up to and including its IEND chunk, chunk by chunk, each part
// taken before it is read. Unless held, only the signature and the chunk that gives the
// picture's size (the first) are kept: the rest is passed over.
bool readPng(QDataStream &in, QByteArray &png, const kelvane::TakeBytes &take, bool hold = true)
{
    if (!take(PngSignatureSize) || !appendRaw(in, png, PngSignatureSize)
        || memcmp(png.constData(), PngSignature, PngSignatureSize) != 0) {
        return false;
    }
    for (bool first = true;; first = false) {
        const qsizetype at = png.size();
        if (!take(ChunkHeadSize) || !appendRaw(in, png, ChunkHeadSize))
            return false;
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > 0x7FFFFFFFu)
            return false;
        const bool end = memcmp(png.constData() + at + 4, "IEND", 4) == 0;
        const qint64 rest = qint64(length) + ChunkCrcSize;
        if (hold || first) {
            if (!take(rest) || !appendRaw(in, png, rest))
                return false;
        } else {
            png.chop(ChunkHeadSize);
            if (!skipRaw(in, rest))
                return false;
        }
        if (end)
            return true;
    }
}

// A BMP, as long as its file header says, taken before it is read.
bool readBmp(QDataStream &in, QByteArray &bmp, const kelvane::TakeBytes &take)
{
    if (!take(BmpFileHeaderSize) || !appendRaw(in, bmp, BmpFileHeaderSize) || !bmp.startsWith("BM"))
        return false;
    const quint32 size = qFromLittleEndian<quint32>(bmp.constData() + 2);
    if (size < BmpFileHeaderSize + BmpSmallestInfoSize)
        return false;
    const qint64 rest = qint64(size) - BmpFileHeaderSize;
    return take(rest) && appendRaw(in, bmp, rest);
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

bool readRecord(QDataStream &in, kelvane::PictureRecord &record, const kelvane::TakeBytes &take, bool hold)
{
    record = kelvane::PictureRecord();
    bool read = false;
    if (in.version() >= 5) {
        qint32 marker = 0;
        in >> marker;
        if (in.status() != QDataStream::Ok)
            return false;
        read = marker == 0 || readPng(in, record.bytes, take, hold);
    } else if (in.version() == 1) {
        record.format = "bmp";
        read = readBmp(in, record.bytes, take);
    } else {
        bool cut = false;
        read = nextIsPng(in, &cut) ? readPng(in, record.bytes, take, hold) : !cut;
    }
    if (!read) {
        record.bytes.clear();
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
    }
    return read;
}

// The size a PNG's first chunk gives, when it is its header.
QSize pngHeaderSize(const QByteArray &png)
{
    constexpr int HeaderAt = PngSignatureSize + ChunkHeadSize;
    if (png.size() < HeaderAt + 8 || memcmp(png.constData() + PngSignatureSize + 4, "IHDR", 4) != 0)
        return QSize();
    const quint32 width = qFromBigEndian<quint32>(png.constData() + HeaderAt);
    const quint32 height = qFromBigEndian<quint32>(png.constData() + HeaderAt + 4);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return QSize();
    return QSize(int(width), int(height));
}

// The size an icon file (.ico, .cur) decodes to at most: the largest of its pictures,
// each measured from its own header (a PNG's, or the bitmap's, whose height counts its
// mask too), not from the directory, whose sizes the reader does not hold to. Invalid
// when a picture's header does not read.
QSize iconFileSize(const QByteArray &icon)
{
    const auto word = [&icon](qsizetype at) { return qFromLittleEndian<quint16>(icon.constData() + at); };
    const auto dword = [&icon](qsizetype at) { return qFromLittleEndian<quint32>(icon.constData() + at); };
    if (icon.size() < 6 || word(0) != 0 || (word(2) != 1 && word(2) != 2) || word(4) == 0)
        return QSize();
    const int count = word(4);
    if (icon.size() < 6 + 16 * qsizetype(count))
        return QSize();
    int width = 0, height = 0;
    for (int i = 0; i < count; ++i) {
        const quint32 offset = dword(6 + 16 * i + 12);
        if (offset > quint32(icon.size()) || icon.size() - qsizetype(offset) < 16)
            return QSize();
        const QByteArray picture = icon.mid(offset);
        QSize size;
        if (picture.startsWith("\x89PNG\r\n\x1a\n")) {
            size = pngHeaderSize(picture);
        } else {
            const qint32 w = qFromLittleEndian<qint32>(picture.constData() + 4);
            const qint32 h = qFromLittleEndian<qint32>(picture.constData() + 8);
            if (w > 0 && h != 0 && h != std::numeric_limits<qint32>::min())
                size = QSize(w, std::max(1, std::abs(h) / 2));
        }
        if (!size.isValid())
            return QSize();
        width = std::max(width, size.width());
        height = std::max(height, size.height());
    }
    return QSize(width, height);
}

// A budget of so many bytes, taken part by part.
kelvane::TakeBytes budgetOf(qint64 maxBytes)
{
    return [left = maxBytes](qint64 bytes) mutable {
        if (bytes > left)
            return false;
        left -= bytes;
        return true;
    };
}

// The memory a JPEG decoder keeps beside the picture it makes: for a progressive file,
// the coefficients of every block of every component (two bytes each, 64 a block), held
// until the last scan; 0 for any other file (a baseline one is decoded a band at a time)
// and for one whose frame header does not read.
qint64 jpegWorkBytes(const QByteArray &jpeg)
{
    const auto byte = [&jpeg](qsizetype at) { return at < jpeg.size() ? int(uchar(jpeg[at])) : -1; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return 0;
    qsizetype at = 2;
    while (byte(at) == 0xFF) {
        const int marker = byte(at + 1);
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) // the end, or the first scan
            return 0;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const int length = byte(at + 2) << 8 | byte(at + 3);
        if (byte(at + 3) < 0 || length < 2)
            return 0;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) {
            at += 2 + length;
            continue;
        }
        if (marker != 0xC2 && marker != 0xC6 && marker != 0xCA && marker != 0xCE)
            return 0;
        const qsizetype f = at + 4; // precision, height, width, components
        const int height = byte(f + 1) << 8 | byte(f + 2);
        const int width = byte(f + 3) << 8 | byte(f + 4);
        const int count = byte(f + 5);
        if (count <= 0 || byte(f + 5 + 3 * count) < 0 || width <= 0 || height <= 0)
            return 0;
        int hMax = 1, vMax = 1;
        for (int i = 0; i < count; ++i) {
            hMax = std::max(hMax, byte(f + 7 + 3 * i) >> 4);
            vMax = std::max(vMax, byte(f + 7 + 3 * i) & 15);
        }
        qint64 total = 0;
        for (int i = 0; i < count; ++i) {
            const qint64 w = (qint64(width) * std::max(1, byte(f + 7 + 3 * i) >> 4) + hMax - 1) / hMax;
            const qint64 h = (qint64(height) * std::max(1, byte(f + 7 + 3 * i) & 15) + vMax - 1) / vMax;
            total += ((w + 7) / 8) * ((h + 7) / 8) * 64 * 2;
        }
        return total;
    }
    return 0;
}

} // namespace

namespace kelvane {

void applyImageReaderLimit()
{
    QImageReader::setAllocationLimit(int(MaxDecodedPictureBytes >> 20));
}

qint64 pictureBytes(const QSize &size)
{
    return size.isValid() ? qint64(size.width()) * size.height() * 4 : 0;
}

QSize PictureRecord::size() const
{
    if (format == "png")
        return pngHeaderSize(bytes);
    if (format == "ico" || format == "cur")
        return iconFileSize(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

qint64 PictureRecord::decodedBytes() const
{
    return pictureBytes(size()) + jpegWorkBytes(bytes);
}

bool PictureRecord::isDecodable() const
{
    const QSize stated = size();
    return stated.isValid() && qint64(stated.width()) * stated.height() <= MaxDecodedPicturePixels;
}

QImage PictureRecord::decode(QString *error) const
{
    if (!isDecodable()) {
        if (error)
            *error = QCoreApplication::translate("PictureReader", "The picture's header gives no size it may have.");
        return QImage();
    }
    applyImageReaderLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Only the reader of the format the bytes were read as: bytes of another kind are
    // not handed to whichever reader would take them.
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = reader.errorString();
    return image;
}

bool readPictureRecord(QDataStream &in, PictureRecord &record, const TakeBytes &take)
{
    return readRecord(in, record, take, true);
}

bool readPictureRecord(QDataStream &in, PictureRecord &record, qint64 maxBytes)
{
    return readPictureRecord(in, record, budgetOf(maxBytes));
}

bool readPictureFile(const QString &fileName, PictureRecord &record, const TakeBytes &take, QString *error)
{
    record = PictureRecord();
    const auto fail = [&](const QString &reason) {
        record = PictureRecord();
        if (error)
            *error = reason;
        return false;
    };
    // A device or a pipe would never end, and its size says nothing: only files are read.
    const QFileInfo info(fileName);
    if (!info.isFile())
        return fail(QCoreApplication::translate("PictureReader", "It is not a file."));
    QFile file(fileName);
    const qint64 size = file.size();
    if (!take(size))
        return fail(QCoreApplication::translate("PictureReader", "The picture is too large to load."));
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    record.bytes = file.read(size);
    // A file that grew since it was measured is not read past its size.
    if (record.bytes.size() != size || !file.atEnd())
        return fail(QCoreApplication::translate("PictureReader", "The file changed while it was read."));
    QBuffer buffer(&record.bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format.isEmpty() || format.startsWith("svg"))
        return fail(QCoreApplication::translate("PictureReader", "Unsupported image format"));
    record.format = format;
    return true;
}

QImage loadPictureFile(const QString &fileName, qint64 maxBytes, QString *error, bool *tooLarge, QSize *size)
{
    bool refused = false;
    const TakeBytes budget = budgetOf(maxBytes);
    const TakeBytes take = [&](qint64 bytes) {
        refused = !budget(bytes);
        return !refused;
    };
    PictureRecord record;
    QImage image;
    QSize stated;
    if (readPictureFile(fileName, record, take, error)) {
        stated = record.size();
        if (!record.isDecodable() && stated.isValid()) {
            refused = true;
            if (error)
                *error = QCoreApplication::translate("PictureReader", "The picture is too large to load.");
        } else if (take(record.decodedBytes())) {
            image = record.decode(error);
        } else if (error) {
            *error = QCoreApplication::translate("PictureReader", "The picture is too large to load.");
        }
    }
    if (tooLarge)
        *tooLarge = refused;
    if (size)
        *size = stated;
    return image;
}

bool readPreview(QDataStream &in, QImage *image, QSize *size)
{
    if (image)
        *image = QImage();
    if (size)
        *size = QSize();
    PictureRecord preview;
    if (!readRecord(in, preview, budgetOf(MaxPreviewBytes), image != nullptr))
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
