/*
 * Runs the Google Test cases under a console Qt application with per-user folders redirected.
 */
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    korvane::test::TestEnvironment env;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
