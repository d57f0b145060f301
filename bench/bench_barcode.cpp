/*
 * Times a full pass of encoding and drawing, for a linear code with and without text and for a
 * 100-character QR code. Each iteration takes a new handle and frees it, so set-up and release
 * count in the figures, while the input data are built before the timed loop.
 */
#include "barcodelib.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>

// One barcode from settings to picture: encode the data and draw it at 300 dpi.
static void renderOnce(int type, const QByteArray &data, int width, int height, bool text)
{
    BCHandle h = nullptr;
    BCAlloc(&h);
    BCSetBCType(h, type);
    BCSetEncodingMode(h, 1);
    if (type == 58)
        BCSet_QR_ECLevel(h, 1);
    BCSetPrintText(h, text, false);
    BCSetTextA(h, data.constData(), int(data.size()));
    QImage image;
    // Drawing is tried only after encoding has succeeded, and a failure of either ends the
    // program, so it cannot pass as a fast result.
    if (BCCreate(h) != 0 || BCSaveImage(h, &image, width, height, 300, 300) != 0)
        std::abort();
    benchmark::DoNotOptimize(image.constBits());
    BCFree(h);
}

static void BM_Code128_20chars_300dpi(benchmark::State &state)
{
    const QByteArray data("KV-2026-ABCDEFGH-123"); // 20 characters
    for (auto _ : state)
        renderOnce(20, data, 600, 150, false); // 2 x 0.5 inch
}
BENCHMARK(BM_Code128_20chars_300dpi)->Unit(benchmark::kMicrosecond);

static void BM_Code128_20chars_300dpi_withText(benchmark::State &state)
{
    const QByteArray data("KV-2026-ABCDEFGH-123");
    for (auto _ : state)
        renderOnce(20, data, 600, 150, true);
}
BENCHMARK(BM_Code128_20chars_300dpi_withText)->Unit(benchmark::kMicrosecond);

static void BM_QR_100chars_300dpi(benchmark::State &state)
{
    QByteArray data("https://example.org/labels/");
    // The prefix has 27 characters, so the first one added is 'a' + 27 % 26 = 'b'; the loop stops
    // at exactly 100.
    while (data.size() < 100)
        data.append(char('a' + data.size() % 26));
    for (auto _ : state)
        renderOnce(58, data, 300, 300, false); // 1 x 1 inch
}
BENCHMARK(BM_QR_100chars_300dpi)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Qt picks its platform while the application object is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts for the human-readable text
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
