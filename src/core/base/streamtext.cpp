#include "streamtext.h"

#include <QDataStream>
#include <QtEndian>

namespace {

// Reads a value written as its length in bytes (0xFFFFFFFF for a null one) and then its
// units, into value. False, the stream's status set, when the stream fails, the bytes are
// no whole number of units, or they make more than maxUnits units (*tooLong then): the
// length is checked before anything is read.
template <typename Value>
bool readCounted(QDataStream &in, Value &value, qint64 maxUnits, bool *tooLong)
{
    constexpr quint32 unit = sizeof(typename Value::value_type);
    value = Value();
    if (tooLong)
        *tooLong = false;
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok)
        return false;
    if (bytes == 0xFFFFFFFFu)
        return true;
    if (bytes % unit != 0 || bytes / unit > maxUnits) {
        if (tooLong)
            *tooLong = bytes / unit > maxUnits;
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    value = Value(qsizetype(bytes / unit), typename Value::value_type()); // empty, not null, for 0
    if (in.readRawData(reinterpret_cast<char *>(value.data()), int(bytes)) != int(bytes)) {
        value = Value();
        return false;
    }
    return true;
}

} // namespace

namespace kelvane {

bool readBytes(QDataStream &in, QByteArray &bytes, qint64 maxSize, bool *tooLong)
{
    return readCounted(in, bytes, maxSize, tooLong);
}

bool readText(QDataStream &in, QString &text, qint64 maxLength, bool *tooLong)
{
    // Stream version 1 writes a string as Latin-1 bytes, later ones in UTF-16.
    if (in.version() == 1) {
        QByteArray latin1;
        const bool read = readCounted(in, latin1, maxLength, tooLong);
        text = read ? QString::fromLatin1(latin1) : QString();
        return read;
    }
    if (!readCounted(in, text, maxLength, tooLong))
        return false;
    if (text.isEmpty())
        return true; // null or empty as written, which data() would not keep
    auto *units = reinterpret_cast<char16_t *>(text.data());
    if (in.byteOrder() == QDataStream::BigEndian)
        qFromBigEndian<char16_t>(units, text.size(), units);
    else
        qFromLittleEndian<char16_t>(units, text.size(), units);
    return true;
}

} // namespace kelvane
