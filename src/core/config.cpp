#include "config.h"

#include "csvtablemodel.h"
#include "folders.h"
#include "rounding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cmath>

namespace {

Config *theInstance = nullptr;

QString &modelFileName()
{
    static QString name = QStringLiteral("/etc/issue");
    return name;
}

// Resolutions compare equal when they differ by no more than a relative 1e-12.
bool fuzzyEqual(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::min(std::fabs(a), std::fabs(b));
}

} // namespace

// ---- Life cycle ----

Config *Config::instance()
{
    if (!theInstance)
        theInstance = new Config;
    return theInstance;
}

bool Config::exists()
{
    return theInstance != nullptr;
}

void Config::destroy()
{
    delete theInstance;
    theInstance = nullptr;
}

void Config::setModelFileName(const QString &fileName)
{
    modelFileName() = fileName;
}

// Every member starts from its initialiser (the built-in defaults, the touch screen
// among them), so nothing below reads a value before it is set.
Config::Config()
{
    // The model line names the printer model this program runs on, when it runs on one.
    QFile issue(modelFileName());
    if (issue.open(QIODevice::ReadOnly))
        m_modelLine = issue.readLine(256);

    m_supplyDetected = false;
    m_isUserSelect = !canMatchSupply(); // still in the touch-screen setting here

    m_isDesktop = kelvane::settingsDesktopMode();
    kelvane::setDesktopModeSource([this] { return m_isDesktop; });

    // The printer's own touch screen has the shell's fixed folder.
    if (!m_isDesktop && kelvane::isTouchShellPresent())
        m_modelLine = "Pelix";

    // Help page: introduction video, user manual, quick-start guide.
    const QString documents = m_isDesktop
                                  ? QCoreApplication::applicationDirPath() + QStringLiteral("/Orlix")
                                  : QStringLiteral("/opt/Orlix");
    setHelpCommand(0, QStringLiteral("xdg-open \"%1/Videos/Introduction.mp4\"").arg(documents));
    setHelpCommand(1, QStringLiteral("xdg-open \"%1/Manuals/UserManual.pdf\"").arg(documents));
    setHelpCommand(2, QStringLiteral("xdg-open \"%1/Manuals/QuickStart.pdf\"").arg(documents));

    setSupplyDefaults();
    loadTables();
    resetLabelSetup();
}

Config::~Config()
{
    kelvane::setDesktopModeSource(nullptr);
}

// ---- Printer model ----

namespace {

// The printer models: one bit per model, each with its two resolutions (across the
// printer and along the feed) and its label size limits in inches.
struct PrinterModel
{
    int code;
    double dpiX;
    double dpiY;
    double maxWidth;
    double maxLength;
};

constexpr PrinterModel printerModels[] = {
    {1, 300.0, 304.8, 4.0, 100.0},  // Pelix
    {2, 203.0, 203.0, 4.0, 68.0},   // Drumo
    {4, 203.0, 203.0, 7.0, 45.0},   // Kesta
    {8, 300.0, 300.0, 9.0, 45.0},   // Ulmar
    {16, 203.0, 203.0, 4.0, 118.0}, // Rassa
    {32, 300.0, 300.0, 4.0, 56.0},  // Fendo
    {64, 300.0, 304.8, 4.0, 68.0},  // Vonta
};

// Any other code, -1 (no printer) among them.
constexpr PrinterModel unknownModel = {-1, 300.0, 300.0, 9.0, 100.0};

const PrinterModel &printerModel(int code)
{
    for (const PrinterModel &model : printerModels) {
        if (model.code == code)
            return model;
    }
    return unknownModel;
}

} // namespace

double Config::dpiXForCode(int code)
{
    return printerModel(code).dpiX;
}

double Config::dpiYForCode(int code)
{
    return printerModel(code).dpiY;
}

double Config::maxLabelWidthForCode(int code)
{
    return printerModel(code).maxWidth;
}

double Config::maxLabelLengthForCode(int code)
{
    return printerModel(code).maxLength;
}

double Config::printerDpiX() const
{
    return dpiXForCode(m_printerType);
}

