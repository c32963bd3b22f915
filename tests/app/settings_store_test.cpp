#include "platform/os/SettingsFile.h"
#include "platform/qt/QtPlatformServices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace korvane;

namespace {

const char* const kKeys[] = {"pos", "size", "alpha", "aboutshowed", "typeofcon"};

// A fresh settings folder for this process while it lives (on Windows QSettings' own).
struct SettingsFolder {
    SettingsFolder() {
        previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    }
    ~SettingsFolder() { qputenv("XDG_CONFIG_HOME", previous); }
    QString file() const { return dir.filePath("Pelmora/Korvane.conf"); }
    QTemporaryDir dir;
    QByteArray previous;
};

TEST(SettingsStore, WritableStoreKeepsTheValues) {
    SettingsFolder folder;
    QtPlatformServices ui;
    ui.setSettingValue("typeofcon", "1");
    EXPECT_FALSE(ui.settingsError());
    EXPECT_EQ(ui.settingValue("typeofcon"), "1");
}

// The maker's folder is a file: nothing can be stored beneath it, whoever runs the test.
TEST(SettingsStore, StoreThatCannotBeWrittenIsNamedOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "on Windows the settings live in the registry, not in a file a test can block";
#endif
    SettingsFolder folder;
    QFile blocker(folder.dir.filePath("Pelmora"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtPlatformServices ui;
    ui.setSettingValue("pos", "10x20");
    ui.setSettingValue("size", "800x600");
    const auto error = ui.settingsError();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QDir::toNativeSeparators(folder.file()))) << error->toStdString();
    EXPECT_FALSE(ui.settingsError()); // reported; nothing written since
}

// The five values written by one run are read by the next, and by QSettings itself.
TEST(SettingsStore, FiveValuesRoundTrip) {
#ifdef _WIN32
    GTEST_SKIP()
        << "on Windows the settings live in the registry; the Windows session reads them back";
#endif
    SettingsFolder folder;
    const QString values[] = {"100x50", "800x600", "180", "1", "-7"};
    {
        QtPlatformServices ui;
        for (std::size_t k = 0; k < std::size(kKeys); ++k)
            ui.setSettingValue(kKeys[k], values[k]);
        EXPECT_FALSE(ui.settingsError());
    }
    QtPlatformServices next;
    QSettings theirs(folder.file(), QSettings::IniFormat);
    for (std::size_t k = 0; k < std::size(kKeys); ++k) {
        EXPECT_EQ(next.settingValue(kKeys[k]), values[k]) << kKeys[k];
        EXPECT_EQ(theirs.value(kKeys[k]).toString(), values[k]) << kKeys[k];
    }
    EXPECT_FALSE(next.settingValue("missing"));
    EXPECT_FALSE(next.settingsError());
}

// Settings that an earlier version wrote through QSettings are read, kept where not written
// again, and written over in place.
TEST(SettingsStore, ReadsAndKeepsWhatQSettingsWrote) {
#ifdef _WIN32
    GTEST_SKIP()
        << "on Windows the settings live in the registry; the Windows session reads them back";
#endif
    SettingsFolder folder;
    {
        QSettings theirs(folder.file(), QSettings::IniFormat);
        theirs.setValue("pos", "12x34");
        theirs.setValue("size", " 640x480 "); // blanks: quoted in the file
        theirs.setValue("aboutshowed", "1");
        theirs.setValue("other/key", "kept");
        theirs.sync();
        ASSERT_EQ(theirs.status(), QSettings::NoError);
    }
    QtPlatformServices ui;
    EXPECT_EQ(ui.settingValue("pos"), "12x34");
    EXPECT_EQ(ui.settingValue("size"), " 640x480 ");
    EXPECT_EQ(ui.settingValue("aboutshowed"), "1");
    ui.setSettingValue("pos", "1x2");
    ui.setSettingValue("typeofcon", "1");
    EXPECT_FALSE(ui.settingsError());
    QSettings theirs(folder.file(), QSettings::IniFormat);
    EXPECT_EQ(theirs.value("pos").toString(), "1x2");
    EXPECT_EQ(theirs.value("size").toString(), " 640x480 ");
    EXPECT_EQ(theirs.value("typeofcon").toString(), "1");
    EXPECT_EQ(theirs.value("other/key").toString(), "kept");
}

#ifndef _WIN32

// Holds an exclusive lock on `path` in a child process until destroyed, as another program
// (or another Korvane's QSettings) would.
class LockHolder {
public:
    explicit LockHolder(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const QByteArray name = QFile::encodeName(path);
        pid_ = ::fork();
        if (pid_ == 0) { // only async-signal-safe calls from here on
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT, 0644);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
                ::_exit(1);
            const char c = 1;
            if (::write(ready[1], &c, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char c = 0;
        locked_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

struct Hazard {
    const char* what;
    // Puts the hazard at `file` (the settings file's path); returns what must still hold after.
    std::function<std::function<void()>(const QString& file)> make;
};

// Something that is not a small regular file in place of the settings (or their lock held):
// the values read as missing at once, nothing is written over it or behind it, and the user
// hears of it once.
TEST(SettingsStore, HazardsGiveTheDefaultsAtOnceAndOneReport) {
    const Hazard hazards[] = {
        {"FIFO",
         [](const QString& file) -> std::function<void()> {
             EXPECT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
             return [file] {
                 struct stat st {};
                 ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
                 EXPECT_TRUE(S_ISFIFO(st.st_mode));
             };
         }},
        {"link to /dev/zero",
         [](const QString& file) -> std::function<void()> {
             EXPECT_TRUE(QFile::link("/dev/zero", file));
             return [file] {
                 EXPECT_EQ(QFileInfo(file).symLinkTarget(), "/dev/zero");
                 struct stat st {};
                 ASSERT_EQ(::stat("/dev/zero", &st), 0);
                 EXPECT_TRUE(S_ISCHR(st.st_mode));
             };
         }},
        {"folder",
         [](const QString& file) -> std::function<void()> {
             EXPECT_TRUE(QDir().mkdir(file));
             return [file] {
                 EXPECT_TRUE(QFileInfo(file).isDir());
                 EXPECT_TRUE(QDir(file).isEmpty());
             };
         }},
        {"10 MB of settings",
         [](const QString& file) -> std::function<void()> {
             QByteArray text = "[General]\n";
             while (text.size() < 10'000'000)
                 text += "pos=100x50\n";
             QFile f(file);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
             f.close();
             return [file, text] {
                 QFile f(file);
                 ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                 EXPECT_TRUE(f.readAll() == text);
             };
         }},
        {"lock held by another program",
         [](const QString& file) -> std::function<void()> {
             QFile f(file);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write("[General]\npos=1x2\n") > 0);
             f.close();
             auto holder = std::make_shared<LockHolder>(file + ".lock");
             EXPECT_TRUE(holder->locked());
             return [file, holder] {
                 QFile f(file);
                 ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                 EXPECT_EQ(f.readAll(), "[General]\npos=1x2\n");
             };
         }},
    };
    for (const Hazard& hazard : hazards) {
        SCOPED_TRACE(hazard.what);
        SettingsFolder folder;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.file()).path()));
        const auto stillHolds = hazard.make(folder.file());

        QElapsedTimer timer;
        timer.start();
        QtPlatformServices ui;
        for (const char* key : kKeys)
            EXPECT_FALSE(ui.settingValue(key)) << key;
        ui.setSettingValue("aboutshowed", "1"); // what the first start writes
        // A bound far above the lock's wait: what matters is that nothing waits for ever.
        EXPECT_LT(timer.elapsed(), 5000);

        const auto error = ui.settingsError();
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->startsWith(QStringLiteral("Korvane не может прочитать свои настройки "
                                                     "из файла \"%1\": ")
                                          .arg(folder.file())))
            << error->toStdString();
        ui.setSettingValue("pos", "5x5"); // the close: nothing written, nothing more said
        EXPECT_FALSE(ui.settingsError());
        stillHolds();
        QStringList left =
            QDir(QFileInfo(folder.file()).path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeOne("Korvane.conf.lock");          // the other program's
        EXPECT_EQ(left, QStringList{"Korvane.conf"}); // no new file beside it
    }
}

// A link to a regular settings file is followed: the file is read and written, the link stays.
TEST(SettingsStore, LinkToARegularFileIsFollowed) {
    SettingsFolder folder;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.file()).path()));
    const QString real = folder.dir.filePath("real.conf");
    QFile f(real);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("[General]\nalpha=200\n") > 0);
    f.close();
    ASSERT_TRUE(QFile::link(real, folder.file()));
    QtPlatformServices ui;
    EXPECT_EQ(ui.settingValue("alpha"), "200");
    ui.setSettingValue("alpha", "150");
    EXPECT_FALSE(ui.settingsError());
    EXPECT_EQ(QFileInfo(folder.file()).symLinkTarget(), real);
    EXPECT_EQ(QSettings(real, QSettings::IniFormat).value("alpha").toString(), "150");
}

#endif // _WIN32

} // namespace
