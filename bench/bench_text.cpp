// Text items at 300 dpi: 100 items of mixed sizes, each fitted to its box, laid out and
// rendered to their one-bit masks, as a label of many texts is built or printed.

#include "config.h"
#include "privatehome.h"
#include "textitem.h"
#include "textitemchild.h"
#include "textlayout.h"
#include "textstate.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVector>

#include <memory>

namespace {

// One text box of a label: its text, its fixed size and its font family.
struct TextBox
{
    QString text;
    double width;  // inches
    double height; // inches
    QString family;
};

// A hundred boxes from a quarter inch high caption to a three-inch headline, one and two
// lines, in the three Windows families.
QVector<TextBox> labelTexts()
{
    static const char *texts[] = {
        "Best before", "Lot 4711", "Net weight 500 g", "FRAGILE", "Keep dry\nThis side up",
        "Made in Kelvane", "SKU 0042-17", "Price 4.99", "Handle with care", "12",
        "Batch 7\nLine 3", "Contains nuts", "Store below 25 C", "Qty", "Shipping label",
    };
    static const char *families[] = {"Arial", "Times New Roman", "Courier New"};
    QVector<TextBox> boxes;
    for (int i = 0; i < 100; ++i) {
        TextBox b;
        b.text = QString::fromLatin1(texts[i % 15]);
        b.width = 0.5 + (i * 37 % 31) / 10.0;  // 0.5 .. 3.5 in
        b.height = 0.2 + (i * 17 % 14) / 10.0; // 0.2 .. 1.5 in
        b.family = QString::fromLatin1(families[i % 3]);
        boxes.append(b);
    }
    return boxes;
}

void usePrinter300()
{
    Config::instance()->setDesktop(true);
    Config::instance()->setPrinterType(32); // 300 x 300 dpi
}

// The whole item: the text menu's record with a box, the text, the fit, the layout and the
// render of the mask, as adding an item and painting it does.
void BM_TextItems100FitAndRender(benchmark::State &state)
{
    usePrinter300();
    const QVector<TextBox> boxes = labelTexts();
    int maxPasses = 0;
    double totalPasses = 0;
    qint64 items = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TextItem>> made;
        made.reserve(boxes.size());
        for (const TextBox &box : boxes) {
            auto item = std::make_unique<TextItem>();
            TextState s;
            s.fontFamily = box.family;
            s.fontSize = 12;
            s.width = box.width;
            s.height = box.height;
            item->applyState(&s, 0xFFFFFFFFu);
            item->setText(box.text);
            const int passes = item->child()->layout().lastFitPasses();
            maxPasses = qMax(maxPasses, passes);
            totalPasses += passes;
            ++items;
            item->child()->renderText();
            benchmark::DoNotOptimize(item->child()->layout().mask().constBits());
            made.push_back(std::move(item));
        }
    }
    state.counters["maxFitPasses"] = maxPasses;
    state.counters["meanFitPasses"] = totalPasses / qMax<qint64>(1, items);
}
BENCHMARK(BM_TextItems100FitAndRender)->Unit(benchmark::kMillisecond);

// The layout engine alone: fit, measure and render 100 boxes.
void BM_TextLayouts100FitAndRender(benchmark::State &state)
{
    const QVector<TextBox> boxes = labelTexts();
    int maxPasses = 0;
    for (auto _ : state) {
        for (const TextBox &box : boxes) {
            QFont f(box.family);
            f.setPixelSize(50);
            TextLayout layout(f);
            layout.setText(box.text);
            layout.setFixedSize(qRound(box.width * 300), qRound(box.height * 300));
            layout.fitFont();
            maxPasses = qMax(maxPasses, layout.lastFitPasses());
            layout.updateContentSize();
            layout.renderText();
            benchmark::DoNotOptimize(layout.mask().constBits());
        }
    }
    state.counters["maxFitPasses"] = maxPasses;
}
BENCHMARK(BM_TextLayouts100FitAndRender)->Unit(benchmark::kMillisecond);

// The first label after start-up, when no font size has been measured or drawn yet: each
// iteration uses sizes no earlier one used.
void BM_TextLayouts100Cold(benchmark::State &state)
{
    const QVector<TextBox> boxes = labelTexts();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const TextBox &box : boxes) {
            QFont f(box.family);
            f.setPixelSize(50);
            TextLayout layout(f);
            layout.setText(box.text);
            // Boxes a few dots apart per round give sizes not met before.
            layout.setFixedSize(qRound(box.width * 300) + 7 * round, qRound(box.height * 300) + 5 * round);
            layout.fitFont();
            layout.updateContentSize();
            layout.renderText();
            benchmark::DoNotOptimize(layout.mask().constBits());
        }
    }
}
BENCHMARK(BM_TextLayouts100Cold)->Unit(benchmark::kMillisecond)->Iterations(5);

// The fit alone (no rendering), for a few to a hundred texts.
void BM_TextLayoutsFitOnly(benchmark::State &state)
{
    const QVector<TextBox> boxes = labelTexts().mid(0, int(state.range(0)));
    for (auto _ : state) {
        for (const TextBox &box : boxes) {
            QFont f(box.family);
            f.setPixelSize(50);
            TextLayout layout(f);
            layout.setText(box.text);
            layout.setFixedSize(qRound(box.width * 300), qRound(box.height * 300));
            layout.fitFont();
            layout.updateContentSize();
            benchmark::DoNotOptimize(layout.maskWidth());
        }
    }
}
BENCHMARK(BM_TextLayoutsFitOnly)->Unit(benchmark::kMillisecond)->Arg(10)->Arg(100);

} // namespace

int main(int argc, char **argv)
{
    const kelvane::test::PrivateHome home; // settings and shell folder of its own
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
