// Saves on a failing disk: fail_io (loaded by the test command with LD_PRELOAD) makes one
// system call fail with EIO on the document's path. Whatever step fails, the old file keeps
// its bytes, nothing is left beside it, and the failure is reported: by the editor's
// save-error message, by korvane-cli's exit status 1.
#include "cli/CliRun.h"
#include "files/DocumentCommands.h"
#include "files/FileSizeLimit.h"
#include "files/SchemeFile.h"
#include "files/SchemeTestSupport.h"
#include "files/TextSchemeWriter.h"
#include "files/Unprivileged.h"
#include "platform/os/RecoveryCopy.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvane::test {
namespace {

const QByteArray kOld = "!<KVSF>\n@Ver:1;\r\n0x1:old;0x2:0;0x3:InputType;\r\n";
const QString kEio = qt_error_string(EIO);

// While it lives, `call` fails on paths that contain `path`, `times` times (-1: always).
class Fault {
public:
    Fault(const char* call, const QString& path, int times = -1) {
        qputenv("KORVANE_FAIL_CALL", call);
        qputenv("KORVANE_FAIL_PATH", path.toUtf8());
        if (times >= 0)
            qputenv("KORVANE_FAIL_TIMES", QByteArray::number(times));
    }
    ~Fault() {
        qunsetenv("KORVANE_FAIL_CALL");
        qunsetenv("KORVANE_FAIL_PATH");
        qunsetenv("KORVANE_FAIL_TIMES");
    }
    Fault(const Fault&) = delete;
    Fault& operator=(const Fault&) = delete;
};

// Whether fail_io is loaded: a write to a file it is told to fail fails.
bool faultsCanBeInjected() {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("probe"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0600);
    Fault fault("write", "probe");
    const bool failed = ::write(fd, "x", 1) < 0 && errno == EIO;
    ::close(fd);
    return failed;
}

class SaveFaults : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!faultsCanBeInjected())
            GTEST_SKIP() << "run through ctest, which loads fail_io with LD_PRELOAD";
    }
};

// The editor's Save of a titled text document whose file holds kOld.
struct TitledDocument {
    FakeUi ui;
    StandaloneEditor s{ui};
    explicit TitledDocument(const QString& path) {
        writeBytes(path, kOld);
        placeElement(s, 0, InputType, {.name = QStringLiteral("new"), .at = {10, 10}});
        s.session.file.format = 2;
        SetDocumentFile(s, path);
    }
};

