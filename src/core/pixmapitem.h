#pragma once

#include "graphicscanvasitem.h"
#include "canvasitem.h"

#include <QGraphicsPixmapItem>
#include <QPixmap>
#include <QStringList>

// A picture on the label: an image the user imports, kept as loaded (the source image)
// and shown scaled by the item's two factors and rotated about its centre. Width and
// height are scale factors of the source image's pixel size (1/1: one pixel per dot).
class PixmapItem : public GraphicsCanvasItem<QGraphicsPixmapItem, CanvasItem>
{
public:
    PixmapItem();

    // Reads an image file (format detected); false, with the item unchanged, when it
    // cannot be read.
    bool loadImage(const QString &fileName);
    // The last reason loadImage() failed, for the caller's message.
    QString errorString() const { return m_error; }
    const QPixmap &sourceImage() const { return m_source; }
    void setSourceImage(const QPixmap &pixmap);
    static QStringList imageFileFilter();

    bool updatePixmap();

    CanvasItem *clone() const override;
    bool load(QDataStream &in, int version) override;
    void save(QDataStream &out) const override;
    void scale(Fraction sx, Fraction sy) override;
    void setRotation(double degrees) override;
    QSizeF size() const override;
    void setSize(const QSizeF &inches) override;

    QRectF boundingRect() const override;
    int type() const override { return ItemType::Pixmap; }

    // Largest displayed picture, per side, in pixels: scale factors that would show it
    // larger are refused like factors out of range.
    static constexpr int MaxDisplaySide = 65536;

private:
    bool readSourceImage(QDataStream &in);
    QSize displaySize(const Fraction &width, const Fraction &height) const;
    static bool fitsDisplay(const QSize &size);

    QPixmap m_source;
    QByteArray m_undecoded; // a stored picture this program could not decode, kept as read
    QString m_error;
};
