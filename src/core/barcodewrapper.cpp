/*
 * Calls the barcode library for the program and turns its failure codes into message boxes. Calls
 * that return a status pass it through bcCheck, which keeps the failure text per thread and then
 * shows it; bcSetTextA does the same with a box of its own, and the getters hand back the
 * library's answer directly. Work runs between bcOpen, which attaches and then allocates, and
 * bcClose, which frees and then detaches. One atomic count, shared by the process, decides which
 * of these calls reach BCAttach and BCDetach.
 */
#include "barcodewrapper.h"

#include "messages.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <cstring>

namespace {

// Pages may render on several threads at once.
std::atomic<int> attachCount{0};

constexpr int ErrorBufferSize = 256;

// The failure reported last on this thread, as "function: library text".
thread_local QString lastFailure;

// The texts of the barcode library's failures, in the "Barcode" translation context (a
// class of its own, so that lupdate finds them).
struct Barcode
{
    Q_DECLARE_TR_FUNCTIONS(Barcode)
};

// The library's text for a code, or the default text when it has none.
QString errorText(int code)
{
    char buffer[ErrorBufferSize] = {};
    // The default goes in first, so it remains when the library writes nothing. At most 255
    // characters are copied into the zeroed 256-byte buffer, which keeps its last byte zero.
    std::strncpy(buffer, "Barcode library function failed!", sizeof buffer - 1);
    BCGetErrorTextA(code, buffer, ErrorBufferSize);
    // Ends the string even if the library filled the whole buffer, since fromLatin1 reads up to a
    // zero byte.
    buffer[ErrorBufferSize - 1] = '\0';
    return QString::fromLatin1(buffer);
}

} // namespace

int bcCheck(const char *name, int code)
{
    if (code == 0)
        return 0;
    // Stored before the box opens, so bcLastFailure already gives this text while the box is up. A
    // success returns earlier and leaves the previous text in place.
    lastFailure = QString::fromLatin1(name) + QLatin1String(": ") + errorText(code);
    showCritical(nullptr, Barcode::tr("Barcode Library Error"), lastFailure, 300);
    return code;
}

int bcAlloc(BCHandle *handle) { return bcCheck("bcAlloc", BCAlloc(handle)); }
int bcFree(BCHandle handle) { return bcCheck("bcFree", BCFree(handle)); }
int bcSetBCType(BCHandle h, int type) { return bcCheck("bcSetBCType", BCSetBCType(h, type)); }
int bcSetCDMethod(BCHandle h, int method) { return bcCheck("bcSetCDMethod", BCSetCDMethod(h, method)); }
int bcSetTextAlignment(BCHandle h, int a) { return bcCheck("bcSetTextAlignment", BCSetTextAlignment(h, a)); }
int bcSetDisplayTextA(BCHandle h, const char *t) { return bcCheck("bcSetDisplayTextA", BCSetDisplayTextA(h, t)); }
int bcSetTextDist(BCHandle h, double d) { return bcCheck("bcSetTextDist", BCSetTextDist(h, d)); }
int bcSetPrintText(BCHandle h, bool print, bool above)
{
    return bcCheck("bcSetPrintText", BCSetPrintText(h, print, above));
}
int bcSetLogFont(BCHandle h, const BCFont *f) { return bcCheck("bcSetLogFont", BCSetLogFont(h, f)); }
int bcSetEncodingMode(BCHandle h, int m) { return bcCheck("bcSetEncodingMode", BCSetEncodingMode(h, m)); }
int bcSetRatioA(BCHandle h, const char *r) { return bcCheck("bcSetRatioA", BCSetRatioA(h, r)); }
int bcSetColorBk(BCHandle h, BCColor c) { return bcCheck("bcSetColorBk", BCSetColorBk(h, c)); }
int bcSetColorFont(BCHandle h, BCColor c) { return bcCheck("bcSetColorFont", BCSetColorFont(h, c)); }
int bcSetColorBC(BCHandle h, BCColor c) { return bcCheck("bcSetColorBC", BCSetColorBC(h, c)); }
int bcSetTranslateEsc(BCHandle h, bool t) { return bcCheck("bcSetTranslateEsc", BCSetTranslateEsc(h, t)); }
int bcSetFormatA(BCHandle h, const char *f) { return bcCheck("bcSetFormatA", BCSetFormatA(h, f)); }
int bcSet_QR_ECLevel(BCHandle h, int l) { return bcCheck("bcSet_QR_ECLevel", BCSet_QR_ECLevel(h, l)); }
int bcSet_PDF417_ECLevel(BCHandle h, int l) { return bcCheck("bcSet_PDF417_ECLevel", BCSet_PDF417_ECLevel(h, l)); }
int bcSet_PDF417_Columns(BCHandle h, int c) { return bcCheck("bcSet_PDF417_Columns", BCSet_PDF417_Columns(h, c)); }
int bcSet_PDF417_Rows(BCHandle h, int r) { return bcCheck("bcSet_PDF417_Rows", BCSet_PDF417_Rows(h, r)); }
int bcCreate(BCHandle h) { return bcCheck("bcCreate", BCCreate(h)); }

