#pragma once

#include "graphicscanvasitem.h"
#include "canvasitem.h"
#include "picturereader.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QStringList>

// A picture on the label: an image the user imports, kept as loaded (the source image)
// and shown scaled by the item's two factors and rotated about its centre. Width and
// height are scale factors of the source image's pixel size (1/1: one pixel per dot).
//
// The scaled picture is drawn at paint time from the source image, never held: any
// factors within the scale band (0.001 to 1000 each way) cost no memory beyond the
// source. The Qt base holds no picture; it draws only the selection frame.
class PixmapItem : public GraphicsCanvasItem<QGraphicsPixmapItem, CanvasItem>
{
public:
    PixmapItem();

    // Reads an image file (format detected); false, with the item unchanged, when it
    // cannot be read.
    bool loadImage(const QString &fileName);
    // The last reason loadImage() failed, for the caller's message.
    QString errorString() const { return m_error; }
    // loadImage() last refused a picture too large to decode; errorString() then is the
    // program's own message, with the picture's size.
    bool wasTooLarge() const { return m_tooLarge; }
    const QPixmap &sourceImage() const { return m_source; }
    void setSourceImage(const QPixmap &pixmap);
    static QStringList imageFileFilter();

    bool updatePixmap();
    // The size the picture shows at, in dots: the source's pixel size times the factors,
    // each side rounded.
    QSize displayedSize() const { return displaySize(width(), height()); }

    CanvasItem *clone() const override;
    bool load(QDataStream &in, int version) override;
    void save(QDataStream &out) const override;
    void scale(Fraction sx, Fraction sy) override;
    void setRotation(double degrees) override;
    // The source, shared by every copy of the item; scaling costs nothing.
    PictureMemory pictureMemory() const override;
    QSizeF size() const override;
    void setSize(const QSizeF &inches) override;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    QPointF localCenter() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return ItemType::Pixmap; }

protected:
    bool readRecord(QDataStream &in, int version) override;
    bool finishLoad() override;

private:
    QSize displaySize(const Fraction &width, const Fraction &height) const;

    QPixmap m_source;
    QByteArray m_undecoded; // a stored picture this program could not decode, kept as read
    kelvane::PictureRecord m_record; // while a label file reads: the picture, not yet decoded
    QString m_error;
    bool m_tooLarge = false;
};