TEST_P(SaveFaults, EditorShowsTheSaveErrorAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.kvs");
    TitledDocument doc(path);
    {
        Fault fault(GetParam(), QStringLiteral("doc.kvs"));
        saveDocument(doc.s);
    }
    EXPECT_EQ(readBytes(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.kvs"});
    ASSERT_EQ(doc.ui.shown.size(), 1u);
    EXPECT_EQ(doc.ui.shown[0].icon, Icon::Error);
    EXPECT_EQ(doc.ui.shown[0].text, QStringLiteral("Не удается сохранить файл \"%1\". %2")
                                        .arg(QDir::toNativeSeparators(path), kEio));
    EXPECT_EQ(doc.s.session.file.name, path); // still the document's file, held again
    EXPECT_TRUE(doc.s.session.file.hold);
}

TEST_P(SaveFaults, ConvertExitsOneAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.kvs");
    writeBytes(path, kOld);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVANE_FAIL_CALL", GetParam());
    env.insert("KORVANE_FAIL_PATH", "doc.kvs");
    const CliRun run = runCli({"convert", testData("half_adder.kvs"), path}, env);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errText().contains(path)) << run.err.data();
    EXPECT_TRUE(run.errText().contains(kEio)) << run.err.data();
    EXPECT_EQ(readBytes(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.kvs"});
}

INSTANTIATE_TEST_SUITE_P(EveryStep, SaveFaults,
                         ::testing::Values("write", "fdatasync", "close", "rename"));

// --- written in place, in a folder the user may not write ---

// Runs `body` as an ordinary user with the document in a folder that user may not write and
// a state folder of its own; `body` gets the document's path and the state folder.
void inReadOnlyFolder(const std::function<void(const QString&, const QString&)>& body) {
    runAsOrdinaryUser([&] {
        QTemporaryDir dir;
        const QString state = dir.filePath("state");
        qputenv("XDG_STATE_HOME", QFile::encodeName(state));
        const QString folder = dir.filePath("shared");
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString path = folder + "/doc.kvs";
        writeBytes(path, kOld);
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        body(path, state);
        chmod(QFile::encodeName(folder).constData(), 0755);
    });
}

// The copies left in the state folder.
QStringList recordsLeft() {
    return QDir(recoveryFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// A step that fails once: the copy is put back, the old file is whole and no copy is left.
// Saved untitled, so that the first close to fail is the write's, not the hold's.
TEST_P(SaveFaults, InPlaceWriteThatFailsOncePutsTheCopyBack) {
    if (std::string(GetParam()) == "rename")
        GTEST_SKIP() << "nothing is renamed in place";
    inReadOnlyFolder([&](const QString& path, const QString&) {
        TitledDocument doc(path);
        SetDocumentFile(doc.s, {});
        doc.s.session.file.format = 2;
        {
            Fault fault(GetParam(), "/shared/doc.kvs", 1);
            EXPECT_FALSE(SaveScheme(doc.s, path));
        }
        EXPECT_EQ(readBytes(path), kOld);
        EXPECT_TRUE(recordsLeft().isEmpty()) << recordsLeft().join(' ').toStdString();
        ASSERT_EQ(doc.ui.shown.size(), 1u);
        EXPECT_TRUE(doc.ui.shown[0].text.endsWith(kEio)) << doc.ui.shown[0].text.toStdString();
    });
}

// A disk that keeps failing: the file cannot be put back, and the message names the copy.
TEST(InPlaceFaults, PersistentFailureKeepsTheCopyAndNamesIt) {
    if (!faultsCanBeInjected())
        GTEST_SKIP() << "run through ctest, which loads fail_io with LD_PRELOAD";
    inReadOnlyFolder([&](const QString& path, const QString&) {
        TitledDocument doc(path);
        {
            Fault fault("write", "/shared/doc.kvs");
            saveDocument(doc.s);
        }
        const QStringList records = recordsLeft();
        ASSERT_EQ(records.size(), 1);
        const QString copy = recoveryFolder() + "/" + records[0] + "/doc.kvs";
        EXPECT_EQ(readBytes(copy), kOld);
        ASSERT_EQ(doc.ui.shown.size(), 1u);
        EXPECT_TRUE(doc.ui.shown[0].text.contains(QDir::toNativeSeparators(copy)))
            << doc.ui.shown[0].text.toStdString();
    });
}

// A copy that cannot be made refuses the save before the file is touched.
TEST(InPlaceFaults, CopyThatCannotBeMadeRefusesTheSave) {
    if (!faultsCanBeInjected())
        GTEST_SKIP() << "run through ctest, which loads fail_io with LD_PRELOAD";
    for (const char* call : {"write", "fdatasync", "close", "rename"}) {
        inReadOnlyFolder([&](const QString& path, const QString& state) {
            TitledDocument doc(path);
            {
                Fault fault(call, state);
                saveDocument(doc.s);
            }
            EXPECT_EQ(readBytes(path), kOld) << call;
            EXPECT_TRUE(recordsLeft().isEmpty()) << call;
            ASSERT_EQ(doc.ui.shown.size(), 1u);
            EXPECT_TRUE(doc.ui.shown[0].text.contains("\"Сохранить как...\""))
                << doc.ui.shown[0].text.toStdString();
        });
    }
}

} // namespace
} // namespace korvane::test
