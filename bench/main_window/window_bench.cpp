// One recalculation of the main window against filling its drawing area alone, and the time from
// process start to the first painted window and the resident memory then, against a bare Qt
// Widgets window started the same way.
#include "main_window/tform1.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace trilines {
namespace {

struct Triple {
    int l1, l2, l3;
};

// The start values, and lengths that form no triangle (three segments are drawn).
constexpr Triple Triples[] = {{200, 150, 150}, {300, 100, 100}};

TForm1& ShownForm()
{
    static TForm1* form = [] {
        auto* shown = new TForm1;
        shown->show();
        shown->activateWindow();
        if (!QTest::qWaitForWindowActive(shown))
            throw std::runtime_error("the window was never activated");
        return shown;
    }();
    return *form;
}

void SetLengths(TForm1& form, const Triple& triple)
{
    form.L1->setValue(triple.l1);
    form.L2->setValue(triple.l2);
    form.L3->setValue(triple.l3);
    QApplication::processEvents();
}

void BM_LengthChange(benchmark::State& state)
{
    TForm1& form = ShownForm();
    const Triple& triple = Triples[state.range(0)];
    SetLengths(form, triple);
    state.SetLabel(std::to_string(triple.l1) + "," + std::to_string(triple.l2) + "," + std::to_string(triple.l3));
    for (auto _ : state)
        form.LengthChange(form.L1);
    QApplication::processEvents();
}
BENCHMARK(BM_LengthChange)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The recalculation and the repaint that brings it to the screen (the offscreen backing store).
// However often the window repaints, the diagram is decoded once.
void BM_LengthChangeAndRepaint(benchmark::State& state)
{
    TForm1& form = ShownForm();
    const Triple& triple = Triples[state.range(0)];
    SetLengths(form, triple);
    for (auto _ : state) {
        form.LengthChange(form.L1);
        QApplication::processEvents();
    }
    state.counters["diagram_decodes"] = form.Image1->Jpeg()->DecodeCount();
}
BENCHMARK(BM_LengthChangeAndRepaint)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// The floor of any recalculation: every pixel of the drawing area written once.
void BM_FillTheDrawingAreaAlone(benchmark::State& state)
{
    QImage image(377, 249, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(0xffffffff);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillTheDrawingAreaAlone)->Unit(benchmark::kMicrosecond);

long long MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct FirstPaint {
    double seconds;        // from the start of the process
    double residentKilobytes;
};

// Starts the probe and returns what it reported at its first paint.
FirstPaint RunToFirstPaint(const char* probe)
{
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    char* const arguments[] = {const_cast<char*>(probe), nullptr};
    const long long started = MonotonicNanoseconds();
    pid_t child = 0;
    const int failed = posix_spawn(&child, probe, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (failed)
        throw std::runtime_error(std::string("cannot start ") + probe);
    std::string line;
    char buffer[64];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, static_cast<size_t>(got));
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line.empty())
        throw std::runtime_error(std::string(probe) + " failed");
    size_t end = 0;
    const long long paintedAt = std::stoll(line, &end);
    return {(paintedAt - started) / 1e9, std::stod(line.substr(end))};
}

std::map<std::string, std::vector<FirstPaint>>& StartupSamples()
{
    static std::map<std::string, std::vector<FirstPaint>> samples;
    return samples;
}

void BM_StartupToFirstPaint(benchmark::State& state, const char* name, const char* probe)
{
    for (auto _ : state) {
        const FirstPaint first = RunToFirstPaint(probe);
        state.SetIterationTime(first.seconds);
        state.counters["resident_kB"] = first.residentKilobytes;
        StartupSamples()[name].push_back(first);
    }
}
BENCHMARK_CAPTURE(BM_StartupToFirstPaint, trilines, "trilines", TRILINES_STARTUP_PROBE)
    ->UseManualTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupToFirstPaint, bare_window, "bare window", BARE_STARTUP_PROBE)
    ->UseManualTime()->Iterations(1)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

double Median(const std::vector<FirstPaint>& samples, double FirstPaint::*field)
{
    std::vector<double> values;
    for (const FirstPaint& sample : samples)
        values.push_back(sample.*field);
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintStartupRatio()
{
    const auto& samples = StartupSamples();
    if (!samples.count("trilines") || !samples.count("bare window"))
        return;
    const auto& program = samples.at("trilines");
    const auto& bare = samples.at("bare window");
    const double programSeconds = Median(program, &FirstPaint::seconds);
    const double bareSeconds = Median(bare, &FirstPaint::seconds);
    const double programMemory = Median(program, &FirstPaint::residentKilobytes);
    const double bareMemory = Median(bare, &FirstPaint::residentKilobytes);
    std::printf("\nAt the first painted window (median of %zu runs each):\n"
                "               start-up    resident memory\n"
                "  Trilines     %8.1f ms  %8.0f kB\n  bare window  %8.1f ms  %8.0f kB\n"
                "  ratio        %8.2f     %8.2f\n",
                program.size(), programSeconds * 1e3, programMemory, bareSeconds * 1e3, bareMemory,
                programSeconds / bareSeconds, programMemory / bareMemory);
}

}  // namespace
}  // namespace trilines

int main(int argc, char** argv)
{
    // The probes inherit the environment, so they use the same platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    trilines::PrintStartupRatio();
    return 0;
}
