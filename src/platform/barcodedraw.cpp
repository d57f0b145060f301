#include "barcodelib_p.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

namespace barcodelib {

namespace {

// The tallest font of the human-readable text, in dots (some 28 inches at 300 dpi), well
// below the sizes at which Qt's font metrics overflow.
constexpr int MaxTextPixels = 8192;

// ---------------------------------------------------------------------------------------
// Drawing

bool moduleSet(const zint_symbol *s, int row, int col)
{
    return (s->encoded_data[row][col >> 3] >> (col & 7)) & 1;
}

struct Run
{
    bool bar;
    int modules;
};

std::vector<Run> runsOfRow(const zint_symbol *s, int row)
{
    std::vector<Run> runs;
    for (int c = 0; c < s->width; ++c) {
        const bool bar = moduleSet(s, row, c);
        if (!runs.empty() && runs.back().bar == bar)
            ++runs.back().modules;
        else
            runs.push_back({bar, 1});
    }
    return runs;
}

int imageTooSmall(int needX, int needY, int xSize, int ySize)
{
    return fail(BC_ERROR_IMAGE_SIZE,
                format("The barcode needs at least %d x %d dots; the image has %d x %d", needX,
                       needY, xSize, ySize));
}

// Fills rows y0 .. y0 + rows - 1 with one row of colours. A picture of one bit a dot
// takes the row packed (first dot in the low bit), its second colour (the bars') as
// the set bits.
void fillRows(QImage &img, int y0, int rows, const std::vector<QRgb> &line)
{
    if (rows <= 0)
        return;
    if (img.depth() == 1) {
        const QRgb bar = img.color(1);
        std::vector<uchar> bits(size_t(img.bytesPerLine()), 0);
        for (size_t x = 0; x < line.size(); ++x) {
            if (line[x] == bar)
                bits[x >> 3] |= uchar(1 << (x & 7));
        }
        for (int y = y0; y < y0 + rows; ++y)
            std::memcpy(img.scanLine(y), bits.data(), bits.size());
        return;
    }
    const size_t bytes = line.size() * sizeof(QRgb);
    for (int y = y0; y < y0 + rows; ++y)
        std::memcpy(img.scanLine(y), line.data(), bytes);
}

int drawMatrix(const BCBarcode &bc, QImage &img)
{
    const zint_symbol *s = bc.symbol.get();
    const int xSize = img.width(), ySize = img.height();
    int mw = xSize / s->width;
    int mh = ySize / s->rows;
    if (bc.createdType->square)
        mw = mh = std::min(mw, mh);
    if (mw < 1 || mh < 1)
        return imageTooSmall(s->width, s->rows, xSize, ySize);
    const int x0 = (xSize - s->width * mw) / 2;
    const int y0 = (ySize - s->rows * mh) / 2;
    const QRgb bg = toRgb(bc.colorBk), fg = toRgb(bc.colorBC);
    std::vector<QRgb> line(size_t(xSize), bg);
    for (int r = 0; r < s->rows; ++r) {
        std::fill(line.begin(), line.end(), bg);
        for (int c = 0; c < s->width; ++c)
            if (moduleSet(s, r, c))
                std::fill_n(line.begin() + x0 + c * mw, mw, fg);
        fillRows(img, y0 + r * mh, mh, line);
    }
    return 0;
}

// The human-readable text: the display text when one was set that differs from the
// data; otherwise the encoder's own text, which adds check digits, EAN/UPC add-ons and
// Code 39's asterisks the way they are printed.
QString humanReadableText(const BCBarcode &bc)
{
    if (!bc.displayText.isEmpty() && bc.displayText != bc.text)
        return QString::fromLatin1(bc.displayText);
    return QString::fromUtf8(reinterpret_cast<const char *>(bc.symbol->text));
}

QFont textFont(const BCBarcode &bc, double yRes)
{
    QFont font;
    font.setFamily(QString::fromUtf8(bc.font.faceName));
    // Points at the image's vertical resolution. A font taller than the image leaves no
    // room for the bars, and the image is refused as too small.
    const double points = bc.font.height > 0 ? bc.font.height : 8;
    font.setPixelSize(std::clamp(roundHalfUp(points * yRes / 72.0), 1, MaxTextPixels));
    font.setBold(bc.font.weight >= 600);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The height of a line of text. Qt's metrics overflow into negative heights for fonts
// of many thousand dots; such a font counts as taller than any image.
int lineHeight(const QFont &font)
{
    const int height = QFontMetrics(font).height();
    return height > 0 ? height : MaxImageSide + 1;
}

int textGap(const BCBarcode &bc, double yRes)
{
    return bc.textDist > 0 ? roundHalfUp(bc.textDist * yRes / 25.4) : std::max(1, roundHalfUp(yRes / 100.0));
}

// The printed form of EAN and UPC symbols: digits in groups between guard bars that
// reach down into the text line, the leading (and for UPC the trailing) digit outside the
// bars, add-on digits above the add-on's bars.
struct EanLayout
{
    struct Group
    {
        int from, to; // modules under which the digits stand
        int first, count; // digits of the human-readable text
    };
    int mainWidth = 0;
    int leftQuiet = 0, rightQuiet = 0; // modules kept for digits outside the bars
    std::vector<std::pair<int, int>> guards; // module ranges [from, to)
    std::vector<Group> groups;
    int leftDigit = -1, rightDigit = -1;
};

bool eanLayout(const TypeInfo &t, EanLayout &l)
{
    if (t.zint == BARCODE_EANX && t.mainDigits == 12) {
        l.mainWidth = 95;
        l.leftQuiet = 9;
        l.guards = {{0, 3}, {45, 50}, {92, 95}};
        l.groups = {{3, 45, 1, 6}, {50, 92, 7, 6}};
        l.leftDigit = 0;
    } else if (t.zint == BARCODE_EANX && t.mainDigits == 7) {
        l.mainWidth = 67;
        l.guards = {{0, 3}, {31, 36}, {64, 67}};
        l.groups = {{3, 31, 0, 4}, {36, 64, 4, 4}};
    } else if (t.zint == BARCODE_UPCA) {
        l.mainWidth = 95;
        l.leftQuiet = l.rightQuiet = 9;
        l.guards = {{0, 10}, {45, 50}, {85, 95}};
        l.groups = {{10, 45, 1, 5}, {50, 85, 6, 5}};
        l.leftDigit = 0;
        l.rightDigit = 11;
    } else if (t.zint == BARCODE_UPCE) {
        l.mainWidth = 51;
        l.leftQuiet = l.rightQuiet = 9;
        l.guards = {{0, 3}, {45, 51}};
        l.groups = {{3, 45, 1, 6}};
        l.leftDigit = 0;
        l.rightDigit = 7;
    } else {
        return false;
    }
    return true;
}

int drawEan(const BCBarcode &bc, const EanLayout &l, QImage &img, double yRes)
{
    const zint_symbol *s = bc.symbol.get();
    const int xSize = img.width(), ySize = img.height();
    const QString hrt = QString::fromUtf8(reinterpret_cast<const char *>(s->text));
    const int plus = int(hrt.indexOf(QLatin1Char('+')));
    const QString mainText = plus < 0 ? hrt : hrt.left(plus);
    const QString addOnText = plus < 0 ? QString() : hrt.mid(plus + 1);

    const int modules = l.leftQuiet + s->width + (addOnText.isEmpty() ? l.rightQuiet : 0);
    const int n = xSize / modules;
    const QFont font = textFont(bc, yRes);
    const int textHeight = lineHeight(font);
    const int gap = textGap(bc, yRes);
    const int textTop = ySize - textHeight;
    const int barsBottom = textTop - gap;           // ordinary bars
    const int guardBottom = textTop + textHeight / 2; // guard bars and add-on bars
    const int addOnTop = addOnText.isEmpty() ? 0 : textHeight + gap;
    if (n < 1 || barsBottom - addOnTop < 1)
        return imageTooSmall(modules, addOnTop + textHeight + gap + 1, xSize, ySize);
    const int x0 = (xSize - modules * n) / 2 + l.leftQuiet * n;

    // Three kinds of rows: above the add-on, down to the ordinary bars' end, and the
    // guard zone below.
    const QRgb bg = toRgb(bc.colorBk), fg = toRgb(bc.colorBC);
    std::vector<QRgb> top(size_t(xSize), bg), middle(size_t(xSize), bg), low(size_t(xSize), bg);
    auto isGuard = [&](int c) {
        for (const auto &g : l.guards)
            if (c >= g.first && c < g.second)
                return true;
        return false;
    };
    for (int c = 0; c < s->width; ++c) {
        if (!moduleSet(s, 0, c))
            continue;
        const auto at = top.begin() + x0 + c * n;
        if (c < l.mainWidth) {
            std::fill_n(at, n, fg);
            std::fill_n(middle.begin() + x0 + c * n, n, fg);
            if (isGuard(c))
                std::fill_n(low.begin() + x0 + c * n, n, fg);
        } else {
            std::fill_n(middle.begin() + x0 + c * n, n, fg);
            std::fill_n(low.begin() + x0 + c * n, n, fg);
        }
    }
    fillRows(img, 0, addOnTop, top);
    fillRows(img, addOnTop, barsBottom - addOnTop, middle);
    fillRows(img, barsBottom, guardBottom - barsBottom, low);

    QPainter p(&img);
    p.setFont(font);
    p.setPen(QColor(toRgb(bc.colorFont)));
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    auto digitsUnder = [&](int from, int to, const QString &digits) {
        p.drawText(QRect(x0 + from * n, textTop, (to - from) * n, textHeight), flags | Qt::AlignHCenter, digits);
    };
    for (const EanLayout::Group &g : l.groups)
        digitsUnder(g.from, g.to, mainText.mid(g.first, g.count));
    if (l.leftDigit >= 0)
        p.drawText(QRect(0, textTop, x0 - n, textHeight), flags | Qt::AlignRight, mainText.mid(l.leftDigit, 1));
    if (l.rightDigit >= 0)
        p.drawText(QRect(x0 + (l.mainWidth + 1) * n, textTop, xSize, textHeight), flags | Qt::AlignLeft,
                   mainText.mid(l.rightDigit, 1));
    if (!addOnText.isEmpty()) {
        int addOnStart = l.mainWidth;
        while (addOnStart < s->width && !moduleSet(s, 0, addOnStart))
            ++addOnStart;
        p.drawText(QRect(x0 + addOnStart * n, 0, (s->width - addOnStart) * n, textHeight),
                   flags | Qt::AlignHCenter, addOnText);
    }
    return 0;
}

int drawLinear(const BCBarcode &bc, QImage &img, double yRes)
{
    const zint_symbol *s = bc.symbol.get();
    const int xSize = img.width(), ySize = img.height();
    // EAN and UPC with their own digits under the bars take the printed form.
    EanLayout ean;
    if (bc.printText && !bc.textAbove && bc.createdType->family == Family::Ean
        && (bc.displayText.isEmpty() || bc.displayText == bc.text) && eanLayout(*bc.createdType, ean))
        return drawEan(bc, ean, img, yRes);

    const std::vector<Run> runs = runsOfRow(s, 0);
    const bool ratioApplies = bc.createdType->family == Family::Code39;

    auto runWidth = [&](const Run &r, int n) {
        if (ratioApplies && r.modules >= 2)
            return std::max(n + 1, roundHalfUp(n * (r.bar ? bc.wideBar : bc.wideSpace)));
        return r.modules * n;
    };
    auto total = [&](int n) {
        long long sum = 0;
        for (const Run &r : runs)
            sum += runWidth(r, n);
        return sum;
    };

    const long long minimum = total(1);
    if (minimum > xSize)
        return imageTooSmall(int(minimum), 1, xSize, ySize);
    int n = int(std::max<long long>(1, xSize / minimum));
    while (n > 1 && total(n) > xSize)
        --n;
    while (total(n + 1) <= xSize)
        ++n;
    const int barsWidth = int(total(n));
    const int x0 = (xSize - barsWidth) / 2;

    // Text band.
    QString text;
    QFont font;
    int textHeight = 0, gap = 0;
    if (bc.printText) {
        text = humanReadableText(bc);
        if (!text.isEmpty()) {
            font = textFont(bc, yRes);
            textHeight = lineHeight(font);
            gap = textGap(bc, yRes);
        }
    }
    const int barsHeight = ySize - textHeight - gap;
    if (barsHeight < 1)
        return imageTooSmall(barsWidth, textHeight + gap + 1, xSize, ySize);
    const int barsTop = bc.textAbove ? textHeight + gap : 0;

    const QRgb bg = toRgb(bc.colorBk), fg = toRgb(bc.colorBC);
    std::vector<QRgb> line(size_t(xSize), bg);
    int x = x0;
    for (const Run &r : runs) {
        const int w = runWidth(r, n);
        if (r.bar)
            std::fill_n(line.begin() + x, w, fg);
        x += w;
    }
    fillRows(img, barsTop, barsHeight, line);

    if (textHeight > 0) {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(QColor(toRgb(bc.colorFont)));
        const int top = bc.textAbove ? 0 : barsHeight + gap;
        QRect box;
        Qt::Alignment align;
        switch (bc.textAlignment) {
        case 1:
            box = QRect(x0, top, xSize - x0, textHeight);
            align = Qt::AlignLeft;
            break;
        case 2:
            box = QRect(0, top, x0 + barsWidth, textHeight);
            align = Qt::AlignRight;
            break;
        default:
            box = QRect(x0 + barsWidth / 2 - xSize, top, 2 * xSize, textHeight);
            align = Qt::AlignHCenter;
            break;
        }
        p.drawText(box, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text);
    }
    return 0;
}

} // namespace

int drawSymbol(const BCBarcode &bc, QImage &img, double yRes)
{
    return bc.createdType->family == Family::Matrix ? drawMatrix(bc, img) : drawLinear(bc, img, yRes);
}

} // namespace barcodelib
