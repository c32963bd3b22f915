// korvane-cli convert and export, and the command line itself, through the real executable.
#include "CliRun.h"
#include "files/BinarySchemeWriter.h"
#include "files/SchemeFile.h"
#include "files/SchemeTestSupport.h"
#include "files/TextSchemeWriter.h"
#include "platform/os/Cp1251.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

namespace korvane::test {
namespace {

// The element table as dump prints it, without the "format" that tells the formats apart.
QJsonArray elementsOf(const QString& path) {
    const CliRun run = runCli({"dump", path});
    EXPECT_EQ(run.exitCode, 0) << run.err.data();
    return QJsonDocument::fromJson(run.out).object().value("elements").toArray();
}

TEST(CliConvert, TextToBinaryAndBackKeepsTheDocument) {
    QTemporaryDir dir;
    const QString binary = dir.filePath("adder.KVB"); // the extension in any case
    const QString text = dir.filePath("adder.kvs");
    ASSERT_EQ(runCli({"convert", testData("half_adder.kvs"), binary}).exitCode, 0);
    // The leading bytes of the binary format are checked here, and the content is compared through
    // dump below.
    EXPECT_TRUE(readBytes(binary).startsWith("KV\x02"));
    const QJsonArray elements = elementsOf(testData("half_adder.kvs"));
    EXPECT_EQ(elements.size(), 6);
    // Both formats must give the same six-element table, so text to binary loses and reorders
    // nothing.
    EXPECT_EQ(elementsOf(binary), elements);

    ASSERT_EQ(runCli({"convert", binary, text}).exitCode, 0);
    // Converting back must give the fixture byte for byte, so this fixture fixes the text writer's
    // layout and encoding.
    EXPECT_EQ(readBytes(text), readBytes(testData("half_adder.kvs")));
}

TEST(CliConvert, NameTheTextFormatCannotCarryIsRefusedLikeTheEditorsSave) {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s(ui);
    // The text format separates fields with ';', as the hand-written documents in grade_test show,
    // so it cannot hold this name, while the binary writer stores it.
    placeElement(s, 0, InputType, {.name = QStringLiteral("a;b"), .at = {10, 10}});
    const QString binary = dir.filePath("semicolon.kvb");
    // The source is made with the binary writer directly, not through the executable, so only the
    // conversion to text is under test.
    writeBytes(binary, writeBinaryScheme(s.elements));

    const QString text = dir.filePath("semicolon.kvs");
    const CliRun run = runCli({"convert", binary, text});
    // Exit 1 marks a failure on this document. Command-line misuse exits 2 instead, as the last
    // test of this file shows.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errText().contains("a;b")) << run.err.data();
    // The refusal comes before the target is opened, so neither an empty nor a partial file is
    // left.
    EXPECT_FALSE(QFileInfo::exists(text));
}

// A NUL in a name is refused into either format, naming the target, which is not created.
TEST(CliConvert, NameWithANulIsRefusedInBothFormats) {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s(ui);
    // The name is three characters with a NUL in the middle. The source is made with the library's
    // text writer, so the refusal below comes from convert alone.
    placeElement(s, 0, InputType, {.name = QStringLiteral("a") + QChar(0) + QStringLiteral("b")});
    const QString source = dir.filePath("name-with-nul.kvs"); // "nul.*" is a device on Windows
    writeBytes(source, writeTextScheme(s.elements));
    // Each extension picks the other writer, and both must refuse the same name.
    for (const char* target : {"out.kvb", "out.kvs"}) {
        const QString path = dir.filePath(QString::fromLatin1(target));
        const CliRun run = runCli({"convert", source, path});
        EXPECT_EQ(run.exitCode, 1) << target;
        // The message must name the target with native separators (backslashes on Windows) and
        // must mention NUL.
        EXPECT_TRUE(run.errText().contains(QDir::toNativeSeparators(path)) &&
                    run.errText().contains("NUL"))
            << run.err.data();
        EXPECT_FALSE(QFileInfo::exists(path)) << target;
    }
}

TEST(CliConvert, UnwritableTargetExitsOne) {
    QTemporaryDir dir;
    // The folder "no" does not exist, so the target cannot be opened. Only a non-empty message is
    // required, not its wording.
    const CliRun run = runCli({"convert", testData("half_adder.kvs"), dir.filePath("no/x.kvb")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

// The names of the document in `path`, read as the editor opens it (Qt's JSON reader would
// drop a leading U+FEFF of a name in dump's output).
std::vector<QString> namesIn(const QString& path) {
    FakeUi ui;
    StandaloneEditor s(ui);
    std::vector<QString> names;
    // A failed load returns an empty list, which differs from every tested document (each has at
    // least three names), so the caller's comparison fails.
    if (!loadSchemeData(s, readBytes(path)))
        return names;
    // Slots whose used flag is false are skipped, so the names come back in slot order.
    for (const elProp& e : s.elements)
        if (e.used)
            names.push_back(e.name);
    return names;
}

// Names in and outside Windows-1251 through convert: text keeps every one (in UTF-8 with a
// byte-order mark where the code page lacks one), binary refuses what it cannot hold.
TEST(CliConvert, NamesComeBackThroughEveryConversionOrAreRefused) {
    QTemporaryDir dir;
    // The fixed documents come first. They hold names whose bytes read sensibly in both encodings,
    // names that look like the other encoding, and characters outside the code page: a leading
    // U+FEFF, a zero-width space and a right-to-left override.
    std::vector<std::vector<QString>> documents = {
        {"Т°", "Вё", "Ц№", "ЖЁ", "Пі"}, // Windows-1251 bytes that are also UTF-8
        {"Р°", "Вход №1", "Ёлка"},      // "Р°" is UTF-8 for "а" when written plain
        {"A", "日本", "😀", "é", QString(QChar(0xFEFF)) + "x", "a\u200Bb", "\u202Eb"},
    };
    // And random names over the whole code page, some with a character from outside it (but
    // no NUL, which the binary reader takes for the end of a name).
    QByteArray codePage;
    // Starting at 1 leaves out byte 0, and ';', CR and LF are dropped too, which leaves 252 bytes.
    for (int b = 1; b < 256; ++b)
        if (b != ';' && b != '\r' && b != '\n')
            codePage.append(char(b));
    // The bytes are decoded once, so every random character below is one the code page can encode.
    const QString repertoire = fromCp1251(codePage);
    // A fixed seed gives the same eight random documents on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(26);
    for (int d = 0; d < 8; ++d) {
        std::vector<QString> names(60);
        for (QString& n : names) {
            // The upper bound is exclusive, so each name gets 0 to 5 characters and empty names
            // occur as well.
            for (int k = random.bounded(0, 6); k > 0; --k)
                n += repertoire.at(random.bounded(int(repertoire.size())));
            // Only documents 1, 3, 5 and 7 may get the outside character, for about one name in
            // eight. Even documents always fit the code page, and fitsCodePage decides the odd
            // ones.
            if (d % 2 == 1 && random.bounded(8) == 0)
                n += QString::fromUtf8("ā");
        }
        documents.push_back(names);
    }
    for (const auto& names : documents) {
        FakeUi ui;
        StandaloneEditor s(ui);
        bool fitsCodePage = true;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // The elements take consecutive slots in the order of the names, 30 units apart
            // vertically, which is the order namesIn reads them back.
            placeElement(s, int(k), InputType, {.name = names[k], .at = {0, int(k) * 30}});
            // A single name outside the code page makes the whole document unfit for binary.
            fitsCodePage = fitsCodePage && fitsCp1251(names[k]);
        }
        const QString source = dir.filePath("source.kvs");
        writeBytes(source, writeTextScheme(s.elements));
        // The freshly written source must read back exactly before convert is judged.
        EXPECT_EQ(namesIn(source), names);

        const QString text = dir.filePath("copy.kvs");
        ASSERT_EQ(runCli({"convert", source, text}).exitCode, 0);
        // Text to text must be byte-identical, including the choice of encoding.
        EXPECT_EQ(readBytes(text), readBytes(source));
        const QString binary = dir.filePath("copy.kvb");
        // The file is removed first, so the check that no file exists in the refused branch cannot
        // see a binary left by an earlier document.
        QFile::remove(binary);
        const CliRun toBinary = runCli({"convert", source, binary});
        if (fitsCodePage) {
            ASSERT_EQ(toBinary.exitCode, 0) << toBinary.err.data();
            EXPECT_EQ(namesIn(binary), names);
            ASSERT_EQ(runCli({"convert", binary, text}).exitCode, 0);
            // Going to binary and back must give the source's text bytes again.
            EXPECT_EQ(readBytes(text), readBytes(source));
        } else {
            EXPECT_EQ(toBinary.exitCode, 1);
            EXPECT_TRUE(toBinary.errText().contains("Windows-1251")) << toBinary.err.data();
            EXPECT_FALSE(QFileInfo::exists(binary));
        }
    }
}

// A binary document of exactly the read limit converts to binary, but its text would pass
// the limit: refused before anything is written.
TEST(CliConvert, TextThatWouldPassTheReadLimitIsRefused) {
    QTemporaryDir dir;
    FakeUi ui;
    StandaloneEditor s(ui);
    // 64 MiB, the read limit that the error message names.
    constexpr qint64 kLimit = qint64(64) * 1024 * 1024;
    // The name length leaves 47 bytes for the rest of the binary file, which the size assertion
    // below pins to exactly kLimit.
    placeElement(s, 0, InputType, {.name = QString(kLimit - 47, QLatin1Char('x'))});
    const QString edge = dir.filePath("edge.kvb");
    writeBytes(edge, writeBinaryScheme(s.elements));
    ASSERT_EQ(QFileInfo(edge).size(), kLimit);

    const QString text = dir.filePath("edge.kvs");
    const CliRun run = runCli({"convert", edge, text});
    EXPECT_EQ(run.exitCode, 1);
    // The message names the target path in native separators, and the limit.
    EXPECT_TRUE(run.errText().contains(QDir::toNativeSeparators(text))) << run.err.data();
    EXPECT_TRUE(run.errText().contains("64 МБ")) << run.err.data();
    EXPECT_FALSE(QFileInfo::exists(text));

    const QString binary = dir.filePath("again.kvb");
    // A file of exactly kLimit bytes is still readable, and its binary copy has the same size.
    EXPECT_EQ(runCli({"convert", edge, binary}).exitCode, 0);
    EXPECT_EQ(QFileInfo(binary).size(), kLimit);
}

// Width, height and bits per pixel of a BMP file.
struct BmpHeader {
    qint32 width = 0;
    qint32 height = 0;
    quint16 bitsPerPixel = 0;
};

BmpHeader bmpHeader(const QByteArray& bytes) {
    BmpHeader h;
    // 30 bytes cover the last field read, two bytes at offset 28. Shorter input, or input without
    // "BM", gives all zeros, which fails every check.
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return h;
    // Offsets 18, 22 and 28 hold the width, height and bit count of the standard BITMAPINFOHEADER,
    // which follows the 14-byte file header. All three are little-endian.
    h.width = qFromLittleEndian<qint32>(bytes.constData() + 18);
    // A negative height means rows are stored top-down, so only the magnitude is compared.
    h.height = qAbs(qFromLittleEndian<qint32>(bytes.constData() + 22));
    h.bitsPerPixel = qFromLittleEndian<quint16>(bytes.constData() + 28);
    return h;
}

TEST(CliExport, WritesTheMenuCommandsPictureWithoutADisplay) {
    QTemporaryDir dir;
    const QString picture = dir.filePath("adder.bmp");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // With no display variables and no forced platform plugin, export must still succeed.
    environment.remove("QT_QPA_PLATFORM");
    const CliRun run = runCli({"export", testData("half_adder.kvs"), picture}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.data();
    // Not even a warning may appear on stderr.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.data();
    // The crop runs from (4, 4) to 50 pixels beyond the lowest and rightmost edges: the
    // outputs end at x 185, the AND gate at y 110.
    const BmpHeader h = bmpHeader(readBytes(picture));
    // The picture must be 231 by 156 pixels.
    EXPECT_EQ(h.width, 185 + 50 - 4);
    EXPECT_EQ(h.height, 110 + 50 - 4);
    // The BMP has 24 bits per pixel, so there is no alpha channel.
    EXPECT_EQ(h.bitsPerPixel, 24);
}

TEST(CliExport, EmptySchematicIsRefusedLikeTheMenuCommand) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.kvs");
    // The file has the marker and a version line but no element lines, so it reads as an empty
    // document.
    writeBytes(empty, "!<KVSF>\n@Ver:1;\r\n");
    const QString picture = dir.filePath("empty.bmp");
    const CliRun run = runCli({"export", empty, picture});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errText().contains("Нет элементов.")) << run.err.data();
    EXPECT_FALSE(QFileInfo::exists(picture));
}

TEST(CliExport, FormatFromTheExtension) {
    QTemporaryDir dir;
    struct Case {
        QString name;
        int exitCode;
        QByteArray magic; // empty: no file is written
    };
    // Case is ignored (".PNG"), JPEG is not offered, and only the last extension counts. So "a",
    // "a.jpg" and "a.bmp.txt" are usage errors with exit 2 and leave no file.
    const std::vector<Case> cases = {
        {"a.bmp", 0, "BM"}, {"a.PNG", 0, "\x89PNG\r\n"}, {"a.svg", 0, "<?xml"}, {"a.jpg", 2, {}},
        {"a", 2, {}},       {"a.bmp.txt", 2, {}},
    };
    for (const Case& c : cases) {
        const QString picture = dir.filePath(c.name);
        const CliRun run = runCli({"export", testData("half_adder.kvs"), picture});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name.toStdString() << run.err.data();
        if (c.magic.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(picture)) << c.name.toStdString();
            // The refusal must mention ".png" among the accepted extensions.
            EXPECT_TRUE(run.err.contains(".png")) << run.err.data();
        } else {
            EXPECT_TRUE(readBytes(picture).startsWith(c.magic)) << c.name.toStdString();
        }
    }
    // The PNG holds the BMP's pixels.
    EXPECT_EQ(QImage(dir.filePath("a.PNG"), "PNG").convertToFormat(QImage::Format_RGB32),
              QImage(dir.filePath("a.bmp")).convertToFormat(QImage::Format_RGB32));
}

TEST(CliExport, PictureIsTheSameWhateverTheScreensScale) {
    QTemporaryDir dir;
    // The references are made with the inherited environment, before any scale factor is set.
    const QString reference = dir.filePath("reference");
    for (const char* extension : {".bmp", ".png", ".svg"})
        ASSERT_EQ(runCli({"export", testData("half_adder.kvs"), reference + extension}).exitCode,
                  0);
    for (const char* scale : {"2", "1.5"}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_SCALE_FACTOR makes Qt scale its device pixel ratio, and the export must not follow
        // it.
        environment.insert("QT_SCALE_FACTOR", scale);
        for (const char* extension : {".bmp", ".png", ".svg"}) {
            SCOPED_TRACE(std::string(scale) + extension);
            const QString picture = dir.filePath("scaled") + extension;
            const CliRun run = runCli({"export", testData("half_adder.kvs"), picture}, environment);
            ASSERT_EQ(run.exitCode, 0) << run.err.data();
            // The files must match byte for byte, not just in pixels, for all three formats
            // including the SVG text.
            EXPECT_EQ(readBytes(picture), readBytes(reference + extension));
        }
    }
}

TEST(CliExport, UnwritableTargetExitsOne) {
    QTemporaryDir dir;
    const CliRun run = runCli({"export", testData("half_adder.kvs"), dir.filePath("no/x.bmp")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

TEST(CliExport, WithoutItsPictureProgramOnlyExportFails) {
    // korvane-cli copied away from the picture program it runs for `export`.
    QTemporaryDir dir;
    // The copy is alone in a fresh bin folder, with no other program of the build beside it.
    const QString cli = dir.filePath("bin/" + QFileInfo(cliPath()).fileName());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
    ASSERT_TRUE(QFile::copy(cliPath(), cli));
    // Runs the copy rather than cliPath(), waits up to 60 seconds, and returns the exit code and
    // the decoded stderr.
    const auto run = [&](const QStringList& args) {
        QProcess process;
        process.start(cli, args);
        EXPECT_TRUE(process.waitForFinished(60000));
        return std::make_pair(process.exitCode(),
                              QString::fromUtf8(process.readAllStandardError()));
    };
    const QString picture = dir.filePath("adder.png");
    const auto [exitCode, message] = run({"export", testData("half_adder.kvs"), picture});
    EXPECT_EQ(exitCode, 1);
    // The message starts with the usual error prefix and names the helper program that could not
    // be started.
    EXPECT_TRUE(message.startsWith("korvane-cli: error: cannot start \"")) << message.toStdString();
    EXPECT_TRUE(message.contains("korvane-cli-export")) << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(picture));
    // A command that needs no helper still works from the lone copy.
    EXPECT_EQ(run({"table", testData("half_adder.kvs")}).first, 0);
}

TEST(CliCommandLine, OutputThatCannotBeWrittenExitsOne) {
    // /dev/full can be opened, but every write to it fails for lack of space. The test runs only
    // where the device exists.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    QProcess process;
    // The child's stdout goes to /dev/full, so dump cannot write its JSON and must exit 1 instead
    // of 0.
    process.setStandardOutputFile("/dev/full");
    process.start(cliPath(), {"dump", testData("half_adder.kvs")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("could not be written"));
}

TEST(CliCommandLine, HelpAndVersion) {
    const CliRun help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.outText().startsWith("Usage: korvane-cli"));
    EXPECT_TRUE(help.outText().contains("\n  simulate FILE "));
    // --help after a command and a file name prints that command's usage and exits 0, even though
    // whatever.kvs does not exist.
    const CliRun tableHelp = runCli({"table", "whatever.kvs", "--help"});
    EXPECT_EQ(tableHelp.exitCode, 0);
    EXPECT_TRUE(tableHelp.outText().startsWith("Usage: korvane-cli table FILE [options]\n"));

    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.outText(), "korvane-cli 0.2\n");
}

TEST(CliCommandLine, UsageErrorsExitTwoBeforeAnyFileIsTouched) {
    QTemporaryDir dir;
    const QString adder = testData("half_adder.kvs");
    // The cases are, in order: no arguments, an unknown command, no file, an extra file, an
    // unknown option, options the command does not take (--set for table, --ticks for dump), a
    // negative, non-numeric and missing --ticks value, a target extension convert does not know,
    // and a target without an extension whose source is also missing.
    const QStringList cases[] = {
        {},
        {"frobnicate", adder},
        {"dump"},
        {"dump", adder, adder},
        {"dump", adder, "--frob"},
        {"table", adder, "--set", "A=1"},
        {"dump", adder, "--ticks", "3"},
        {"simulate", adder, "--ticks", "-1"},
        {"simulate", adder, "--ticks", "many"},
        {"simulate", adder, "--ticks"},
        {"convert", adder, dir.filePath("adder.txt")},
        {"convert", dir.filePath("missing.kvs"), dir.filePath("adder")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const CliRun run = runCli(args);
        // Even the missing source gives exit 2, because the command line is judged before any file
        // is opened.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.errText().contains("--help")) << run.err.data();
    }
    // No case created any file in the temporary folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
} // namespace korvane::test