int bcSaveImageToBufferEx(BCHandle h, QImage *image, int xSize, int ySize, double xRes, double yRes)
{
    return bcCheck("bcSaveImageToBufferEx", BCSaveImage(h, image, xSize, ySize, xRes, yRes));
}

int bcSetTextA(BCHandle h, const char *data, int length)
{
    // The length goes along because the data may hold zero bytes: for "AB", a zero byte and "CD"
    // with length 5, the library is given all five while the box title reads BCSetTextA(AB). That
    // title is why bcCheck is not used and lastFailure is filled here in the same form.
    const int code = BCSetTextA(h, data, length);
    if (code == 0)
        return 0;
    // The title shows the data up to its first zero byte.
    const QString shown = data && length > 0 ? QString::fromLatin1(data, int(qstrnlen(data, uint(length))))
                                             : QString();
    lastFailure = QLatin1String("bcSetTextA: ") + errorText(code);
    showCritical(nullptr, QLatin1String("BCSetTextA(") + shown + QLatin1Char(')'), errorText(code));
    return code;
}

// The getters bypass bcCheck because their result is a value, not a status: a nonzero level or
// column count would be reported as a failure.
BCFont *bcGetLogFont(BCHandle h) { return BCGetLogFont(h); }
int bcGet_QR_ECLevel(BCHandle h) { return BCGet_QR_ECLevel(h); }
int bcGet_PDF417_ECLevel(BCHandle h) { return BCGet_PDF417_ECLevel(h); }
int bcGet_PDF417_Columns(BCHandle h) { return BCGet_PDF417_Columns(h); }
int bcGet_PDF417_Rows(BCHandle h) { return BCGet_PDF417_Rows(h); }
int bcGetCDMethod(BCHandle h) { return BCGetCDMethod(h); }
int bcGetTextAlignment(BCHandle h) { return BCGetTextAlignment(h); }
const char *bcGetDisplayTextA(BCHandle h) { return BCGetDisplayTextA(h); }
double bcGetTextDist(BCHandle h) { return BCGetTextDist(h); }
bool bcGetPrintText(BCHandle h) { return BCGetPrintText(h); }
const char *bcGetTextA(BCHandle h) { return BCGetTextA(h); }
int bcGetBCType(BCHandle h) { return BCGetBCType(h); }
const char *bcGetRatioA(BCHandle h) { return BCGetRatioA(h); }
int bcGetErrorTextA(int code, char *buffer, int size) { return BCGetErrorTextA(code, buffer, size); }

QString bcLastFailure()
{
    return lastFailure;
}

bool bcAttach()
{
    // The test uses the count before the increment: the first user sees 0 and attaches, a second
    // sees 1 and skips BCAttach. Unlike the status calls, BCAttach signals failure with 0.
    if (attachCount++ <= 0 && BCAttach() == 0) {
        showCritical(nullptr, QStringLiteral("bcAttach"),
                     Barcode::tr("%1 failed").arg(QLatin1String("BCAttach")));
        return false;
    }
    return true;
}

bool bcDetach()
{
    // The test uses the count after the decrement: 2 to 1 keeps the library attached, 1 to 0
    // detaches it. Each call must therefore match one earlier bcAttach.
    if (--attachCount <= 0 && BCDetach() == 0) {
        showCritical(nullptr, QStringLiteral("bcDetach"),
                     Barcode::tr("%1 failed").arg(QLatin1String("BCDetach")));
        return false;
    }
    return true;
}

int barcodeAttachCount()
{
    return attachCount;
}

BCHandle bcOpen()
{
    bcAttach(); // a failed attach still counts; the following detach balances it
    BCHandle handle = nullptr;
    bcAlloc(&handle);
    return handle;
}

int bcClose(BCHandle handle)
{
    // A null handle (a failed open) has nothing to free but is still detached, so the
    // attach count stays balanced.
    const int code = handle ? bcFree(handle) : 0;
    // A failed detach outranks the code of bcFree in the result. A failure of bcFree is still in
    // bcLastFailure then, as bcDetach does not write there.
    if (!bcDetach())
        return BarcodeInvalidArgument;
    return code;
}
