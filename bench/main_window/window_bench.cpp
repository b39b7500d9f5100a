// One recalculation of the main window against filling its drawing area alone. Start-up and key
// steps as the user sees them are timed on a real X server by bench/on_screen/on_screen.py.
#include "main_window/tform1.h"
#include "tests/support/offscreen_unless_chosen.h"
#include "tests/support/shown_active.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace trilines {
namespace {

struct Triple
{
    int l1, l2, l3;
};

// The start values, and lengths that form no triangle (three segments are drawn).
constexpr Triple Triples[] = { { 200, 150, 150 }, { 300, 100, 100 } };

TForm1 &ShownForm()
{
    static TForm1 *form = [] {
        auto *shown = new TForm1;
        if (!test::ShowActive(*shown))
            throw std::runtime_error("the window was never activated");
        return shown;
    }();
    return *form;
}

void SetLengths(TForm1 &form, const Triple &triple)
{
    form.L1->setValue(triple.l1);
    form.L2->setValue(triple.l2);
    form.L3->setValue(triple.l3);
    QApplication::processEvents();
}

void BM_LengthChange(benchmark::State &state)
{
    TForm1 &form = ShownForm();
    const Triple &triple = Triples[state.range(0)];
    SetLengths(form, triple);
    state.SetLabel(std::to_string(triple.l1) + "," + std::to_string(triple.l2) + ","
                   + std::to_string(triple.l3));
    for (auto _ : state)
        form.LengthChange(form.L1);
    QApplication::processEvents();
}
BENCHMARK(BM_LengthChange)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The recalculation and the repaint that brings it to the backing store.
void BM_LengthChangeAndRepaint(benchmark::State &state)
{
    TForm1 &form = ShownForm();
    const Triple &triple = Triples[state.range(0)];
    SetLengths(form, triple);
    for (auto _ : state) {
        form.LengthChange(form.L1);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_LengthChangeAndRepaint)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The floor of any recalculation: every pixel of the drawing area written once.
void BM_FillTheDrawingAreaAlone(benchmark::State &state)
{
    QImage image(377, 249, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(0xffffffff);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillTheDrawingAreaAlone)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace trilines

int main(int argc, char **argv)
{
    trilines::test::UseOffscreenUnlessChosen();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
