// What building the window costs, and what its first and later paints cost: the first paint
// decodes the diagram, later ones reuse it. Runs on the offscreen platform unless told otherwise.
#include "main_window/tform1.h"
#include "tests/support/offscreen_unless_chosen.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

void BuildTheWindow(benchmark::State &state)
{
    for (auto _ : state) {
        trilines::TForm1 form;
        benchmark::DoNotOptimize(form.Image1);
    }
}
BENCHMARK(BuildTheWindow)->Unit(benchmark::kMillisecond);

void FirstPaintOfTheDiagram(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        trilines::TForm1 form;
        state.ResumeTiming();
        benchmark::DoNotOptimize(form.Image1->grab());
    }
}
BENCHMARK(FirstPaintOfTheDiagram)->Unit(benchmark::kMillisecond);

void LaterPaintOfTheDiagram(benchmark::State &state)
{
    trilines::TForm1 form;
    form.Image1->grab();
    for (auto _ : state)
        benchmark::DoNotOptimize(form.Image1->grab());
}
BENCHMARK(LaterPaintOfTheDiagram)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    trilines::test::UseOffscreenUnlessChosen();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
