// korvane-worst-case FILE: writes the benchmarks' worst-case document as a binary document, so
// the editor itself can be measured with it open.
#include "../../fuzz/FuzzEntries.h"
#include "../WorstCaseScheme.h"
#include "ToolArguments.h"
#include "files/BinarySchemeWriter.h"
#include "session/StandaloneEditor.h"

#include <QFile>
#include <cstdio>

using namespace korvane;

namespace {
constexpr const char* kUsage =
    "usage: korvane-worst-case FILE.kvb\n"
    "Writes the benchmarks' worst-case document (500 elements, every one wired) to FILE.kvb,\n"
    "to measure the editor with it open.\n"
    "  -h, --help   show this help and exit\n"
    "  --           ends the options: a file name may start with \"-\"\n";
} // namespace

int main(int argc, char** argv) {
    // With no options of its own and one operand at least and at most, any other count, or any
    // word starting with "-" before "--", is refused with status 2; help is answered first.
    const bench::ToolArguments arguments = bench::parseToolArguments(argc, argv, {}, 1, 1);
    if (const auto answered = bench::answerWithoutRunning(arguments, "korvane-worst-case", kUsage))
        return *answered;
    // The 1, 1 bounds leave exactly one operand once the command line runs, so front() is the file
    // name.
    const std::string& path = arguments.operands.front();
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    buildWorstCaseScheme(s);
    QFile out(QString::fromLocal8Bit(path.c_str()));
    // The document is turned into bytes before the file is opened, so nothing is created or
    // truncated before the scheme is built.
    const QByteArray bytes = writeBinaryScheme(s.elements);
    // A short write or a failed flush counts like a failed open: status 1, unlike the usage
    // errors' 2.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "korvane-worst-case: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
