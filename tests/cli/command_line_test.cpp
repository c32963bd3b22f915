/*
 * Tests parseCommandLine, helpText and versionText of korvane-cli without starting the program.
 * parseCommandLine takes the arguments after the program name and an error string. On a usage
 * error its result is false, with the reason in the string; otherwise it carries the command, the
 * file names, the option values and the help and version flags. The tests cover where options may
 * stand, "--", the precedence of help, which options and how many files each command takes, and
 * the wording of usage errors.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace korvane::cli {
namespace {

TEST(ParseCommandLine, AcceptsOptionsAnywhereInBothSpellings) {
    QString error;
    // Options stand both before and after the command, in both the "--name value" and
    // "--name=value" forms; "--set=X=0" gives the set value "X=0".
    const auto line = parseCommandLine(
        {"--set", "a=b=1", "simulate", "in.kvs", "--ticks=7", "--set=X=0", "--yes"}, &error);
    ASSERT_TRUE(line) << error.toStdString();
    EXPECT_EQ(line->command, "simulate");
    EXPECT_EQ(line->files, QStringList{"in.kvs"});
    EXPECT_TRUE(line->yes);
    EXPECT_EQ(line->ticks, 7);
    // A name may itself hold "=": the level follows the last one.
    ASSERT_EQ(line->sets.size(), 2u);
    // The level 1 reads as true and 0 as false.
    EXPECT_EQ(line->sets[0], std::make_pair(QString("a=b"), true));
    EXPECT_EQ(line->sets[1], std::make_pair(QString("X"), false));
}

TEST(ParseCommandLine, DoubleDashEndsTheOptions) {
    QString error;
    const auto line = parseCommandLine({"convert", "--", "-in.kvs", "--yes.kvb"}, &error);
    ASSERT_TRUE(line) << error.toStdString();
    // After "--", names starting with dashes are files, so --yes.kvb leaves yes unset.
    EXPECT_EQ(line->files, (QStringList{"-in.kvs", "--yes.kvb"}));
    EXPECT_FALSE(line->yes);
}

TEST(ParseCommandLine, HelpAndVersionWinOverEverythingElse) {
    QString error;
    // An unknown command and an unknown option are not errors when --help is given. The result is
    // dereferenced here, so it must be present.
    EXPECT_TRUE(parseCommandLine({"frob", "--nonsense", "--help"}, &error)->help);
    EXPECT_TRUE(parseCommandLine({"--version"}, &error)->version);
    EXPECT_TRUE(parseCommandLine({"-h"}, &error)->help);
    // The help of a command names it; after "--" nothing is an option.
    const auto tableHelp = parseCommandLine({"--set", "x=1", "table", "f.kvs", "-h"}, &error);
    ASSERT_TRUE(tableHelp);
    EXPECT_TRUE(tableHelp->help);
    EXPECT_EQ(tableHelp->command, "table");
    // After "--", "--help" is a file name, so help stays false.
    EXPECT_FALSE(parseCommandLine({"dump", "--", "--help"}, &error)->help);
}

TEST(HelpText, EachCommandHasItsOwnHelpListingOnlyItsOptions) {
    const QString general = helpText();
    EXPECT_TRUE(general.startsWith("Usage: korvane-cli COMMAND"));
    for (const char* command : {"dump", "simulate", "table", "convert", "export", "check"}) {
        // The general help lists each command at the start of an indented line, after a newline
        // and two spaces.
        EXPECT_TRUE(general.contains(QStringLiteral("\n  %1 ").arg(command))) << command;
        const QString help = helpText(command);
        EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: korvane-cli %1 ").arg(command)));
        EXPECT_TRUE(help.contains("--yes")) << command;
        // Only simulate lists --set and --vectors, while every command lists --yes.
        EXPECT_EQ(help.contains("--set"), command == QLatin1String("simulate")) << command;
        EXPECT_EQ(help.contains("--vectors"), command == QLatin1String("simulate")) << command;
        EXPECT_FALSE(help.contains("korvane-cli [options]")) << command;
    }
    // An unknown command name gets the general help.
    EXPECT_EQ(helpText("frob"), general);
    EXPECT_TRUE(versionText().startsWith("korvane-cli "));
}

TEST(ParseCommandLine, VectorsIsAnOptionOfSimulateAlone) {
    QString error;
    const auto line = parseCommandLine({"simulate", "c.kvs", "--vectors", "in.csv"}, &error);
    ASSERT_TRUE(line) << error.toStdString();
    EXPECT_EQ(line->vectors, QString("in.csv"));
    // The "=" form of --vectors is refused for table, and the message names the command.
    EXPECT_FALSE(parseCommandLine({"table", "c.kvs", "--vectors=in.csv"}, &error));
    EXPECT_TRUE(error.contains("table takes no --vectors")) << error.toStdString();
    // --vectors cannot be combined with --ticks or with --set.
    EXPECT_FALSE(
        parseCommandLine({"simulate", "c.kvs", "--vectors=in.csv", "--ticks", "2"}, &error));
    EXPECT_FALSE(
        parseCommandLine({"simulate", "c.kvs", "--vectors=in.csv", "--set", "A=1"}, &error));
}

TEST(ParseCommandLine, EveryCommandTakesItsFiles) {
    const std::pair<const char*, int> commands[] = {{"dump", 1},    {"simulate", 1}, {"table", 1},
                                                    {"convert", 2}, {"export", 2},   {"check", 2}};
    // Each command is tried with 0 to 3 file names f0, f1, ...; only the exact count parses.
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
    // --ticks must be plain digits: a sign, a space, an empty value or a number as large as
    // 99999999999 is refused. A --set value needs "=" and a level, so both "A" and "A=yes" are
    // refused.
    const std::pair<QStringList, const char*> cases[] = {
        {{}, "no command"},
        {{"simulate"}, "takes 1 file name, not 0"},
        {{"paint", "x"}, "unknown command \"paint\""},
        {{"dump", "x", "--verbose"}, "Unknown option 'verbose'"},
        {{"dump", "x", "--yes=1"}, "Unexpected value after '--yes'"},
        {{"dump", "x", "--set", "A=1"}, "dump takes no --set"},
        {{"table", "x", "--ticks", "1"}, "table takes no --ticks"},
        {{"simulate", "x", "--set"}, "Missing value after '--set'"},
        {{"simulate", "x", "--set", "A=yes"}, "not \"A=yes\""},
        {{"simulate", "x", "--set", "A"}, "not \"A\""},
        {{"simulate", "x", "--ticks", "-2"}, "--ticks needs"},
        {{"simulate", "x", "--ticks", "+2"}, "--ticks needs"},
        {{"simulate", "x", "--ticks", "99999999999"}, "--ticks needs"},
        {{"simulate", "x", "--ticks="}, "--ticks needs"},
        {{"simulate", "x", "--ticks", "2 "}, "--ticks needs"},
        {{"simulate", "x", "--ticks", " 2"}, "--ticks needs"},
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
