#pragma once

#include <QObject>
#include <QPen>
#include <QPolygonF>
#include <QSize>

class QAbstractButton;
class QComboBox;
class QIcon;
class QString;
class QWidget;

// Pictures for the touch-friendly buttons of the side menus: images from the icon
// resources (":/b/..."), painted captions, the red and green status lights, the orange
// press highlight and the small icons of the line lists.

// Gives the button its picture from an image file, with onImagePath (or, when that is
// empty or does not load, the image darkened to three quarters) for the checked state.
// Returns false, leaving the button as it was, when the image does not load.
bool makeButtonPixmap(QAbstractButton *button, const QString &imagePath,
                      const QString &onImagePath);

// Replaces the button's text and icon with one picture: the icon (when given) at the
// left, the caption centred in the rest, in the button's font made smaller until it fits.
void paintButtonCaption(QAbstractButton *button, const QString &text, const QIcon *icon);

// The same over the button's full size (400 x 100 on large screens when margin is 0);
// with a margin above 0 (the width of a widget lying over the button's right end) the
// caption is aligned left and ends at least that far, plus the padding, from the right.
// Installs the press highlight on the button.
void paintScaledButtonCaption(QAbstractButton *button, const QString &text,
                              const QIcon *icon, int margin);
// The side menus hand their icon by reference; a null icon paints the caption alone.
void paintScaledButtonCaption(QAbstractButton *button, const QString &text, const QIcon &icon,
                              int margin);

// Fills red and green from ":/b/redlight.png" and ":/b/greenlight.png" (pure green
// pixels made transparent) and shows the red one on the button.
void statusLightIcon(QAbstractButton *button, QIcon &red, QIcon &green);
// The same for menus that keep the two lights behind pointers.
void statusLightIcon(QAbstractButton *button, QIcon *red, QIcon *green);

// Tints a widget orange while a mouse button is held on it (enabled widgets only).
class ButtonPressEventHandler : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs the one process-wide ButtonPressEventHandler on the widget.
void installButtonPressHandler(QWidget *widget);

// Icons for the line-width and line-style lists: a polyline drawn about the centre.
QIcon makePolylineIcon(QSize size, const QPen &pen, const QPolygonF &points);
QIcon makePenIcon(QSize size, int width, Qt::PenStyle style);

// Turns each entry of the combo box into a picture of its text, left-aligned, in the
// combo's font made smaller until the text fits the icon width (the combo's width less
// 28), but never below minimumComboTextPointSize: a name that is still too long widens
// every picture, and the open list shows it whole. The names stay as the entries'
// accessible texts, so a second call (after the combo was resized) makes the pictures
// again from them.
void makeComboTextIcons(QComboBox *combo);

// The smallest point size that the caption painters shrink a font to.
constexpr int minimumCaptionPointSize = 1;
// The smallest point size of a combo entry's picture: ordinary dialog text.
constexpr int minimumComboTextPointSize = 8;
