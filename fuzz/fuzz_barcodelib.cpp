// Any settings and data for the barcode layer: it either refuses them with a code and a
// terminated error text, or draws an image of exactly the size asked for in the two
// colours given. Run with ASAN_OPTIONS=detect_leaks=0: fontconfig keeps its caches.
#include "barcodelib.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const int kTypes[] = {2, 3, 8, 10, 11, 12, 13, 14, 15, 16, 18, 20, 34, 35, 36, 37, 38, 39,
                      55, 58, 59, 60, 61, 71, 84, 92, 97, 0, 99};

QGuiApplication *app()
{
    // QGuiApplication keeps references to argc and argv for its whole life, hence the statics. The
    // object is built on the first call and reused by later inputs.
    static int argc = 1;
    static char name[] = "fuzz_barcodelib";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *a = new QGuiApplication(argc, argv);
    return a;
}

} // namespace

// The first eight bytes choose the settings and the rest is the barcode text. A refusal by the
// library is a normal outcome; an abort marks a broken promise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    app();
    if (size < 8)
        return 0;
    // The modulo maps any byte onto the list of 29: byte 30 gives index 1, type 3. Adding entries
    // changes which type existing inputs select.
    const int type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    const int flags = data[1];
    // Never zero: widths run from 1 to 766 and heights from 1 to 511.
    const int width = 1 + data[2] * 3, height = 1 + data[3] * 2;
    // Runs from -8 to 247, so the setters below also get negative and very large values.
    const int option = int(data[4]) - 8;
    const char *formats[] = {nullptr, "A&B", "", "x&", "&D", "C&D&A", "&", "AB&CD"};
    const char *format = formats[data[5] % 8];
    const char *ratios[] = {"", "1:3:1:3", "1:2.5:1:2.5", "1:1:1:1", "9:1:1:9", ":::"};
    const char *ratio = ratios[data[6] % 6];
    // The text has no terminating zero, so its length must go with it. An input of exactly eight
    // bytes gives length 0.
    const char *text = reinterpret_cast<const char *>(data + 8);
    const int length = int(size - 8);

    BCHandle h = nullptr;
    if (BCAlloc(&h) != 0)
        std::abort();
    int code = BCSetBCType(h, type);
    if (code == 0) {
        // One byte drives several settings by its bits: 0x35 passes 3 here, turns escapes off,
        // passes 4 and 0 to BCSetPrintText, and gives weight 400 and alignment 3.
        BCSetCDMethod(h, flags & 1 ? 3 : 0);
        BCSetTranslateEsc(h, flags & 2);
        BCSetPrintText(h, flags & 4, flags & 8);
        BCFont font; // heights from below zero to far beyond any image
        font.height = int(data[7]) * 64 - 8;
        font.weight = flags & 64 ? 900 : 400;
        std::strncpy(font.faceName, "Liberation Sans", sizeof font.faceName - 1);
        BCSetLogFont(h, &font);
        BCSetTextAlignment(h, (flags >> 4) & 3);
        BCSetFormatA(h, format);
        BCSetRatioA(h, ratio);
        // Masked to 0..3 even when option is negative, while the PDF417 setters take it unmasked.
        // Results of these setters are not checked; only type, text, creation and saving decide
        // the code.
        BCSet_QR_ECLevel(h, option & 3);
        BCSet_PDF417_ECLevel(h, option);
        BCSet_PDF417_Rows(h, option * 4);
        BCSet_PDF417_Columns(h, option);
        // Black and white read the same in either channel order, so the pixel check below does not
        // depend on it.
        BCSetColorBC(h, 0x000000);
        BCSetColorBk(h, 0xFFFFFF);
        BCSetColorFont(h, 0x000000);
        code = BCSetTextA(h, text, length);
        if (code == 0)
            code = BCCreate(h);
        if (code == 0) {
            QImage image;
            code = BCSaveImage(h, &image, width, height, 203, 300);
            if (code == 0) {
                // Checked first, as the pixel reads below rely on these bounds.
                if (image.size() != QSize(width, height))
                    std::abort();
                // Samples a coarse grid to stay fast: at 766 x 511 that is 11,242 pixels instead
                // of 391,426.
                for (int y = 0; y < height; y += 7)
                    for (int x = 0; x < width; x += 5) {
                        // Drops the alpha byte, leaving only the colour to compare.
                        const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                        if (c != 0 && c != 0xFFFFFF && !(flags & 4))
                            std::abort(); // bars are never grey (text may be)
                    }
            }
        }
    }
    if (code != 0) {
        char buffer[16];
        // With the buffer prefilled, finding neither an 'x' nor a zero afterwards means all 16
        // bytes were overwritten with no terminator.
        std::memset(buffer, 'x', sizeof buffer);
        BCGetErrorTextA(code, buffer, sizeof buffer);
        if (std::memchr(buffer, 'x', sizeof buffer) == nullptr && std::memchr(buffer, 0, sizeof buffer) == nullptr)
            std::abort();
    }
    // Reached after refusals as well as successes, so each input releases its own handle.
    BCFree(h);
    return 0;
}
