/*
 * Tests parseToolArguments, the argument parser the bench tools share, through a helper that
 * declares two options and an operand range. Each case names the expected action, the operands
 * when the tool runs, and a part of the message when it refuses. The second test reads parsed
 * options back through has and number.
 */
#include "ToolArguments.h"

#include <gtest/gtest.h>

using namespace korvane::bench;
using Action = ToolArguments::Action;

namespace {
// A tool that takes one file and two options, as korvane-worst-case and korvane-repaint-floor
// do between them.
ToolArguments parse(const std::vector<std::string>& arguments, int minOperands = 1,
                    int maxOperands = 1) {
    // --quiet is a plain flag of the default kind; --side takes a positive number, either as a
    // separate argument or after "=".
    const std::vector<ToolOption> options = {{"--quiet"},
                                             {"--side", ToolOption::Kind::PositiveNumber}};
    return parseToolArguments(arguments, options, minOperands, maxOperands);
}
} // namespace

TEST(ToolArguments, HelpRunAndRefusal) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::vector<std::string> operands; // when run
        const char* error;                 // when refused: a part of the message
    } cases[] = {
        {{"--help"}, Action::Help, {}, ""},
        {{"-h"}, Action::Help, {}, ""},
        {{"out.kvb", "--bogus", "--help"}, Action::Help, {}, ""}, // help wins
        {{"out.kvb"}, Action::Run, {"out.kvb"}, ""},
        {{"--quiet", "out.kvb", "--side", "5"}, Action::Run, {"out.kvb"}, ""},
        {{"--side=5", "out.kvb"}, Action::Run, {"out.kvb"}, ""},
        {{"--", "--help"}, Action::Run, {"--help"}, ""}, // a file named "--help"
        {{"-"}, Action::Run, {"-"}, ""},
        {{"--bogus", "out.kvb"}, Action::Refuse, {}, "unknown option --bogus"},
        {{"-x", "out.kvb"}, Action::Refuse, {}, "unknown option -x"},
        {{"--bogus=1", "out.kvb"}, Action::Refuse, {}, "unknown option --bogus"},
        {{"out.kvb", "--side"}, Action::Refuse, {}, "--side needs a value"},
        {{"out.kvb", "--side", "0"}, Action::Refuse, {}, "positive"},
        {{"out.kvb", "--side", "5x"}, Action::Refuse, {}, "positive"},
        {{"out.kvb", "--side", "-3"}, Action::Refuse, {}, "positive"},
        {{"out.kvb", "--quiet=yes"}, Action::Refuse, {}, "--quiet takes no value"},
        {{}, Action::Refuse, {}, "a file name is needed"},
        {{"a.kvb", "b.kvb"}, Action::Refuse, {}, "too many"},
    };
    // "help wins" means --help is honoured even after an unknown option; "-" alone counts as an
    // operand, not an option.
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments)
            line += a + " ";
        const ToolArguments parsed = parse(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << line;
        if (c.action == Action::Run) {
            EXPECT_EQ(parsed.operands, c.operands) << line;
        }
        // find of an empty string returns 0, so cases whose part is "" pass whatever the message
        // says, and only refusals are checked for their text.
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << line << ": " << parsed.error;
    }
}

TEST(ToolArguments, OptionsReadAsGiven) {
    // With zero operands allowed, options alone make a run.
    const ToolArguments given = parse({"--side", "7", "--quiet"}, 0, 0);
    ASSERT_EQ(given.action, Action::Run);
    EXPECT_TRUE(given.has("--quiet"));
    EXPECT_EQ(given.number("--side", 12), 7);
    const ToolArguments none = parse({}, 0, 0);
    EXPECT_FALSE(none.has("--quiet"));
    // number returns the supplied fallback, here 12, when the option was not given.
    EXPECT_EQ(none.number("--side", 12), 12);
    // When no operand is allowed, a stray one is reported by name rather than as "too many".
    EXPECT_EQ(parse({"stray"}, 0, 0).error, "unexpected argument stray");
}
