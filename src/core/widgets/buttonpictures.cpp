#include "buttonpictures.h"

#include "picturereader.h"
#include "screen.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGraphicsColorizeEffect>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// The smallest size a font is made: the point size for a font sized in points, as many
// pixels as that point size takes for one sized in pixels (pointSize() -1); never
// larger than the font.
QFont smallestOf(const QFont &font, int points)
{
    QFont smallest = font;
    if (font.pointSize() > 0) {
        smallest.setPointSize(qMin(font.pointSize(), points));
    } else {
        QFont inPoints = font;
        inPoints.setPointSize(points);
        smallest.setPixelSize(qMin(font.pixelSize(), qMax(1, QFontInfo(inPoints).pixelSize())));
    }
    return smallest;
}

// One step smaller, by a point or a pixel; false when the font is at its smallest.
bool shrinkFont(QFont &font, const QFont &smallest)
{
    if (font.pointSize() > 0) {
        if (font.pointSize() <= smallest.pointSize())
            return false;
        font.setPointSize(font.pointSize() - 1);
        return true;
    }
    if (font.pixelSize() > smallest.pixelSize()) {
        font.setPixelSize(font.pixelSize() - 1);
        return true;
    }
    return false;
}

// A transparent pixmap of the logical size, sharp on the button's screen.
QPixmap transparentPixmap(QSize size, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QSize logicalSize(const QPixmap &pixmap)
{
    return pixmap.deviceIndependentSize().toSize();
}

// Draws text into a picture of the given size, making the font smaller until the text's
// bounds end before limit, or until the font is at the smallest point size (the last
// try stays).
QPixmap fitCaption(QSize size, qreal ratio, QFont font, const QString &text, int left,
                   int alignment, int limit, int smallestPoints = minimumCaptionPointSize)
{
    const QFont smallest = smallestOf(font, smallestPoints);
    const QRect area(QPoint(left, 0), QPoint(size.width() - 1, size.height() - 1));
    forever {
        QPixmap pixmap = transparentPixmap(size, ratio);
        QPainter painter(&pixmap);
        painter.setBackground(Qt::NoBrush);
        painter.setFont(font);
        QRect bounds;
        painter.drawText(area, alignment, text, &bounds);
        painter.end();
        if (bounds.right() < limit || !shrinkFont(font, smallest))
            return pixmap;
    }
}

// The caption must end before captionEnd (the picture's width when it may fill it).
void paintCaption(QAbstractButton *button, QSize size, const QString &text, const QIcon *icon,
                  QSize iconRequest, int alignment, int captionEnd)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const qreal ratio = button->devicePixelRatioF();
    button->setText(QString());
    QPixmap iconPixmap;
    if (icon && !icon->isNull())
        iconPixmap = icon->pixmap(iconRequest, ratio, QIcon::Normal, QIcon::Off);
    const QSize iconSize = iconPixmap.isNull() ? QSize() : logicalSize(iconPixmap);
    QPixmap picture = fitCaption(size, ratio, button->font(), text,
                                 iconPixmap.isNull() ? 0 : iconSize.width(), alignment, captionEnd);
    if (!iconPixmap.isNull()) {
        QPainter painter(&picture);
        painter.drawPixmap(QPointF(0, (size.height() - iconSize.height()) / 2), iconPixmap);
    }
    button->setIconSize(size);
    button->setIcon(QIcon(picture));
}

ButtonPressEventHandler &pressHandler()
{
    static ButtonPressEventHandler handler;
    return handler;
}

// A button's picture: the icon with its normal and checked faces, and its logical size.
struct ButtonPicture
{
    QIcon icon;
    QSize target;
};

