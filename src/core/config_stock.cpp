// The label stock half of the settings object: the four data tables (label types,
// ribbon types, label and secondary colours), the lookups in them, the stock installed
// in the printer as the supply library describes it, and the canvas background.

#include "config.h"

#include "csvtablemodel.h"
#include "folders.h"
#include "picturereader.h"
#include "rounding.h"
#include "supply.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Columns of the label-type table.
enum LabelTypeColumn {
    IdColumn = 0,
    NameColumn = 1,
    PrinterMaskColumn = 2,  // hexadecimal: bits of the printer model codes
    ColorColumn = 3,        // label colour code (color1)
    PictureColumn = 4,      // background picture file name
    FormatColumn = 5,
    OrientationColumn = 6,
    WidthColumn = 7,        // inches
    LengthColumn = 8,       // inches
    StripeColorColumn = 9,  // secondary colour code (color2)
    StripeWidthColumn = 10, // inches
    MaterialColumn = 11,
    LayFlatColumn = 12,     // inches, material 5
};

// Ribbon types keep their colour as a colour name here.
constexpr int RibbonColorColumn = 3;

// Material whose width is a lay-flat width (a tube).
constexpr int LayFlatMaterial = 5;
constexpr double HalfPi = 1.5707963267948966;

// The canvas background is a picture of the whole label; a huge label gets one of at most
// this many pixels (and this many per side), drawn at a lower resolution.
constexpr qint64 MaxBackgroundPixels = qint64(1) << 24;
constexpr int MaxBackgroundSide = 16384;

QVariant cell(const CsvTableModel *table, int row, int column)
{
    return table->data(table->index(row, column), Qt::DisplayRole);
}

// A code cell as a number. A row outside the table (a missing table, a row past its
// end) reads as 0, as an absent value does; a cell of a row in the table that is empty,
// missing from its record or not a number matches nothing, so stray text never passes
// for code 0. (The column count only grows as records are read, so it cannot tell a
// missing cell from an absent column.)
bool codeCell(const CsvTableModel *table, int row, int column, int &code)
{
    if (row < 0 || row >= table->rowCount()) {
        code = 0;
        return true;
    }
    bool ok = false;
    code = table->cellInt(row, column, &ok);
    return ok;
}

bool codeEquals(const CsvTableModel *table, int row, int column, int value)
{
    int code = 0;
    return codeCell(table, row, column, code) && code == value;
}

// A size cell in inches; empty (or not a number) reads as 0.
double sizeCell(const CsvTableModel *table, int row, int column)
{
    return table->cellDouble(row, column);
}

QColor colorFromTable(const CsvTableModel *table, int code)
{
    const int rows = table->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (!codeEquals(table, row, 0, code))
            continue;
        const QColor color = QColor::fromString(table->text(row, 1));
        if (color.isValid())
            return color;
    }
    return QColor(Qt::white);
}

double wholeAndSixteenths(int whole, int sixteenths)
{
    return whole + sixteenths / 16.0;
}

} // namespace

void Config::loadTables()
{
    m_labelTypes = std::make_unique<CsvTableModel>(1);
    m_ribbonTypes = std::make_unique<CsvTableModel>(1);
    m_color1 = std::make_unique<CsvTableModel>(1);
    m_color2 = std::make_unique<CsvTableModel>(1);
    // A table that cannot be opened stays empty: every lookup in it finds nothing.
    const QString folder = shellDirectory();
    m_labelTypes->openFile(folder + QStringLiteral("/LabelType.csv"));
    m_ribbonTypes->openFile(folder + QStringLiteral("/RibbonType.csv"));
    m_color1->openFile(folder + QStringLiteral("/color1.csv"));
    m_color2->openFile(folder + QStringLiteral("/color2.csv"));
}

int Config::defaultLengthDots() const
{
    return roundHalfUp(4.0 * printerDpiY());
}

void Config::setSupplyDefaults()
{
    m_supplyFormat = 1;
    m_supplyWidthDots = roundHalfUp(4.0 * printerDpiX());
    m_supplyLengthDots = defaultLengthDots();
    m_supplyLabelType = 1;
}

// ---- Cells and rows ----

QVariant Config::labelTypeCell(int row, int column) const
{
    return cell(m_labelTypes.get(), row, column);
}

QVariant Config::ribbonTypeCell(int row, int column) const
{
    return cell(m_ribbonTypes.get(), row, column);
}

