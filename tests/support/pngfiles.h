#pragma once

// PNG files made for tests of pictures' bounds: large in pixels, small in bytes. A program
// that includes this links zlib.

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

namespace kelvane::test {

inline void appendBig32(QByteArray &bytes, quint32 value)
{
    char word[4];
    qToBigEndian(value, word);
    bytes.append(word, 4);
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

// A PNG of side x side black grey pixels, whole and sound: a few dozen KB (140 KB for
// 12,000 dots) that decode to side x side bytes, and to four times that as a label keeps
// a picture.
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

} // namespace kelvane::test
