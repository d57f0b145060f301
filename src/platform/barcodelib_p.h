#pragma once

// Inside the barcode layer: the handle, the type table and what the calls
// (barcodelib.cpp) share with the drawing (barcodedraw.cpp).

#include "barcodelib.h"
#include "rounding.h"

#include <QByteArray>
#include <QRgb>

#include <zint.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

class QImage;

namespace barcodelib {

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

// The longest side of a picture, in dots.
constexpr int MaxImageSide = 32767;

inline QRgb toRgb(BCColor c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Records the error as the last one of this thread (its text outlives the handle) and
// returns the code.
int fail(int code, const std::string &text);

template<typename... Args>
std::string format(const char *fmt, Args... args)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

// Draws the created symbol into img (already filled with the background colour).
int drawSymbol(const BCBarcode &bc, QImage &img, double yRes);

} // namespace barcodelib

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
    const barcodelib::TypeInfo *createdType = nullptr;
    std::string warning;
};