QVariant Config::color1Cell(int row, int column) const
{
    return cell(m_color1.get(), row, column);
}

QVariant Config::color2Cell(int row, int column) const
{
    return cell(m_color2.get(), row, column);
}

int Config::labelTypeCount() const
{
    return m_labelTypes->rowCount();
}

int Config::ribbonTypeCount() const
{
    return m_ribbonTypes->rowCount();
}

QString Config::labelTypeText(int row) const
{
    const QString id = m_labelTypes->text(row, IdColumn);
    const QString name = m_labelTypes->text(row, NameColumn);
    if (!id.isEmpty() && !name.isEmpty())
        return m_isDesktop ? name : id + QStringLiteral(": ") + name;
    return id.isEmpty() ? name : id;
}

QStringList Config::ribbonTypeTexts() const
{
    QStringList texts;
    const int rows = m_ribbonTypes->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString id = m_ribbonTypes->text(row, 0);
        if (id.isEmpty())
            continue;
        const QString name = m_ribbonTypes->text(row, 1);
        texts << (m_isDesktop ? name : id + QStringLiteral(": ") + name);
    }
    return texts;
}

// 1: fixed-length stock (3, 40); 2: continuous stock (0, 1, 2); 0: any other.
int Config::labelTypeClass(int row) const
{
    int format = 0;
    if (!codeCell(m_labelTypes.get(), row, FormatColumn, format))
        return 0;
    if (format == 3 || format == 40)
        return 1;
    if (format >= 0 && format <= 2)
        return 2;
    return 0;
}

int Config::labelTypeOrientation(int row) const
{
    int code = 0;
    if (codeCell(m_labelTypes.get(), row, OrientationColumn, code)) {
        if (code == 1)
            return 1;
        if (code == 2)
            return 0;
    }
    return m_orientation;
}

int Config::labelTypeWidthDots(int row) const
{
    const CsvTableModel *t = m_labelTypes.get();
    double width = sizeCell(t, row, WidthColumn);
    if (codeEquals(t, row, MaterialColumn, LayFlatMaterial)) {
        const double layFlat = sizeCell(t, row, LayFlatColumn);
        width = layFlat > 0.0 ? layFlat : (width + 0.016) * HalfPi;
    }
    return roundHalfUp(width * printerDpiX());
}

int Config::labelTypeLengthDots(int row) const
{
    return roundHalfUp(sizeCell(m_labelTypes.get(), row, LengthColumn) * printerDpiY());
}

// ---- Colours ----

QColor Config::colorForCode(int code) const
{
    return colorFromTable(m_color1.get(), code);
}

QColor Config::secondaryColorForCode(int code) const
{
    return colorFromTable(m_color2.get(), code);
}

QColor Config::labelTypeColor(int row) const
{
    int code = 0;
    if (!codeCell(m_labelTypes.get(), row, ColorColumn, code))
        return QColor(Qt::white);
    return colorForCode(code);
}

QColor Config::labelColor() const
{
    if (!m_isUserSelect)
        return colorForCode(getColor());
    return labelTypeColor(m_userLabelType);
}

QColor Config::secondaryColor() const
{
    return secondaryColorForCode(getSecondaryColor());
}

QColor Config::ribbonTypeColor(int row) const
{
    const QColor color = QColor::fromString(m_ribbonTypes->text(row, RibbonColorColumn));
    return color.isValid() ? color : QColor(Qt::black);
}

QColor Config::ribbonColor() const
{
    return ribbonTypeColor(m_ribbonType);
}

// ---- Choices ----

void Config::setUserLabelType(int row)
{
    if (row == m_userLabelType || row < 0)
        return;
    m_userLabelType = row;
    if (m_isUserSelect)
        emit colorsChangedSignal();
}

void Config::setRibbonType(int row)
{
    if (row == m_ribbonType || row < 0)
        return;
    m_ribbonType = row;
    emit colorsChangedSignal();
}

int Config::labelType() const
{
    return m_isUserSelect ? m_userLabelType : m_supplyLabelType;
}

// ---- Stock ----

void Config::setSupplyDetected(bool detected)
{
    m_supplyDetected = detected;
    m_isUserSelect = !detected;
}

int Config::rollWidthDots() const
{
    double inches = wholeAndSixteenths(getRollWidthInches(), getRollWidthFrac());
    if (inches <= 0.0)
        inches = 4.0;
    return roundHalfUp(inches * printerDpiX());
}

