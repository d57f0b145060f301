// The settings section of a label file: the label setup the label was designed for and
// the printer resolution it was made with.

#include "config.h"

#include "messages.h"
#include "streamtext.h"
#include "streamversion.h"

#include <QDataStream>

#include <cmath>
#include <utility>

namespace {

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

bool Config::load(QDataStream &s, int version)
{
    FileSection section;
    if (!readSection(s, version, section))
        return false;
    takeSection(section, version);
    announceTakenSection();
    return true;
}

bool Config::readSection(QDataStream &s, int version, FileSection &in)
{
    if (!kelvane::isKnownLabelFileVersion(version)) {
        showWarning(nullptr, tr("Warning"),
                    tr("Invalid canvas file version (%1 != %2)")
                        .arg(version)
                        .arg(kelvane::LabelFileVersion));
        return false;
    }
    s >> in.userSelect;
    if (version < InchSizesVersion)
        s >> in.widthDots >> in.lengthDots;
    else
        s >> in.width >> in.length;
    s >> in.labelType >> in.ribbonType;
    if (!kelvane::readText(s, in.scale, Fraction::MaxTextLength)
        || !kelvane::readText(s, in.zoom, Fraction::MaxTextLength))
        return false;
    s >> in.dynamicLength >> in.orientation >> in.units >> in.snapToGrid >> in.usGrid >> in.metricGrid;
    if (version == kelvane::LabelFileVersion)
        s >> in.dpiX >> in.dpiY;
    return s.status() == QDataStream::Ok;
}

LabelTerms Config::labelTerms() const
{
    return {printerDpi(), canvasSize(), m_fileDpi};
}

LabelTerms Config::sectionTerms(const FileSection &section, int version) const
{
    const LabelSetup setup = sectionSetup(section, version).setup;
    return {printerDpiFor(setup.orientation),
            canvasSizeOf(setup.userSelect, setup.width, setup.length, setup.orientation),
            setup.fileDpi};
}

void Config::takeSection(const FileSection &section, int version)
{
    const SectionSetup taken = sectionSetup(section, version);
    const LabelSetup &setup = taken.setup;
    m_isUserSelect = setup.userSelect;
    m_userLabelWidth = setup.width;
    m_userLabelLength = setup.length;
    m_userLabelType = setup.labelType;
    m_ribbonType = setup.ribbonType;
    m_scaleIncrement = setup.scale;
    m_zoomIncrement = setup.zoom;
    m_dynamicLength = setup.dynamicLength;
    m_orientation = setup.orientation;
    m_units = setup.units;
    m_snapToGrid = setup.snapToGrid;
    m_fileDpi = setup.fileDpi;
    m_modified = false;
    m_takenChanges = taken.changes;
}

Config::SectionSetup Config::sectionSetup(const FileSection &section, int version) const
{
    LabelSetup out{m_isUserSelect,  m_userLabelWidth, m_userLabelLength, m_userLabelType,
                   m_ribbonType,    m_scaleIncrement, m_zoomIncrement,   m_dynamicLength,
                   m_orientation,   m_units,          m_snapToGrid,      m_fileDpi};
    FileSection in = section;
    unsigned changes = 0;

    if (in.userSelect != m_isUserSelect) {
        changes |= CanvasChange | ColorsChange;
        if (canMatchSupply())
            out.userSelect = in.userSelect;
    }

    // Sizes go through the same limits as the settings file's: a side that is not a
    // positive number keeps the current one, a side too long is cut to the maximum.
    const double width = version < InchSizesVersion
        ? limitedLabelSide(in.widthDots / printerDpiX(), m_userLabelWidth)
        : limitedLabelSide(in.width, m_userLabelWidth);
    const double length = version < InchSizesVersion
        ? limitedLabelSide(in.lengthDots / printerDpiY(), m_userLabelLength)
        : limitedLabelSide(in.length, m_userLabelLength);
    if (width != m_userLabelWidth || length != m_userLabelLength) {
        out.width = width;
        out.length = length;
        changes |= CanvasChange;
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
        out.labelType = in.labelType;
        if (out.userSelect)
            changes |= ColorsChange;
    }
    if (in.ribbonType != m_ribbonType) {
        out.ribbonType = in.ribbonType;
        changes |= ColorsChange;
    }
    // A step that is no number above 0 (a damaged text) keeps the current one.
    const Fraction scale(in.scale);
    if (in.scale != m_scaleIncrement.toString() && isUsableStep(scale)) {
        out.scale = scale;
        changes |= ScaleChange;
    }
    const Fraction zoom(in.zoom);
    if (in.zoom != m_zoomIncrement.toString() && isUsableStep(zoom)) {
        out.zoom = zoom;
        changes |= ZoomChange;
    }
    if (in.dynamicLength != m_dynamicLength) {
        out.dynamicLength = in.dynamicLength;
        changes |= DynamicLengthChange;
    }
    if (in.orientation != m_orientation) {
        out.orientation = in.orientation;
        changes |= CanvasChange;
    }
    if (in.units != m_units) {
        out.units = in.units;
        changes |= UnitsChange;
    }
    out.snapToGrid = in.snapToGrid;
    // The grids of the file are not taken: the settings file's stay in force.

    if (version == kelvane::LabelFileVersion) {
        // A resolution that is not a positive number cannot rescale anything: take the
        // printer's, so the items keep their stored sizes.
        const QSizeF dpi = printerDpiFor(out.orientation);
        const auto valid = [](double d) { return std::isfinite(d) && d > 0.0; };
        out.fileDpi = QSizeF(valid(in.dpiX) ? in.dpiX : dpi.width(), valid(in.dpiY) ? in.dpiY : dpi.height());
    } else {
        // Older files were made at 300 dots per inch across and 305 along the feed.
        out.fileDpi = isHorizontalOrientation(out.orientation) ? QSizeF(300.0, 305.0) : QSizeF(305.0, 300.0);
    }
    return {out, changes};
}

void Config::announceTakenSection()
{
    const unsigned changes = std::exchange(m_takenChanges, 0u);
    if (changes & ScaleChange)
        emit scaleIncrementChangedSignal(m_scaleIncrement);
    if (changes & ZoomChange)
        emit zoomIncrementChangedSignal(m_zoomIncrement);
    if (changes & DynamicLengthChange)
        emit dynamicLengthChangedSignal(m_dynamicLength);
    if (changes & UnitsChange)
        emit unitsChangedSignal(m_units);
    if (changes & CanvasChange)
        emit canvasSizeChangedSignal(canvasSize());
    if (changes & ColorsChange)
        emit colorsChangedSignal();
}
