#pragma once

#include <QByteArray>
#include <QString>

class QDataStream;

// Texts and bytes inside a data stream (the fields of a label file), held to the length
// their field has where a user enters them.
namespace kelvane {

// The most characters a name in a label file may have: a merge key, a font family, a
// shape's name, a symbol's path.
constexpr qint64 MaxNameLength = 65536;

// Reads a string in the form a QString takes at the stream's version, refusing one of more
// than maxLength characters from its length, before any of it is read: false then, with
// *tooLong (when asked for) true. False too when the stream fails or the string is
// damaged; the stream's status is then set.
bool readText(QDataStream &in, QString &text, qint64 maxLength, bool *tooLong = nullptr);

// The same for a byte array in the form a QByteArray takes, of at most maxSize bytes.
bool readBytes(QDataStream &in, QByteArray &bytes, qint64 maxSize, bool *tooLong = nullptr);

} // namespace kelvane
