#pragma once

// Label files and pictures made by hand for the open command's tests: PNGs and BMPs
// chunk by chunk, pictures as a stream of each version carries them, and the process's
// memory to see what an open took.

#include <QByteArray>
#include <QDataStream>
#include <QImage>
#include <QString>
#include <QtEndian>

#include "peakmemory.h"
#include "pngfiles.h"

namespace crafted {

using kelvane::test::appendBig32;
using kelvane::test::blackPng;
using kelvane::test::pngChunk;
using kelvane::test::resetPeakMemory;
using kelvane::test::statusKb;

inline void appendLittle(QByteArray &bytes, quint32 value, int size)
{
    char word[4];
    qToLittleEndian(value, word);
    bytes.append(word, size);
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

// A small picture of no two neighbouring pixels alike, that survives no lossy step.
inline QImage noise()
{
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    return image;
}

} // namespace crafted
