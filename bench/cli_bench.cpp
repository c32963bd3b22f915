// korvane-cli on the heaviest document: the settling step and whole commands, in process.
#include "CliUi.h"
#include "Commands.h"
#include "Points.h"
#include "Settle.h"
#include "TruthTable.h"
#include "WorstCaseScheme.h"
#include "files/BinarySchemeWriter.h"
#include "session/StandaloneEditor.h"
#include "view/Evaluation.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sstream>

using namespace korvane;

namespace {

struct Document {
    std::ostringstream messages;
    cli::CliUi ui{messages, false};
    StandaloneEditor s{ui};
    Document() { buildWorstCaseScheme(s); }
};

// One pass of the settling loop: the editor's pass on a kept netlist, which reports whether
// a level changed.
void SettleStep(benchmark::State& bench) {
    Document doc;
    NetlistCache netlist;
    for (auto _ : bench)
        benchmark::DoNotOptimize(EvaluationPass(doc.s, netlist));
}
BENCHMARK(SettleStep)->Unit(benchmark::kMicrosecond);

// One row of the truth table over the five input points: switch, settle, read the outputs.
// The random feedback of this document never settles, so a row costs the full 1000 passes.
void UnsettledTableRow(benchmark::State& bench) {
    Document doc;
    const cli::Points points = cli::pointsOf(doc.s);
    std::uint32_t row = 0;
    for (auto _ : bench)
        benchmark::DoNotOptimize(cli::evaluateRow(doc.s, points, cli::rowLevels(row++ % 32, 5)));
}
BENCHMARK(UnsettledTableRow)->Unit(benchmark::kMicrosecond);

// "simulate FILE --ticks 10000" from reading the file to printing the outputs.
void SimulateTenThousandTicks(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("worst.kvb"));
    {
        Document doc;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.write(writeBinaryScheme(doc.s.elements)))
            bench.SkipWithError("cannot write the document");
    }
    for (auto _ : bench) {
        std::ostringstream out;
        std::ostringstream err;
        benchmark::DoNotOptimize(cli::runCli(
            {QStringLiteral("simulate"), path, QStringLiteral("--ticks"), QStringLiteral("10000")},
            out, err));
    }
}
BENCHMARK(SimulateTenThousandTicks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
