#pragma once

#include "fraction.h"

#include <QGraphicsView>

// The label view: shows the label scene, whose units are printer dots, at an exact zoom
// (screen pixels per dot). The zoom changes in steps of the configured zoom increment
// (zoom buttons, mouse wheel) or fits the whole label into the window; every change is
// announced with zoomSignal, which the main window uses to resize the rulers.
class DisplayView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit DisplayView(QWidget *parent = nullptr);

    Fraction zoom() const { return m_zoom; }
    // Sets the zoom and the view's scale to it; emits zoomSignal in every case.
    void setZoom(Fraction zoom);
    // One step in (below 100) or out (above 0.01).
    void zoomIn();
    void zoomOut();
    // Fits a canvas of that size in dots into the largest viewport, at a zoom of three
    // or more significant decimal digits that never rounds up. A canvas or viewport
    // without area has no fit and changes nothing.
    void zoomFit(QSize canvas);

signals:
    void zoomSignal(double factor);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Fraction m_zoom{1, 1};
    QSize m_viewportSize{-1, -1};
    // Wheel movement short of a whole notch (high-resolution wheels, touchpads).
    int m_wheelRemainder = 0;
};
