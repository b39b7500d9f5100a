/*
 * Times SolveTriangle and BuildReport separately over the same triples, with the first benchmark
 * argument as the index. The report benchmark solves its triple before the loop, so that its
 * figure covers the text alone.
 */
#include "triangle/report.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

namespace trilines {
namespace {

// The start values, a value that is inexact in binary, a negative s, and no triangle.
constexpr std::array<Lengths, 4> Triples{
    { { 200, 150, 150 }, { 200, 151, 150 }, { 50, 210, 250 }, { 300, 100, 100 } }
};

// The casts drop fractions, which is exact for the whole numbers above; a length of 1.5 would be
// labelled 1.
std::string Label(const Lengths &lengths)
{
    return std::to_string(int(lengths.L1)) + "," + std::to_string(int(lengths.L2)) + ","
            + std::to_string(int(lengths.L3));
}

void BM_SolveTriangle(benchmark::State &state)
{
    const Lengths lengths = Triples[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(Label(lengths));
    for (auto _ : state) {
        Lengths input = lengths;
        // Hides the constant values from the compiler, which could otherwise work out the solution
        // ahead of the loop.
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(SolveTriangle(input));
    }
}
// Both ends of the range are included, hence the - 1: indices 0 to 3.
BENCHMARK(BM_SolveTriangle)->DenseRange(0, Triples.size() - 1);

void BM_BuildReport(benchmark::State &state)
{
    const Lengths lengths = Triples[static_cast<std::size_t>(state.range(0))];
    const TriangleSolution solution = SolveTriangle(lengths);
    // U+066B takes two bytes in UTF-8 where the point takes one.
    const std::string_view separator = state.range(1) ? "\u066B" : ".";
    state.SetLabel(Label(lengths) + (state.range(1) ? " U+066B" : " ."));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildReport(lengths, solution, separator));
}
BENCHMARK(BM_BuildReport)
        ->ArgsProduct({ benchmark::CreateDenseRange(0, Triples.size() - 1, 1), { 0, 1 } });

} // namespace
} // namespace trilines

BENCHMARK_MAIN();
