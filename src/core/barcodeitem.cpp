#include "barcodeitem.h"

#include "barcodewrapper.h"
#include "config.h"
#include "messages.h"
#include "onebit.h"
#include "rounding.h"
#include "scene.h"

#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstring>

namespace {

using namespace BarcodeTypes;

// Check-digit methods of the library.
constexpr int Code2of5CheckDigit = 2;
constexpr int Code39CheckDigit = 3;
constexpr int CodabarCheckDigit = 27;

// Labels from before this version carry the merge key, data and special text in the
// barcode record itself.
constexpr int OldRecordVersion = 2000021;

// Largest size a barcode may be scaled to, in square inches.
constexpr double MaxArea = 100.0;
constexpr double MinSide = 0.001;

constexpr int RedrawDelay = 100;
constexpr qint64 MaxPlaceholderPixels = qint64(64) << 20;

// The dots of a size in inches at a resolution: at least one each way, so that even a
// sliver of an item can be seen and picked.
QSize dotSize(const Fraction &width, const Fraction &height, const QSizeF &dpi)
{
    return QSize(std::max(1, roundHalfUp(width.value() * dpi.width())),
                 std::max(1, roundHalfUp(height.value() * dpi.height())));
}

// A picture of two colours back in one bit a dot: the pixels of the second colour are
// the set bits.
QImage toMono(const QImage &image, const QList<QRgb> &colours)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage mono(rgb.size(), QImage::Format_MonoLSB);
    if (rgb.isNull() || mono.isNull())
        return QImage();
    mono.setColorTable(colours);
    mono.fill(0);
    const QRgb bar = colours.at(1) | 0xFF000000u;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *dst = mono.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            if ((src[x] | 0xFF000000u) == bar)
                dst[x >> 3] |= uchar(1 << (x & 7));
        }
    }
    return mono;
}

// PDF417 symbol limits.
constexpr int MinRows = 3, MaxRows = 90, MinColumns = 1, MaxColumns = 30, MaxPdfLevel = 8;
constexpr int MaxQrLevel = 3;

BCColor toColorValue(const QColor &c)
{
    return BCColor(c.red()) | BCColor(c.green()) << 8 | BCColor(c.blue()) << 16;
}

// Copies text into a fixed field, cut at a character boundary and always terminated.
void copyFaceName(char *field, size_t size, const QByteArray &name)
{
    size_t n = std::min(size - 1, size_t(name.size()));
    // Do not cut a UTF-8 sequence in two.
    while (n > 0 && n < size_t(name.size()) && (static_cast<unsigned char>(name.at(int(n))) & 0xC0) == 0x80)
        --n;
    std::memcpy(field, name.constData(), n);
    std::memset(field + n, 0, size - n);
}

} // namespace

BarcodeItem::BarcodeItem()
    : QObject()
{
    m_redrawTimer.setSingleShot(true);
    connect(&m_redrawTimer, &QTimer::timeout, this, &BarcodeItem::redrawSlot);
}

BarcodeItem::~BarcodeItem() = default;

// ---------------------------------------------------------------------------------------
// Type facts

bool BarcodeItem::isTwoDType(int t)
{
    return t == PDF417 || t == QR || t == DataMatrix || t == MicroPDF417 || t == Aztec || t == MicroQR;
}

bool BarcodeItem::isSquareModuleType(int t)
{
    return t == QR || t == DataMatrix || t == Aztec || t == MicroQR;
}

int BarcodeItem::fixedTextLength(int t)
{
    switch (t) {
    case 10: return 7;
    case 11: return 9;
    case 12: return 12;
    case 13: return 12;
    case 14: return 14;
    case 15: return 17;
    case 34: return 11;
    case 35: return 13;
    case 36: return 16;
    case 37: return 7;
    case 38: return 9;
    case 39: return 12;
    default: return 0;
    }
}

int BarcodeItem::type() const
{
    return isTwoDType(m_barcodeType) ? ItemType::TwoD : ItemType::Linear;
}

