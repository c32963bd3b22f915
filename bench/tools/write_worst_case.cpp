// korvane-worst-case FILE: writes the benchmarks' worst-case document as a binary document, so
// the editor itself can be measured with it open.
#include "../../fuzz/FuzzEntries.h"
#include "../WorstCaseScheme.h"
#include "files/BinarySchemeWriter.h"
#include "session/StandaloneEditor.h"

#include <QFile>
#include <cstdio>

using namespace korvane;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-worst-case FILE.kvb\n");
        return 2;
    }
    fuzz::SilentUi ui;
    StandaloneEditor s{ui};
    buildWorstCaseScheme(s);
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = writeBinaryScheme(s.elements);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "korvane-worst-case: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
