#pragma once

// Label files and pictures made by hand for the open command's tests: PNGs and BMPs
// chunk by chunk, pictures as a stream of each version carries them, and the process's
// memory to see what an open took.

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QtEndian>

#include <zlib.h>

namespace crafted {

inline void appendBig32(QByteArray &bytes, quint32 value)
{
    char word[4];
    qToBigEndian(value, word);
    bytes.append(word, 4);
}

inline void appendLittle(QByteArray &bytes, quint32 value, int size)
{
    char word[4];
    qToLittleEndian(value, word);
    bytes.append(word, size);
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    appendBig32(chunk, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    chunk += typed;
    appendBig32(chunk, quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
    return chunk;
}

// A PNG of side x side black grey pixels, whole and sound: about 140 KB that decode to
// side x side bytes, and to four times that as a label keeps a picture.
inline QByteArray blackPng(int side)
{
    QByteArray header;
    appendBig32(header, quint32(side));
    appendBig32(header, quint32(side));
    header.append("\x08\x00\x00\x00\x00", 5); // 8-bit grey, deflate, no filter, no interlace

    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray row(side + 1, '\0'); // the filter byte and the row's pixels
    QByteArray data;
    char out[1 << 16];
    for (int y = 0; y < side; ++y) {
        z.next_in = reinterpret_cast<Bytef *>(row.data());
        z.avail_in = uInt(row.size());
        const int flush = y == side - 1 ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            data.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data)
        + pngChunk("IEND", QByteArray());
}

// A BMP of side x side dots in 8 bits a pixel, run-length coded as all black: about 1 KB
// that decodes to side x side bytes, and to four times that as a label keeps a picture.
inline QByteArray blackBmp(int side)
{
    const int paletteSize = 256 * 4;
    const QByteArray pixels("\x00\x01", 2); // end of the picture
    const int offset = 14 + 40 + paletteSize;
    QByteArray bmp("BM");
    appendLittle(bmp, quint32(offset + pixels.size()), 4);
    appendLittle(bmp, 0, 4);
    appendLittle(bmp, quint32(offset), 4);
    for (const quint32 field : {40u, quint32(side), quint32(side)})
        appendLittle(bmp, field, 4);
    appendLittle(bmp, 1, 2); // planes
    appendLittle(bmp, 8, 2); // bits a pixel
    for (const quint32 field : {1u /* 8-bit runs */, quint32(pixels.size()), 2835u, 2835u, 256u, 0u})
        appendLittle(bmp, field, 4);
    return bmp + QByteArray(paletteSize, '\0') + pixels;
}

// A picture's file as a stream of that version carries it: bare before version 5, after
// the marker from it.
inline void writePictureFile(QDataStream &out, const QByteArray &file)
{
    if (out.version() >= 5)
        out << qint32(1);
    out.writeRawData(file.constData(), int(file.size()));
}

inline qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Lets the process's peak memory start again from what it holds now.
inline bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace crafted