double Config::printerDpiY() const
{
    return dpiYForCode(m_printerType);
}

QSizeF Config::printerDpi() const
{
    return printerDpiFor(m_orientation);
}

QSizeF Config::printerDpiFor(int orientation) const
{
    return isHorizontalOrientation(orientation) ? QSizeF(printerDpiX(), printerDpiY())
                                                : QSizeF(printerDpiY(), printerDpiX());
}

QSizeF Config::printerDpiForType(int code) const
{
    const QSizeF dpi(dpiXForCode(code), dpiYForCode(code));
    return isHorizontalOrientation(m_orientation) ? dpi : dpi.transposed();
}

double Config::maxLabelWidth() const
{
    return maxLabelWidthForCode(m_printerType);
}

double Config::maxLabelLength() const
{
    return maxLabelLengthForCode(m_printerType);
}

void Config::setPrinterType(int code)
{
    const QSizeF oldDpi = printerDpi();
    m_printerType = code;
    emit printerTypeChangedSignal();

    // On a desktop PC the label starts from the user's choice after every printer
    // change; only the Vonta keeps stock matching available.
    if (m_isDesktop) {
        if (code == 64) {
            m_supplyDetected = true;
            m_isUserSelect = false;
            setUserSelect(true);
        } else {
            setUserSelect(true);
            m_supplyDetected = false;
            m_isUserSelect = true;
        }
    }

    const QSizeF newDpi = printerDpi();
    if (!fuzzyEqual(oldDpi.width(), newDpi.width()) || !fuzzyEqual(oldDpi.height(), newDpi.height()))
        emit printerDpiChangedSignal(oldDpi, newDpi);
}

// ---- Label geometry ----

// A side as the label may take it: not finite or not above 0 keeps the current side;
// longer than the model takes is cut to its maximum.
double Config::limitedLabelSide(double inches, double current) const
{
    if (!std::isfinite(inches) || inches <= 0.0)
        return current;
    return std::min(inches, maxLabelLength());
}

void Config::setUserLabelWidth(double inches)
{
    m_userLabelWidth = limitedLabelSide(inches, m_userLabelWidth);
}

void Config::setUserLabelLength(double inches)
{
    m_userLabelLength = limitedLabelSide(inches, m_userLabelLength);
}

QSizeF Config::userLabelSize() const
{
    return isWidthHorizontal() ? QSizeF(m_userLabelWidth, m_userLabelLength)
                               : QSizeF(m_userLabelLength, m_userLabelWidth);
}

void Config::emitCanvasSizeIfChanged(const QSize &old)
{
    const QSize now = canvasSize();
    if (now != old)
        emit canvasSizeChangedSignal(now);
}

void Config::setUserLabelSize(const QSizeF &inches)
{
    const QSize old = canvasSize();
    const bool horizontal = isWidthHorizontal();
    // Both sides are limited to the longest label: the print entry refuses labels wider
    // than the printer takes.
    const double width = limitedLabelSide(horizontal ? inches.width() : inches.height(), m_userLabelWidth);
    const double length = limitedLabelSide(horizontal ? inches.height() : inches.width(), m_userLabelLength);
    if (width != m_userLabelWidth || length != m_userLabelLength) {
        m_userLabelWidth = width;
        m_userLabelLength = length;
        m_modified = true;
    }
    emitCanvasSizeIfChanged(old);
}

void Config::setUserCanvasSize(const QSize &dots)
{
    const QSizeF dpi = printerDpi();
    setUserLabelSize(QSizeF(dots.width() / dpi.width(), dots.height() / dpi.height()));
}

QSize Config::userCanvasSize() const
{
    return canvasSizeOf(true, m_userLabelWidth, m_userLabelLength, m_orientation);
}

QSize Config::canvasSizeFromSupply() const
{
    return canvasSizeOf(false, m_userLabelWidth, m_userLabelLength, m_orientation);
}

QSize Config::canvasSize() const
{
    return canvasSizeOf(m_isUserSelect, m_userLabelWidth, m_userLabelLength, m_orientation);
}

