#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace korvane::cli {

// Exit codes; scripts rely on them.
enum ExitCode : int {
    ExitOk = 0,
    ExitFileError = 1, // a file could not be read or written
    ExitUsage = 2,     // the command line is wrong
    ExitUnsettled = 3, // the circuit did not settle
    ExitDiffers = 4,   // check found differing rows, equiv a counterexample
};

struct CommandLine {
    bool help = false;
    bool version = false;
    QString command;
    QStringList files;
    bool yes = false;
    std::vector<std::pair<QString, bool>> sets; // --set NAME=0|1, in order
    std::optional<int> ticks;
    std::optional<QString> vectors; // simulate --vectors IN.csv
    std::optional<QString> rules;   // grade --rules FILE
    std::optional<QString> json;    // grade --json FILE
    std::optional<QString> junit;   // grade --junit FILE
    std::optional<QString> csv;     // grade --csv FILE
    std::optional<int> inputs;      // grade --inputs N: input columns of a reference table
    std::optional<quint64> seed;    // grade, equiv --seed N: the random rows
};

// Parses the arguments after the program name with QCommandLineParser: a command, its files
// and its options, in any order; options take their value as the next argument or after "=",
// and "--" ends the options. nullopt and `error` set on a usage error. --help (-h) and
// --version are accepted anywhere and win over everything else; with --help, `command` is the
// first argument naming a command, if any.
std::optional<CommandLine> parseCommandLine(const QStringList& args, QString* error);

// The help of one command, or of the whole program when `command` names none.
QString helpText(const QString& command = QString());
QString versionText();

} // namespace korvane::cli
