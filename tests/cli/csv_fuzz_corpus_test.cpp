// Replays the CSV reader's fuzz corpus through its fuzz entry, so that inputs that once
// failed stay fixed in every build.
#include "../../fuzz/CsvFuzzEntry.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(CsvFuzzCorpus, EveryFileIsReadConsistently) {
    const QDir dir(QStringLiteral(KORVANE_TEST_DATA "/../../fuzz/corpus/csv_reader"));
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = f.readAll();
        EXPECT_TRUE(korvane::fuzz::csvReader(
            reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())))
            << name.toStdString();
    }
}

} // namespace