BarcodeItem::Pdf417Geometry BarcodeItem::pdf417Geometry(int textLength, int ecLevel, int rows, int columns)
{
    const int level = std::clamp(ecLevel, 0, MaxPdfLevel);
    rows = std::clamp(rows, MinRows, MaxRows);
    columns = std::clamp(columns, MinColumns, MaxColumns);
    const qint64 needed = qint64(std::max(textLength, 0)) + (2 << level) + 1;
    while (needed > qint64(rows) * columns && (rows < MaxRows || columns < MaxColumns)) {
        if ((columns < MaxColumns && rows > columns) || rows == MaxRows)
            ++columns;
        else
            ++rows;
    }
    return {rows, columns};
}

int BarcodeItem::checkDigitMethod(int barcodeType, bool checkDigit)
{
    switch (barcodeType) {
    case Code39:
        return checkDigit ? Code39CheckDigit : 0;
    case Code2of5Standard:
    case Code2of5:
        return checkDigit ? Code2of5CheckDigit : 0;
    case Codabar:
        return checkDigit ? CodabarCheckDigit : 0;
    default:
        return -1;
    }
}

QString BarcodeItem::displayText(const QString &text)
{
    static const QString bell2(2, QChar(7));
    QString s = text;
    s.replace(QLatin1String("\\\\"), bell2);
    for (const char *escape : {"\\a", "\\b", "\\f", "\\n", "\\r", "\\t", "\\v"})
        s.remove(QLatin1String(escape));
    s.replace(bell2, QStringLiteral("\\"));
    return s;
}

QString BarcodeItem::upgradeSpecialText(const QString &oldText)
{
    QString s = oldText;
    // Longer keywords first, so that "$_DATE" does not cut "$_DATEX" or "$_DATES".
    for (const QString *key : {&MergeKeys::Sequence, &MergeKeys::Row, &MergeKeys::DateX,
                               &MergeKeys::Dates, &MergeKeys::Date, &MergeKeys::Time})
        s.replace(QLatin1Char('$') + *key, QLatin1Char('%') + *key + QLatin1Char('%'));
    return s;
}

// ---------------------------------------------------------------------------------------
// State records

void BarcodeItem::setLinearState(const LinearState *s, unsigned mask)
{
    if (mask & LinearState::LockBit)
        setLocked(s->lock);
    if (mask & LinearState::MergeKeyBit)
        setMergeKey(s->mergeKey);
    if (mask & LinearState::DataBit) {
        if (isSpecial())
            setSpecialText(s->data);
        else
            setText(s->data);
    }
    if (mask & LinearState::TypeBit)
        m_barcodeType = s->type;
    m_valid = true;
    if (mask & LinearState::FontFamilyBit)
        m_fontFamily = s->fontFamily;
    if (mask & LinearState::FontSizeBit)
        m_fontSize = s->fontSize;
    if (mask & LinearState::AlignmentBit)
        m_alignment = s->alignment == 1 ? 1 : s->alignment == 2 ? 2 : 3;
    if (mask & LinearState::ShowTextBit)
        m_showText = s->showText;
    if (mask & LinearState::BoldBit)
        m_bold = s->bold;
    if (mask & LinearState::TextOnTopBit)
        m_textOnTop = s->textOnTop;
    if (mask & LinearState::CheckDigitBit)
        m_checkDigit = s->checkDigit;
    if (mask & LinearState::RatioBit)
        m_ratio = s->ratio;

    if (m_isNew) {
        // A new linear barcode starts half as high as it is wide.
        CanvasItem::scale(Fraction(), Fraction(1, 2));
        m_isNew = false;
        render();
    } else if (mask != LinearState::LockBit) {
        scheduleRedraw();
    }
}

void BarcodeItem::setTwoDState(const TwoDState *s, unsigned mask)
{
    if (mask & TwoDState::LockBit)
        setLocked(s->lock);
    if (mask & TwoDState::MergeKeyBit)
        setMergeKey(s->mergeKey);
    if (mask & TwoDState::DataBit) {
        if (isSpecial())
            setSpecialText(s->data);
        else
            setText(s->data);
    }
    if ((mask & TwoDState::TypeBit) && s->type != m_barcodeType) {
        m_barcodeType = s->type;
        if (isSquareModuleType(m_barcodeType)) {
            // Square at the smaller side.
            if (height().value() > width().value())
                setWidthHeight(width(), width());
            else
                setWidthHeight(height(), height());
        }
    }
    m_valid = true;
    if (mask & TwoDState::EcLevelBit)
        m_ecLevel = s->ecLevel;
    if (mask & TwoDState::RowsBit)
        m_rows = s->rows;
    if (mask & TwoDState::ColumnsBit)
        m_columns = s->columns;
    clampEcLevel();

    if (m_isNew) {
        m_isNew = false;
        render();
    } else if (mask != TwoDState::LockBit) {
        scheduleRedraw();
    }
}

