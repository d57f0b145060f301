/*
 * Paints scroll bars itself and leaves other painting to Fusion, the style that the proxy wraps.
 * Fusion places the parts of the bar, and drawScrollBar() paints background, groove, slider and
 * buttons in that order, later parts over earlier ones. Its colours are derived from the palette
 * anew in each call, and a button's outline is the picture from buttonFrame() with its colour
 * table replaced. Combo boxes are only measured here, starting from the rectangles of a plain
 * QCommonStyle instead of Fusion's.
 */
#include "touchscreenstyle.h"

#include <QComboBox>
#include <QCommonStyle>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace {

constexpr int frameSize = 48;

// A with each of red, green and blue taken f percent from A and the rest from B.
QColor mix(const QColor &a, const QColor &b, int f)
{
    // Starting from a copy keeps the alpha of A. Each product is divided before the sum, so
    // fractions are lost twice: 200 and 100 at 70 percent give 140 + 30 = 170, but 255 and 255 at
    // 50 give 127 + 127 = 254.
    QColor c = a;
    c.setRed(a.red() * f / 100 + b.red() * (100 - f) / 100);
    c.setGreen(a.green() * f / 100 + b.green() * (100 - f) / 100);
    c.setBlue(a.blue() * f / 100 + b.blue() * (100 - f) / 100);
    return c;
}

// Keeps the button's hue and multiplies saturation and value. The cap is needed because
// QColor::fromHsv() returns an invalid colour above 255: saturation 100 times 3.0 is 300 and
// becomes 255. A grey has hue -1 and saturation 0, so it stays grey.
QColor scaledHsv(const QColor &button, double saturation, double value)
{
    return QColor::fromHsv(button.hsvHue(), std::min(255, int(button.hsvSaturation() * saturation)),
                           std::min(255, int(button.value() * value)));
}

struct Colours
{
    QColor button, dark, groove, darkOutline, corner, gripShadow, gradientStart, gradientStop;
};

Colours coloursOf(const QStyleOption *option, const QWidget *widget)
{
    Colours c;
    c.button = option->palette.button().color();
    c.dark = scaledHsv(c.button, 1.9, 0.7);
    c.groove = scaledHsv(c.button, 2.6, 0.9);
    c.darkOutline = scaledHsv(c.button, 3.0, 0.6);
    // The widget's own background role goes before the option's window colour. The corner colour
    // is half this and half outline, which softens the step where a button's corner is cut.
    const QColor background =
        widget ? widget->palette().color(widget->backgroundRole()) : option->palette.window().color();
    c.corner = mix(background, c.darkOutline, 50);
    c.gripShadow = c.groove.darker(110);
    c.gradientStart = c.button.lighter(108);
    c.gradientStop = mix(c.button.darker(108), c.dark.lighter(150), 70);
    return c;
}

enum GradientDirection { TopDown, LeftRight };

// Fills rect with a gradient through its centre line, using the stops of the palette's
// button gradient when it has one.
void fillGradient(QPainter *painter, const QRect &rect, const QStyleOption *option,
                  const QColor &start, const QColor &stop, GradientDirection direction)
{
    const QPointF from = direction == TopDown ? QPointF(rect.center().x(), rect.top())
                                              : QPointF(rect.left(), rect.center().y());
    const QPointF to = direction == TopDown ? QPointF(rect.center().x(), rect.bottom())
                                            : QPointF(rect.right(), rect.center().y());
    QLinearGradient gradient(from, to);
    // Null unless the palette's button brush is itself a gradient. With such a brush start and
    // stop go unused, so a caller's lighter hover colours have an effect only with a plain one.
    const QGradient *own = option->palette.button().gradient();
    if (own)
        gradient.setStops(own->stops());
    else {
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, stop);
    }
    painter->fillRect(rect, gradient);
}

} // namespace

// QProxyStyle takes ownership of the Fusion style passed to it, whereas m_common belongs to this
// object and is deleted in the destructor.
TouchScreenStyle::TouchScreenStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    , m_common(new QCommonStyle)
{
}

TouchScreenStyle::~TouchScreenStyle()
{
    delete m_common;
}

int TouchScreenStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                  const QWidget *widget) const
{
    if (metric == PM_ScrollBarExtent)
        return 30;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect TouchScreenStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                       SubControl subControl, const QWidget *widget) const
{
    // Stays null for anything but a combo box, and a null rectangle is what hands the request to
    // Fusion at the end. A combo box part for which QCommonStyle gives a null rectangle goes there
    // too.
    QRect r;
    if (control == CC_ComboBox) {
        r = m_common->subControlRect(control, option, subControl, widget);
        // Without a widget, or over a QComboBox that is not editable, the box counts as
        // not editable; any other widget drawing a combo box gets the editable widths.
        const auto *combo = qobject_cast<const QComboBox *>(widget);
        const bool editable = widget && !(combo && !combo->isEditable());
        const int arrow = editable ? 31 : 9;
        if (subControl == SC_ComboBoxEditField) {
            const int fw = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
            const QRect o = option->rect;
            // With a frame width of 2, a 100 x 24 box that is not editable gets a field 100 - 9 -
            // 4 = 87 wide and 20 high, and the margin below takes 2 more from its left, leaving
            // 85.
            r = QRect(o.x() + fw, o.y() + fw, o.width() - arrow - 2 * fw, o.height() - 2 * fw);
            const auto *box = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            if (box && !box->editable) {
                r.adjust(2, 0, 0, 0);
                if (box->state & (State_Sunken | State_On))
                    r.adjust(1, 1, 1, 1);
            }
            r = visualRect(option->direction, option->rect, r);
        } else if (subControl == SC_ComboBoxArrow) {
            // QCommonStyle has already mirrored this rectangle for right-to-left. Mirroring it
            // back lets the next line trim from the same edge in both directions, and the last
            // call mirrors the result again. The width becomes exactly arrow: for 9, left is right
            // - 8.
            r = visualRect(option->direction, option->rect, r);
            r.setLeft(r.right() - (arrow - 1));
            r = visualRect(option->direction, option->rect, r);
        }
    }
    if (r.isNull())
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    return r;
}

// Stores an index in each pixel, not a colour, so drawScrollBar() can recolour the picture through
// its table. The inside stays at index 0, transparent, and shows the fill painted below it.
QImage TouchScreenStyle::buttonFrame(FrameSide side)
{
    QImage image(frameSize, frameSize, QImage::Format_Indexed8);
    image.setColorCount(6);
    image.setColor(0, qRgba(0, 0, 0, 0));
    image.setColor(1, qRgb(0xBF, 0xBF, 0xBF));
    image.setColor(2, qRgb(0x97, 0x97, 0x97));
    image.setColor(3, qRgb(0xFA, 0xFA, 0xFA));
    image.setColor(4, qRgb(0x97, 0x97, 0x97));
    image.setColor(5, qRgb(0, 0, 0));
    const int last = frameSize - 1;
    for (int y = 0; y < frameSize; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < frameSize; ++x) {
            uchar index = 0;
            // The order of these tests settles the pixels that two lines share: the outline goes
            // first, and shadow goes before highlight, as at (1, 46) and (46, 1).
            if (x == 0 || y == 0 || x == last || y == last)
                index = 2;
            else if (y == last - 1 || x == last - 1)
                index = 4;
            else if (y == 1 || x == 1)
                index = 3;
            line[x] = index;
        }
    }
    // The corners away from the groove are cut over three pixels.
    const bool cutLeft = side == LeftFrame;
    const bool cutRight = side == RightFrame;
    const bool cutTop = side == UpFrame;
    const bool cutBottom = side == DownFrame;
    // Must run after the edges are set, since it overwrites them. Of the six pixels in a corner
    // triangle, the three with dx + dy below 2 turn transparent, and the three on the diagonal,
    // (2, 0), (1, 1) and (0, 2), take the corner colour.
    const auto cut = [&](bool right, bool bottom) {
        for (int dy = 0; dy < 3; ++dy) {
            for (int dx = 0; dx < 3 - dy; ++dx) {
                const int x = right ? last - dx : dx;
                const int y = bottom ? last - dy : dy;
                image.scanLine(y)[x] = dx + dy == 2 ? 1 : 0;
            }
        }
    };
    if (cutLeft || cutTop)
        cut(false, false);
    if (cutRight || cutTop)
        cut(true, false);
    if (cutLeft || cutBottom)
        cut(false, true);
    if (cutRight || cutBottom)
        cut(true, true);
    return image;
}

void TouchScreenStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                          QPainter *painter, const QWidget *widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            drawScrollBar(slider, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void TouchScreenStyle::drawScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                                     const QWidget *widget) const
{
    painter->save();
    const bool enabled = option->state & State_Enabled;
    const bool rightToLeft = option->direction == Qt::RightToLeft;
    const bool horizontal = option->orientation == Qt::Horizontal;
    const bool sunken = option->state & State_Sunken;
    const Colours c = coloursOf(option, widget);

    painter->fillRect(option->rect, option->palette.window());
    const QRect subLine = proxy()->subControlRect(CC_ScrollBar, option, SC_ScrollBarSubLine, widget);
    const QRect addLine = proxy()->subControlRect(CC_ScrollBar, option, SC_ScrollBarAddLine, widget);
    const QRect sliderRect = proxy()->subControlRect(CC_ScrollBar, option, SC_ScrollBarSlider, widget);
    const QRect groove = proxy()->subControlRect(CC_ScrollBar, option, SC_ScrollBarGroove, widget);

    if (option->subControls & SC_ScrollBarGroove) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(c.groove);
        painter->drawRect(groove);
        painter->setPen(c.darkOutline);
        if (horizontal) {
            painter->drawLine(groove.topLeft(), groove.topRight());
            painter->drawLine(groove.bottomLeft(), groove.bottomRight());
        } else {
            painter->drawLine(groove.topLeft(), groove.bottomLeft());
            painter->drawLine(groove.topRight(), groove.bottomRight());
        }
    }

    if ((option->subControls & SC_ScrollBarSlider) && sliderRect.isValid()) {
        const QRect r = horizontal ? sliderRect.adjusted(-1, 0, 0, -1)
                                   : sliderRect.adjusted(0, -1, -1, 0);
        const bool hover = (option->activeSubControls & SC_ScrollBarSlider)
                           && (option->state & State_MouseOver);
        QColor start = c.gradientStart;
        QColor stop = c.gradientStop;
        if (sunken || (enabled && hover)) {
            start = start.lighter(110);
            stop = stop.lighter(110);
        }
        const GradientDirection across = horizontal ? TopDown : LeftRight;
        fillGradient(painter, r, option, start, stop, across);
        painter->setPen(QPen(c.darkOutline, 0));
        painter->setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect() covers one pixel more than the rectangle's width and
        // height, so one is taken off both to keep the outline inside r.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        if (enabled) {
            painter->setPen(c.gradientStop);
            painter->drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
            painter->drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
            painter->setPen(c.gradientStart);
            painter->drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
            painter->drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        }
        // Three pairs of grip lines across the middle of the slider.
        const QPoint centre = r.center();
        for (const int d : {-3, 0, 3}) {
            if (horizontal) {
                // With the centre at 50 the dark lines fall at 47, 50 and 53, with a light one
                // beside each at 48, 51 and 54, which makes the grip look engraved.
                const int x = centre.x() + d;
                painter->setPen(QPen(c.gripShadow, 1));
                painter->drawLine(x, r.top() + 4, x, r.bottom() - 4);
                painter->setPen(option->palette.light().color());
                painter->drawLine(x + 1, r.top() + 4, x + 1, r.bottom() - 4);
            } else {
                const int y = centre.y() + d;
                painter->setPen(QPen(c.gripShadow, 1));
                painter->drawLine(r.left() + 4, y, r.right() - 4, y);
                painter->setPen(option->palette.light().color());
                painter->drawLine(r.left() + 4, y + 1, r.right() - 4, y + 1);
            }
        }
    }

    const auto drawButton = [&](SubControl which, const QRect &rect) {
        if (!(option->subControls & which) || !rect.isValid())
            return;
        // State_Sunken holds for the whole bar, so the button must also be the active part.
        // Without that test, holding one button would show both pressed.
        const bool pressed = (option->activeSubControls & which) && sunken;
        const bool first = which == SC_ScrollBarSubLine;
        if (enabled) {
            // The fill stops one pixel short of the edge, where the transparent corner pixels of
            // the frame lie. A disabled button gets no fill, and what was painted before shows
            // through.
            const QRect inner = rect.adjusted(1, 1, -1, -1);
            if (pressed)
                painter->fillRect(inner, c.gradientStop.darker(120));
            else
                fillGradient(painter, inner, option, c.gradientStart.lighter(105), c.gradientStop,
                             horizontal ? TopDown : LeftRight);
        }
        FrameSide side;
        PrimitiveElement arrow;
        if (horizontal) {
            // Right-to-left swaps the ends. The subtract button is the left one for left-to-right
            // (true != false) and the right one otherwise (true != true), so frame and arrow
            // follow the side it is on.
            const bool left = first != rightToLeft;
            side = left ? LeftFrame : RightFrame;
            arrow = left ? PE_IndicatorArrowLeft : PE_IndicatorArrowRight;
        } else {
            side = first ? UpFrame : DownFrame;
            arrow = first ? PE_IndicatorArrowUp : PE_IndicatorArrowDown;
        }
        QImage frame = buttonFrame(side);
        // Entry 0 is not replaced and has to stay transparent. When pressed, the highlight gets
        // darker than the shadow, 140 against 120, which turns the raised look into a sunken one.
        frame.setColor(1, c.corner.rgb());
        frame.setColor(2, c.darkOutline.rgb());
        frame.setColor(3, (pressed ? c.gradientStop.darker(140) : c.gradientStart.lighter(105)).rgb());
        frame.setColor(4, (pressed ? c.gradientStop.darker(120) : c.gradientStop).rgb());
        frame.setColor(5, option->palette.text().color().rgb());
        // Nearest pixels keep the one-pixel outline and highlight lines crisp.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(rect, frame);
        // Copying into a plain QStyleOption keeps state, palette and direction, and only the
        // rectangle changes. A 30 x 30 button leaves 25 x 25 for the arrow.
        QStyleOption arrowOption = *option;
        arrowOption.rect = rect.adjusted(3, 3, -2, -2);
        proxy()->drawPrimitive(arrow, &arrowOption, painter, widget);
    };
    drawButton(SC_ScrollBarSubLine, subLine);
    drawButton(SC_ScrollBarAddLine, addLine);
    painter->restore();
}