QSize Config::canvasSizeOf(bool userSelect, double width, double length, int orientation) const
{
    int widthDots = m_supplyWidthDots;
    int lengthDots = m_supplyLengthDots;
    if (userSelect)
        widthDots = roundHalfUp(width * printerDpiX());
    // Stock formats 0, 1 and 2 are continuous: the length is the user's. Compared as
    // unsigned, so negative codes count as fixed-length stock.
    if (userSelect || unsigned(m_supplyFormat) <= 2u)
        lengthDots = roundHalfUp(length * printerDpiY());
    return isHorizontalOrientation(orientation) ? QSize(widthDots, lengthDots)
                                                : QSize(lengthDots, widthDots);
}

int Config::labelWidthDots() const
{
    const QSize size = canvasSize();
    return isWidthHorizontal() ? size.width() : size.height();
}

int Config::labelLengthDots() const
{
    const QSize size = canvasSize();
    return isWidthHorizontal() ? size.height() : size.width();
}

bool Config::isWidthHorizontal() const
{
    return isHorizontalOrientation(m_orientation);
}

bool Config::isHorizontalOrientation(int orientation)
{
    return orientation == 0 || orientation == 2;
}

void Config::setOrientation(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    const QSize size = canvasSize();
    if (size.width() != size.height())
        emit canvasSizeChangedSignal(size);
    if (m_dynamicLength)
        emit dynamicLengthChangedSignal(true);
}

bool Config::canMatchSupply() const
{
    if (m_isDesktop)
        return m_supplyDetected;
    return m_modelLine.contains("Pelix");
}

void Config::setUserSelect(bool userSelect)
{
    if (userSelect == m_isUserSelect || !canMatchSupply())
        return;
    m_isUserSelect = userSelect;
    emit canvasSizeChangedSignal(canvasSize());
    emit colorsChangedSignal();
}

void Config::resetLabelSetup()
{
    if (!m_isDesktop)
        setUserSelect(false);
    setOrientation(1);
}

void Config::setDynamicLength(bool dynamic)
{
    if (dynamic == m_dynamicLength)
        return;
    m_dynamicLength = dynamic;
    m_modified = true;
    emit dynamicLengthChangedSignal(dynamic);
}

// ---- Units, grid, steps ----

void Config::setUnits(int units)
{
    if (units == m_units)
        return;
    m_units = units;
    m_modified = true;
    emit unitsChangedSignal(units);
}

int Config::unitDecimals(int unit)
{
    return unit == 1 ? 1 : 3;
}

QSizeF Config::gridStep() const
{
    const QSizeF dpi = printerDpi();
    if (m_units == 1)
        return QSizeF(m_metricGridSize.width() * dpi.width() / 25.4,
                      m_metricGridSize.height() * dpi.height() / 25.4);
    return QSizeF(m_usGridSize.width() * dpi.width(), m_usGridSize.height() * dpi.height());
}

// A zero step would shrink items and the view to nothing, and its inverse (enlarging,
// zooming in) would be infinite.
bool Config::isUsableStep(const Fraction &step)
{
    const double v = step.value();
    return std::isfinite(v) && v > 0.0;
}

void Config::setScaleIncrement(const Fraction &step)
{
    if (isUsableStep(step) && step != m_scaleIncrement) {
        m_scaleIncrement = step;
        emit scaleIncrementChangedSignal(step);
    }
}

void Config::setZoomIncrement(const Fraction &step)
{
    if (isUsableStep(step) && step != m_zoomIncrement) {
        m_zoomIncrement = step;
        emit zoomIncrementChangedSignal(step);
    }
}

// ---- Help commands ----

QString Config::helpCommand(int i) const
{
    return m_helpCommands.value(i);
}

void Config::setHelpCommand(int i, const QString &line)
{
    if (i >= 0 && i < m_helpCommands.size())
        m_helpCommands[i] = line;
    else if (i < 0)
        m_helpCommands.prepend(line);
    else
        m_helpCommands.append(line);
}

// The meta-object code goes into this file's object, so that linking the settings object
// pulls in nothing else of the library.
#include "moc_config.cpp"
