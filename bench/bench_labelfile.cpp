// A label file of 200 mixed items (texts, linear and 2D barcodes, shapes, pictures),
// written and read through the label-file code the window's file commands use.

#include "barcodeitem.h"
#include "labelpages.h"
#include "messages.h"
#include "pixmapitem.h"
#include "privatehome.h"
#include "shapeitem.h"
#include "shapelibrary.h"
#include "textitem.h"

#include <QApplication>
#include <QBuffer>
#include <QMessageBox>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Puts 200 items on the scene, 40 of each of five kinds chosen by i % 5. BM_ReadLabel200 checks
// for this same total, so the two must change together.
void fill(Scene &scene)
{
    QImage image(48, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it becomes a pixmap.
    QPainter(&image).fillRect(4, 4, 20, 10, Qt::black);
    const QPixmap picture = QPixmap::fromImage(image);
    for (int i = 0; i < 200; ++i) {
        QGraphicsItem *item = nullptr;
        switch (i % 5) {
        case 0: {
            auto *text = new TextItem;
            TextState state;
            state.fontSize = 8 + i % 12;
            text->applyState(&state, AllFields);
            text->setText(QStringLiteral("Text item %1").arg(i));
            item = text;
            break;
        }
        case 1: {
            auto *barcode = new BarcodeItem;
            LinearState state;
            state.data = QStringLiteral("ITEM%1").arg(i);
            barcode->setLinearState(&state, AllFields);
            item = barcode;
            break;
        }
        case 2: {
            auto *barcode = new BarcodeItem;
            TwoDState state;
            state.data = QStringLiteral("2D %1").arg(i);
            barcode->setTwoDState(&state, AllFields);
            item = barcode;
            break;
        }
        case 3: {
            auto *shape = new ShapeItem;
            ShapeState state;
            state.shape = QStringLiteral("Rectangle");
            shape->setState(&state, AllFields);
            item = shape;
            break;
        }
        default: {
            auto *pixmap = new PixmapItem;
            pixmap->setSourceImage(picture);
            item = pixmap;
        }
        }
        // A grid of 20 columns and 10 rows; the integer division gives the row. Item 47 is in
        // column 7, row 2, at (280, 120).
        item->setPos((i % 20) * 40.0, (i / 20) * 60.0);
        scene.addCanvasItem(item);
    }
}

QByteArray writeLabel(LabelPages &label)
{
    // The buffer writes straight into this array, so the array is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The preview is asked for on each call, so its cost is part of the write figures.
    LabelFile::write(&buffer, label.parts, label.preview());
    return bytes;
}

void BM_WriteLabel200(benchmark::State &state)
{
    LabelPages label;
    fill(label.scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(writeLabel(label));
}
BENCHMARK(BM_WriteLabel200)->Unit(benchmark::kMillisecond);

void BM_ReadLabel200(benchmark::State &state)
{
    QByteArray bytes;
    {
        // This label is gone before timing starts; only its bytes reach the loop.
        LabelPages label;
        fill(label.scene);
        bytes = writeLabel(label);
    }
    // Every pass reads into this one label. From the second pass on it already holds items, so a
    // count of 200 also shows that reading replaces them instead of adding to them.
    LabelPages label;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!LabelFile::read(&buffer, label.parts) || label.scene.canvasItems().size() != 200)
            state.SkipWithError("the label did not read back");
    }
}
BENCHMARK(BM_ReadLabel200)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadLabel200(benchmark::State &state)
{
    LabelPages label;
    fill(label.scene);
    LabelPages copy;
    for (auto _ : state) {
        QBuffer buffer;
        // setData keeps the bytes in the buffer's own array, so the temporary result may go.
        buffer.setData(writeLabel(label));
        buffer.open(QIODevice::ReadOnly);
        LabelFile::read(&buffer, copy.parts);
    }
}
BENCHMARK(BM_WriteAndReadLabel200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application object, so it is destroyed after it.
    const kelvane::test::PrivateHome home; // settings and shell folder of its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // fill() makes pixmaps, which need the application object, so the benchmarks run after this.
    QApplication app(argc, argv);
    // Nobody can click a message box offscreen, so the hook answers No.
    kelvane::setMessageHook([](const kelvane::MessageRecord &) { return int(QMessageBox::No); });
    // The shape items ask for "Rectangle" by name, so the library is loaded before any label is
    // filled.
    ShapeLibrary::instance().loadShapes(QStringLiteral(KELVANE_SHAPES_DIR));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
