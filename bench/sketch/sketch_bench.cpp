/*
 * Times DrawSketch on a raster canvas for three hand-solved inputs, beside a plain white fill of
 * an equally large image as the baseline.
 */
#include "controls/raster_canvas.h"
#include "sketch/sketch.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace trilines {
namespace {

const QSize Area(377, 249);

// The floor of any redraw: every pixel of the image written once.
void FillImageWhite(benchmark::State &state)
{
    QImage image(Area, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(0xffffffff);
        // Makes the pixels observable, so the optimiser cannot drop the fill as a dead store.
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FillImageWhite)->Unit(benchmark::kMicrosecond);

void DrawSketchOnRasterCanvas(benchmark::State &state, Lengths lengths, TriangleSolution solution)
{
    // Made once outside the loop, so its construction is not timed and each pass redraws over the
    // last.
    RasterCanvas canvas(Area);
    for (auto _ : state) {
        DrawSketch(canvas, Area.width(), Area.height(), lengths, solution);
        benchmark::DoNotOptimize(canvas.Image().constBits());
        benchmark::ClobberMemory();
    }
}
// Apex over the base's middle, 100, at height sqrt(150² - 100²) = 111.8034.
BENCHMARK_CAPTURE(DrawSketchOnRasterCanvas, Start, Lengths{ 200, 150, 150 },
                  TriangleSolution{ true, Extended(100), Extended(111.8034) })
        ->Unit(benchmark::kMicrosecond);
// Height 249.9995 just exceeds the area's 249.
BENCHMARK_CAPTURE(DrawSketchOnRasterCanvas, ApexAboveTop, Lengths{ 1, 250, 250 },
                  TriangleSolution{ true, Extended(0.5), Extended(249.9995) })
        ->Unit(benchmark::kMicrosecond);
// No triangle: 300 > 100 + 100.
BENCHMARK_CAPTURE(DrawSketchOnRasterCanvas, Segments, Lengths{ 300, 100, 100 },
                  TriangleSolution{ false, {}, {} })
        ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace trilines

BENCHMARK_MAIN();