int Config::nonContinuousLengthDots() const
{
    return roundHalfUp(wholeAndSixteenths(getNonContinuousLengthInt(), getNonContinuousLengthFrac())
                       * printerDpiY());
}

int Config::secondaryColorWidthDots() const
{
    return roundHalfUp(wholeAndSixteenths(getSecColorWidthInches(), getSecColorWidthFrac())
                       * printerDpiX());
}

void Config::updateSupply(const char *id)
{
    const QByteArray newId(id ? id : "");
    if (newId == m_supplyId)
        return;
    m_supplyId = newId; // kept whole, whatever its length
    const QSize old = canvasSize();

    if (newId.size() == 16)
        initSupply(newId.constData(), 16);
    else
        initTrimSupply(newId.constData(), int(newId.size()));

    m_supplyFormat = getFormat();
    const int color = getColor();
    const double rollInches = wholeAndSixteenths(getRollWidthInches(), getRollWidthFrac());
    int widthDots = roundHalfUp(rollInches * printerDpiX());
    int length = m_supplyLengthDots;
    const int material = getMaterialType();

    int stripeColor = 0;
    int stripeDots = -1;
    if (m_supplyFormat == 2) {
        stripeColor = getSecondaryColor();
        stripeDots = secondaryColorWidthDots();
    } else if (m_supplyFormat != 1) {
        length = nonContinuousLengthDots();
    }

    // Stock the library cannot describe: a 4 x 4 inch label.
    if (widthDots <= 0)
        widthDots = roundHalfUp(4.0 * printerDpiX());
    if (length <= 0)
        length = defaultLengthDots();
    m_supplyWidthDots = widthDots;
    m_supplyLengthDots = length;

    // The label-type row that fits the stock best: format 64 points, material 32, width 16,
    // length 8, colour 4, stripe width 2, stripe colour 1. Ties keep the earlier row; no
    // row above 0 keeps the previous choice.
    const CsvTableModel *t = m_labelTypes.get();
    const int lengthSixteenths = m_supplyFormat == 40 ? getNonContinuousLengthFrac() : 0;
    int best = m_supplyLabelType;
    int bestScore = 0;
    const int rows = t->rowCount();
    for (int row = 0; row < rows; ++row) {
        bool maskOk = false;
        const uint mask = t->cellUInt(row, PrinterMaskColumn, &maskOk, 16);
        if (!maskOk || (mask & uint(m_printerType)) == 0)
            continue;
        int score = 0;
        if (codeEquals(t, row, FormatColumn, m_supplyFormat))
            score += 64;
        if (codeEquals(t, row, ColorColumn, color))
            score += 4;
        if (roundHalfUp(sizeCell(t, row, WidthColumn) * printerDpiX()) == widthDots)
            score += 16;
        if (codeEquals(t, row, MaterialColumn, material))
            score += 32;
        if (m_supplyFormat == 2) {
            if (codeEquals(t, row, StripeColorColumn, stripeColor))
                score += 1;
            if (roundHalfUp(sizeCell(t, row, StripeWidthColumn) * printerDpiX()) == stripeDots)
                score += 2;
        }
        if (m_supplyFormat == 40) {
            int sixteenths = roundHalfUp(sizeCell(t, row, LengthColumn) * 16.0);
            if (sixteenths > 10 && sixteenths < 14)
                sixteenths = 10;
            if (sixteenths == lengthSixteenths)
                score += 8;
        } else if (m_supplyFormat != 1) {
            if (roundHalfUp(sizeCell(t, row, LengthColumn) * printerDpiY()) == length)
                score += 8;
        }
        if (score > bestScore) {
            best = row;
            bestScore = score;
        }
    }

    if (material == LayFlatMaterial) {
        const double layFlat = sizeCell(t, best, LayFlatColumn);
        const double width = layFlat > 0.0 ? layFlat : (rollInches + 0.016) * HalfPi;
        m_supplyWidthDots = roundHalfUp(width * printerDpiX());
    }
    if (m_supplyFormat == 40) {
        // The row's length; a row without one (or no row at all, when the table is
        // missing) leaves the stock's own, so the label never shrinks to nothing.
        const int rowLength = roundHalfUp(sizeCell(t, best, LengthColumn) * printerDpiY());
        if (rowLength > 0)
            m_supplyLengthDots = rowLength;
    }

    // The row is stored before anyone hears of the new size, so a listener that fetches
    // the background gets the new stock's.
    m_supplyLabelType = best;
    emitCanvasSizeIfChanged(old);

    if (!m_isUserSelect) {
        setOrientation(labelTypeOrientation(best));
        emit colorsChangedSignal();
        emit rfidChangedSignal();
    }
}

