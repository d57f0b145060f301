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

// Label file versions: every file is written as the current one; readers accept the
// range from the oldest one still read.
constexpr int LabelFileVersion = 2000024;
constexpr int MinLabelFileVersion = 2000016;

inline bool isKnownLabelFileVersion(int version)
{
    return version >= MinLabelFileVersion && version <= LabelFileVersion;
}

} // namespace kelvane
