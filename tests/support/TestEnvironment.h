#pragma once

#include <QTemporaryDir>

namespace korvane::test {

// Points the per-user settings, config and state folders of the test process at a fresh
// temporary folder, so no test reads or writes the real user's settings or saved copies.
class TestEnvironment {
public:
    TestEnvironment();
    const QTemporaryDir& dir() const { return dir_; }

private:
    QTemporaryDir dir_;
};

} // namespace korvane::test