// ---- Background ----

namespace {

// The background picture a label-type row names, when it is a file inside the shell
// folder; "" for a name that leads elsewhere ("..", an absolute path, a link out).
QString backgroundPicturePath(const QString &pictureName)
{
    const QString shell = QFileInfo(shellDirectory()).canonicalFilePath();
    const QString path = QFileInfo(shellDirectory() + QStringLiteral("/background/") + pictureName)
                             .canonicalFilePath();
    if (shell.isEmpty() || path.isEmpty() || !path.startsWith(shell + QLatin1Char('/'))
        || !QFileInfo(path).isFile())
        return QString();
    return path;
}

} // namespace

QPixmap Config::makeBackgroundPixmap(int row) const
{
    const QSize size = canvasSize();
    if (size.isEmpty())
        return QPixmap();

    // A huge label gets a coarser picture that still covers the canvas: its device pixel
    // ratio makes it as large as the canvas wherever it is drawn.
    qreal ratio = 1.0;
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > MaxBackgroundPixels)
        ratio = std::sqrt(double(MaxBackgroundPixels) / double(pixels));
    ratio = std::min(ratio, double(MaxBackgroundSide) / std::max(size.width(), size.height()));
    // Rounded up, so that the picture covers the whole canvas.
    const auto pixelsFor = [ratio](int dots) { return std::max(1, int(std::ceil(dots * ratio - 1e-6))); };
    const QSize pixelSize(pixelsFor(size.width()), pixelsFor(size.height()));

    const CsvTableModel *t = m_labelTypes.get();
    const QString pictureName = t->text(row, PictureColumn);
    if (!pictureName.isEmpty()) {
        const QString path = backgroundPicturePath(pictureName);
        QPixmap picture;
        if (!path.isEmpty())
            picture = QPixmap::fromImage(kelvane::loadPictureFile(path, kelvane::MaxDecodedPictureBytes));
        if (!picture.isNull()) {
            const bool landscape = picture.width() > picture.height();
            const bool portrait = picture.width() < picture.height();
            const bool canvasLandscape = size.width() > size.height();
            const bool canvasPortrait = size.width() < size.height();
            if ((landscape && canvasPortrait) || (portrait && canvasLandscape)
                || (!landscape && !portrait && isWidthHorizontal())) {
                const qreal angle = isWidthHorizontal() ? -90.0 : 90.0;
                picture = picture.transformed(QTransform().rotate(angle), Qt::FastTransformation);
            }
            if (picture.size() != pixelSize)
                picture = picture.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            picture.setDevicePixelRatio(ratio);
            return picture;
        }
    }

    QPixmap pixmap(pixelSize);
    pixmap.setDevicePixelRatio(ratio);
    int colorCode = 0;
    const bool colorKnown = m_isUserSelect ? codeCell(t, row, ColorColumn, colorCode)
                                           : (colorCode = getColor(), true);
    pixmap.fill(colorKnown ? colorForCode(colorCode) : QColor(Qt::white));

    int format = 0;
    const bool formatKnown = m_isUserSelect ? codeCell(t, row, FormatColumn, format)
                                            : (format = getFormat(), true);
    if (formatKnown && format == 2) {
        int stripeCode = 0;
        const bool stripeKnown = m_isUserSelect ? codeCell(t, row, StripeColorColumn, stripeCode)
                                                : (stripeCode = getSecondaryColor(), true);
        const QColor stripe = stripeKnown ? secondaryColorForCode(stripeCode) : QColor(Qt::white);
        QRect band;
        if (isWidthHorizontal()) {
            const int w = m_isUserSelect ? roundHalfUp(sizeCell(t, row, StripeWidthColumn) * printerDpiX())
                                         : secondaryColorWidthDots();
            band = QRect(0, 0, w, size.height());
        } else {
            const int h = m_isUserSelect ? roundHalfUp(sizeCell(t, row, StripeWidthColumn) * printerDpiY())
                                         : secondaryColorWidthDots();
            band = QRect(0, 0, size.width(), h);
        }
        if (band.isValid()) {
            QPainter painter(&pixmap);
            painter.fillRect(band, stripe);
        }
    }
    return pixmap;
}

QPixmap Config::updateBackground() const
{
    return makeBackgroundPixmap(labelType());
}
