/*
 * Hands the megabyte cap to QImageReader's static setting, shared by all readers.
 */
#include "imagereaderlimit.h"

#include <QImageReader>

namespace kelvane {

void setImageReaderLimit()
{
    QImageReader::setAllocationLimit(ImageReaderLimitMB);
}

} // namespace kelvane
