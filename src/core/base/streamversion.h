#pragma once

#include <QDataStream>

namespace kelvane {

// Label files, templates, item records and the single-instance message are written
// with this stream version, so that their bytes match what earlier releases wrote.
constexpr int StreamVersion = QDataStream::Qt_4_6; // 12

// Stream versions a reader accepts when a file declares its own.
constexpr int MinStreamVersion = 1;
constexpr int MaxStreamVersion = 20;

inline bool isKnownStreamVersion(int version)
{
    return version >= MinStreamVersion && version <= MaxStreamVersion;
}

} // namespace kelvane
