// The installed MIME package, compiled by update-mime-database into the folder that
// XDG_DATA_DIRS names first, tells Korvane documents apart by name and by content.
#include <QByteArray>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

// Type names the installed MIME package must report for binary and text documents.
const QString kBinary = QStringLiteral("application/x-korvane-binary");
const QString kScheme = QStringLiteral("application/x-korvane-scheme");

// The length is given explicitly because the bytes contain zeros, which would end a plain string
// literal.
QByteArray binaryDocument() {
    // "KV", version 2, no elements.
    return QByteArray("KV\x02\x00\x00\x00\x00\x00\x00\x00", 10);
}

// Starts with the text scheme's signature line, so the file is recognised by content even without
// a .kvs name.
QByteArray textDocument() {
    return QByteArray("!<KVSF>\r\n@Ver:1;\r\n");
}

struct Sample {
    const char* fileName;
    QByteArray content;
    QString expected;
};

// Lets gtest print a sample by its file name instead of its raw bytes.
void PrintTo(const Sample& sample, std::ostream* os) {
    *os << sample.fileName;
}

class MimeDatabase : public ::testing::TestWithParam<Sample> {};

// Writes the sample under its own name in a fresh temporary folder, then asks Qt's MIME database
// for the type, which weighs both the file name and the leading bytes.
TEST_P(MimeDatabase, RecognisesTheDocument) {
    const Sample& sample = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QString::fromUtf8(sample.fileName));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sample.content);
    file.close();
    EXPECT_EQ(QMimeDatabase().mimeTypeForFile(path).name(), sample.expected) << sample.fileName;
}

INSTANTIATE_TEST_SUITE_P(
    ByNameAndContent, MimeDatabase,
    ::testing::Values(Sample{"adder.kvb", binaryDocument(), kBinary},
                      Sample{"adder.kvs", textDocument(), kScheme},
                      // Without an extension only the first bytes tell.
                      Sample{"adder", binaryDocument(), kBinary},
                      Sample{"adder-text", textDocument(), kScheme},
                      Sample{"adder-bom", QByteArray("\xEF\xBB\xBF") + textDocument(), kScheme},
                      // An empty file still goes by its name.
                      Sample{"empty.kvb", QByteArray(), kBinary},
                      Sample{"empty.kvs", QByteArray(), kScheme}),
    [](const ::testing::TestParamInfo<Sample>& info) {
        // gtest parameter names may hold only letters, digits and underscores, so every other
        // character becomes an underscore: adder.kvb gives adder_kvb.
        std::string name = info.param.fileName;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// The scheme type must inherit text/plain and own only the kvs suffix. The binary type must not
// inherit text/plain and owns only kvb.
TEST(MimeTypes, TheTextSchemeIsPlainText) {
    const QMimeDatabase db;
    const QMimeType scheme = db.mimeTypeForName(kScheme);
    ASSERT_TRUE(scheme.isValid());
    EXPECT_TRUE(scheme.inherits(QStringLiteral("text/plain")));
    EXPECT_EQ(scheme.suffixes(), QStringList{QStringLiteral("kvs")});
    const QMimeType binary = db.mimeTypeForName(kBinary);
    ASSERT_TRUE(binary.isValid());
    EXPECT_FALSE(binary.inherits(QStringLiteral("text/plain")));
    EXPECT_EQ(binary.suffixes(), QStringList{QStringLiteral("kvb")});
}

// A .txt file whose text merely mentions the signatures, without starting with a document's
// header, must stay plain text.
TEST(MimeTypes, OtherFilesAreNotTakenForKorvaneDocuments) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("KVSF and KV are only letters here\n");
    file.close();
    EXPECT_EQ(QMimeDatabase().mimeTypeForFile(path).name(), QStringLiteral("text/plain"));
}

} // namespace
