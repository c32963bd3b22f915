#pragma once

#include <QTemporaryDir>

namespace korvane::test {

// Points the per-user settings and config folders of the test process at a fresh temporary
// folder, so no test reads or writes the real user's settings.
class TestEnvironment {
public:
    TestEnvironment();
    const QTemporaryDir& dir() const { return dir_; }

private:
    QTemporaryDir dir_;
};

} // namespace korvane::test
