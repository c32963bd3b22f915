/*
 * Parses the command-line words of a bench tool into flags, positive numbers and operands. A help
 * request wins over every other outcome. Parsing stops at the first error and returns a refusal
 * that carries a message. answerWithoutRunning then turns a help or refusal result into printed
 * text and an exit code, and returns nothing when the tool should run.
 */
#include "ToolArguments.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

namespace korvane::bench {

namespace {
// Only words before "--" count, so "a -- -h" is not a help request.
bool asksHelp(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
        if (a == "--")
            return false;
        if (a == "-h" || a == "--help")
            return true;
    }
    return false;
}

std::optional<int> positiveNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars refuses "", "+3" and out-of-range text. A trailing rest such as "12x" fails the
    // stop check, and "0" or "-3" fail the value < 1 check.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 1)
        return std::nullopt;
    return value;
}

ToolArguments refusal(std::string error) {
    ToolArguments refused;
    refused.action = ToolArguments::Action::Refuse;
    refused.error = std::move(error);
    return refused;
}
} // namespace

// A linear search; a flag given twice is stored twice.
bool ToolArguments::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

int ToolArguments::number(const std::string& option, int otherwise) const {
    const auto found = numbers.find(option);
    return found == numbers.end() ? otherwise : found->second;
}

ToolArguments parseToolArguments(const std::vector<std::string>& arguments,
                                 const std::vector<ToolOption>& options, int minOperands,
                                 int maxOperands) {
    ToolArguments result;
    // Help is checked first, so "--bogus -h" gives Help rather than a refusal.
    if (asksHelp(arguments)) {
        result.action = ToolArguments::Action::Help;
        return result;
    }
    bool optionsEnded = false;
    for (std::size_t k = 0; k < arguments.size(); ++k) {
        const std::string& word = arguments[k];
        // Any word after "--", a lone "-", an empty word, or a word not starting with '-' is an
        // operand.
        if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
            result.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        // The name ends at the first '='; "--ticks=5" gives the name "--ticks" and the value "5".
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const ToolOption& o) { return o.name == name; });
        if (option == options.end())
            return refusal("unknown option " + name);
        if (option->kind == ToolOption::Kind::Flag) {
            if (equals != std::string::npos)
                return refusal(name + " takes no value");
            result.flags.push_back(name);
            continue;
        }
        std::string value;
        if (equals != std::string::npos)
            value = word.substr(equals + 1);
        else if (k + 1 < arguments.size())
            value = arguments[++k];
        else
            return refusal(name + " needs a value");
        const auto number = positiveNumber(value);
        if (!number)
            return refusal(name + " needs a positive whole number, not \"" + value + "\"");
        // A repeated option keeps its last value.
        result.numbers[name] = *number;
    }
    const int count = static_cast<int>(result.operands.size());
    if (count < minOperands)
        return refusal(minOperands == 1 ? "a file name is needed" : "too few arguments");
    // The message names only the first operand.
    if (count > maxOperands)
        return refusal(maxOperands == 0 ? "unexpected argument " + result.operands[0]
                                        : "too many arguments");
    return result;
}

ToolArguments parseToolArguments(int argc, const char* const* argv,
                                 const std::vector<ToolOption>& options, int minOperands,
                                 int maxOperands) {
    // Skips argv[0] when there is one; with argc 0 the list is empty.
    return parseToolArguments(std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                              options, minOperands, maxOperands);
}

// Returns nullopt when the tool should run, 0 after printing help, or 2 after printing the error
// and usage to stderr.
std::optional<int> answerWithoutRunning(const ToolArguments& arguments, const char* program,
                                        const char* usage) {
    switch (arguments.action) {
    case ToolArguments::Action::Run:
        return std::nullopt;
    case ToolArguments::Action::Help:
        std::fputs(usage, stdout);
        return 0;
    case ToolArguments::Action::Refuse:
        std::fprintf(stderr, "%s: %s\n%s", program, arguments.error.c_str(), usage);
        return 2;
    }
    // Reached only for an action value outside the three listed ones.
    return 2;
}

} // namespace korvane::bench
