#pragma once

#include "barcodelib.h"

#include <QString>

class QImage;

// The program's layer over the barcode library: one function per library call, each of
// which makes the call and reports a failure in a critical box titled "Barcode Library
// Error" (the function's name, ": ", the library's text, or "Barcode library function
// failed!" when it has none), and bcOpen/bcClose that bracket one piece of work (a
// render, a trial encoding). GUI thread only. Results are the library's: 0 for success.

// The code bcClose answers when the library could not be detached (invalid argument).
constexpr int BarcodeInvalidArgument = int(0x80070057u);

// The common error report: 0 shows nothing; any other code shows the box and is returned.
int bcCheck(const char *name, int code);

int bcAlloc(BCHandle *handle);
int bcFree(BCHandle handle);
int bcSetBCType(BCHandle handle, int type);
int bcSetCDMethod(BCHandle handle, int method);
int bcSetTextAlignment(BCHandle handle, int alignment);
int bcSetDisplayTextA(BCHandle handle, const char *text);
int bcSetTextDist(BCHandle handle, double distance);
int bcSetPrintText(BCHandle handle, bool printText, bool textAbove);
int bcSetLogFont(BCHandle handle, const BCFont *font);
int bcSetEncodingMode(BCHandle handle, int mode);
int bcSetRatioA(BCHandle handle, const char *ratio);
int bcSetColorBk(BCHandle handle, BCColor color);
int bcSetColorFont(BCHandle handle, BCColor color);
int bcSetColorBC(BCHandle handle, BCColor color);
int bcSetTranslateEsc(BCHandle handle, bool translate);
int bcSetFormatA(BCHandle handle, const char *format);
int bcSet_QR_ECLevel(BCHandle handle, int level);
int bcSet_PDF417_ECLevel(BCHandle handle, int level);
int bcSet_PDF417_Columns(BCHandle handle, int columns);
int bcSet_PDF417_Rows(BCHandle handle, int rows);
int bcCreate(BCHandle handle);
// The picture of the created barcode: xSize x ySize pixels at the given resolutions
// (dots per inch), one pixel a printer dot (one bit a dot in two colours, as BCSaveImage).
int bcSaveImageToBufferEx(BCHandle handle, QImage *image, int xSize, int ySize, double xRes,
                          double yRes);

// The last failure a reporting function reported on this thread, as its box gave it: the
// function's name, ": " and the library's text (empty before the first).
QString bcLastFailure();

// Hands the data bytes to the library; a failure shows a box titled "BCSetTextA(" + data
// + ")" with the library's text.
int bcSetTextA(BCHandle handle, const char *data, int length);

// Unchecked getters: the library's answers, no report.
BCFont *bcGetLogFont(BCHandle handle);
int bcGet_QR_ECLevel(BCHandle handle);
int bcGet_PDF417_ECLevel(BCHandle handle);
int bcGet_PDF417_Columns(BCHandle handle);
int bcGet_PDF417_Rows(BCHandle handle);
int bcGetCDMethod(BCHandle handle);
int bcGetTextAlignment(BCHandle handle);
const char *bcGetDisplayTextA(BCHandle handle);
double bcGetTextDist(BCHandle handle);
bool bcGetPrintText(BCHandle handle);
const char *bcGetTextA(BCHandle handle);
int bcGetBCType(BCHandle handle);
const char *bcGetRatioA(BCHandle handle);
int bcGetErrorTextA(int code, char *buffer, int bufferSize);

// Use of the library around one piece of work. The attach count is process-wide; the
// library is attached when it goes from 0 to 1 and detached when it falls back to 0.
bool bcAttach();
bool bcDetach();
int barcodeAttachCount();
// A new barcode handle (null when the allocation failed), attaching the library first.
BCHandle bcOpen();
// Frees the handle (a null one is only detached) and detaches; bcFree's code, or
// BarcodeInvalidArgument when the detach failed.
int bcClose(BCHandle handle);
