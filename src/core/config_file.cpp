// The settings section of a label file: the label setup the label was designed for and
// the printer resolution it was made with.

#include "config.h"

#include "messages.h"
#include "streamversion.h"

#include <QDataStream>

#include <cmath>

namespace {

// The section as it stands in the stream.
struct Section
{
    bool userSelect = false;
    double width = 0.0;  // inches (dots in files before 2000019)
    double length = 0.0;
    qint32 widthDots = 0;
    qint32 lengthDots = 0;
    qint32 labelType = 0;
    qint32 ribbonType = 0;
    QString scale;
    QString zoom;
    bool dynamicLength = false;
    qint32 orientation = 0;
    qint32 units = 0;
    bool snapToGrid = false;
    QSizeF usGrid;
    QSizeF metricGrid;
    double dpiX = 0.0;
    double dpiY = 0.0;
};

// The first version whose sizes are inches and the one that records the resolution.
constexpr int InchSizesVersion = 2000019;

// The largest orientation code (0..2) and unit code (0 inches, 1 millimetres).
constexpr qint32 MaxOrientation = 2;
constexpr qint32 MaxUnits = 1;

} // namespace

void Config::save(QDataStream &s)
{
    const QSizeF dpi = printerDpi();
    s << m_isUserSelect << m_userLabelWidth << m_userLabelLength << qint32(m_userLabelType)
      << qint32(m_ribbonType) << m_scaleIncrement.toString() << m_zoomIncrement.toString()
      << m_dynamicLength << qint32(m_orientation) << qint32(m_units) << m_snapToGrid
      << m_usGridSize << m_metricGridSize << dpi.width() << dpi.height();
    m_modified = false;
}

// The whole section is read before anything is applied, so a section cut short or
// damaged changes nothing and is reported as a failure.
bool Config::load(QDataStream &s, int version)
{
    if (!kelvane::isKnownLabelFileVersion(version)) {
        showWarning(nullptr, tr("Warning"),
                    tr("Invalid canvas file version (%1 != %2)")
                        .arg(version)
                        .arg(kelvane::LabelFileVersion));
        return false;
    }

    Section in;
    s >> in.userSelect;
    if (version < InchSizesVersion)
        s >> in.widthDots >> in.lengthDots;
    else
        s >> in.width >> in.length;
    s >> in.labelType >> in.ribbonType >> in.scale >> in.zoom >> in.dynamicLength
        >> in.orientation >> in.units >> in.snapToGrid >> in.usGrid >> in.metricGrid;
    if (version == kelvane::LabelFileVersion)
        s >> in.dpiX >> in.dpiY;
    if (s.status() != QDataStream::Ok)
        return false;

    bool canvasChanged = false;
    bool colorsChanged = false;

    if (in.userSelect != m_isUserSelect) {
        canvasChanged = colorsChanged = true;
        if (canMatchSupply())
            m_isUserSelect = in.userSelect;
    }

    // Sizes go through the same limits as the settings file's: a side that is not a
    // positive number keeps the current one, a side too long is cut to the maximum.
    if (version < InchSizesVersion) {
        const double width = limitedLabelSide(in.widthDots / printerDpiX(), m_userLabelWidth);
        const double length = limitedLabelSide(in.lengthDots / printerDpiY(), m_userLabelLength);
        if (width != m_userLabelWidth) {
            m_userLabelWidth = width;
            canvasChanged = true;
        }
        if (length != m_userLabelLength) {
            m_userLabelLength = length;
            canvasChanged = true;
        }
    } else {
        const double width = limitedLabelSide(in.width, m_userLabelWidth);
        const double length = limitedLabelSide(in.length, m_userLabelLength);
        if (width != m_userLabelWidth || length != m_userLabelLength) {
            m_userLabelWidth = width;
            m_userLabelLength = length;
            canvasChanged = true;
        }
    }

    // Codes outside their ranges (a damaged or foreign file) keep the current ones, as
    // the setters keep them: rows are not negative, orientations are 0..2, units 0..1.
    if (in.labelType < 0)
        in.labelType = m_userLabelType;
    if (in.ribbonType < 0)
        in.ribbonType = m_ribbonType;
    if (in.orientation < 0 || in.orientation > MaxOrientation)
        in.orientation = m_orientation;
    if (in.units < 0 || in.units > MaxUnits)
        in.units = m_units;

    if (in.labelType != m_userLabelType) {
        m_userLabelType = in.labelType;
        if (m_isUserSelect)
            colorsChanged = true;
    }
    if (in.ribbonType != m_ribbonType) {
        m_ribbonType = in.ribbonType;
        colorsChanged = true;
    }
    // A step that is no number above 0 (a damaged text) keeps the current one.
    const Fraction scale(in.scale);
    if (in.scale != m_scaleIncrement.toString() && isUsableStep(scale)) {
        m_scaleIncrement = scale;
        emit scaleIncrementChangedSignal(m_scaleIncrement);
    }
    const Fraction zoom(in.zoom);
    if (in.zoom != m_zoomIncrement.toString() && isUsableStep(zoom)) {
        m_zoomIncrement = zoom;
        emit zoomIncrementChangedSignal(m_zoomIncrement);
    }
    if (in.dynamicLength != m_dynamicLength) {
        m_dynamicLength = in.dynamicLength;
        emit dynamicLengthChangedSignal(m_dynamicLength);
    }
    if (in.orientation != m_orientation) {
        m_orientation = in.orientation;
        canvasChanged = true;
    }
    if (in.units != m_units) {
        m_units = in.units;
        emit unitsChangedSignal(m_units);
    }
    m_snapToGrid = in.snapToGrid;
    // The grids of the file are not taken: the settings file's stay in force.

    if (version == kelvane::LabelFileVersion) {
        // A resolution that is not a positive number cannot rescale anything: take the
        // current one, so the items keep their stored sizes.
        const QSizeF dpi = printerDpi();
        const auto valid = [](double d) { return std::isfinite(d) && d > 0.0; };
        m_fileDpi = QSizeF(valid(in.dpiX) ? in.dpiX : dpi.width(), valid(in.dpiY) ? in.dpiY : dpi.height());
    } else {
        // Older files were made at 300 dots per inch across and 305 along the feed.
        m_fileDpi = isWidthHorizontal() ? QSizeF(300.0, 305.0) : QSizeF(305.0, 300.0);
    }

    if (canvasChanged)
        emit canvasSizeChangedSignal(canvasSize());
    if (colorsChanged)
        emit colorsChangedSignal();
    m_modified = false;
    return true;
}
