#include "../fuzz/FuzzEntries.h"
#include "TogglingRing.h"
#include "WorstCaseScheme.h"
#include "app/MainWindow.h"
#include "session/StandaloneEditor.h"
#include "view/Zoom.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>
#ifdef __linux__
#include <fstream>
#include <unistd.h>
#endif

using namespace korvane;

namespace {
// The editor's main window with the worst-case document, painted the way it is on screen:
// the drawing tick, then the window system's paint events into the window's backing store
// (on the platform the process runs on; QT_SCALE_FACTOR=2 gives device pixel ratio 2).
struct Editor {
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    std::unique_ptr<MainWindow> window;
    int paints = 0;

    Editor(int zoomSteps, bool ring) {
        buildWorstCaseScheme(s);
        if (ring)
            addTogglingRing(s);
        window = std::make_unique<MainWindow>(s);
        window->drawTimer()->stop(); // the benchmark ticks
        window->show();
        for (int n = 0; n < zoomSteps; ++n)
            StepScale(s, true);
        window->layoutWindow();
        settle();
        tick();
    }
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    void tick() {
        window->tick();
        settle();
    }
};

// Writes 16 MiB, four times the per-core cache of the machine the README's figures come from,
// as other programs do in the 50 ms between two ticks, so that a tick finds its data cold.
void evictCaches() {
    static std::vector<std::uint64_t> other(std::size_t(16) << 17); // 16 MiB
    for (std::size_t i = 0; i < other.size(); i += 8)
        other[i] += i;
    benchmark::DoNotOptimize(other.data());
}

// One drawing tick with everything it paints. Arguments: zoom steps from 1.0 (86 reach 18.0),
// whether a ring of NOT gates changes every shown level on every tick, and whether each tick
// starts with cold caches (the editor's case on screen, where ticks are 50 ms apart).
void WidgetTick(benchmark::State& bench) {
    Editor editor(static_cast<int>(bench.range(0)), bench.range(1) != 0);
    const bool cold = bench.range(2) != 0;
    for (auto _ : bench) {
        if (cold) {
            bench.PauseTiming();
            evictCaches();
            bench.ResumeTiming();
        }
        editor.tick();
    }
    bench.counters["ratio"] = editor.window->devicePixelRatioF();
    bench.counters["scale"] = editor.s.session.scale;
}
BENCHMARK(WidgetTick)
    ->ArgNames({"zoomsteps", "ring", "cold"})
    ->Args({0, 0, 0})
    ->Args({86, 0, 0})
    ->Args({0, 1, 0})
    ->Args({86, 1, 0})
    ->Args({0, 0, 1})
    ->Args({86, 0, 1})
    ->Unit(benchmark::kMicrosecond);

#ifdef __linux__
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Ten minutes of untouched ticks (12000) at zoom 1.0: the resident memory they add.
void WidgetIdleMemory(benchmark::State& bench) {
    Editor editor(0, false);
    for (int n = 0; n < 200; ++n) // caches and the allocator reach their working size
        editor.tick();
    long grown = 0;
    for (auto _ : bench) {
        const long before = residentKiB();
        for (int n = 0; n < 12000; ++n)
            editor.tick();
        grown = residentKiB() - before;
    }
    bench.counters["grownKiB"] = static_cast<double>(grown);
}
BENCHMARK(WidgetIdleMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif
} // namespace
