#pragma once

// Our barcode library: the call set the label items and the barcode menus use, backed
// by libzint. A barcode handle holds one barcode's settings; BCCreate encodes the data
// and BCSaveImage draws the symbol into an image at printer resolution, every module a
// whole number of printer dots.
//
// Results: 0 is success, anything else is an error code whose text BCGetErrorTextA
// gives. Encoder warnings (a PDF417 grown to fit its data, say) count as success; their
// text stays on the handle (BCGetWarningTextA). BCAttach and BCDetach return non-zero
// for success.
//
// Barcode type numbers: 2 Code 2 of 5 standard, 3 Code 2 of 5 interleaved, 8 Code 39,
// 10..12 EAN-8 (plain, +2, +5 add-on), 13..15 EAN-13 (plain, +2, +5), 16 GS1-128,
// 18 Codabar, 20 Code 128, 34..36 UPC-A (plain, +2, +5), 37..39 UPC-E (plain, +2, +5),
// 55 PDF417, 58 QR Code, 59 Code 128 subset A, 60 Code 128 subset B, 61 Code 128
// subset C, 71 Data Matrix, 84 MicroPDF417, 92 Aztec, 97 Micro QR. Others are refused.

// Names for the type numbers above that code tells apart.
namespace BarcodeTypes {
enum : int {
    Code2of5Standard = 2,
    Code2of5 = 3,
    Code39 = 8,
    Codabar = 18,
    PDF417 = 55,
    QR = 58,
    DataMatrix = 71,
    MicroPDF417 = 84,
    Aztec = 92,
    MicroQR = 97,
};
} // namespace BarcodeTypes

class QImage;

struct BCBarcode;
using BCHandle = BCBarcode *;

// Font of the human-readable text. height is in points (converted with the image's
// vertical resolution), weight 400 normal and 600 or more bold; faceName is UTF-8 and
// always NUL-terminated.
struct BCFont
{
    int height = 8;
    int weight = 400;
    unsigned char outPrecision = 0;
    unsigned char clipPrecision = 0;
    unsigned char quality = 0;
    unsigned char pitchAndFamily = 0;
    char faceName[32] = {};
};

// Error codes of our own (the encoder's own codes 5..14 pass through unchanged).
enum BCErrorCode : int {
    BC_OK = 0,
    BC_ERROR_TOO_LONG = 5,        // wrong data length
    BC_ERROR_INVALID_DATA = 6,    // characters the barcode type cannot encode
    BC_ERROR_INVALID_CHECK = 7,   // a given check digit is wrong
    BC_ERROR_INVALID_OPTION = 8,  // a setting out of range, an unsupported type
    BC_ERROR_INVALID_HANDLE = 20, // null handle
    BC_ERROR_NOT_CREATED = 21,    // an image asked for before a successful BCCreate
    BC_ERROR_IMAGE_SIZE = 22,     // the symbol does not fit the image at one dot a module
    BC_ERROR_NOT_ATTACHED = 23,   // BCDetach without BCAttach
};

// Colour values are 0x00BBGGRR (red | green << 8 | blue << 16).
using BCColor = unsigned int;

int BCAttach();
int BCDetach();

int BCAlloc(BCHandle *handle);
int BCFree(BCHandle handle);

int BCSetBCType(BCHandle handle, int type);
int BCSetCDMethod(BCHandle handle, int method);
int BCSetTextAlignment(BCHandle handle, int alignment); // 0 default (centre), 1 left, 2 right, 3 centre
int BCSetDisplayTextA(BCHandle handle, const char *text);
int BCSetTextDist(BCHandle handle, double millimetres);
int BCSetPrintText(BCHandle handle, bool printText, bool textAbove);
int BCSetLogFont(BCHandle handle, const BCFont *font);
int BCSetEncodingMode(BCHandle handle, int mode);
int BCSetRatioA(BCHandle handle, const char *ratio); // "narrow bar:wide bar:narrow space:wide space"
// Whether BCSetRatioA would take the ratio text (an empty one is the library default).
bool BCIsValidRatio(const char *ratio);
int BCSetColorBk(BCHandle handle, BCColor color);
int BCSetColorFont(BCHandle handle, BCColor color);
int BCSetColorBC(BCHandle handle, BCColor color);
int BCSetTranslateEsc(BCHandle handle, bool translate);
int BCSetFormatA(BCHandle handle, const char *format); // Codabar: "start&stop", e.g. "A&B"
int BCSet_QR_ECLevel(BCHandle handle, int level);       // 0..3 (L, M, Q, H)
int BCSet_PDF417_ECLevel(BCHandle handle, int level);   // 0..8
int BCSet_PDF417_Columns(BCHandle handle, int columns); // 0 automatic, 1..30
int BCSet_PDF417_Rows(BCHandle handle, int rows);       // 0 automatic, 3..90
int BCSetTextA(BCHandle handle, const char *data, int length);
int BCCreate(BCHandle handle);

// Draws the created symbol into *image (xSize x ySize pixels, one pixel a printer dot,
// resolutions in dots per inch). Square-module symbols keep square modules. The picture
// is QImage::Format_MonoLSB, one bit a dot, with the background and bar colours as its two
// colours (the bars' the set bits), unless the human-readable text has a third colour:
// then it is Format_RGB32.
int BCSaveImage(BCHandle handle, QImage *image, int xSize, int ySize, double xRes, double yRes);

// Copies the text of the last error with this code (on this thread) into buffer, always
// terminated; writes nothing when there is none. Returns the length written.
int BCGetErrorTextA(int code, char *buffer, int bufferSize);
const char *BCGetWarningTextA(BCHandle handle); // warning of the last BCCreate, "" if none

// Getters: the handle's settings as set (defaults for a null handle).
BCFont *BCGetLogFont(BCHandle handle);
int BCGet_QR_ECLevel(BCHandle handle);
int BCGet_PDF417_ECLevel(BCHandle handle);
int BCGet_PDF417_Columns(BCHandle handle);
int BCGet_PDF417_Rows(BCHandle handle);
int BCGetCDMethod(BCHandle handle);
int BCGetTextAlignment(BCHandle handle);
const char *BCGetDisplayTextA(BCHandle handle);
double BCGetTextDist(BCHandle handle);
bool BCGetPrintText(BCHandle handle);
const char *BCGetTextA(BCHandle handle);
int BCGetBCType(BCHandle handle);
const char *BCGetRatioA(BCHandle handle);

// Facts about a type number (no handle needed).
bool BCIsSupportedType(int type);
bool BCIsSquareModuleType(int type); // QR, Data Matrix, Aztec, Micro QR
