/*
 * Walks a file's head in its stored order (stream version, file version, preview) and gives up
 * with a null image at the first value it does not accept.
 */
#include "thumbnail.h"

#include "picturereader.h"
#include "streamversion.h"

#include <QDataStream>
#include <QFile>

QImage readLabelThumbnail(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QDataStream stream(&file);
    qint32 streamVersion = 0;
    qint32 fileVersion = 0;
    stream >> streamVersion;
    if (stream.status() != QDataStream::Ok || !kelvane::isKnownStreamVersion(streamVersion))
        return QImage();
    // Set before the preview is read, because the form of a picture record depends on the stream
    // version.
    stream.setVersion(streamVersion);
    stream >> fileVersion;
    if (stream.status() != QDataStream::Ok || !kelvane::isKnownLabelFileVersion(fileVersion))
        return QImage();
    QImage image;
    if (!kelvane::readPreview(stream, &image))
        return QImage();
    return image;
}