// Decodes and scales the images into a button picture; an empty one when the image does
// not load.
ButtonPicture loadButtonPicture(const QString &imagePath, const QString &onImagePath, bool large,
                                qreal ratio, const QColor &buttonColor)
{
    QImage image = kelvane::loadPictureFile(imagePath, kelvane::MaxIconPictureBytes);
    if (image.isNull())
        return {};
    const QSize own = image.size();
    QSize target(48, 48);
    if (own == QSize(48, 48) || own == QSize(96, 48))
        target = own;
    else if (own == QSize(500, 250))
        target = large ? QSize(180, 90) : QSize(96, 48);
    else if (own == QSize(256, 256) && large)
        target = QSize(90, 90);
    // The pictures are made at the screen's own pixels, so they stay sharp when the
    // desktop is scaled; their logical size is the target size.
    const QSize pixels = (QSizeF(target) * ratio).toSize();
    if (image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage onImage = onImagePath.isEmpty() ? QImage() : kelvane::loadPictureFile(onImagePath, kelvane::MaxIconPictureBytes);
    if (!onImage.isNull()) {
        if (onImage.size() != pixels)
            onImage = onImage.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // The picture darkened to three quarters and fully opaque, as a pressed face.
        // Its see-through parts are first laid on the button's own colour, so that they
        // darken with it instead of turning black.
        onImage = QImage(image.size(), QImage::Format_ARGB32);
        onImage.fill(buttonColor);
        QPainter(&onImage).drawImage(0, 0, image);
        for (int y = 0; y < onImage.height(); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(onImage.scanLine(y));
            for (int x = 0; x < onImage.width(); ++x) {
                const QRgb p = line[x];
                line[x] = qRgba(qRed(p) * 3 / 4, qGreen(p) * 3 / 4, qBlue(p) * 3 / 4, 255);
            }
        }
    }

    ButtonPicture picture;
    image.setDevicePixelRatio(ratio);
    onImage.setDevicePixelRatio(ratio);
    picture.icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
    picture.icon.addPixmap(QPixmap::fromImage(onImage), QIcon::Normal, QIcon::On);
    picture.target = target;
    return picture;
}

// Gives the button the picture; false, leaving the button as it was, for an empty one.
bool showButtonPicture(QAbstractButton *button, const ButtonPicture &picture, bool large)
{
    if (picture.icon.isNull())
        return false;

    button->setText(QString());
    button->setIconSize(picture.target);
    button->setIcon(picture.icon);
    if (large && picture.target == QSize(90, 90)) {
        button->setFixedSize(90, 90);
    } else if (large && picture.target == QSize(180, 90)) {
        button->setMinimumWidth(200);
        button->setFixedHeight(90);
    }
    return true;
}

} // namespace

bool makeButtonPixmap(QAbstractButton *button, const QString &imagePath,
                      const QString &onImagePath)
{
    const bool large = kelvane::isLargeScreen();
    const qreal ratio = button->devicePixelRatioF();
    const QColor buttonColor = button->palette().color(QPalette::Button);
    // The program's own images (resources, ":/...") do not change while it runs: each is
    // decoded and scaled once, however many buttons and pages show it (every page's lock
    // button, the pages of each new window). A file on disc is read each time.
    const auto isResource = [](const QString &path) { return path.isEmpty() || path.startsWith(QLatin1Char(':')); };
    if (!isResource(imagePath) || !isResource(onImagePath))
        return showButtonPicture(button, loadButtonPicture(imagePath, onImagePath, large, ratio, buttonColor), large);
    static QHash<QString, ButtonPicture> made;
    const QString key = QStringLiteral("%1\n%2\n%3\n%4\n%5")
                            .arg(imagePath, onImagePath, QString::number(large), QString::number(ratio),
                                 buttonColor.name(QColor::HexArgb));
    auto found = made.constFind(key);
    if (found == made.cend())
        found = made.insert(key, loadButtonPicture(imagePath, onImagePath, large, ratio, buttonColor));
    return showButtonPicture(button, *found, large);
}

void paintButtonCaption(QAbstractButton *button, const QString &text, const QIcon *icon)
{
    const QSize size(button->width() - 8, button->height() - 8);
    paintCaption(button, size, text, icon, size, Qt::AlignCenter, size.width());
}

