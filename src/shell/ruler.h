#pragma once

#include <QColor>
#include <QWidget>

// A ruler in inches or millimetres beside the label view: numbered major ticks with
// finer subdivisions, a shaded band beyond the end of the label and two markers at the
// edges of the selection. The main window tells it how many units the view shows
// across (size), how long the label is (documentSize), where the label's origin lies
// in the view (zeroPosition) and where the selection lies; the ruler spaces its numbers
// so that they do not collide.
class Ruler : public QWidget
{
    Q_OBJECT
public:
    enum Units { Inches = 0, Millimeters = 1 };
    Q_ENUM(Units)

private:
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
    Q_PROPERTY(Units unitsType READ unitsType WRITE setUnitsType)
    // QWidget's own "size" property is the widget's size in pixels, so the number of
    // units across is published as "rulerSize" (set with setSize).
    Q_PROPERTY(qreal rulerSize READ rulerSize WRITE setSize)
    Q_PROPERTY(qreal documentSize READ documentSize WRITE setDocumentSize)
    Q_PROPERTY(int zeroPosition READ zeroPosition WRITE setZeroPosition)
    Q_PROPERTY(QColor shadedColor READ shadedColor WRITE setShadedColor)
    Q_PROPERTY(QColor tickmarksColor READ tickmarksColor WRITE setTickmarksColor)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor)
    Q_PROPERTY(int selectionMarkerWidth READ selectionMarkerWidth WRITE setSelectionMarkerWidth)

public:
    Ruler(Qt::Orientation orientation, Units units, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    Units unitsType() const { return m_units; }
    // Converts size and documentSize into the new unit.
    void setUnitsType(Units units);
    qreal rulerSize() const { return m_size; }
    void setSize(qreal size);
    qreal documentSize() const { return m_documentSize; }
    void setDocumentSize(qreal size);
    int zeroPosition() const { return -m_offset; }
    void setZeroPosition(int position);
    QColor shadedColor() const { return m_shadedColor; }
    void setShadedColor(const QColor &color);
    QColor tickmarksColor() const { return m_tickmarksColor; }
    void setTickmarksColor(const QColor &color);
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor &color);
    int selectionMarkerWidth() const { return m_selectionMarkerWidth; }
    void setSelectionMarkerWidth(int width);

    void setRulerFont(const QFont &font);
    // Fixes the ruler's height (horizontal) or width (vertical); unless the font is
    // fixed, the font grows or shrinks with it.
    void setThickness(int thickness);
    void setFixedFont(bool fixed) { m_fixedFont = fixed; }

    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    int majorStep() const { return m_majorStep; }
    int subdivisions() const { return m_subdivisions; }

    // Units between numbered ticks and their subdivisions for a minimum step in units.
    static void chooseTickStep(qreal minimum, Units units, int *majorStep, int *subdivisions);
    // Length in pixels of the tick at subdivision index i of a major step.
    int tickLength(int i) const;
    // Pixel positions along the ruler of the ticks and numbers that paintEvent draws.
    QList<int> tickPositions() const;
    QList<QPair<int, int>> numberPositions() const; // (pixel, value)

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(16, 16); }
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void translateRuler(const QPoint &origin);
    void setSelectionStart(int position);
    void setSelectionEnd(int position);
    void setSelectionStart(const QPoint &position);
    void setSelectionEnd(const QPoint &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int length() const;
    int thickness() const;
    // Pixels per major step, or 0 while the ruler has no usable scale.
    qreal majorPixels() const;
    // The ticks that paintEvent draws, as (pixel, subdivision index within a major step).
    QList<QPair<int, int>> ticks() const;
    void updateTickStep();

    Qt::Orientation m_orientation;
    Units m_units;
    qreal m_size = 4.0;
    qreal m_documentSize = 4.0;
    int m_offset = 0;
    QColor m_shadedColor = Qt::gray;
    QColor m_tickmarksColor = Qt::black;
    QColor m_selectionColor = Qt::green;
    int m_selectionMarkerWidth = 3;
    QColor m_backgroundColor;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    int m_majorStep = 0;
    int m_subdivisions = 16;
    bool m_fixedFont = true;
};
