#pragma once

#include <QProxyStyle>

class QCommonStyle;
class QStyleOptionSlider;

// The program's own widget style, in both settings: Fusion with scroll bars 30 pixels
// wide whose buttons are framed by 48 x 48 pictures, and combo boxes whose arrow area
// is a fixed 9 (or, editable, 31) pixels wide.
class TouchScreenStyle : public QProxyStyle
{
    Q_OBJECT
public:
    TouchScreenStyle();
    ~TouchScreenStyle() override;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // The frame picture of a scroll-bar button (48 x 48, six indexed colours:
    // 0 transparent, 1 cut corner, 2 outline, 3 highlight, 4 shadow, 5 text).
    enum FrameSide { LeftFrame, RightFrame, UpFrame, DownFrame };
    static QImage buttonFrame(FrameSide side);

private:
    void drawScrollBar(const QStyleOptionSlider *option, QPainter *painter,
                       const QWidget *widget) const;
    QCommonStyle *m_common;
};