void BarcodeItem::clampEcLevel()
{
    if (m_barcodeType == PDF417 && m_ecLevel > MaxPdfLevel)
        m_ecLevel = MaxPdfLevel;
    if (m_barcodeType == QR && m_ecLevel > MaxQrLevel)
        m_ecLevel = MaxQrLevel;
    if (m_ecLevel < 0)
        m_ecLevel = 0;
}

void BarcodeItem::getLinearState(LinearState *s) const
{
    s->lock = isLocked();
    s->mergeKey = mergeKey();
    s->data = isSpecial() ? specialText() : text();
    s->type = m_barcodeType;
    s->valid = m_valid;
    s->fontFamily = m_fontFamily;
    s->fontSize = m_fontSize;
    s->alignment = m_alignment == 1 ? 1 : m_alignment == 2 ? 2 : 0;
    s->showText = m_showText;
    s->bold = m_bold;
    s->textOnTop = m_textOnTop;
    s->checkDigit = m_checkDigit;
    s->ratio = m_ratio;
}

void BarcodeItem::getTwoDState(TwoDState *s) const
{
    s->lock = isLocked();
    s->mergeKey = mergeKey();
    s->data = isSpecial() ? specialText() : text();
    s->type = m_barcodeType;
    s->encodable = m_valid;
    s->ecLevel = m_ecLevel;
    s->rows = m_rows;
    s->columns = m_columns;
}

ItemState BarcodeItem::itemState() const
{
    if (type() == ItemType::TwoD) {
        TwoDState s;
        getTwoDState(&s);
        return s;
    }
    LinearState s;
    getLinearState(&s);
    return s;
}

void BarcodeItem::applyItemState(const ItemState &state, unsigned mask)
{
    if (const auto *linear = std::get_if<LinearState>(&state))
        setLinearState(linear, mask);
    else if (const auto *twoD = std::get_if<TwoDState>(&state))
        setTwoDState(twoD, mask);
}

// ---------------------------------------------------------------------------------------
// Rendering

QString BarcodeItem::lengthMismatch() const
{
    const int required = fixedTextLength(m_barcodeType);
    const int actual = int(text().length());
    if (required > 0 && required != actual)
        return tr("Mismatch between required text length (%1) and actual text length (%2)")
            .arg(required)
            .arg(actual);
    return QString();
}

bool BarcodeItem::checkTextLength() const
{
    const QString mismatch = lengthMismatch();
    if (mismatch.isEmpty())
        return true;
    showWarning(nullptr, tr("Barcode"), mismatch);
    return false;
}

QSize BarcodeItem::pixelSize(const Fraction &width, const Fraction &height) const
{
    return dotSize(width, height, printerDpi());
}

bool BarcodeItem::render()
{
    ++m_renderCount;
    cancelRedraw(); // this render draws what a pending one would

    if (!checkTextLength()) {
        m_drawProblem = lengthMismatch();
        showPlaceholder();
        return false;
    }
    if (text().isEmpty())
        MergeItem::setText(QStringLiteral(" ")); // stored, and saved so

    QImage image;
    m_drawProblem = drawBarcode(pixelSize(), &image);
    if (!m_drawProblem.isEmpty()) {
        showPlaceholder();
        // The library has said why; whoever asked for the edit learns that it failed.
        if (auto *label = qobject_cast<Scene *>(scene()))
            label->countFailure();
        return false;
    }
    showPicture(image, true);
    return true;
}

