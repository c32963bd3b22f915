// Opening files near and above the size limit: time, and the peak memory the reading adds.
#include "../fuzz/FuzzEntries.h"
#include "platform/os/FileLock.h"
#include "session/StandaloneEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace korvane;

namespace {

#ifdef __linux__
// A figure of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
double statusKiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key) {
            double kib = 0;
            status >> kib;
            return kib;
        }
    return 0;
}

// Starts a new peak of the resident size; false where the system does not allow it.
bool resetPeak() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return bool(clearRefs);
}
#endif

// The resident memory one load adds at its peak, in MiB (-1 where it cannot be measured),
// over the memory in use before it.
template <typename Load> double peakMiBOf(Load load) {
#ifdef __linux__
    if (resetPeak()) {
        const double before = statusKiB("VmRSS:");
        load();
        return (statusKiB("VmHWM:") - before) / 1024.0;
    }
#endif
    load();
    return -1;
}

constexpr qint64 kFileSize = LockedFile::kMaxReadSize - 1024 * 1024; // just under the limit

QByteArray repeatedTo(const QByteArray& head, const QByteArray& piece, qint64 size) {
    QByteArray bytes = head;
    bytes.reserve(size);
    while (bytes.size() + piece.size() <= size)
        bytes += piece;
    return bytes;
}

// The shapes of a large file: what makes the reader work hardest per byte.
QByteArray largeFile(int shape) {
    switch (shape) {
    case 0: // a document whose lines place nothing: millions of short element lines
        return repeatedTo("!<KVSF>\n@Ver:1;\r\n", "0x1:kindless;\r\n", kFileSize);
    case 1: // one element with a name as long as the file
        return "!<KVSF>\n@Ver:1;\r\n0x1:" + QByteArray(kFileSize - 64, 'n') + ";0x3:InputType;\r\n";
    case 2: // foreign text in UTF-8, no version line: the question comes after reading it all
        return repeatedTo({}, QByteArray("Заметки к лабораторной работе, строка текста.\n"),
                          kFileSize);
    default: // a binary document with one name as long as the file, in Windows-1251
    {
        QByteArray bytes("KV\x02\0\0\0\x01\0\0\0\0\0\0\0", 14);
        const qint32 length = qint32(kFileSize - 64);
        bytes.append(reinterpret_cast<const char*>(&length), 4); // little-endian machines
        bytes += QByteArray(length, '\xC0');
        bytes += QByteArray("\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0", 20);
        bytes += QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF!", 9);
        return bytes;
    }
    }
}

const char* const kShapeNames[] = {"ShortLines", "OneLongName", "ForeignUtf8Text",
                                   "BinaryLongName"};

// Open as the editor opens a file: locked, read whole, decoded and parsed into the table.
void OpenLargeFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.kvs");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(largeFile(int(state.range(0)))) < 0) {
            state.SkipWithError("cannot write the file");
            return;
        }
    }
    state.SetLabel(kShapeNames[state.range(0)]);
    double peak = 0;
    bool loaded = false;
    for (auto _ : state) {
        fuzz::SilentUi ui; // answers Yes
        StandaloneEditor s{ui};
        peak = std::max(peak, peakMiBOf([&] { loaded = LoadScheme(s, path); }));
    }
    state.counters["fileMiB"] = double(QFile(path).size()) / (1024 * 1024);
    state.counters["peakMiB"] = peak;
    if (!loaded)
        state.SkipWithError("the file did not load");
}
BENCHMARK(OpenLargeFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(3);

// A file of 100 MiB and one of 1 GiB, both beyond the limit: refused before they are read.
void RefuseHugeFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.kvs");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(state.range(0) * 1024 * 1024)) {
            state.SkipWithError("cannot make the file");
            return;
        }
    }
    double peak = 0;
    for (auto _ : state) {
        fuzz::SilentUi ui;
        StandaloneEditor s{ui};
        peak = std::max(peak, peakMiBOf([&] { benchmark::DoNotOptimize(LoadScheme(s, path)); }));
    }
    state.counters["peakMiB"] = peak;
}
BENCHMARK(RefuseHugeFile)->Arg(100)->Arg(1024)->Unit(benchmark::kMicrosecond);

} // namespace
