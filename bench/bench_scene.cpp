// The label canvas at scale: 1,000 pictures selected, moved, the move undone and redone;
// and a 200-item label written to a buffer and read back.

#include "config.h"
#include "history.h"
#include "pixmapitem.h"
#include "privatehome.h"
#include "scene.h"
#include "streamversion.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QPixmap picture()
{
    QImage image(48, 24, QImage::Format_ARGB32);
    // A new QImage of this size holds uninitialised pixels, so the white fill must come before the
    // painter adds the black bar.
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(4, 4, 20, 10, Qt::black);
    return QPixmap::fromImage(image);
}

void fill(Scene &scene, int count)
{
    const QPixmap pixmap = picture();
    for (int i = 0; i < count; ++i) {
        auto *item = new PixmapItem;
        item->setSourceImage(pixmap);
        // Lays the items out in rows of 40, 30 units apart both ways, using integer division for
        // the row: item 85 goes to (150, 60), column 5 of row 2.
        item->setPos((i % 40) * 30.0, (i / 40) * 30.0);
        scene.addCanvasItem(item);
    }
}

void BM_SelectAll1000(benchmark::State &state)
{
    Scene scene;
    fill(scene, 1000);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied off the clock, so each timed selectAll() starts with nothing selected.
        scene.clearSelection();
        state.ResumeTiming();
        scene.selectAll();
    }
    // The history is one instance shared by all these benchmarks. It is cleared while this scene
    // still exists, so the next benchmark does not start with this one's entries.
    History::instance()->clear();
}

void BM_Move1000(benchmark::State &state)
{
    Scene scene;
    fill(scene, 1000);
    scene.selectAll();
    double d = 1.0;
    for (auto _ : state) {
        scene.moveSelected(QPointF(d, d));
        // The sign flips each time, so the items step by (1, 1) and then back, and do not drift
        // however many iterations run.
        d = -d;
    }
    History::instance()->clear();
}

void BM_Undo1000(benchmark::State &state)
{
    Scene scene;
    fill(scene, 1000);
    scene.selectAll();
    // This single move is the step that the loop undoes. The redo off the clock puts it back, so
    // each iteration undoes the same move.
    scene.moveSelected(QPointF(5, 5));
    for (auto _ : state) {
        History::instance()->undo();
        state.PauseTiming();
        History::instance()->redo();
        state.ResumeTiming();
    }
    History::instance()->clear();
}

void BM_Redo1000(benchmark::State &state)
{
    Scene scene;
    fill(scene, 1000);
    scene.selectAll();
    scene.moveSelected(QPointF(5, 5));
    for (auto _ : state) {
        state.PauseTiming();
        // The mirror of the undo benchmark: the move starts out applied, so it has to be undone
        // off the clock before each timed redo.
        History::instance()->undo();
        state.ResumeTiming();
        History::instance()->redo();
    }
    History::instance()->clear();
}

void BM_SaveLoad200(benchmark::State &state)
{
    Scene scene;
    fill(scene, 200);
    Scene target;
    for (auto _ : state) {
        QByteArray bytes;
        {
            // The inner scope ends the writer before a second stream reads the same array.
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(kelvane::StreamVersion);
            scene.save(out);
        }
        QDataStream in(bytes);
        // QDataStream's encoding of Qt types depends on its version, so reader and writer must be
        // set to the same one.
        in.setVersion(kelvane::StreamVersion);
        if (!target.load(in, kelvane::LabelFileVersion))
            state.SkipWithError("load failed");
        state.PauseTiming();
        // One target scene serves all iterations. Emptying it off the clock keeps the 200 items of
        // one load from adding to the next.
        target.clearItems();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SelectAll1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Move1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLoad200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const kelvane::test::PrivateHome home; // settings and shell folder of its own
    // Qt reads this while the application object is constructed, so it must be set before that.
    // The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Keeps the grid out of the small moves of 1 and 5 units that are timed here.
    Config::instance()->setSnapToGrid(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