QString BarcodeItem::drawBarcode(const QSize &size, QImage *image)
{
    BCHandle h = bcOpen();
    // Each setting call reports its own failure; the first one ends the render, so a
    // barcode that cannot be made shows one message.
    const bool made = h && configure(h) == 0 && bcCreate(h) == 0 && saveImage(h, size, image) == 0;
    bcClose(h);
    if (!made)
        return bcLastFailure();
    if (image->isNull())
        return tr("No memory for a picture of %1 x %2 dots").arg(size.width()).arg(size.height());
    return QString();
}

bool BarcodeItem::drawsAs(const BarcodeItem &other) const
{
    return m_barcodeType == other.m_barcodeType && text() == other.text()
           && m_fontFamily == other.m_fontFamily && m_fontSize == other.m_fontSize
           && m_alignment == other.m_alignment && m_showText == other.m_showText
           && m_bold == other.m_bold && m_textOnTop == other.m_textOnTop
           && m_checkDigit == other.m_checkDigit && m_ratio == other.m_ratio
           && m_ecLevel == other.m_ecLevel && m_columns == other.m_columns && m_rows == other.m_rows
           && pixelSize() == other.pixelSize();
}

QString BarcodeItem::drawProblemAfterChange(const CanvasItem &original)
{
    const auto *before = dynamic_cast<const BarcodeItem *>(&original);
    if (before && drawsAs(*before))
        return QString();
    drawPending();
    return m_drawProblem;
}

QString BarcodeItem::description() const
{
    // Long data is cut: the message names the barcode, it does not list its data.
    constexpr int Shown = 40;
    QString data = isSpecial() ? specialText() : text();
    if (data.size() > Shown)
        data = data.left(Shown) + QChar(0x2026);
    return type() == ItemType::TwoD ? tr("2D barcode \"%1\"").arg(data) : tr("Linear barcode \"%1\"").arg(data);
}

int BarcodeItem::configure(BCHandle h) const
{
    const Config *config = Config::instance();
    if (int code = bcSetBCType(h, m_barcodeType))
        return code;

    const int method = checkDigitMethod(m_barcodeType, m_checkDigit);
    int code = method >= 0 ? bcSetCDMethod(h, method) : 0;
    if (code)
        return code;
    switch (m_barcodeType) {
    case QR:
        code = bcSet_QR_ECLevel(h, m_ecLevel);
        break;
    case PDF417: {
        // The item keeps its own rows and columns; the symbol grows a copy to fit.
        const Pdf417Geometry g = pdf417Geometry(int(text().length()), m_ecLevel, m_rows, m_columns);
        code = bcSet_PDF417_ECLevel(h, std::clamp(m_ecLevel, 0, MaxPdfLevel));
        code = code ? code : bcSet_PDF417_Rows(h, g.rows);
        code = code ? code : bcSet_PDF417_Columns(h, g.columns);
        break;
    }
    case Code39:
        if (!m_ratio.isEmpty())
            code = bcSetRatioA(h, m_ratio.toLatin1().constData());
        break;
    default:
        break;
    }
    if (code)
        return code;

    code = m_barcodeType == Codabar
        ? bcSetFormatA(h, config->codabarStartStop().toLatin1().constData())
        : bcSetFormatA(h, nullptr);
    code = code ? code : bcSetTranslateEsc(h, config->translateEscapes());
    if (code)
        return code;

    const BCColor ink = toColorValue(foregroundColor());
    const BCColor label = toColorValue(backgroundColor());

    if (type() == ItemType::Linear) {
        if ((code = bcSetPrintText(h, m_showText, m_textOnTop)))
            return code;
        if (m_showText) {
            if (BCFont *font = bcGetLogFont(h)) {
                font->height = m_fontSize;
                font->weight = m_bold ? 900 : 400;
                font->outPrecision = 3;
                font->clipPrecision = 2;
                font->quality = 1;
                font->pitchAndFamily = 0x22;
                copyFaceName(font->faceName, sizeof font->faceName, m_fontFamily.toLocal8Bit());
                if ((code = bcSetLogFont(h, font)))
                    return code;
            }
            code = bcSetTextAlignment(h, m_alignment);
            code = code ? code : bcSetColorFont(h, ink);
            code = code ? code : bcSetDisplayTextA(h, displayText(text()).toLatin1().constData());
            if (code)
                return code;
        }
    }
    code = bcSetColorBC(h, ink);
    code = code ? code : bcSetColorBk(h, label);
    code = code ? code : bcSetEncodingMode(h, 1);
    if (code)
        return code;

    QByteArray data = text().toLatin1();
    data.replace("\r\n", "\r");
    data.replace('\n', '\r');
    return bcSetTextA(h, data.constData(), int(data.size()));
}

