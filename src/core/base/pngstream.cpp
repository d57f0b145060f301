#include "pngstream.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QtEndian>

#include <cstring>

namespace {

const char PngSignature[] = "\x89PNG\r\n\x1a\n";

// A preview's bytes: far more than any preview the program shows needs.
constexpr qint64 MaxPreviewBytes = qint64(64) << 20;

} // namespace

namespace kelvane {

bool readPngBytes(QDataStream &in, QByteArray &png, qint64 maxBytes)
{
    png.resize(8);
    if (in.readRawData(png.data(), 8) != 8 || memcmp(png.constData(), PngSignature, 8) != 0)
        return false;
    for (;;) {
        char header[8];
        if (in.readRawData(header, 8) != 8)
            return false;
        const quint32 length = qFromBigEndian<quint32>(header);
        if (length > 0x7FFFFFFFu || png.size() + qint64(length) + 12 > maxBytes)
            return false;
        png.append(header, 8);
        // Data and CRC.
        qint64 rest = qint64(length) + 4;
        while (rest > 0) {
            const int slice = int(qMin<qint64>(rest, 1 << 20));
            const qsizetype at = png.size();
            png.resize(at + slice);
            if (in.readRawData(png.data() + at, slice) != slice)
                return false;
            rest -= slice;
        }
        if (memcmp(header + 4, "IEND", 4) == 0)
            return true;
    }
}

void readPreview(QDataStream &in, QImage *image)
{
    if (image)
        *image = QImage();
    // Streams before version 5 carry a bare picture, which only its reader can pass.
    if (in.version() < 5) {
        QImage preview;
        in >> preview;
        if (image)
            *image = preview;
        return;
    }
    qint32 marker = 0;
    in >> marker;
    if (in.status() != QDataStream::Ok || marker == 0)
        return; // cut short, or no preview
    QByteArray png;
    if (!readPngBytes(in, png, MaxPreviewBytes)) {
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    if (!image)
        return;
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (size.isValid() && size.width() <= MaxPreviewSide && size.height() <= MaxPreviewSide)
        *image = reader.read();
}

} // namespace kelvane
