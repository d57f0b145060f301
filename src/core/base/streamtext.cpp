#include "streamtext.h"

#include <QDataStream>
#include <QtEndian>

namespace {

// Reads the length word of a string or byte array: false, the stream's status set, when
// the stream fails, the bytes are no whole number of units, or they make more than
// maxUnits units (*tooLong then). A null value answers true with *isNull.
bool readLength(QDataStream &in, int unitSize, qint64 maxUnits, quint32 *bytes, bool *isNull, bool *tooLong)
{
    *isNull = false;
    if (tooLong)
        *tooLong = false;
    in >> *bytes;
    if (in.status() != QDataStream::Ok)
        return false;
    if (*bytes == 0xFFFFFFFFu) {
        *isNull = true;
        return true;
    }
    if (*bytes % unitSize != 0 || *bytes / unitSize > maxUnits) {
        if (tooLong)
            *tooLong = *bytes / unitSize > maxUnits;
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

} // namespace

namespace kelvane {

bool readBytes(QDataStream &in, QByteArray &bytes, qint64 maxSize, bool *tooLong)
{
    bytes = QByteArray();
    quint32 size = 0;
    bool isNull = false;
    if (!readLength(in, 1, maxSize, &size, &isNull, tooLong))
        return false;
    if (isNull)
        return true;
    bytes.resize(qsizetype(size));
    if (in.readRawData(bytes.data(), int(size)) != int(size)) {
        bytes = QByteArray();
        return false;
    }
    return true;
}

bool readText(QDataStream &in, QString &text, qint64 maxLength, bool *tooLong)
{
    text = QString();
    // Stream version 1 writes a string as Latin-1 bytes, later ones in UTF-16.
    if (in.version() == 1) {
        QByteArray latin1;
        if (!readBytes(in, latin1, maxLength, tooLong))
            return false;
        text = QString::fromLatin1(latin1);
        return true;
    }
    quint32 bytes = 0;
    bool isNull = false;
    if (!readLength(in, 2, maxLength, &bytes, &isNull, tooLong))
        return false;
    if (isNull)
        return true;
    const qsizetype length = qsizetype(bytes / 2);
    text.resize(length);
    auto *units = reinterpret_cast<char16_t *>(text.data());
    if (in.readRawData(reinterpret_cast<char *>(units), int(bytes)) != int(bytes)) {
        text = QString();
        return false;
    }
    if (in.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<char16_t>(units, length, units);
    else
        qFromLittleEndian<char16_t>(units, length, units);
    if (length == 0)
        text = QLatin1String(""); // empty, not null, as Qt reads it
    return true;
}

} // namespace kelvane
