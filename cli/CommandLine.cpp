/*
 * Describes each korvane-cli command in one table whose option bits say which of the ten options
 * the command accepts. parseCommandLine first scans the words for help, version and a command
 * name, then lets QCommandLineParser read every known option and checks the file count and the
 * options given against the command's entry. The same table and option builders produce the help
 * texts: programHelp lists all commands, commandHelp describes one with only its own options.
 * Values of --set, --ticks, --inputs and --seed are checked here; the file names and file-valued
 * options are passed on as given.
 */
#include "CommandLine.h"

#include "model/TextValues.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <algorithm>
#include <cstring>

namespace korvane::cli {

namespace {

// Each option has its own bit, so a command's accepted options fit in one mask tested with &:
// simulate's Yes | Set | Ticks | Vectors is 1 | 2 | 4 | 8 = 15.
enum Option : unsigned {
    Yes = 1,
    Set = 2,
    Ticks = 4,
    Vectors = 8,
    Rules = 16,
    Json = 32,
    Junit = 64,
    Csv = 128,
    Inputs = 256,
    Seed = 512,
};

// files and moreFiles give the accepted range of file names: convert (2, false) takes exactly two,
// grade (2, true) two or more.
struct CommandSpec {
    const char* name;
    const char* arguments; // as the usage line shows them
    int files;             // the least number of file names
    bool moreFiles;        // whether the last may be repeated
    unsigned options;      // every command that loads a file accepts --yes
    const char* summary;
    const char* description;
};

// The order here is the order programHelp lists the commands in; each description is wrapped only
// when printed, and "\n" in it separates paragraphs.
constexpr CommandSpec kCommands[] = {
    {"dump", "FILE", 1, false, Yes, "print the element table as JSON",
     "Prints the element table of FILE (.kvb or .kvs) as JSON: {\"elements\": [...], "
     "\"format\": 1|2}, one object per used slot in slot order, keys in alphabetical order."},
    {"simulate", "FILE", 1, false, Yes | Set | Ticks | Vectors,
     "switch input points, evaluate, print NAME=V per output point",
     "Starts from the switch states stored in FILE, applies --set, evaluates and prints one "
     "line NAME=V per output point in slot order. Without --ticks it runs passes until one "
     "changes no level (at most 1000). A name holding \"=\" or a line break, or starting with "
     "a double quote, is written in double quotes with \\\", \\\\, \\n and \\r escaped.\n"
     "With --vectors IN.csv it evaluates each row of IN.csv (a header naming every input "
     "point, then rows of 0 and 1, any number of inputs), each settled from the state the "
     "previous row left, and prints the inputs and outputs as CSV in the layout of 'table'."},
    {"table", "FILE", 1, false, Yes, "print the truth table over all input points as CSV",
     "Prints the truth table of FILE as CSV: a header of the input point names, then the "
     "output point names, then one row per combination of at most 16 inputs; the first input "
     "is the most significant bit and each row is settled from the state the previous row "
     "left."},
    {"convert", "IN OUT", 2, false, Yes, "write OUT as .kvb (binary), .kvs (text) or .v (Verilog)",
     "Writes the document IN as OUT; the format comes from the extension of OUT: .kvb "
     "(binary), .kvs (text) or .v (a structural Verilog module named after OUT, with a port "
     "per input and output point and a gate primitive per gate; a circuit with a feedback "
     "loop is written with a warning, since a Verilog simulator orders the loop by its own "
     "rules)."},
    {"export", "IN OUT", 2, false, Yes, "write the schematic as a BMP, PNG or SVG picture",
     "Settles the circuit and writes the schematic of IN as a picture, as the editor's "
     "\"Сохранить схему как картинку\" does; the format comes from the extension of OUT: .bmp, "
     ".png (the same pixels) or .svg (shapes and text)."},
    {"check", "FILE EXPECTED.csv", 2, false, Yes, "compare the circuit with a truth table",
     "Evaluates the rows of EXPECTED.csv (a table in the layout of 'table': columns matched "
     "by name, any subset of rows, in any order) and prints each differing row, then \"M of N "
     "rows match\"."},
    {"grade", "REFERENCE SUBMISSION...", 2, true, Yes | Rules | Json | Junit | Csv | Inputs | Seed,
     "grade submitted circuits against a reference",
     "Grades every SUBMISSION (a .kvb or .kvs file, or a folder searched for them) against "
     "REFERENCE, a circuit or a truth table (.csv in the layout of 'table'). Points are matched "
     "by name. Rows: every input combination up to 24 inputs, else 1048576 rows (every row "
     "with at most two inputs at 1, then random ones; the seed is printed and --seed draws "
     "the same rows again); a table's own rows. Prints per submission its score (0 to 100: "
     "the mean share of matching rows over the outputs, less the penalties of broken rules), "
     "per output the matching rows and the first failing ones, whether it settles (a row "
     "that does not settle fails for every output), its elements by kind and its widest gate. "
     "A missing output point, or an output depending on an extra input point, scores 0; a "
     "missing input point scores 0 for all outputs. A submission that cannot be read is "
     "reported and graded 0. Submissions are graded in parallel on all cores.\n"
     "A reference table lists its input columns first; without --inputs it must be a whole "
     "table as 'table' prints it (2^n rows whose first n columns count up from all 0).\n"
     "A rules file holds lines NAME = VALUE: allowed-kinds (AND, OR, NOT, XOR, NAND, NOR), "
     "max-elements, max-gates, max-gate-inputs, required-points (names separated by commas), "
     "negated-own-kind (yes: a negated AND or OR counts as NAND or NOR), penalty (points off "
     "per broken rule, 100 unless set) and penalty RULE (for one rule); # starts a comment.\n"
     "Exit status 0 once every submission is graded, whatever the scores."},
    {"equiv", "A B", 2, false, Yes | Seed, "compare two circuits by their point names",
     "Evaluates both circuits on every input combination up to 24 inputs (else on 1048576 "
     "rows as 'grade' takes them, the seed printed on standard error) with their points "
     "matched by name, and "
     "prints \"equivalent\", or the smallest row where they differ (the fewest inputs at 1, "
     "then the lowest value, the first input the most significant bit) with both circuits' "
     "outputs. A row that either circuit does not settle differs. Circuits whose point names "
     "differ are not equivalent. Exit status 0 when equivalent, 4 when not."},
};

// Exact, case-sensitive match; nullptr for an unknown name, which parseCommandLine reports as an
// error and helpText answers with the program's help.
const CommandSpec* findCommand(const QString& name) {
    for (const CommandSpec& c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The table's strings are UTF-8 and hold non-ASCII text (the export description), so they are not
// read as Latin-1.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The paragraphs of `text` broken into lines of at most 79 characters at blanks.
QString wrapped(const QString& text) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            // Greedy filling: a line of 75 characters and a 4-letter word make 75 + 1 + 4 = 80 >
            // 79, so the line is closed and the word starts the next. A word alone on a line is
            // never split, so a word longer than 79 stays whole.
            if (!line.isEmpty() && line.size() + 1 + word.size() > 79) {
                lines.append(line);
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Each paragraph ends its own line, even when empty, so "\n\n" in a description keeps a
        // blank line.
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

// Printed at the end of both the program's and each command's help.
const QString kExitCodes =
    QStringLiteral("Exit codes: 0 ok, 1 a file could not be read or written, 2 usage error,\n"
                   "3 the circuit did not settle, 4 check found differing rows or equiv a\n"
                   "counterexample.\n");

QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Show this help and exit."));
}

QCommandLineOption versionOption() {
    return QCommandLineOption(QStringLiteral("version"),
                              QStringLiteral("Show the program's version and exit."));
}

// Builds a fresh option on each call, so parsing, the per-command check and the help texts all
// take their names and descriptions from one place; options given a value name take a value, --yes
// is a flag.
QCommandLineOption option(Option which) {
    switch (which) {
    case Yes:
        return QCommandLineOption(QStringLiteral("yes"),
                                  QStringLiteral("Answer Yes when a text file has no version "
                                                 "information (the answer is No otherwise)."));
    case Set:
        return QCommandLineOption(QStringLiteral("set"),
                                  QStringLiteral("Switch the first element named NAME, an input "
                                                 "point, on (1) or off (0). May be repeated."),
                                  QStringLiteral("NAME=0|1"));
    case Ticks:
        return QCommandLineOption(QStringLiteral("ticks"),
                                  QStringLiteral("Run exactly N evaluation passes."),
                                  QStringLiteral("N"));
    case Vectors:
        return QCommandLineOption(QStringLiteral("vectors"),
                                  QStringLiteral("Evaluate every row of the CSV file IN.csv and "
                                                 "print the inputs and outputs as CSV."),
                                  QStringLiteral("IN.csv"));
    case Rules:
        return QCommandLineOption(QStringLiteral("rules"),
                                  QStringLiteral("Check the rules of FILE and take their "
                                                 "penalties off the scores."),
                                  QStringLiteral("FILE"));
    case Json:
        return QCommandLineOption(QStringLiteral("json"),
                                  QStringLiteral("Write everything found to FILE as JSON."),
                                  QStringLiteral("FILE"));
    case Junit:
        return QCommandLineOption(QStringLiteral("junit"),
                                  QStringLiteral("Write FILE as JUnit XML: a test suite per "
                                                 "submission, a test case per output."),
                                  QStringLiteral("FILE"));
    case Csv:
        return QCommandLineOption(QStringLiteral("csv"),
                                  QStringLiteral("Write a gradebook to FILE: a CSV line per "
                                                 "submission."),
                                  QStringLiteral("FILE"));
    case Inputs:
        return QCommandLineOption(QStringLiteral("inputs"),
                                  QStringLiteral("The first N columns of a reference table are "
                                                 "its inputs (for a table of some rows only)."),
                                  QStringLiteral("N"));
    case Seed:
        return QCommandLineOption(QStringLiteral("seed"),
                                  QStringLiteral("Draw the random rows (beyond 24 inputs) from "
                                                 "seed N."),
                                  QStringLiteral("N"));
    }
    // Reached only for a value outside the ten cases above.
    return QCommandLineOption(QString());
}

// Must list every Option: options are registered, checked against a command and shown in help only
// through this array.
constexpr Option kAllOptions[] = {Yes, Set, Ticks, Vectors, Rules, Json, Junit, Csv, Inputs, Seed};

std::optional<std::pair<QString, bool>> parseSet(const QString& value) {
    // The last "=" splits name from level, so a name may itself hold "=": "a=b=1" switches "a=b"
    // on; "=1" gives an empty name, which is not refused here.
    const qsizetype eq = value.lastIndexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString level = value.mid(eq + 1);
    if (level != QLatin1String("0") && level != QLatin1String("1"))
        return std::nullopt;
    return std::make_pair(value.left(eq), level == QLatin1String("1"));
}

// Digits only: no sign, no blanks.
std::optional<int> parseCount(const QString& value) {
    // The first character is checked here, so "-3", "+3" or " 3" are refused before parseDecimal
    // sees them.
    if (value.isEmpty() || value.at(0) < QLatin1Char('0') || value.at(0) > QLatin1Char('9'))
        return std::nullopt;
    return parseDecimal(value);
}

// The options section that QCommandLineParser writes for `parser` (from "Options:" on).
QString optionsSection(const QCommandLineParser& parser) {
    // QCommandLineParser's help starts with its own usage line; cutting at "Options:" keeps only
    // the option list, so the texts below can put their own usage line in front. Without
    // "Options:" the section is empty.
    const QString all = parser.helpText();
    const qsizetype at = all.indexOf(QLatin1String("Options:"));
    return at < 0 ? QString() : all.mid(at);
}

// Only the options in the command's mask are listed, plus --help, so the help shows exactly what
// parseCommandLine lets this command take; it begins, for instance, "Usage: korvane-cli dump FILE
// [options]".
QString commandHelp(const CommandSpec& spec) {
    QCommandLineParser parser;
    for (const Option o : kAllOptions)
        if (spec.options & o)
            parser.addOption(option(o));
    parser.addOption(helpOption());
    return QStringLiteral("Usage: korvane-cli %1 %2 [options]\n%3\n\n")
               .arg(text(spec.name), text(spec.arguments), wrapped(text(spec.description))) +
           optionsSection(parser) + QLatin1Char('\n') + kExitCodes;
}

QString programHelp() {
    QString commands;
    qsizetype width = 0;
    // Each head is "  NAME ARGS", that is 3 characters more than name and arguments; the extra 1
    // leaves at least one blank after the longest. grade gives 5 + 23 + 4 = 32, its head being 31
    // characters.
    for (const CommandSpec& c : kCommands)
        width = std::max(width, qsizetype(std::strlen(c.name) + std::strlen(c.arguments) + 4));
    for (const CommandSpec& c : kCommands) {
        const QString head = QStringLiteral("  %1 %2").arg(text(c.name), text(c.arguments));
        // leftJustified pads short heads to the common width and does not cut longer ones.
        commands += head.leftJustified(width) + text(c.summary) + QLatin1Char('\n');
    }
    QCommandLineParser parser;
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    return QStringLiteral("Usage: korvane-cli COMMAND FILE... [options]\n"
                          "The Korvane editor's readers, writers, evaluation and picture "
                          "export, without a window.\n\nCommands:\n") +
           commands + QLatin1Char('\n') + optionsSection(parser) +
           QStringLiteral("\n'korvane-cli COMMAND --help' describes a command and its options.\n") +
           kExitCodes;
}

} // namespace

std::optional<CommandLine> parseCommandLine(const QStringList& args, QString* error) {
    CommandLine line;
    // This first pass sees help and version even when the rest would not parse, and stops at "--"
    // so that file names after it count for nothing. The first known command name is kept so that
    // "grade --help" gets grade's help in either word order.
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            break;
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            line.help = true;
        else if (a == QLatin1String("--version"))
            line.version = true;
        else if (line.command.isEmpty() && findCommand(a))
            line.command = a;
    }
    // Help and version return before any option or file check: "--help" with a wrong option still
    // succeeds.
    if (line.help || line.version)
        return line;

    // Every option is registered whatever the command, so the parser accepts any known option;
    // whether this command takes it is checked below with a message naming the command.
    QCommandLineParser parser;
    for (const Option o : kAllOptions)
        parser.addOption(option(o));
    // The parser expects the program's name first. An unknown option or an option without its
    // value fails here with Qt's error text; `error` must point to a string and is written on each
    // refusal.
    if (!parser.parse(QStringList{QStringLiteral("korvane-cli")} + args)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
    // The command word given by the first pass is replaced by the first positional argument; the
    // remaining positional arguments are the file names in order.
    line.command = positional.takeFirst();
    line.files = positional;
    const CommandSpec* spec = findCommand(line.command);
    if (!spec) {
        *error = QStringLiteral("unknown command \"%1\"").arg(line.command);
        return std::nullopt;
    }
    // convert with three names is refused as "convert takes 2 file names, not 3", grade with one
    // as "grade takes at least 2 file names, not 1".
    if (line.files.size() < spec->files || (!spec->moreFiles && line.files.size() > spec->files)) {
        *error = QStringLiteral("%1 takes %2%3 file name%4, not %5")
                     .arg(line.command, spec->moreFiles ? QStringLiteral("at least ") : QString())
                     .arg(spec->files)
                     .arg(spec->files == 1 ? QString() : QStringLiteral("s"))
                     .arg(line.files.size());
        return std::nullopt;
    }
    for (const Option o : kAllOptions) {
        // Each option is built with a single name, so the first name is its long one, as in "dump
        // takes no --set".
        const QString name = option(o).names().constFirst();
        if (parser.isSet(name) && !(spec->options & o)) {
            *error = QStringLiteral("%1 takes no --%2").arg(line.command, name);
            return std::nullopt;
        }
    }

    line.yes = parser.isSet(QStringLiteral("yes"));
    // Every --set is kept in the order given; a name given twice is kept twice.
    for (const QString& v : parser.values(QStringLiteral("set"))) {
        const auto set = parseSet(v);
        if (!set) {
            *error = QStringLiteral("--set needs NAME=0 or NAME=1, not \"%1\"").arg(v);
            return std::nullopt;
        }
        line.sets.push_back(*set);
    }
    if (parser.isSet(QStringLiteral("ticks"))) {
        // 0 is accepted, and the optional is set even then, so the --vectors check below sees
        // "--ticks 0" as given.
        line.ticks = parseCount(parser.value(QStringLiteral("ticks")));
        if (!line.ticks) {
            *error = QStringLiteral("--ticks needs a number of passes (0 or more)");
            return std::nullopt;
        }
    }
    // The four file-valued options are copied as given; their files are not looked at here.
    for (auto [name, value] : {std::pair{"rules", &line.rules}, std::pair{"json", &line.json},
                               std::pair{"junit", &line.junit}, std::pair{"csv", &line.csv}})
        if (parser.isSet(QLatin1String(name)))
            *value = parser.value(QLatin1String(name));
    if (parser.isSet(QStringLiteral("inputs"))) {
        line.inputs = parseCount(parser.value(QStringLiteral("inputs")));
        if (!line.inputs) {
            *error = QStringLiteral("--inputs needs a number of columns (0 or more)");
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        const QString value = parser.value(QStringLiteral("seed"));
        line.seed = value.toULongLong(&ok);
        // Beyond what toULongLong refuses (including a value past 64 bits), the first character
        // must be a digit, so a sign or a leading blank is refused whatever toULongLong makes of
        // it.
        if (!ok || value.isEmpty() || !value.at(0).isDigit()) {
            *error =
                QStringLiteral("--seed needs a whole number (0 or more), not \"%1\"").arg(value);
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("vectors"))) {
        line.vectors = parser.value(QStringLiteral("vectors"));
        // Runs after --set and --ticks are read, so either one given alongside --vectors refuses
        // the command line.
        if (line.ticks || !line.sets.empty()) {
            *error = QStringLiteral("--vectors takes no --set or --ticks: the table gives every "
                                    "input and each row settles");
            return std::nullopt;
        }
    }
    return line;
}

QString versionText() {
    // KORVANE_VERSION must expand to a string literal: it is joined to the text at compile time.
    return QStringLiteral("korvane-cli " KORVANE_VERSION "\n");
}

QString helpText(const QString& command) {
    const CommandSpec* spec = findCommand(command);
    // An empty or unknown command name gets the program's help.
    return spec ? commandHelp(*spec) : programHelp();
}

} // namespace korvane::cli
