// The compiled netlist: one pass against a loop over links resolved once, and the batch
// commands of korvane-cli on the benchmark circuits of bench/circuits/ (in process).
#include "CliUi.h"
#include "Commands.h"
#include "DocumentLoad.h"
#include "WorstCaseScheme.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "sim/Netlist.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sstream>

using namespace korvane;

namespace {

QString circuit(const char* name) {
    return QStringLiteral(KORVANE_BENCH_CIRCUITS "/") + QLatin1String(name);
}

struct Loaded {
    std::ostringstream messages;
    cli::CliUi ui{messages, false};
    StandaloneEditor s{ui};
    explicit Loaded(const char* name) { cli::loadDocument(s, circuit(name)); }
    Loaded() { buildWorstCaseScheme(s); }
};

void passOver(benchmark::State& bench, const Editor& s) {
    const Netlist n = compileNetlist(s);
    std::vector<std::uint8_t> levels(std::size_t(n.nodeCount()), 0);
    for (auto _ : bench)
        benchmark::DoNotOptimize(runPass(n, levels.data()));
}

// One pass of the compiled netlist of the 500-element worst case (10,000 links).
void NetlistPass(benchmark::State& bench) {
    Loaded doc;
    passOver(bench, doc.s);
}
BENCHMARK(NetlistPass)->Unit(benchmark::kMicrosecond);

// The same on c17 (13 elements).
void NetlistPassC17(benchmark::State& bench) {
    Loaded doc("c17.kvs");
    passOver(bench, doc.s);
}
BENCHMARK(NetlistPassC17)->Unit(benchmark::kNanosecond);

// The yardstick: the pass written as a loop over each gate's driver slots, resolved once,
// levels in a byte per slot.
void PreResolvedLinkLoop(benchmark::State& bench) {
    Loaded doc;
    struct Gate {
        int slot;
        int kind; // 0 and, 1 or, 2 xor, 3 not, 4 output
        bool inverted;
        std::vector<int> drivers;
    };
    std::vector<Gate> gates;
    for (int i = 0; i < kMaxElements; ++i) {
        const elProp& e = doc.s.elements[i];
        if (!e.used || e.type == InputType)
            continue;
        Gate g{i,
               e.type == AndType   ? 0
               : e.type == OrType  ? 1
               : e.type == XorType ? 2
               : e.type == NotType ? 3
                                   : 4,
               e.inverted,
               {}};
        for (const QString& id : e.inputs)
            if (!id.isEmpty())
                g.drivers.push_back(doc.s.document.findElementById(id));
        gates.push_back(std::move(g));
    }
    std::vector<std::uint8_t> level(kMaxElements, 0);
    for (auto _ : bench) {
        for (const Gate& g : gates) {
            std::uint8_t acc = g.kind == 0;
            for (const int d : g.drivers)
                acc = g.kind == 0 ? acc & level[d] : g.kind == 2 ? acc ^ level[d] : acc | level[d];
            if (g.kind >= 3)
                acc = g.kind == 3 ? !level[g.drivers[0]] : level[g.drivers[0]];
            else if (g.inverted && g.kind != 2)
                acc ^= 1;
            level[g.slot] = acc;
        }
        benchmark::DoNotOptimize(level.data());
    }
}
BENCHMARK(PreResolvedLinkLoop)->Unit(benchmark::kMicrosecond);

int runCommand(const QStringList& args) {
    std::ostringstream out;
    std::ostringstream err;
    return cli::runCli(args, out, err);
}

// "table multiplier8.kvs": 65,536 rows of the 8 x 8 array multiplier, file read included.
void TableOfTheMultiplier(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(runCommand({QStringLiteral("table"), circuit("multiplier8.kvs")}));
}
BENCHMARK(TableOfTheMultiplier)->Unit(benchmark::kMillisecond);

// 10,000 random rows of the 469-element circuit: the vectors file and the expected table.
struct Vectors {
    QTemporaryDir dir;
    QString vectors = dir.filePath(QStringLiteral("vectors.csv"));
    QString expected = dir.filePath(QStringLiteral("expected.csv"));
    Vectors() {
        std::mt19937 rng(10000);
        QByteArray text;
        for (int k = 0; k < 60; ++k)
            text += (k ? ",I" : "I") + QByteArray::number(k);
        text += '\n';
        for (int r = 0; r < 10000; ++r) {
            for (int k = 0; k < 60; ++k)
                text += (k ? "," : "") + QByteArray(rng() % 2 ? "1" : "0");
            text += '\n';
        }
        QFile in(vectors);
        in.open(QIODevice::WriteOnly);
        in.write(text);
        in.close();
        std::ostringstream out;
        std::ostringstream err;
        cli::runCli({QStringLiteral("simulate"), circuit("random469.kvs"),
                     QStringLiteral("--vectors"), vectors},
                    out, err);
        QFile table(expected);
        table.open(QIODevice::WriteOnly);
        table.write(QByteArray::fromStdString(out.str()));
    }
};

// "check random469.kvs expected.csv": 10,000 rows graded (a 1.7 MB table).
void CheckTenThousandRows(benchmark::State& bench) {
    Vectors v;
    for (auto _ : bench)
        benchmark::DoNotOptimize(
            runCommand({QStringLiteral("check"), circuit("random469.kvs"), v.expected}));
}
BENCHMARK(CheckTenThousandRows)->Unit(benchmark::kMillisecond);

// "simulate random469.kvs --vectors vectors.csv": 10,000 rows evaluated and printed.
void VectorsTenThousandRows(benchmark::State& bench) {
    Vectors v;
    for (auto _ : bench)
        benchmark::DoNotOptimize(runCommand({QStringLiteral("simulate"), circuit("random469.kvs"),
                                             QStringLiteral("--vectors"), v.vectors}));
}
BENCHMARK(VectorsTenThousandRows)->Unit(benchmark::kMillisecond);

} // namespace
