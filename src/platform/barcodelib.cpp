#include "barcodelib.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <zint.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// Barcode types

enum class Family {
    Plain,    // encoded as given
    Ean,      // EAN/UPC: fixed digit counts, optional check digit, optional add-on
    Codabar,  // start/stop characters from the format
    Code39,   // optional check digit, optional wide/narrow ratio
    TwoOfFive,
    Code128A, // Code 128 restricted to subset A characters
    Code128C, // Code 128 restricted to digit pairs
    Gs1,
    Matrix,   // 2D symbols
};

struct TypeInfo
{
    int type;
    int zint;
    Family family;
    const char *name;
    int mainDigits;  // EAN/UPC: digits before the check digit
    int addOnDigits; // EAN/UPC: 0, 2 or 5
    bool square;     // 2D with square modules
};

const TypeInfo kTypes[] = {
    {2, BARCODE_C25STANDARD, Family::TwoOfFive, "Code 2 of 5", 0, 0, false},
    {3, BARCODE_C25INTER, Family::TwoOfFive, "Code 2 of 5 interleaved", 0, 0, false},
    {8, BARCODE_CODE39, Family::Code39, "Code 39", 0, 0, false},
    {10, BARCODE_EANX, Family::Ean, "EAN-8", 7, 0, false},
    {11, BARCODE_EANX, Family::Ean, "EAN-8+2", 7, 2, false},
    {12, BARCODE_EANX, Family::Ean, "EAN-8+5", 7, 5, false},
    {13, BARCODE_EANX, Family::Ean, "EAN-13", 12, 0, false},
    {14, BARCODE_EANX, Family::Ean, "EAN-13+2", 12, 2, false},
    {15, BARCODE_EANX, Family::Ean, "EAN-13+5", 12, 5, false},
    {16, BARCODE_GS1_128, Family::Gs1, "GS1-128", 0, 0, false},
    {18, BARCODE_CODABAR, Family::Codabar, "Codabar", 0, 0, false},
    {20, BARCODE_CODE128, Family::Plain, "Code 128", 0, 0, false},
    {34, BARCODE_UPCA, Family::Ean, "UPC-A", 11, 0, false},
    {35, BARCODE_UPCA, Family::Ean, "UPC-A+2", 11, 2, false},
    {36, BARCODE_UPCA, Family::Ean, "UPC-A+5", 11, 5, false},
    {37, BARCODE_UPCE, Family::Ean, "UPC-E", 7, 0, false},
    {38, BARCODE_UPCE, Family::Ean, "UPC-E+2", 7, 2, false},
    {39, BARCODE_UPCE, Family::Ean, "UPC-E+5", 7, 5, false},
    {55, BARCODE_PDF417, Family::Matrix, "PDF417", 0, 0, false},
    {58, BARCODE_QRCODE, Family::Matrix, "QR Code", 0, 0, true},
    {59, BARCODE_CODE128, Family::Code128A, "Code 128 A", 0, 0, false},
    {60, BARCODE_CODE128B, Family::Plain, "Code 128 B", 0, 0, false},
    {61, BARCODE_CODE128, Family::Code128C, "Code 128 C", 0, 0, false},
    {71, BARCODE_DATAMATRIX, Family::Matrix, "Data Matrix", 0, 0, true},
    {84, BARCODE_MICROPDF417, Family::Matrix, "MicroPDF417", 0, 0, false},
    {92, BARCODE_AZTEC, Family::Matrix, "Aztec", 0, 0, true},
    {97, BARCODE_MICROQR, Family::Matrix, "Micro QR", 0, 0, true},
};

const TypeInfo *typeInfo(int type)
{
    for (const TypeInfo &t : kTypes)
        if (t.type == type)
            return &t;
    return nullptr;
}

int roundHalfUp(double d)
{
    return int(std::floor(d + 0.5));
}

