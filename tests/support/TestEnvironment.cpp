#include "TestEnvironment.h"

#include <QSettings>
#include <QStandardPaths>

namespace korvane::test {

TestEnvironment::TestEnvironment() {
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    qputenv("XDG_STATE_HOME", dir_.filePath(QStringLiteral("state")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
}

} // namespace korvane::test
