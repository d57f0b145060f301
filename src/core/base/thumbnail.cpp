#include "thumbnail.h"

#include "pngstream.h"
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
    stream.setVersion(streamVersion);
    stream >> fileVersion;
    if (stream.status() != QDataStream::Ok || !kelvane::isKnownLabelFileVersion(fileVersion))
        return QImage();
    QImage image;
    kelvane::readPreview(stream, &image);
    if (stream.status() != QDataStream::Ok)
        return QImage();
    return image;
}
