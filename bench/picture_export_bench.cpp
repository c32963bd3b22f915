#include "../fuzz/FuzzEntries.h"
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "view/paint/PictureExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace korvane;

namespace {

#ifdef __linux__
// The process's peak resident size starts again from its current size.
void resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The peak resident size in MiB since the last reset, from /proc; -1 where it is not known.
double peakResidentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
#else
void resetPeakResident() {}
double peakResidentMiB() {
    return -1;
}
#endif

// One input point at (15000, 15000): a 15071 x 15071 picture, 681 MB as a 24-bit BMP.
void ExportLargePicture(benchmark::State& bench, PictureFormat format, const char* name) {
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    elProp& e = s.document.edit(0);
    e.used = true;
    e.type = InputType;
    e.name = QStringLiteral("InputElement1");
    e.id = QStringLiteral("bench000000000000001");
    e.x = e.y = 15000;
    e.width = e.height = 25;
    s.layoutWindow(); // the surface grows to hold the element
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(name));
    double peak = 0;
    for (auto _ : bench) {
        resetPeakResident();
        if (writePicture(s, path, format, nullptr) != PictureWrite::Written)
            bench.SkipWithError("the picture was not written");
        peak = std::max(peak, peakResidentMiB());
    }
    bench.counters["peak_resident_MiB"] = peak;
    bench.counters["file_MB"] = double(QFile(path).size()) / 1e6;
}

void ExportLargeBmp(benchmark::State& bench) {
    ExportLargePicture(bench, PictureFormat::Bmp, "large.bmp");
}
BENCHMARK(ExportLargeBmp)->Unit(benchmark::kMillisecond)->Iterations(1);

void ExportLargePng(benchmark::State& bench) {
    ExportLargePicture(bench, PictureFormat::Png, "large.png");
}
BENCHMARK(ExportLargePng)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
