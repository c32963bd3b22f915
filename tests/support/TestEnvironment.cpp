#include "TestEnvironment.h"

#include <QSettings>
#include <QStandardPaths>

namespace korvane::test {

TestEnvironment::TestEnvironment() {
    // The settings file follows XDG_CONFIG_HOME; QStandardPaths' test mode would put it in one
    // folder shared by every test run.
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    qputenv("XDG_STATE_HOME", dir_.filePath(QStringLiteral("state")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
}

} // namespace korvane::test