QRgb toRgb(BCColor c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void copyTerminated(char *dst, size_t size, const char *src)
{
    if (size == 0)
        return;
    const size_t n = std::min(size - 1, std::strlen(src));
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// ---------------------------------------------------------------------------------------
// Errors: the last one per thread, so its text outlives the handle that raised it.

struct LastError
{
    int code = 0;
    std::string text;
};

thread_local LastError lastError;

int fail(int code, const std::string &text)
{
    lastError.code = code;
    lastError.text = text;
    return code;
}

template<typename... Args>
std::string format(const char *fmt, Args... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

std::atomic<int> attachCount{0};

constexpr int MaxPdf417Codewords = 928;

// The largest picture drawn: 64 M pixels (a 100 square inch label at 800 dpi), no side
// longer than 32767.
constexpr int MaxImageSide = 32767;
constexpr qint64 MaxImagePixels = qint64(64) << 20;

} // namespace

// ---------------------------------------------------------------------------------------
// The handle

struct BCBarcode
{
    int type = 20;
    int cdMethod = 0;
    int textAlignment = 0;
    QByteArray displayText;
    double textDist = 0.0;
    bool printText = false;
    bool textAbove = false;
    BCFont font;
    int encodingMode = 0;
    QByteArray ratio;
    double wideBar = 2.0;   // wide bar / narrow bar
    double wideSpace = 2.0; // wide space / narrow space
    BCColor colorBk = 0xFFFFFF;
    BCColor colorFont = 0;
    BCColor colorBC = 0;
    bool translateEsc = false;
    QByteArray format;
    bool hasFormat = false;
    int qrLevel = 0;
    int pdfLevel = 0;
    int pdfColumns = 0;
    int pdfRows = 0;
    QByteArray text;

    // Output of the last successful BCCreate.
    struct SymbolDeleter
    {
        void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
    };
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol;
    const TypeInfo *createdType = nullptr;
    std::string warning;
};

namespace {

// Decodes the escapes the encoder understands, for checks that must see the characters
// the barcode will hold. Unknown escapes are left in place (the encoder reports them).
QByteArray decodeEscapes(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c != '\\' || i + 1 >= in.size()) {
            out.append(c);
            continue;
        }
        const char e = in.at(i + 1);
        static const char simple[] = "0\0E\x04" "a\a" "b\b" "t\t" "n\n" "v\v" "f\f" "r\r" "e\x1b" "G\x1d" "R\x1e" "\\\\";
        bool done = false;
        for (size_t k = 0; k + 1 < sizeof simple; k += 2) {
            if (simple[k] == e) {
                out.append(simple[k + 1]);
                i += 1;
                done = true;
                break;
            }
        }
        if (done)
            continue;
        int digits = 0, base = 10;
        if (e == 'd') { digits = 3; base = 10; }
        else if (e == 'o') { digits = 3; base = 8; }
        else if (e == 'x') { digits = 2; base = 16; }
        else if (e == 'u') { digits = 4; base = 16; }
        bool ok = false;
        const int value = digits ? in.mid(i + 2, digits).toInt(&ok, base) : 0;
        if (ok && i + 2 + digits <= in.size()) {
            if (value > 0xFF)
                out.append('\x7f'); // beyond Latin-1: not a subset-A character either
            else
                out.append(char(value));
            i += 1 + digits;
        } else {
            out.append(c);
        }
    }
    return out;
}

bool allDigits(const QByteArray &s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.isEmpty();
}

bool isCodabarStartStop(char c)
{
    return c >= 'A' && c <= 'D';
}

// Builds the data handed to the encoder, checking what the encoder would let through
// silently (short EAN/UPC data is zero-padded by it). Returns 0 or an error code.
int prepareData(const BCBarcode &bc, const TypeInfo &t, QByteArray &data, int &inputMode)
{
    data = bc.text;
    inputMode = DATA_MODE | (bc.translateEsc ? ESCAPE_MODE : 0);
    switch (t.family) {
    case Family::Ean: {
        const QByteArray plain = bc.translateEsc ? decodeEscapes(data) : data;
        const int withCheck = t.mainDigits + 1 + t.addOnDigits;
        const int withoutCheck = t.mainDigits + t.addOnDigits;
        if (!allDigits(plain))
            return fail(BC_ERROR_INVALID_DATA, format("%s data may hold digits only", t.name));
        if (plain.size() != withCheck && plain.size() != withoutCheck)
            return fail(BC_ERROR_TOO_LONG,
                        format("%s needs %d digits (%d with the check digit), not %d", t.name,
                               withoutCheck, withCheck, int(plain.size())));
        const int mainLength = int(plain.size()) - t.addOnDigits;
        data = plain.left(mainLength);
        if (t.addOnDigits)
            data.append('+').append(plain.mid(mainLength));
        inputMode = DATA_MODE;
        break;
    }
    case Family::Codabar:
        if (bc.hasFormat && !bc.format.isEmpty()) {
            const int amp = bc.format.indexOf('&');
            const char start = amp > 0 ? char(std::toupper(bc.format.at(0))) : 0;
            const char stop = amp >= 0 && amp + 1 < bc.format.size()
                                  ? char(std::toupper(bc.format.at(amp + 1))) : 0;
            if (!isCodabarStartStop(start) || !isCodabarStartStop(stop))
                return fail(BC_ERROR_INVALID_OPTION,
                            format("Codabar start/stop \"%s\" must be two of A, B, C, D, as in \"A&B\"",
                                   bc.format.constData()));
            QByteArray wrapped;
            wrapped.append(start).append(data).append(stop);
            data = wrapped;
        }
        break;
    case Family::Code128A: {
        const QByteArray plain = bc.translateEsc ? decodeEscapes(data) : data;
        for (char c : plain)
            if (static_cast<unsigned char>(c) > 95)
                return fail(BC_ERROR_INVALID_DATA,
                            format("Code 128 A cannot encode '%c' (upper-case letters, digits, "
                                   "punctuation and control characters only)", c));
        break;
    }
    case Family::Code128C: {
        const QByteArray plain = bc.translateEsc ? decodeEscapes(data) : data;
        if (!allDigits(plain))
            return fail(BC_ERROR_INVALID_DATA, "Code 128 C data may hold digits only");
        if (plain.size() % 2)
            return fail(BC_ERROR_TOO_LONG, "Code 128 C needs an even number of digits");
        break;
    }
    case Family::Gs1:
        inputMode = GS1_MODE | (bc.translateEsc ? ESCAPE_MODE : 0)
                    | (data.startsWith('(') ? GS1PARENS_MODE : 0);
        break;
    default:
        break;
    }
    return 0;
}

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

void fillRows(QImage &img, int y0, int rows, const std::vector<QRgb> &line)
{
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
    font.setPixelSize(std::max(1, roundHalfUp((bc.font.height > 0 ? bc.font.height : 8) * yRes / 72.0)));
    font.setBold(bc.font.weight >= 600);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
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
    const int textHeight = QFontMetrics(font).height();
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
            textHeight = QFontMetrics(font).height();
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

BCBarcode *checked(BCHandle h)
{
    if (!h)
        fail(BC_ERROR_INVALID_HANDLE, "Invalid barcode handle");
    return h;
}

} // namespace

// ---------------------------------------------------------------------------------------
// The calls

int BCAttach()
{
    ++attachCount;
    return 1;
}

int BCDetach()
{
    int count = attachCount.load();
    while (count > 0) {
        if (attachCount.compare_exchange_weak(count, count - 1))
            return 1;
    }
    return 0;
}

int BCAlloc(BCHandle *handle)
{
    if (!handle)
        return fail(BC_ERROR_INVALID_HANDLE, "No place given for the barcode handle");
    *handle = new BCBarcode;
    return 0;
}

int BCFree(BCHandle handle)
{
    if (!checked(handle))
        return BC_ERROR_INVALID_HANDLE;
    delete handle;
    return 0;
}

#define BC_HANDLE_OR_FAIL(h) \
    if (!checked(h))         \
        return BC_ERROR_INVALID_HANDLE;

int BCSetBCType(BCHandle h, int type)
{
    BC_HANDLE_OR_FAIL(h);
    if (!typeInfo(type))
        return fail(BC_ERROR_INVALID_OPTION, format("Barcode type %d is not supported", type));
    h->type = type;
    return 0;
}

int BCSetCDMethod(BCHandle h, int method)
{
    BC_HANDLE_OR_FAIL(h);
    if (method < 0)
        return fail(BC_ERROR_INVALID_OPTION, format("Invalid check digit method %d", method));
    h->cdMethod = method;
    return 0;
}

int BCSetTextAlignment(BCHandle h, int alignment)
{
    BC_HANDLE_OR_FAIL(h);
    if (alignment < 0 || alignment > 3)
        return fail(BC_ERROR_INVALID_OPTION, format("Invalid text alignment %d", alignment));
    h->textAlignment = alignment;
    return 0;
}

int BCSetDisplayTextA(BCHandle h, const char *text)
{
    BC_HANDLE_OR_FAIL(h);
    h->displayText = text ? QByteArray(text) : QByteArray();
    return 0;
}

int BCSetTextDist(BCHandle h, double millimetres)
{
    BC_HANDLE_OR_FAIL(h);
    if (!(millimetres >= 0.0 && millimetres <= 100.0))
        return fail(BC_ERROR_INVALID_OPTION, "Text distance must lie within 0 to 100 mm");
    h->textDist = millimetres;
    return 0;
}

int BCSetPrintText(BCHandle h, bool printText, bool textAbove)
{
    BC_HANDLE_OR_FAIL(h);
    h->printText = printText;
    h->textAbove = textAbove;
    return 0;
}

int BCSetLogFont(BCHandle h, const BCFont *font)
{
    BC_HANDLE_OR_FAIL(h);
    if (!font)
        return fail(BC_ERROR_INVALID_OPTION, "No font given");
    if (font != &h->font)
        h->font = *font;
    h->font.faceName[sizeof h->font.faceName - 1] = '\0';
    return 0;
}

int BCSetEncodingMode(BCHandle h, int mode)
{
    BC_HANDLE_OR_FAIL(h);
    if (mode < 0)
        return fail(BC_ERROR_INVALID_OPTION, format("Invalid encoding mode %d", mode));
    h->encodingMode = mode;
    return 0;
}

int BCSetRatioA(BCHandle h, const char *ratio)
{
    BC_HANDLE_OR_FAIL(h);
    const QByteArray text = ratio ? QByteArray(ratio).trimmed() : QByteArray();
    if (text.isEmpty()) {
        h->ratio.clear();
        h->wideBar = h->wideSpace = 2.0;
        return 0;
    }
    const QList<QByteArray> parts = text.split(':');
    double v[4] = {};
    bool ok = parts.size() == 4;
    for (int i = 0; ok && i < 4; ++i) {
        v[i] = parts.at(i).toDouble(&ok);
        ok = ok && v[i] > 0.0 && v[i] <= 10.0;
    }
    if (!ok || v[1] / v[0] < 1.5 || v[3] / v[2] < 1.5 || v[1] / v[0] > 5 || v[3] / v[2] > 5)
        return fail(BC_ERROR_INVALID_OPTION,
                    format("Invalid ratio \"%s\" (expected narrow bar:wide bar:narrow space:"
                           "wide space, wide 1.5 to 5 times narrow)",
                           text.left(60).constData()));
    h->ratio = text;
    h->wideBar = v[1] / v[0];
    h->wideSpace = v[3] / v[2];
    return 0;
}

int BCSetColorBk(BCHandle h, BCColor color)
{
    BC_HANDLE_OR_FAIL(h);
    h->colorBk = color & 0xFFFFFF;
    return 0;
}

int BCSetColorFont(BCHandle h, BCColor color)
{
    BC_HANDLE_OR_FAIL(h);
    h->colorFont = color & 0xFFFFFF;
    return 0;
}

int BCSetColorBC(BCHandle h, BCColor color)
{
    BC_HANDLE_OR_FAIL(h);
    h->colorBC = color & 0xFFFFFF;
    return 0;
}

int BCSetTranslateEsc(BCHandle h, bool translate)
{
    BC_HANDLE_OR_FAIL(h);
    h->translateEsc = translate;
    return 0;
}

int BCSetFormatA(BCHandle h, const char *format)
{
    BC_HANDLE_OR_FAIL(h);
    h->hasFormat = format != nullptr;
    h->format = format ? QByteArray(format) : QByteArray();
    return 0;
}

int BCSet_QR_ECLevel(BCHandle h, int level)
{
    BC_HANDLE_OR_FAIL(h);
    if (level < 0 || level > 3)
        return fail(BC_ERROR_INVALID_OPTION, format("QR error correction level %d is not 0 to 3", level));
    h->qrLevel = level;
    return 0;
}

int BCSet_PDF417_ECLevel(BCHandle h, int level)
{
    BC_HANDLE_OR_FAIL(h);
    if (level < 0 || level > 8)
        return fail(BC_ERROR_INVALID_OPTION, format("PDF417 error correction level %d is not 0 to 8", level));
    h->pdfLevel = level;
    return 0;
}

int BCSet_PDF417_Columns(BCHandle h, int columns)
{
    BC_HANDLE_OR_FAIL(h);
    if (columns < 0 || columns > 30)
        return fail(BC_ERROR_INVALID_OPTION, format("PDF417 columns %d not within 1 to 30", columns));
    h->pdfColumns = columns;
    return 0;
}

int BCSet_PDF417_Rows(BCHandle h, int rows)
{
    BC_HANDLE_OR_FAIL(h);
    if (rows != 0 && (rows < 3 || rows > 90))
        return fail(BC_ERROR_INVALID_OPTION, format("PDF417 rows %d not within 3 to 90", rows));
    h->pdfRows = rows;
    return 0;
}

int BCSetTextA(BCHandle h, const char *data, int length)
{
    BC_HANDLE_OR_FAIL(h);
    if (length < 0 || (length > 0 && !data))
        return fail(BC_ERROR_INVALID_OPTION, "Invalid barcode data");
    if (length > ZINT_MAX_DATA_LEN)
        return fail(BC_ERROR_TOO_LONG, format("Barcode data too long (%d bytes, at most %d)", length,
                                              ZINT_MAX_DATA_LEN));
    h->text = QByteArray(data, length);
    return 0;
}

int BCCreate(BCHandle h)
{
    BC_HANDLE_OR_FAIL(h);
    h->symbol.reset();
    h->createdType = nullptr;
    h->warning.clear();
    const TypeInfo *t = typeInfo(h->type);
    if (!t)
        return fail(BC_ERROR_INVALID_OPTION, format("Barcode type %d is not supported", h->type));

    QByteArray data;
    int inputMode = DATA_MODE;
    if (const int code = prepareData(*h, *t, data, inputMode))
        return code;

    std::unique_ptr<zint_symbol, BCBarcode::SymbolDeleter> s(ZBarcode_Create());
    if (!s)
        return fail(ZINT_ERROR_MEMORY, "Out of memory");
    s->symbology = t->zint;
    s->input_mode = inputMode;
    s->show_hrt = 0;
    switch (t->family) {
    case Family::Code39:
    case Family::TwoOfFive:
    case Family::Codabar:
        s->option_2 = h->cdMethod != 0 ? 1 : 0;
        break;
    default:
        break;
    }
    switch (t->zint) {
    case BARCODE_QRCODE:
        s->option_1 = h->qrLevel + 1;
        break;
    case BARCODE_PDF417: {
        // The symbol holds at most 928 codewords: fewer rows are asked for when the given
        // geometry is larger, and the encoder adds rows as far as the data needs them.
        int rows = h->pdfRows;
        if (h->pdfColumns > 0 && rows * h->pdfColumns > MaxPdf417Codewords)
            rows = std::max(3, MaxPdf417Codewords / h->pdfColumns);
        s->option_1 = h->pdfLevel;
        s->option_2 = h->pdfColumns;
        s->option_3 = rows;
        break;
    }
    case BARCODE_DATAMATRIX:
        s->option_3 = DM_SQUARE;
        break;
    default:
        break;
    }
    const int code = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                     int(data.size()));
    if (code >= ZINT_ERROR)
        return fail(code, s->errtxt[0] ? s->errtxt : "The data cannot be encoded");
    if (code != 0)
        h->warning = s->errtxt;
    if (s->rows < 1 || s->width < 1)
        return fail(ZINT_ERROR_ENCODING_PROBLEM, "The encoder made an empty symbol");
    h->symbol = std::move(s);
    h->createdType = t;
    return 0;
}

