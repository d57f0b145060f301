#pragma once

class QDataStream;

namespace kelvane {

// The label file versions the merge and sequence sections read (2000016 to 2000024);
// any other is reported in a warning box and refused.
bool acceptSectionVersion(int fileVersion);

// Whether a section was read whole: a cut or damaged stream fails the label's load.
bool sectionReadOk(const QDataStream &stream);

} // namespace kelvane
