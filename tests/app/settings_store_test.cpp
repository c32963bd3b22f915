#include "platform/qt/QtPlatformServices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvane;

namespace {

// Points the settings of this process at `folder` while it lives.
struct SettingsFolder {
    explicit SettingsFolder(const QString& folder) { point(folder); }
    ~SettingsFolder() { point(previous.path()); }
    static void point(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
    QTemporaryDir previous; // a fresh folder for the tests after this one
};

TEST(SettingsStore, WritableStoreKeepsTheValues) {
    QTemporaryDir dir;
    SettingsFolder folder(dir.path());
    QtPlatformServices ui;
    ui.setSettingValue("typeofcon", "1");
    EXPECT_FALSE(ui.settingsWriteError());
    EXPECT_EQ(ui.settingValue("typeofcon"), "1");
}

// The maker's folder is a file: nothing can be stored beneath it, whoever runs the test.
TEST(SettingsStore, StoreThatCannotBeWrittenIsNamedOnce) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("Pelmora"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsFolder folder(dir.path());
    QtPlatformServices ui;
    ui.setSettingValue("pos", "10x20");
    ui.setSettingValue("size", "800x600");
    const auto error = ui.settingsWriteError();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QDir::toNativeSeparators(dir.filePath("Pelmora/Korvane.conf"))))
        << error->toStdString();
    EXPECT_FALSE(ui.settingsWriteError()); // reported; nothing written since
}

} // namespace
