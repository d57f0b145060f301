#pragma once

#include <QImage>
#include <QString>

// The preview image that a label or template file carries after its stream and file
// versions. A file that cannot be opened, declares a version this program does not know,
// or is cut short gives a null image, and so does a preview too large to show
// (kelvane::readPreview).
QImage readLabelThumbnail(const QString &fileName);
