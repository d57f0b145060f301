#include "pixmapitem.h"

#include "onebit.h"

#include "imagereaderlimit.h"
#include "messages.h"
#include "pngstream.h"
#include "rounding.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGraphicsSceneMouseEvent>
#include <QImageReader>
#include <QPainter>


namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PixmapItem", text);
}

// The largest picture the program decodes, the same bound as the image readers get at
// start-up: 512 MB of 32-bit pixels.
constexpr qint64 MaxImagePixels = (qint64(kelvane::ImageReaderLimitMB) << 20) / 4;

bool decodable(const QSize &size)
{
    return size.isValid() && qint64(size.width()) * size.height() <= MaxImagePixels;
}

QString tooLargeText(const QSize &size)
{
    return QCoreApplication::translate("PixmapItem",
                                       "The picture is too large to load (%1 x %2 pixels).")
        .arg(size.width())
        .arg(size.height());
}

// The most bytes a picture's file (a PNG, or a BMP) in a label file may have.
constexpr qint64 MaxPictureFileBytes = qint64(1) << 30;

} // namespace

PixmapItem::PixmapItem()
{
}

bool PixmapItem::loadImage(const QString &fileName)
{
    QImageReader reader(fileName, QByteArray());
    const QSize size = reader.size();
    m_tooLarge = size.isValid() && !decodable(size);
    if (m_tooLarge) {
        m_error = tooLargeText(size);
        return false;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        m_error = reader.errorString();
        return false;
    }
    m_error.clear();
    m_undecoded.clear();
    m_source = QPixmap::fromImage(image);
    updatePixmap();
    return true;
}

void PixmapItem::setSourceImage(const QPixmap &pixmap)
{
    m_source = pixmap;
    m_undecoded.clear();
    updatePixmap();
}

QStringList PixmapItem::imageFileFilter()
{
    QStringList formats;
    const QList<QByteArray> supported = QImageReader::supportedImageFormats();
    for (const QByteArray &format : supported)
        formats << QString::fromLatin1(format);
    return formats;
}

QSize PixmapItem::displaySize(const Fraction &width, const Fraction &height) const
{
    const double w = m_source.width() * width.value();
    const double h = m_source.height() * height.value();
    return QSize(roundHalfUp(w), roundHalfUp(h));
}

bool PixmapItem::updatePixmap()
{
    prepareGeometryChange();
    update();
    turnAboutCentre();
    return true;
}

QPainterPath PixmapItem::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), QSizeF(displayedSize())));
    return path;
}

QPointF PixmapItem::localCenter() const
{
    return QRectF(QPointF(0, 0), QSizeF(displayedSize())).center();
}

void PixmapItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const QSize shown = displayedSize();
    if (!m_source.isNull() && !shown.isEmpty()) {
        // The painter scales only what reaches its device, so no picture of the shown
        // size is ever made.
        // Scaled or turned on a page, every dot is worked out for itself: a page drawn
        // in bands has the dots of the page drawn whole.
        const QRectF target(QPointF(0, 0), QSizeF(shown));
        const bool stretched = shown != m_source.size() || painter->deviceTransform().type() > QTransform::TxTranslate;
        if (!stretched || !drawByDotCentres(painter, m_source.toImage(), target)) {
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter->drawPixmap(target, m_source, QRectF(m_source.rect()));
            painter->restore();
        }
    }
    GraphicsCanvasItem::paint(painter, option, widget); // the selection frame
}

CanvasItem *PixmapItem::clone() const
{
    auto *copy = new PixmapItem;
    copy->setPos(pos());
    copy->setZValue(zValue());
    copy->copyFrom(*this);
    copy->m_source = m_source;
    copy->m_undecoded = m_undecoded;
    copy->updatePixmap();
    return copy;
}

bool PixmapItem::load(QDataStream &in, int version)
{
    if (!CanvasItem::load(in, version))
        return false;
    m_source = QPixmap();
    m_undecoded.clear();
    if (!readSourceImage(in))
        return false;
    updatePixmap();
    return true;
}

bool PixmapItem::readSourceImage(QDataStream &in)
{
    kelvane::PictureRecord record;
    if (!kelvane::readPictureRecord(in, record, MaxPictureFileBytes))
        return false;
    if (record.isNull())
        return true;
    // Measured from its header and taken from the file's budget before it is decoded
    // (into 32 bits a pixel, as the label keeps it): a picture larger than a label's
    // pictures may be, or one for which the file's pictures leave no room, ends the read.
    const QSize size = record.size();
    if (size.isValid() && (!takeReadPicture(kelvane::pictureBytes(size)) || !decodable(size)))
        return false;
    QString error;
    const QImage image = record.decode(&error);
    if (!image.isNull()) {
        m_source = QPixmap::fromImage(image);
        return true;
    }
    // The record is whole, only the picture cannot be shown: keep its PNG as read (its
    // bytes count as its picture when its header gave no size), so that saving the label
    // writes it back unchanged, and say so. A BMP is never written back: one that cannot
    // be decoded is a damaged record.
    if (record.format != "png" || (!size.isValid() && !takeReadPicture(record.bytes.size())))
        return false;
    m_undecoded = record.bytes;
    showWarning(nullptr, tr("Warning"), tr("A picture of the label could not be read (%1).").arg(error));
    return true;
}

void PixmapItem::save(QDataStream &out) const
{
    CanvasItem::save(out);
    if (m_source.isNull() && !m_undecoded.isEmpty() && out.version() >= 5) {
        out << qint32(1);
        out.writeRawData(m_undecoded.constData(), int(m_undecoded.size()));
        return;
    }
    out << m_source;
}

void PixmapItem::scale(Fraction sx, Fraction sy)
{
    prepareGeometryChange();
    CanvasItem::scale(sx, sy);
    updatePixmap();
}

void PixmapItem::setRotation(double degrees)
{
    CanvasItem::setRotation(degrees);
    updatePixmap();
}

CanvasItem::PictureMemory PixmapItem::pictureMemory() const
{
    return {qint64(m_source.width()) * m_source.height() * m_source.depth() / 8, m_source.cacheKey()};
}

QSizeF PixmapItem::size() const
{
    const QSizeF dpi = printerDpi();
    return QSizeF(m_source.width() / dpi.width() * width().value(),
                  m_source.height() / dpi.height() * height().value());
}

void PixmapItem::setSize(const QSizeF &inches)
{
    if (m_source.isNull())
        return;
    // The factors that show the picture that many inches wide and high, in thousandths.
    const QSizeF dpi = printerDpi();
    scale(factorTo(inches.width() / m_source.width() * dpi.width(), width()),
          factorTo(inches.height() / m_source.height() * dpi.height(), height()));
}

QRectF PixmapItem::boundingRect() const
{
    return selectionRect(QRectF(QPointF(0, 0), QSizeF(displayedSize())));
}

