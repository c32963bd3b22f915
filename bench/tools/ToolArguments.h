#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvane::bench {

// An option a bench tool knows: "--name", a flag or followed by its value ("--name VALUE" or
// "--name=VALUE").
struct ToolOption {
    enum class Kind { Flag, PositiveNumber };
    std::string name;
    Kind kind = Kind::Flag;
};

// What a bench tool's command line asks for.
struct ToolArguments {
    enum class Action { Run, Help, Refuse } action = Action::Run;
    std::string error;                  // Refuse: what is wrong, in one line
    std::map<std::string, int> numbers; // the numbers given, by option name
    std::vector<std::string> flags;     // the flags given
    std::vector<std::string> operands;  // everything else, in order

    bool has(const std::string& flag) const;
    int number(const std::string& option, int otherwise) const;
};

// Reads `arguments` (without the program's name). "-h" or "--help" anywhere before "--" asks
// for help, whatever else is there; otherwise an option the tool does not know (any word
// starting with "-" but "-" itself, before "--"), an option without its value, a value that
// is not a positive number, or fewer than `minOperands` or more than `maxOperands` operands
// refuse the command line. Words after "--" are operands: a file may be named "--help".
ToolArguments parseToolArguments(const std::vector<std::string>& arguments,
                                 const std::vector<ToolOption>& options, int minOperands,
                                 int maxOperands);
ToolArguments parseToolArguments(int argc, const char* const* argv,
                                 const std::vector<ToolOption>& options, int minOperands,
                                 int maxOperands);

// Answers a command line the tool is not to run with: help, `usage` on standard output (0);
// a refusal, "PROGRAM: ERROR" and `usage` on standard error (2). Nothing when it is to run.
std::optional<int> answerWithoutRunning(const ToolArguments& arguments, const char* program,
                                        const char* usage);

} // namespace korvane::bench
