#include "streamtext.h"

#include <QDataStream>
#include <QtEndian>

namespace kelvane {

bool readText(QDataStream &in, QString &text, qint64 maxLength, bool *tooLong)
{
    text = QString();
    if (tooLong)
        *tooLong = false;
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xFFFFFFFFu)
        return true; // a null string
    // Stream version 1 writes Latin-1, one byte a character; later ones UTF-16.
    const bool latin1 = in.version() == 1;
    const qint64 length = latin1 ? bytes : bytes / 2;
    if (!latin1 && bytes % 2 != 0) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (length > maxLength) {
        if (tooLong)
            *tooLong = true;
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (latin1) {
        QByteArray raw(qsizetype(length), Qt::Uninitialized);
        if (in.readRawData(raw.data(), int(length)) != int(length))
            return false;
        text = QString::fromLatin1(raw);
        return true;
    }
    text.resize(qsizetype(length));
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