int BarcodeItem::saveImage(BCHandle h, const QSize &size, QImage *image) const
{
    const QSizeF dpi = printerDpi();
    if (isSquareModuleType(m_barcodeType) && size.width() != size.height()) {
        // Square modules: drawn square at the smaller side, then stretched to the item.
        const int m = std::min(size.width(), size.height());
        const double res = std::min(dpi.width(), dpi.height());
        const int code = bcSaveImageToBufferEx(h, image, m, m, res, res);
        if (code != 0 || image->depth() != 1) {
            if (code == 0)
                *image = image->scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            return code;
        }
        // Stretched in full colour, as Qt's painter places the dots, and packed again.
        const QList<QRgb> colours = image->colorTable();
        *image = toMono(image->convertToFormat(QImage::Format_RGB32)
                            .scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                        colours);
        return 0;
    }
    return bcSaveImageToBufferEx(h, image, size.width(), size.height(), dpi.width(), dpi.height());
}

void BarcodeItem::showPicture(const QImage &picture, bool made)
{
    prepareGeometryChange();
    m_picture = picture;
    update();
    turnAboutCentre();
    m_valid = made;
}

void BarcodeItem::showPlaceholder()
{
    // A size no scaling allows (a damaged file) gets no block of gigabytes: nothing shows.
    const QSize size = pixelSize();
    QImage block;
    if (qint64(size.width()) * size.height() <= MaxPlaceholderPixels) {
        block = QImage(size, QImage::Format_MonoLSB);
        const QRgb ink = foregroundColor().rgb();
        block.setColorTable({ink, ink});
        block.fill(0);
    }
    showPicture(block, false);
}

void BarcodeItem::scheduleRedraw()
{
    m_drawPending = true;
    m_redrawTimer.start(RedrawDelay);
}

void BarcodeItem::cancelRedraw()
{
    m_drawPending = false;
    m_redrawTimer.stop();
}

void BarcodeItem::drawPending()
{
    if (m_drawPending)
        render();
}

void BarcodeItem::redrawSlot()
{
    // The barcodes of one edit are drawn together, and a failure they share is said once.
    if (auto *label = qobject_cast<Scene *>(scene()))
        label->drawPending();
    else
        render();
}

void BarcodeItem::setText(const QString &text)
{
    if (text == MergeItem::text())
        return;
    MergeItem::setText(text);
    scheduleRedraw();
}

// ---------------------------------------------------------------------------------------
// Merging, geometry, colours

int BarcodeItem::applyMergeKey(const QString &key, const QString &value)
{
    const QString before = text();
    // Directly, not through the redraw timer: the render below draws it. An empty key
    // (a column without a name) binds no item, also not one without a merge key.
    if (!isSpecial() && !key.isEmpty() && mergeKey() == key) {
        if (value.size() > MaxTextLength)
            return TooLong;
        MergeItem::setText(value);
    }
    const int result = MergeItem::applyMergeKey(key, value);
    if (result != Taken)
        return result;
    // A special text is complete only at the closing "_SPECIAL" step: drawing it at each
    // placeholder would draw the previous text (and warn about its length).
    if (isSpecial() && key != MergeKeys::Special)
        return Taken;
    // The same data draws the same picture: the one drawn stands.
    if (text() == before && !m_drawPending)
        return m_valid ? Taken : NotDrawable;
    return render() ? Taken : NotDrawable;
}

bool BarcodeItem::scaledSides(Fraction sx, Fraction sy, Fraction *width, Fraction *height) const
{
    Fraction &w = *width;
    Fraction &h = *height;
    w = sx.value() > 0.0 ? this->width() * sx : this->width();
    h = sy.value() > 0.0 ? this->height() * sy : this->height();
    if (isSquareModuleType(m_barcodeType)) {
        if (sx.value() != 1.0)
            h = w;
        else
            w = h;
    }
    return w.value() >= MinSide && h.value() >= MinSide && w.value() * h.value() <= MaxArea;
}