int BCSaveImage(BCHandle h, QImage *image, int xSize, int ySize, double xRes, double yRes)
{
    BC_HANDLE_OR_FAIL(h);
    if (!image)
        return fail(BC_ERROR_INVALID_OPTION, "No image given");
    if (!h->symbol)
        return fail(BC_ERROR_NOT_CREATED, "No barcode has been created");
    if (xSize < 1 || ySize < 1 || xSize > MaxImageSide || ySize > MaxImageSide
        || qint64(xSize) * ySize > MaxImagePixels)
        return fail(BC_ERROR_IMAGE_SIZE, format("Invalid image size %d x %d", xSize, ySize));
    if (!(xRes > 0) || !(yRes > 0))
        return fail(BC_ERROR_INVALID_OPTION, "Invalid resolution");
    QImage img(xSize, ySize, QImage::Format_RGB32);
    if (img.isNull())
        return fail(ZINT_ERROR_MEMORY, format("Cannot allocate a %d x %d image", xSize, ySize));
    img.fill(toRgb(h->colorBk));
    img.setDotsPerMeterX(roundHalfUp(xRes / 0.0254));
    img.setDotsPerMeterY(roundHalfUp(yRes / 0.0254));
    const int code = h->createdType->family == Family::Matrix ? drawMatrix(*h, img)
                                                              : drawLinear(*h, img, yRes);
    if (code)
        return code;
    *image = std::move(img);
    return 0;
}

