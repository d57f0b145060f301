/*
 * Times 50 chained fraction products and the parsing of one fraction from text.
 */
#include "fraction.h"

#include <benchmark/benchmark.h>

static void BM_FractionScaleChain(benchmark::State &state)
{
    const Fraction step(9, 10);
    for (auto _ : state) {
        Fraction f(3, 4);
        // The exact result, 3 x 9^50 over 4 x 10^50, cannot be reduced and exceeds 64 bits.
        for (int i = 0; i < 50; ++i)
            f = f * step;
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_FractionScaleChain);

static void BM_FractionParse(benchmark::State &state)
{
    const QString text = QStringLiteral("1234/5678");
    for (auto _ : state)
        benchmark::DoNotOptimize(Fraction(text));
}
BENCHMARK(BM_FractionParse);

BENCHMARK_MAIN();