CanvasItem::Refusal BarcodeItem::scaleRefusal(Fraction sx, Fraction sy) const
{
    Fraction w, h;
    if (scaledSides(sx, sy, &w, &h) || w.value() < MinSide || h.value() < MinSide)
        return {};
    return {tr("Barcode"),
            tr("Requested size %1x%2 is too large.").arg(w.value(), 0, 'f', 3).arg(h.value(), 0, 'f', 3)};
}

void BarcodeItem::scale(Fraction sx, Fraction sy)
{
    Fraction w, h;
    if (!scaledSides(sx, sy, &w, &h)) {
        const Refusal refusal = scaleRefusal(sx, sy);
        if (!refusal.isEmpty())
            showWarning(nullptr, refusal.title, refusal.text);
        return;
    }
    setWidthHeight(w, h);
    render();
}

CanvasItem::PictureMemory BarcodeItem::pictureMemory() const
{
    return {oneBitBytes(pixelSize()), 0};
}

CanvasItem::PictureMemory BarcodeItem::scaledPictureMemory(Fraction sx, Fraction sy) const
{
    Fraction w, h;
    if (!scaledSides(sx, sy, &w, &h))
        return pictureMemory();
    return {oneBitBytes(pixelSize(w, h)), 0};
}

CanvasItem::PictureMemory BarcodeItem::pictureMemoryAt(const QSizeF &, const QSizeF &newDpi) const
{
    // A size in inches: the same inches in the new resolution's dots.
    return {oneBitBytes(dotSize(width(), height(), newDpi)), 0};
}

void BarcodeItem::setRotation(double degrees)
{
    // A turn leaves the picture as it is drawn: it only shows it turned.
    CanvasItem::setRotation(degrees);
    if (m_drawPending) {
        render();
        return;
    }
    prepareGeometryChange();
    turnAboutCentre();
    update();
}

void BarcodeItem::updateColors()
{
    if (m_valid)
        render();
}

// ---------------------------------------------------------------------------------------
// Copies and records

CanvasItem *BarcodeItem::clone() const
{
    auto *copy = new BarcodeItem;
    copy->setPos(pos());
    copy->setZValue(zValue());
    // Settings and data first, then size and turn, none of which draws the copy yet.
    copy->m_barcodeType = m_barcodeType;
    copy->m_valid = m_valid;
    copy->m_isNew = m_isNew;
    copy->m_fontFamily = m_fontFamily;
    copy->m_fontSize = m_fontSize;
    copy->m_alignment = m_alignment;
    copy->m_showText = m_showText;
    copy->m_bold = m_bold;
    copy->m_textOnTop = m_textOnTop;
    copy->m_checkDigit = m_checkDigit;
    copy->m_ratio = m_ratio;
    copy->m_ecLevel = m_ecLevel;
    copy->m_columns = m_columns;
    copy->m_rows = m_rows;
    copy->setMergeKey(mergeKey());
    copy->setText(text());
    copy->setSpecialText(specialText());
    copy->setWidthHeight(width(), height());
    copy->CanvasItem::setRotation(rotationAngle());
    // Drawn from the same settings, the copy's picture would be this one: it shares it
    // until either is drawn anew, so that copies of many barcodes cost neither the time
    // to draw them nor the memory of their pictures. A picture about to be drawn anew
    // is not shared.
    if (m_drawPending) {
        copy->render();
    } else {
        copy->cancelRedraw();
        copy->showPicture(m_picture, m_valid);
        copy->m_drawProblem = m_drawProblem;
    }
    return copy;
}

void BarcodeItem::save(QDataStream &out) const
{
    MergeItem::save(out);
    out << qint32(m_barcodeType) << m_valid << m_fontFamily << qint32(m_fontSize)
        << qint32(m_alignment) << m_showText << m_bold << m_textOnTop << m_checkDigit << m_ratio
        << qint32(m_ecLevel) << qint32(m_columns) << qint32(m_rows);
}

