// korvane-cli grade of a class: 1,000 submissions of a 100-element, 16-input circuit.
#include "Commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <sstream>

namespace {

constexpr int kInputs = 16;
constexpr int kGates = 80;
constexpr int kOutputs = 4;

// A text document of 16 input points, 80 gates without loops (AND, OR, XOR with 2 or 3 inputs
// and NOT, each driven by earlier elements) and 4 output points on the last gates. Submission
// `variant` > 0 turns one gate into an OR gate every tenth variant, so that some outputs
// differ.
QByteArray circuitText(int variant) {
    static const char* const kinds[] = {"AndType", "OrType", "XorType", "NotType"};
    std::mt19937 random(2024);
    QByteArray text = "!<KVSF>\r\n@Ver:1;\r\n";
    const auto element = [&](int index, const QByteArray& name, const char* kind, int count,
                             const QByteArray& drivers) {
        text += "0x1:" + name + ";0x2:" + QByteArray::number(index) + ";0x3:" + kind +
                ";0x4:" + QByteArray::number(count) + ";0x5:" + QByteArray::number(index * 7) +
                ";0x6:" + QByteArray::number(index * 5) + ";0x7:25;0x8:40;0x9:0;0x10:0;0x11:1;" +
                "0x12:" + drivers + ";0x13:;\r\n";
    };
    for (int k = 0; k < kInputs; ++k)
        element(k, "I" + QByteArray::number(k), "InputType", 0, "");
    for (int g = 0; g < kGates; ++g) {
        const int index = kInputs + g;
        const char* kind = kinds[random() % 4];
        if (variant % 10 == 1 && g == variant / 10 % kGates)
            kind = "OrType";
        const int count = kind == kinds[3] ? 1 : 2 + int(random() % 2);
        QByteArray drivers;
        for (int k = 0; k < count; ++k)
            drivers += QByteArray::number(int(random() % unsigned(index))) + ".";
        element(index, "G" + QByteArray::number(g), kind, count, drivers);
    }
    for (int k = 0; k < kOutputs; ++k)
        element(kInputs + kGates + k, "Y" + QByteArray::number(k), "OutputType", 1,
                QByteArray::number(kInputs + kGates - 1 - k) + ".");
    return text;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The whole command in process: the folder searched, the reference's 65,536 rows evaluated,
// every submission read, matched and evaluated on all cores, the summary printed.
void GradeThousandSubmissions(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString reference = dir.filePath(QStringLiteral("reference.kvs"));
    const QString folder = dir.filePath(QStringLiteral("class"));
    QDir().mkpath(folder);
    bool written = writeFile(reference, circuitText(0));
    for (int k = 0; k < 1000; ++k)
        written &= writeFile(
            QStringLiteral("%1/student%2.kvs").arg(folder).arg(k, 4, 10, QLatin1Char('0')),
            circuitText(k));
    if (!written)
        bench.SkipWithError("cannot write the class");
    for (auto _ : bench) {
        std::ostringstream out;
        std::ostringstream err;
        if (korvane::cli::runCli({QStringLiteral("grade"), reference, folder}, out, err) != 0)
            bench.SkipWithError(err.str().c_str());
        // Every tenth submission has a changed gate; most of those change an output.
        const std::string summary = out.str();
        std::size_t full = 0;
        for (std::size_t at = 0; (at = summary.find(": 100.0\n", at)) != std::string::npos; ++at)
            ++full;
        if (summary.find("1000 submission(s) graded") == std::string::npos || full < 900 ||
            full == 1000)
            bench.SkipWithError("the summary is not what the class deserves");
        bench.counters["fullMarks"] = double(full);
    }
}
BENCHMARK(GradeThousandSubmissions)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
