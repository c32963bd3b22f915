/*
 * Times writing and reading the worst-case document in both file formats, and reading text files
 * padded with a huge number of lines that add nothing. Each benchmark owns its own silent editor.
 * The read benchmarks serialise the document once, before the timed loop, so that only parsing is
 * measured.
 */
#include "../fuzz/FuzzEntries.h"
#include "WorstCaseScheme.h"
#include "session/StandaloneEditor.h"

#include <benchmark/benchmark.h>

using namespace korvane;

namespace {

// Bundles the silent user with an editor that already holds the worst-case document; the ui member
// is declared first, so it exists before the editor that refers to it.
struct FullDocument {
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    FullDocument() { buildWorstCaseScheme(s); }
};

void WriteBinaryWorstCase(benchmark::State& state) {
    FullDocument doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeBinaryScheme(doc.s.elements));
}
BENCHMARK(WriteBinaryWorstCase)->Unit(benchmark::kMicrosecond);

void WriteTextWorstCase(benchmark::State& state) {
    FullDocument doc;
    for (auto _ : state)
        benchmark::DoNotOptimize(writeTextScheme(doc.s.elements));
}
BENCHMARK(WriteTextWorstCase)->Unit(benchmark::kMicrosecond);

void ReadBinaryWorstCase(benchmark::State& state) {
    // The document is serialised once, from a temporary object, outside the timed loop.
    const QByteArray bytes = writeBinaryScheme(FullDocument().s.elements);
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    for (auto _ : state) {
        // Frees every slot before each load, so every iteration reads into an empty table.
        s.document.freeAll();
        benchmark::DoNotOptimize(loadSchemeData(s, bytes));
    }
}
BENCHMARK(ReadBinaryWorstCase)->Unit(benchmark::kMicrosecond);

void ReadTextWorstCase(benchmark::State& state) {
    const QByteArray bytes = writeTextScheme(FullDocument().s.elements);
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    for (auto _ : state)
        benchmark::DoNotOptimize(loadSchemeData(s, bytes));
}
BENCHMARK(ReadTextWorstCase)->Unit(benchmark::kMicrosecond);

// Hostile text files: by the hundred thousand, lines that place nothing after 499 elements,
// or version lines. The time grows with the file, not with its lines times the table.
QByteArray manyLines(int lines, const QByteArray& line) {
    // Each of the 499 filler lines gives its element a number and a kind, ahead of the repeated
    // line.
    QByteArray bytes = "@Ver:1;\r\n";
    for (int k = 0; k < 499; ++k)
        bytes += "0x2:" + QByteArray::number(k) + ";0x3:AndType;\r\n";
    return bytes + line.repeated(lines);
}

void ReadTextManyKindlessLines(benchmark::State& state) {
    const QByteArray bytes = manyLines(int(state.range(0)), "0x1:kindless;\r\n");
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    for (auto _ : state)
        benchmark::DoNotOptimize(readTextScheme(s, bytes));
}
// Running 10,000 and then 100,000 lines shows whether the time grows in step with the file.
BENCHMARK(ReadTextManyKindlessLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void ReadTextManyVersionLines(benchmark::State& state) {
    const QByteArray bytes = manyLines(int(state.range(0)), "@Ver:1;\r\n");
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    for (auto _ : state)
        benchmark::DoNotOptimize(readTextScheme(s, bytes));
}
BENCHMARK(ReadTextManyVersionLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