bool BarcodeItem::load(QDataStream &in, int version)
{
    if (!MergeItem::load(in, version))
        return false;
    const bool old = version <= OldRecordVersion;
    if (old) {
        QString key;
        if (!readName(in, key))
            return false;
        setMergeKey(key);
    }
    qint32 barcodeType = 0;
    in >> barcodeType;
    if (old) {
        QString data;
        if (!readItemText(in, data))
            return false;
        MergeItem::setText(data);
    }
    qint32 fontSize = 0, alignment = 0, ecLevel = 0, columns = 0, rows = 0;
    in >> m_valid;
    if (!readName(in, m_fontFamily))
        return false;
    in >> fontSize >> alignment >> m_showText >> m_bold >> m_textOnTop >> m_checkDigit;
    if (!readName(in, m_ratio))
        return false;
    in >> ecLevel >> columns >> rows;
    QString oldSpecial;
    if (old && !readItemText(in, oldSpecial))
        return false;
    if (in.status() != QDataStream::Ok)
        return false;

    m_barcodeType = barcodeType;
    m_fontSize = fontSize;
    // An alignment or ratio the library would refuse takes the library default, so that
    // a damaged record still draws its barcode.
    m_alignment = alignment >= 0 && alignment <= 3 ? alignment : 0;
    if (!BCIsValidRatio(m_ratio.toLatin1().constData()))
        m_ratio.clear();
    // Values no menu produces are brought into range here, before anything sizes with them.
    m_ecLevel = ecLevel;
    clampEcLevel();
    if (m_ecLevel > MaxPdfLevel)
        m_ecLevel = MaxPdfLevel;
    m_rows = std::clamp(int(rows), MinRows, MaxRows);
    m_columns = std::clamp(int(columns), MinColumns, MaxColumns);

    if (old && isSpecial())
        setSpecialText(upgradeSpecialText(oldSpecial));

    m_isNew = false;
    // A file whose pictures would pass their bound ends here, before this one is drawn.
    if (!takeReadPicture(pictureMemory().bytes))
        return false;
    if (!m_readingRecord)
        render();
    return true;
}

bool BarcodeItem::readRecord(QDataStream &in, int version)
{
    m_readingRecord = true;
    const bool read = load(in, version);
    m_readingRecord = false;
    return read;
}

bool BarcodeItem::finishLoad()
{
    render();
    return true;
}

// ---------------------------------------------------------------------------------------
// Graphics item

QRectF BarcodeItem::pictureRect() const
{
    if (m_picture.isNull())
        return QRectF();
    const QRectF rect(QPointF(0, 0), QSizeF(m_picture.size()));
    // A selectable pixmap item reaches half a dot beyond its pixmap, for the frame's pen.
    return flags() & ItemIsSelectable ? rect.adjusted(-0.5, -0.5, 0.5, 0.5) : rect;
}

QRectF BarcodeItem::boundingRect() const
{
    return selectionRect(pictureRect());
}

QPainterPath BarcodeItem::shape() const
{
    QPainterPath path;
    if (!m_picture.isNull())
        path.addRect(QRectF(QPointF(0, 0), QSizeF(m_picture.size())));
    return path;
}

QPointF BarcodeItem::localCenter() const
{
    return pictureRect().center();
}

void BarcodeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    // As the Qt base draws a pixmap, unsmoothed at the origin. A one-bit image is drawn
    // in its own two colours (a one-bit pixmap would be drawn as a mask in the pen's).
    // A print puts the dots where a full-colour picture put them: Qt turns one of those
    // through a fast transform of its own, which sets the dots along slanted edges
    // otherwise than its general one.
    // The block that stands for a barcode that could not be drawn is the canvas's alone:
    // the label holds no barcode there, and none is printed.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (!CanvasItem::blackOnWhite())
        painter->drawImage(QPointF(0, 0), m_picture);
    else if (m_valid && m_picture.depth() == 1)
        drawOneBitPicture(painter, m_picture, OneBitCover::Opaque);
    else if (m_valid)
        painter->drawImage(QPointF(0, 0), m_picture);
    GraphicsCanvasItem::paint(painter, option, widget); // the selection frame
}
