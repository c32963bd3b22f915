// Replays every fuzz corpus file through the entry function of its fuzz target, so that the
// inputs that once crashed stay fixed in every build.

#include "../../fuzz/FuzzEntries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Entry = bool (*)(const std::uint8_t*, std::size_t);

// Pairs a corpus subfolder with the entry function that replays its files; the name also becomes
// the suffix of the test instance.
struct Target {
    const char* name;
    Entry entry;
};

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryFileIsReadConsistently) {
    // The corpus lies two levels above the test data directory, in a subfolder named after the
    // target.
    const QDir dir(QStringLiteral(KORVANE_TEST_DATA "/../../fuzz/corpus/") +
                   QString::fromLatin1(GetParam().name));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // A missing or empty folder fails here, so a mistyped target name cannot pass by replaying
    // nothing.
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = f.readAll();
        // EXPECT rather than ASSERT lets the loop go on and report every file whose entry returns
        // false, each by its name.
        EXPECT_TRUE(GetParam().entry(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                     std::size_t(data.size())))
            << name.toStdString();
    }
}

// One instance per target; the lambda turns the name field into the instance name, e.g.
// binary_reader.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values(Target{"binary_reader", korvane::fuzz::binaryReader},
                                           Target{"text_reader", korvane::fuzz::textReader},
                                           Target{"clipboard_text", korvane::fuzz::clipboardText}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
