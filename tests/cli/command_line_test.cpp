#include "CommandLine.h"

#include <gtest/gtest.h>

namespace korvane::cli {
namespace {

TEST(ParseCommandLine, AcceptsOptionsAnywhereInBothSpellings) {
    QString error;
    const auto line = parseCommandLine(
        {"--set", "a=b=1", "simulate", "in.kvs", "--ticks=7", "--set=X=0", "--yes"}, &error);
    ASSERT_TRUE(line) << error.toStdString();
    EXPECT_EQ(line->command, "simulate");
    EXPECT_EQ(line->files, QStringList{"in.kvs"});
    EXPECT_TRUE(line->yes);
    EXPECT_EQ(line->ticks, 7);
    // A name may itself hold "=": the level follows the last one.
    ASSERT_EQ(line->sets.size(), 2u);
    EXPECT_EQ(line->sets[0], std::make_pair(QString("a=b"), true));
    EXPECT_EQ(line->sets[1], std::make_pair(QString("X"), false));
}

TEST(ParseCommandLine, DoubleDashEndsTheOptions) {
    QString error;
    const auto line = parseCommandLine({"convert", "--", "-in.kvs", "--yes.kvb"}, &error);
    ASSERT_TRUE(line) << error.toStdString();
    EXPECT_EQ(line->files, (QStringList{"-in.kvs", "--yes.kvb"}));
    EXPECT_FALSE(line->yes);
}

TEST(ParseCommandLine, HelpAndVersionWinOverEverythingElse) {
    QString error;
    EXPECT_TRUE(parseCommandLine({"frob", "--nonsense", "--help"}, &error)->help);
    EXPECT_TRUE(parseCommandLine({"--version"}, &error)->version);
    EXPECT_TRUE(parseCommandLine({"-h"}, &error)->help);
}

TEST(ParseCommandLine, EveryCommandTakesItsFiles) {
    const std::pair<const char*, int> commands[] = {{"dump", 1},    {"simulate", 1}, {"table", 1},
                                                    {"convert", 2}, {"export", 2},   {"check", 2}};
    for (const auto& [command, files] : commands) {
        for (int given = 0; given <= 3; ++given) {
            QStringList args{command};
            for (int k = 0; k < given; ++k)
                args << QStringLiteral("f%1").arg(k);
            QString error;
            EXPECT_EQ(bool(parseCommandLine(args, &error)), given == files)
                << command << " " << given << " " << error.toStdString();
        }
    }
}

TEST(ParseCommandLine, UsageErrors) {
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "no command"},
        {{"simulate"}, "takes 1 file name, not 0"},
        {{"paint", "x"}, "unknown command \"paint\""},
        {{"dump", "x", "--verbose"}, "unknown option \"--verbose\""},
        {{"dump", "x", "--yes=1"}, "unknown option \"--yes=1\""},
        {{"dump", "x", "--set", "A=1"}, "dump takes no --set"},
        {{"table", "x", "--ticks", "1"}, "table takes no --ticks"},
        {{"simulate", "x", "--set"}, "--set needs NAME=0 or NAME=1"},
        {{"simulate", "x", "--set", "A=yes"}, "not \"A=yes\""},
        {{"simulate", "x", "--set", "A"}, "not \"A\""},
        {{"simulate", "x", "--ticks", "-2"}, "--ticks needs"},
        {{"simulate", "x", "--ticks", "+2"}, "--ticks needs"},
        {{"simulate", "x", "--ticks", "99999999999"}, "--ticks needs"},
        {{"simulate", "x", "--ticks="}, "--ticks needs"},
    };
    for (const auto& [args, message] : cases) {
        QString error;
        EXPECT_FALSE(parseCommandLine(args, &error)) << args.join(' ').toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(message)))
            << args.join(' ').toStdString() << ": " << error.toStdString();
    }
}

} // namespace
} // namespace korvane::cli
