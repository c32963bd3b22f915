/*
 * Checks how outputLine writes a name and its level as name=1 or name=0. Names containing '=', a
 * line feed or a carriage return, or starting with a quote, are quoted with backslash escapes; all
 * other names, even empty, stay unquoted.
 */
#include "OutputLine.h"

#include <gtest/gtest.h>

namespace korvane::cli {
namespace {

TEST(OutputLine, NamesThatWouldBeAmbiguousAreQuoted) {
    const std::pair<QString, const char*> cases[] = {
        {"S", "S=1"},
        {"o,1", "o,1=1"},
        {"b c", "b c=1"},
        {"a\\b", "a\\b=1"},
        {"", "=1"},
        {"x\"y", "x\"y=1"}, // a quote inside a plain name cannot start a quoted one
        {"a=b", "\"a=b\"=1"},
        {"two\nlines", "\"two\\nlines\"=1"},
        {"cr\r", "\"cr\\r\"=1"},
        {"\"q\"", "\"\\\"q\\\"\"=1"},
        {"=\\\"", "\"=\\\\\\\"\"=1"},
    };
    for (const auto& [name, line] : cases)
        EXPECT_EQ(outputLine(name, true), QString::fromUtf8(line)) << name.toStdString();
    EXPECT_EQ(outputLine("a=b", false), "\"a=b\"=0");
}

} // namespace
} // namespace korvane::cli