int BCGetErrorTextA(int code, char *buffer, int bufferSize)
{
    if (!buffer || bufferSize <= 0 || code == 0 || code != lastError.code || lastError.text.empty())
        return 0;
    copyTerminated(buffer, size_t(bufferSize), lastError.text.c_str());
    return int(std::strlen(buffer));
}

const char *BCGetWarningTextA(BCHandle h)
{
    return h ? h->warning.c_str() : "";
}

BCFont *BCGetLogFont(BCHandle h)
{
    return h ? &h->font : nullptr;
}

int BCGet_QR_ECLevel(BCHandle h) { return h ? h->qrLevel : 0; }
int BCGet_PDF417_ECLevel(BCHandle h) { return h ? h->pdfLevel : 0; }
int BCGet_PDF417_Columns(BCHandle h) { return h ? h->pdfColumns : 0; }
int BCGet_PDF417_Rows(BCHandle h) { return h ? h->pdfRows : 0; }
int BCGetCDMethod(BCHandle h) { return h ? h->cdMethod : 0; }
int BCGetTextAlignment(BCHandle h) { return h ? h->textAlignment : 0; }
const char *BCGetDisplayTextA(BCHandle h) { return h ? h->displayText.constData() : ""; }
double BCGetTextDist(BCHandle h) { return h ? h->textDist : 0.0; }
bool BCGetPrintText(BCHandle h) { return h && h->printText; }
const char *BCGetTextA(BCHandle h) { return h ? h->text.constData() : ""; }
int BCGetBCType(BCHandle h) { return h ? h->type : 0; }
const char *BCGetRatioA(BCHandle h) { return h ? h->ratio.constData() : ""; }

bool BCIsSupportedType(int type)
{
    return typeInfo(type) != nullptr;
}

bool BCIsSquareModuleType(int type)
{
    const TypeInfo *t = typeInfo(type);
    return t && t->square;
}
