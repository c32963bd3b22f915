#include "../fuzz/FuzzEntries.h"
#include "WorstCaseScheme.h"
#include "session/StandaloneEditor.h"
#include "view/Evaluation.h"
#include "view/Tick.h"
#include "view/paint/SchemePainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <memory>

using namespace korvane;

namespace {
struct Document {
    fuzz::SilentUi ui; // the same silent user as the file benchmarks
    StandaloneEditor s{ui};
    Document() { buildWorstCaseScheme(s); }
};

const QRect kView(0, 0, 695, 527); // the designed size of the drawing surface

// The editor's pass: the check that the table is unchanged, the levels read from the table,
// one pass over the compiled netlist, the levels written back.
void EvaluationPass(benchmark::State& bench) {
    Document doc;
    NetlistCache netlist;
    for (auto _ : bench)
        CalculateSignals(doc.s, netlist);
}
BENCHMARK(EvaluationPass)->Unit(benchmark::kMicrosecond);

// The first pass after an element's id changed: the table is compiled again.
void EvaluationPassAfterAnIdChanged(benchmark::State& bench) {
    Document doc;
    const QString ids[] = {doc.s.elements[0].id, QStringLiteral("renamedelement000000")};
    int n = 0;
    NetlistCache netlist;
    for (auto _ : bench) {
        doc.s.document.edit(0).id = ids[++n % 2];
        CalculateSignals(doc.s, netlist);
    }
}
BENCHMARK(EvaluationPassAfterAnIdChanged)->Unit(benchmark::kMicrosecond);

void PaintView(benchmark::State& bench) {
    Document doc;
    QImage image(kView.size(), QImage::Format_RGB32);
    for (auto _ : bench) {
        QPainter p(&image);
        paintScheme(doc.s, p, kView, false);
    }
}
BENCHMARK(PaintView)->Unit(benchmark::kMicrosecond);

// The view as the editor's widget paints it on a screen of device pixel ratio 1 or 2: through
// a picture of the screen's resolution, copied to the device.
void PaintViewOnScreen(benchmark::State& bench) {
    Document doc;
    const int ratio = static_cast<int>(bench.range(0));
    QPixmap screen(kView.size() * ratio);
    screen.setDevicePixelRatio(ratio);
    for (auto _ : bench) {
        QPainter p(&screen);
        paintScheme(doc.s, p, kView, false);
    }
}
BENCHMARK(PaintViewOnScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A whole drawing tick: evaluation, then the view painted at zoom 1.0.
void WholeTick(benchmark::State& bench) {
    Document doc;
    QImage image(kView.size(), QImage::Format_RGB32);
    NetlistCache netlist;
    for (auto _ : bench) {
        simulationTick(doc.s, netlist);
        QPainter p(&image);
        paintScheme(doc.s, p, kView, doc.ui.connectionsEditorShowing());
    }
}
BENCHMARK(WholeTick)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true); // the editor's window keeps no settings here
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2; // as every bench tool refuses what it does not know
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