void paintScaledButtonCaption(QAbstractButton *button, const QString &text, const QIcon *icon,
                              int margin)
{
    QSize size = button->size();
    if (kelvane::isLargeScreen() && margin == 0)
        size = QSize(400, 100);
    int alignment = Qt::AlignCenter;
    int captionEnd = size.width();
    if (margin > 0) {
        // The button centres its picture: a picture narrowed by the whole margin would
        // still reach half of it into the widget that lies over the button's right end.
        // So the picture keeps the button's width less its padding, and the caption,
        // aligned left, ends before the margin.
        size.rwidth() -= 12;
        captionEnd = size.width() - margin;
        alignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
    paintCaption(button, size, text, icon, button->size(), alignment, captionEnd);
    installButtonPressHandler(button);
}

void paintScaledButtonCaption(QAbstractButton *button, const QString &text, const QIcon &icon,
                              int margin)
{
    paintScaledButtonCaption(button, text, &icon, margin);
}

void statusLightIcon(QAbstractButton *button, QIcon *red, QIcon *green)
{
    QIcon r;
    QIcon g;
    statusLightIcon(button, r, g);
    if (red)
        *red = r;
    if (green)
        *green = g;
}

void statusLightIcon(QAbstractButton *button, QIcon &red, QIcon &green)
{
    const auto light = [](const QString &path) {
        QPixmap pixmap = QPixmap::fromImage(kelvane::loadPictureFile(path, kelvane::MaxIconPictureBytes));
        if (!pixmap.isNull())
            pixmap.setMask(pixmap.createMaskFromColor(QColor(0, 255, 0), Qt::MaskInColor));
        return QIcon(pixmap);
    };
    red = light(QStringLiteral(":/b/redlight.png"));
    green = light(QStringLiteral(":/b/greenlight.png"));
    button->setIcon(red);
}

bool ButtonPressEventHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::MouseButtonPress) {
            if (widget->isEnabled()) {
                auto *effect = new QGraphicsColorizeEffect;
                effect->setColor(QColor(255, 88, 0));
                widget->setGraphicsEffect(effect);
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            widget->setGraphicsEffect(nullptr);
        }
    }
    return QObject::eventFilter(watched, event);
}

void installButtonPressHandler(QWidget *widget)
{
    widget->installEventFilter(&pressHandler());
}

QIcon makePolylineIcon(QSize size, const QPen &pen, const QPolygonF &points)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.translate(size.width() / 2, size.height() / 2);
    painter.setPen(pen);
    painter.drawPolyline(points);
    painter.end();
    return QIcon(pixmap);
}

QIcon makePenIcon(QSize size, int width, Qt::PenStyle style)
{
    const QPen pen(QBrush(Qt::black, Qt::SolidPattern), width, style, Qt::SquareCap,
                   Qt::SvgMiterJoin);
    const qreal half = size.width() / 2;
    return makePolylineIcon(size, pen, QPolygonF({QPointF(-half, 0), QPointF(half, 0)}));
}

void makeComboTextIcons(QComboBox *combo)
{
    QStringList names;
    for (int i = 0; i < combo->count(); ++i) {
        const QString text = combo->itemText(i);
        names << (text.isEmpty() ? combo->itemData(i, Qt::AccessibleTextRole).toString() : text);
    }
    // The width the list shows (its own width less 28, or less where its style draws a
    // wider arrow), or what the longest name needs at the smallest size.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    int width = qMin(combo->width() - 28, field.width());
    const QFontMetrics metrics(smallestOf(combo->font(), minimumComboTextPointSize));
    for (const QString &name : std::as_const(names))
        width = qMax(width, metrics.horizontalAdvance(name) + 1);
    const QSize size(width, combo->iconSize().height());
    combo->setIconSize(size);
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const qreal ratio = combo->devicePixelRatioF();
    for (int i = 0; i < combo->count(); ++i) {
        combo->setItemText(i, QString());
        combo->setItemData(i, names.at(i), Qt::AccessibleTextRole);
        // The text fits when the picture is wider than the text's bounds, which start
        // at 0: a text exactly as wide as the picture is made smaller.
        const QPixmap pixmap = fitCaption(size, ratio, combo->font(), names.at(i), 0,
                                          Qt::AlignLeft | Qt::AlignVCenter, size.width() - 1,
                                          minimumComboTextPointSize);
        combo->setItemIcon(i, QIcon(pixmap));
    }
}
