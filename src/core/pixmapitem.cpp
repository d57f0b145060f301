#include "pixmapitem.h"

#include "onebit.h"

#include "messages.h"
#include "picturereader.h"
#include "rounding.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGraphicsSceneMouseEvent>
#include <QImageReader>
#include <QPainter>

#include <utility>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PixmapItem", text);
}

QString tooLargeText(const QSize &size)
{
    return QCoreApplication::translate("PixmapItem",
                                       "The picture is too large to load (%1 x %2 pixels).")
        .arg(size.width())
        .arg(size.height());
}

} // namespace

PixmapItem::PixmapItem()
{
}

bool PixmapItem::loadImage(const QString &fileName)
{
    // The file and the picture it decodes to, both held while it decodes, within the
    // program's bound on a picture; the label's own bound is asked when the item is added.
    QSize size;
    const QImage image = kelvane::loadPictureFile(fileName, kelvane::MaxDecodedPictureBytes, &m_error,
                                                  &m_tooLarge, &size);
    if (m_tooLarge && size.isValid())
        m_error = tooLargeText(size);
    if (image.isNull())
        return false;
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
    for (const QByteArray &format : supported) {
        // A drawing is no picture of pixels: the picture reader refuses it.
        if (!format.startsWith("svg"))
            formats << QString::fromLatin1(format);
    }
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
    return readRecord(in, version) && finishLoad();
}

bool PixmapItem::readRecord(QDataStream &in, int version)
{
    if (!CanvasItem::load(in, version))
        return false;
    m_source = QPixmap();
    m_undecoded.clear();
    m_record = kelvane::PictureRecord();
    // The picture's bytes are taken as they are read, and held undecoded until the
    // whole file has read: then its size from its header, decoded (into 32 bits a pixel,
    // as the label keeps it). A picture larger than a label's pictures may be, or one for
    // which the file's pictures leave no room, ends the read before it is decoded.
    kelvane::PictureRecord record;
    if (!kelvane::readPictureRecord(in, record, [this](qint64 bytes) { return takeReadPicture(bytes); }))
        return false;
    if (!record.isNull() && record.size().isValid()
        && (!takeReadPicture(record.decodedBytes()) || !record.isDecodable())) {
        return false;
    }
    m_record = record;
    return true;
}

bool PixmapItem::finishLoad()
{
    const kelvane::PictureRecord record = std::exchange(m_record, kelvane::PictureRecord());
    if (!record.isNull()) {
        QString error;
        const QImage image = record.decode(&error);
        if (!image.isNull()) {
            m_source = QPixmap::fromImage(image);
        } else {
            // The record is whole, only the picture cannot be shown: keep its PNG as read
            // (its bytes count as the item's), so that saving the label writes it back
            // unchanged, and say so. A BMP is never written back: one that cannot be
            // decoded is a damaged record.
            if (record.format != "png")
                return false;
            m_undecoded = record.bytes;
            showWarning(nullptr, tr("Warning"), tr("A picture of the label could not be read (%1).").arg(error));
        }
    }
    updatePixmap();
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
    // A picture kept undecoded is its bytes, the item's own.
    return {qint64(m_source.width()) * m_source.height() * m_source.depth() / 8, m_source.cacheKey(),
            m_undecoded.size()};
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

