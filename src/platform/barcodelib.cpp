/*
 * Implements the barcode calls on top of the Zint encoder. The setters check and store options in
 * the handle, BCCreate checks the data against the type and encodes it into a symbol, and
 * BCSaveImage draws that symbol, so BCCreate must succeed before an image can be saved. Options
 * read by the encoder take effect at the next BCCreate, while colours, font and text placement are
 * read at drawing time. Failures go through fail(), which keeps code and text per thread for
 * BCGetErrorTextA.
 */
#include "barcodelib_p.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <cstring>

using namespace barcodelib;

namespace {

// ---------------------------------------------------------------------------------------
// Barcode types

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

// Looks a type up by its public number, since several types share one encoder symbology (10 to 15
// are all BARCODE_EANX). The result points into the static table and stays valid; null means the
// type is not supported.
const TypeInfo *typeInfo(int type)
{
    for (const TypeInfo &t : kTypes)
        if (t.type == type)
            return &t;
    return nullptr;
}

void copyTerminated(char *dst, size_t size, const char *src)
{
    // Must come before size - 1, which would wrap round to a huge unsigned number.
    if (size == 0)
        return;
    // Cuts the text to leave room for the terminator: a size of 5 and "Invalid" give "Inva".
    const size_t n = std::min(size - 1, std::strlen(src));
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// Attachments not yet matched by a detach. Atomic, since the calls may come from several threads.
std::atomic<int> attachCount{0};

constexpr int MaxPdf417Codewords = 928;

// The largest picture drawn: 64 M pixels (a 100 square inch label at 800 dpi), no side
// longer than MaxImageSide.
constexpr qint64 MaxImagePixels = qint64(64) << 20;

// ---------------------------------------------------------------------------------------
// Errors: the last one per thread, so its text outlives the handle that raised it.

struct LastError
{
    int code = 0;
    std::string text;
};

// A caller must ask for the text on the thread whose call failed; another thread sees its own last
// error.
thread_local LastError lastError;

} // namespace

// Returns the code it is given, so that a caller can record and return an error in one statement.
// A later success does not clear the record. It stands outside the unnamed namespace because the
// drawing code calls it too.
int barcodelib::fail(int code, const std::string &text)
{
    lastError.code = code;
    lastError.text = text;
    return code;
}

namespace {

// ---------------------------------------------------------------------------------------
// Data checks

// Decodes the escapes the encoder understands, for checks that must see the characters
// the barcode will hold. Unknown escapes are left in place (the encoder reports them).
QByteArray decodeEscapes(const QByteArray &in)
{
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // A backslash at the very end has no letter after it and is kept as data.
        if (c != '\\' || i + 1 >= in.size()) {
            out.append(c);
            continue;
        }
        const char e = in.at(i + 1);
        // Pairs of an escape letter and the byte it stands for. The literals are split because a
        // hexadecimal escape would otherwise swallow a following letter such as "a" or "b".
        static const char simple[] = "0\0E\x04" "a\a" "b\b" "t\t" "n\n" "v\v" "f\f" "r\r" "e\x1b" "G\x1d" "R\x1e" "\\\\";
        bool done = false;
        // Steps over whole pairs; the bound keeps the literal's closing zero from being taken for
        // a letter.
        for (size_t k = 0; k + 1 < sizeof simple; k += 2) {
            if (simple[k] == e) {
                out.append(simple[k + 1]);
                // Moves onto the escape letter; the loop's own increment then passes it.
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
        // The length test refuses an escape cut short by the end of the data: in "\x4" the single
        // digit would parse, but 0 + 2 + 2 exceeds the size of 3.
        if (ok && i + 2 + digits <= in.size()) {
            if (value > 0xFF)
                out.append('\x7f'); // beyond Latin-1: not a subset-A character either
            else
                out.append(char(value));
            i += 1 + digits;
        } else {
            // Only the backslash is copied; the characters after it follow as plain data on the
            // next rounds.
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
    // Empty data counts as not numeric, so the callers refuse it without a test of their own.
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
        // Both lengths are accepted, with and without the check digit: for EAN-13+2 that is 12 + 1
        // + 2 = 15 or 12 + 2 = 14 digits.
        const int withCheck = t.mainDigits + 1 + t.addOnDigits;
        const int withoutCheck = t.mainDigits + t.addOnDigits;
        if (!allDigits(plain))
            return fail(BC_ERROR_INVALID_DATA, format("%s data may hold digits only", t.name));
        if (plain.size() != withCheck && plain.size() != withoutCheck)
            return fail(BC_ERROR_TOO_LONG,
                        format("%s needs %d digits (%d with the check digit), not %d", t.name,
                               withoutCheck, withCheck, int(plain.size())));
        // The encoder takes any other first digit of a UPC-E for 0, a different number.
        if (t.zint == BARCODE_UPCE && plain.at(0) != '0' && plain.at(0) != '1')
            return fail(BC_ERROR_INVALID_DATA,
                        format("%s data must begin with its number system, 0 or 1, not %c", t.name,
                               plain.at(0)));
        // The add-on is counted from the end, so the main part keeps its check digit if it has
        // one. Fourteen digits of EAN-13+2 become twelve, a "+" and two.
        const int mainLength = int(plain.size()) - t.addOnDigits;
        data = plain.left(mainLength);
        if (t.addOnDigits)
            data.append('+').append(plain.mid(mainLength));
        // The escapes are already decoded in the data passed on, so the encoder must not look for
        // them again.
        inputMode = DATA_MODE;
        break;
    }
    case Family::Codabar:
        // The format stands for the data with "&": the start character before it and the
        // stop character after it ("A&B"); a side left empty is taken from the data.
        if (bc.hasFormat && !bc.format.isEmpty()) {
            // The first "&" divides the format: "a&" gives start A and an empty stop, while
            // "A&B&C" leaves "B&C" as the stop and is refused for its length.
            const int amp = bc.format.indexOf('&');
            const QByteArray start = amp >= 0 ? bc.format.left(amp).toUpper() : QByteArray();
            const QByteArray stop = amp >= 0 ? bc.format.mid(amp + 1).toUpper() : QByteArray();
            auto valid = [](const QByteArray &side) {
                return side.isEmpty() || (side.size() == 1 && isCodabarStartStop(side.at(0)));
            };
            if (amp < 0 || !valid(start) || !valid(stop))
                return fail(BC_ERROR_INVALID_OPTION,
                            format("Codabar start/stop \"%s\" must be two of A, B, C, D, as in \"A&B\"",
                                   bc.format.left(60).constData()));
            // With the format "A&B", the text 123 goes to the encoder as A123B.
            data = start + data + stop;
        }
        break;
    case Family::Code128A: {
        const QByteArray plain = bc.translateEsc ? decodeEscapes(data) : data;
        // Subset A ends at character 95, the underscore. The cast matters where char is signed: a
        // byte above 127 would be negative there and pass the test. Only the check uses the
        // decoded copy; the encoder gets the text with its escapes and ESCAPE_MODE.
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
        // Subset C packs two digits into each symbol character, so an odd digit would be left
        // over.
        if (plain.size() % 2)
            return fail(BC_ERROR_TOO_LONG, "Code 128 C needs an even number of digits");
        break;
    }
    case Family::Gs1:
        // Parentheses mark the application identifiers only when the data begins with one, as in
        // "(01)..."; otherwise the encoder expects its square brackets.
        inputMode = GS1_MODE | (bc.translateEsc ? ESCAPE_MODE : 0)
                    | (data.startsWith('(') ? GS1PARENS_MODE : 0);
        break;
    default:
        break;
    }
    return 0;
}

// Records an error for a null handle and passes the pointer through for the caller to test. Null
// is all it can detect: a handle must not be used after BCFree.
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
    // Success is 1 for attach and detach, unlike the calls on a handle, which return 0.
    ++attachCount;
    return 1;
}

int BCDetach()
{
    int count = attachCount.load();
    // A failed exchange reloads count, so the test for zero is repeated with the current value and
    // the counter cannot go below zero when threads detach together. Returns 0 when nothing was
    // attached.
    while (count > 0) {
        if (attachCount.compare_exchange_weak(count, count - 1))
            return 1;
    }
    return 0;
}

// The caller owns the new handle and releases it with BCFree.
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

// Returns from the function that uses it, so it belongs before the first access to the handle. It
// expands to a bare if statement and should not stand as the unbraced body of another if that has
// an else.
#define BC_HANDLE_OR_FAIL(h) \
    if (!checked(h))         \
        return BC_ERROR_INVALID_HANDLE;

// A barcode already made keeps its own type in createdType, so this call does not disturb drawing
// it.
int BCSetBCType(BCHandle h, int type)
{
    BC_HANDLE_OR_FAIL(h);
    // Kept even when refused, so that BCCreate refuses too instead of making a barcode of
    // the type set before.
    h->type = type;
    if (!typeInfo(type))
        return fail(BC_ERROR_INVALID_OPTION, format("Barcode type %d is not supported", type));
    return 0;
}

int BCSetCDMethod(BCHandle h, int method)
{
    BC_HANDLE_OR_FAIL(h);
    if (method < 0)
        return fail(BC_ERROR_INVALID_OPTION, format("Invalid check digit method %d", method));
    // BCCreate tells only zero from non-zero, and only for Code 39, the 2 of 5 types and Codabar.
    h->cdMethod = method;
    return 0;
}

int BCSetTextAlignment(BCHandle h, int alignment)
{
    BC_HANDLE_OR_FAIL(h);
    // Drawing takes 1 as left and 2 as right; 0 and 3 both centre the text under or over the bars.
    if (alignment < 0 || alignment > 3)
        return fail(BC_ERROR_INVALID_OPTION, format("Invalid text alignment %d", alignment));
    h->textAlignment = alignment;
    return 0;
}

int BCSetDisplayTextA(BCHandle h, const char *text)
{
    BC_HANDLE_OR_FAIL(h);
    // Null clears the text. An empty text, or one equal to the data, makes the drawing use the
    // encoder's own text.
    h->displayText = text ? QByteArray(text) : QByteArray();
    return 0;
}

int BCSetTextDist(BCHandle h, double millimetres)
{
    BC_HANDLE_OR_FAIL(h);
    // Written as a negated range so that NaN is refused too. Zero is allowed and selects a default
    // gap of a hundredth of an inch, 3 dots at 300 dpi.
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
    // BCGetLogFont hands out this very font, so a caller may change it in place and pass it back;
    // there is nothing to copy then.
    if (font != &h->font)
        h->font = *font;
    // The name is later read up to its terminator, which a caller's full array may lack.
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

namespace {

// The wide-to-narrow factors of a ratio text "narrow bar:wide bar:narrow space:wide
// space", each part above 0 and at most 10, each wide one 1.5 to 5 times its narrow one.
bool parseRatio(const QByteArray &text, double *wideBar, double *wideSpace)
{
    const QList<QByteArray> parts = text.split(':');
    double v[4] = {};
    bool ok = parts.size() == 4;
    // Stops at the first bad part. "2:5:2:6" gives the factors 2.5 for bars and 3 for spaces.
    for (int i = 0; ok && i < 4; ++i) {
        v[i] = parts.at(i).toDouble(&ok);
        ok = ok && v[i] > 0.0 && v[i] <= 10.0;
    }
    // The test of ok comes first, since only then are the narrow widths known to be above zero for
    // the divisions.
    if (!ok || v[1] / v[0] < 1.5 || v[3] / v[2] < 1.5 || v[1] / v[0] > 5 || v[3] / v[2] > 5)
        return false;
    *wideBar = v[1] / v[0];
    *wideSpace = v[3] / v[2];
    return true;
}

} // namespace

// Null, empty or blank text is valid because BCSetRatioA takes it as a return to the default.
bool BCIsValidRatio(const char *ratio)
{
    const QByteArray text = ratio ? QByteArray(ratio).trimmed() : QByteArray();
    double bar = 0.0, space = 0.0;
    return text.isEmpty() || parseRatio(text, &bar, &space);
}

int BCSetRatioA(BCHandle h, const char *ratio)
{
    BC_HANDLE_OR_FAIL(h);
    const QByteArray text = ratio ? QByteArray(ratio).trimmed() : QByteArray();
    if (text.isEmpty()) {
        h->ratio.clear();
        // The default: a wide element is twice the narrow one, 6 dots for a narrow width of 3.
        // Drawing applies the factors to Code 39 only.
        h->wideBar = h->wideSpace = 2.0;
        return 0;
    }
    double bar = 0.0, space = 0.0;
    // Parsed into locals, so a refused ratio leaves the former one in force.
    if (!parseRatio(text, &bar, &space))
        return fail(BC_ERROR_INVALID_OPTION,
                    format("Invalid ratio \"%s\" (expected narrow bar:wide bar:narrow space:"
                           "wide space, wide 1.5 to 5 times narrow)",
                           text.left(60).constData()));
    h->ratio = text;
    h->wideBar = bar;
    h->wideSpace = space;
    return 0;
}

int BCSetColorBk(BCHandle h, BCColor color)
{
    BC_HANDLE_OR_FAIL(h);
    // The colour setters keep the low 24 bits only, so the comparisons of colours in BCSaveImage
    // are not upset by a stray top byte.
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
    // Only Codabar reads the format, and there null and an empty text have the same effect.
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
    // Zero passes as well and leaves the number of columns to the encoder.
    if (columns < 0 || columns > 30)
        return fail(BC_ERROR_INVALID_OPTION, format("PDF417 columns %d not within 1 to 30", columns));
    h->pdfColumns = columns;
    return 0;
}

int BCSet_PDF417_Rows(BCHandle h, int rows)
{
    BC_HANDLE_OR_FAIL(h);
    // Zero leaves the number of rows to the encoder.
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
    // Copies the bytes by length, so the data may hold zero bytes and the caller's buffer may go
    // away. Null with length 0 gives empty data.
    h->text = QByteArray(data, length);
    return 0;
}

int BCCreate(BCHandle h)
{
    BC_HANDLE_OR_FAIL(h);
    // The former result is dropped before any check, so after a failure BCSaveImage reports that
    // no barcode exists instead of drawing the old one.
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
        // The encoder counts its levels from 1, so 0 to 3 become 1 to 4.
        s->option_1 = h->qrLevel + 1;
        break;
    case BARCODE_PDF417: {
        // The symbol holds at most 928 codewords: fewer rows are asked for when the given
        // geometry is larger, and the encoder adds rows as far as the data needs them.
        int rows = h->pdfRows;
        // With 30 columns and 90 rows, 2700 exceeds 928 and the request falls to 928 / 30 = 30
        // rows; 20 columns by 40 rows make 800 and stay. Without a column count the rows go
        // through unchanged.
        if (h->pdfColumns > 0 && rows * h->pdfColumns > MaxPdf417Codewords)
            rows = std::max(3, MaxPdf417Codewords / h->pdfColumns);
        s->option_1 = h->pdfLevel;
        s->option_2 = h->pdfColumns;
        s->option_3 = rows;
        break;
    }
    case BARCODE_DATAMATRIX:
        // Keeps the encoder to square sizes.
        s->option_3 = DM_SQUARE;
        break;
    default:
        break;
    }
    const int code = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                     int(data.size()));
    // Codes from ZINT_ERROR upwards are failures. Lower non-zero codes are warnings: the symbol is
    // kept and the text goes to BCGetWarningTextA.
    if (code >= ZINT_ERROR)
        return fail(code, s->errtxt[0] ? s->errtxt : "The data cannot be encoded");
    if (code != 0)
        h->warning = s->errtxt;
    // Drawing divides by the width and the number of rows, so neither may be zero.
    if (s->rows < 1 || s->width < 1)
        return fail(ZINT_ERROR_ENCODING_PROBLEM, "The encoder made an empty symbol");
    // Symbol and type are set together and only on success; drawing relies on createdType whenever
    // there is a symbol.
    h->symbol = std::move(s);
    h->createdType = t;
    return 0;
}

// Draws into a picture of its own and moves it to the caller's only at the end, so a failure
// leaves *image untouched.
int BCSaveImage(BCHandle h, QImage *image, int xSize, int ySize, double xRes, double yRes)
{
    BC_HANDLE_OR_FAIL(h);
    if (!image)
        return fail(BC_ERROR_INVALID_OPTION, "No image given");
    if (!h->symbol)
        return fail(BC_ERROR_NOT_CREATED, "No barcode has been created");
    // The product is taken in 64 bits. The pixel limit is 67,108,864, which 8192 x 8192 meets
    // exactly.
    if (xSize < 1 || ySize < 1 || xSize > MaxImageSide || ySize > MaxImageSide
        || qint64(xSize) * ySize > MaxImagePixels)
        return fail(BC_ERROR_IMAGE_SIZE, format("Invalid image size %d x %d", xSize, ySize));
    // In this form the tests refuse NaN along with zero and negative values.
    if (!(xRes > 0) || !(yRes > 0))
        return fail(BC_ERROR_INVALID_OPTION, "Invalid resolution");
    // Background and bars (and text in one of their colours) take one bit a dot; text in
    // a colour of its own needs a picture of full colour.
    const bool twoColours = !h->printText || h->colorFont == h->colorBC || h->colorFont == h->colorBk;
    QImage img(xSize, ySize, twoColours ? QImage::Format_MonoLSB : QImage::Format_RGB32);
    if (img.isNull())
        return fail(ZINT_ERROR_MEMORY, format("Cannot allocate a %d x %d image", xSize, ySize));
    if (twoColours) {
        // The order is fixed: index 0 is the background, which fill(0) lays down, and index 1 the
        // bars, which the drawing looks up as color(1).
        img.setColorTable({toRgb(h->colorBk), toRgb(h->colorBC)});
        img.fill(0);
    } else {
        img.fill(toRgb(h->colorBk));
    }
    // Dots per inch become dots per metre: 300 / 0.0254 gives 11811.
    img.setDotsPerMeterX(roundHalfUp(xRes / 0.0254));
    img.setDotsPerMeterY(roundHalfUp(yRes / 0.0254));
    const int code = drawSymbol(*h, img, yRes);
    if (code)
        return code;
    *image = std::move(img);
    return 0;
}

int BCGetErrorTextA(int code, char *buffer, int bufferSize)
{
    // Gives text only for the code last recorded on this thread, so an older code does not get a
    // newer error's message.
    if (!buffer || bufferSize <= 0 || code == 0 || code != lastError.code || lastError.text.empty())
        return 0;
    copyTerminated(buffer, size_t(bufferSize), lastError.text.c_str());
    // The length of what was copied, which is shorter than the message when the buffer is small.
    return int(std::strlen(buffer));
}

const char *BCGetWarningTextA(BCHandle h)
{
    // Points into the handle and holds until the next BCCreate or BCFree.
    return h ? h->warning.c_str() : "";
}

// The handle's own font, not a copy: changes show at the next drawing, and the pointer ends with
// the handle.
BCFont *BCGetLogFont(BCHandle h)
{
    return h ? &h->font : nullptr;
}

// These getters answer a null handle with a neutral value and record no error. The texts returned
// below belong to the handle and hold until they are set again or the handle is freed.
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

// An unsupported type gives false. For the types marked square, drawing uses the smaller of the
// two module sizes both ways.
bool BCIsSquareModuleType(int type)
{
    const TypeInfo *t = typeInfo(type);
    return t && t->square;
}
