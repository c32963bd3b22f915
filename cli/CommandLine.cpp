#include "CommandLine.h"

#include "model/TextValues.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace korvane::cli {

namespace {

enum Option : unsigned { Yes = 1, Set = 2, Ticks = 4, Vectors = 8 };

struct CommandSpec {
    const char* name;
    const char* arguments; // as the usage line shows them
    int files;
    unsigned options; // every command that loads a file accepts --yes
    const char* summary;
    const char* description;
};

constexpr CommandSpec kCommands[] = {
    {"dump", "FILE", 1, Yes, "print the element table as JSON",
     "Prints the element table of FILE (.kvb or .kvs) as JSON: {\"elements\": [...], "
     "\"format\": 1|2}, one object per used slot in slot order, keys in alphabetical order."},
    {"simulate", "FILE", 1, Yes | Set | Ticks | Vectors,
     "switch input points, evaluate, print NAME=V per output point",
     "Starts from the switch states stored in FILE, applies --set, evaluates and prints one "
     "line NAME=V per output point in slot order. Without --ticks it runs passes until one "
     "changes no level (at most 1000). A name holding \"=\" or a line break, or starting with "
     "a double quote, is written in double quotes with \\\", \\\\, \\n and \\r escaped.\n"
     "With --vectors IN.csv it evaluates each row of IN.csv (a header naming every input "
     "point, then rows of 0 and 1, any number of inputs), each settled from the state the "
     "previous row left, and prints the inputs and outputs as CSV in the layout of 'table'."},
    {"table", "FILE", 1, Yes, "print the truth table over all input points as CSV",
     "Prints the truth table of FILE as CSV: a header of the input point names, then the "
     "output point names, then one row per combination of at most 16 inputs; the first input "
     "is the most significant bit and each row is settled from the state the previous row "
     "left."},
    {"convert", "IN OUT", 2, Yes, "write OUT as .kvb (binary), .kvs (text) or .v (Verilog)",
     "Writes the document IN as OUT; the format comes from the extension of OUT: .kvb "
     "(binary), .kvs (text) or .v (a structural Verilog module named after OUT, with a port "
     "per input and output point and a gate primitive per gate; a circuit with a feedback "
     "loop is written with a warning, since a Verilog simulator orders the loop by its own "
     "rules)."},
    {"export", "IN OUT", 2, Yes, "write the schematic as a BMP, PNG or SVG picture",
     "Settles the circuit and writes the schematic of IN as a picture, as the editor's "
     "\"Сохранить схему как картинку\" does; the format comes from the extension of OUT: .bmp, "
     ".png (the same pixels) or .svg (shapes and text)."},
    {"check", "FILE EXPECTED.csv", 2, Yes, "compare the circuit with a truth table",
     "Evaluates the rows of EXPECTED.csv (a table in the layout of 'table': columns matched "
     "by name, any subset of rows, in any order) and prints each differing row, then \"M of N "
     "rows match\"."},
};

const CommandSpec* findCommand(const QString& name) {
    for (const CommandSpec& c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The paragraphs of `text` broken into lines of at most 79 characters at blanks.
QString wrapped(const QString& text) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            if (!line.isEmpty() && line.size() + 1 + word.size() > 79) {
                lines.append(line);
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

const QString kExitCodes =
    QStringLiteral("Exit codes: 0 ok, 1 a file could not be read or written, 2 usage error,\n"
                   "3 the circuit did not settle, 4 check found differing rows.\n");

QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("Show this help and exit."));
}

QCommandLineOption versionOption() {
    return QCommandLineOption(QStringLiteral("version"),
                              QStringLiteral("Show the program's version and exit."));
}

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
    }
    return QCommandLineOption(QString());
}

constexpr Option kAllOptions[] = {Yes, Set, Ticks, Vectors};

std::optional<std::pair<QString, bool>> parseSet(const QString& value) {
    const qsizetype eq = value.lastIndexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString level = value.mid(eq + 1);
    if (level != QLatin1String("0") && level != QLatin1String("1"))
        return std::nullopt;
    return std::make_pair(value.left(eq), level == QLatin1String("1"));
}

// Digits only: no sign, no blanks.
std::optional<int> parseTicks(const QString& value) {
    if (value.isEmpty() || value.at(0) < QLatin1Char('0') || value.at(0) > QLatin1Char('9'))
        return std::nullopt;
    return parseDecimal(value);
}

// The options section that QCommandLineParser writes for `parser` (from "Options:" on).
QString optionsSection(const QCommandLineParser& parser) {
    const QString all = parser.helpText();
    const qsizetype at = all.indexOf(QLatin1String("Options:"));
    return at < 0 ? QString() : all.mid(at);
}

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
    for (const CommandSpec& c : kCommands) {
        const QString head = QStringLiteral("  %1 %2").arg(text(c.name), text(c.arguments));
        commands += head.leftJustified(29) + text(c.summary) + QLatin1Char('\n');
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
    if (line.help || line.version)
        return line;

    QCommandLineParser parser;
    for (const Option o : kAllOptions)
        parser.addOption(option(o));
    if (!parser.parse(QStringList{QStringLiteral("korvane-cli")} + args)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
    line.command = positional.takeFirst();
    line.files = positional;
    const CommandSpec* spec = findCommand(line.command);
    if (!spec) {
        *error = QStringLiteral("unknown command \"%1\"").arg(line.command);
        return std::nullopt;
    }
    if (line.files.size() != spec->files) {
        *error = QStringLiteral("%1 takes %2 file name%3, not %4")
                     .arg(line.command)
                     .arg(spec->files)
                     .arg(spec->files == 1 ? QString() : QStringLiteral("s"))
                     .arg(line.files.size());
        return std::nullopt;
    }
    for (const Option o : kAllOptions) {
        const QString name = option(o).names().constFirst();
        if (parser.isSet(name) && !(spec->options & o)) {
            *error = QStringLiteral("%1 takes no --%2").arg(line.command, name);
            return std::nullopt;
        }
    }

    line.yes = parser.isSet(QStringLiteral("yes"));
    for (const QString& v : parser.values(QStringLiteral("set"))) {
        const auto set = parseSet(v);
        if (!set) {
            *error = QStringLiteral("--set needs NAME=0 or NAME=1, not \"%1\"").arg(v);
            return std::nullopt;
        }
        line.sets.push_back(*set);
    }
    if (parser.isSet(QStringLiteral("ticks"))) {
        line.ticks = parseTicks(parser.value(QStringLiteral("ticks")));
        if (!line.ticks) {
            *error = QStringLiteral("--ticks needs a number of passes (0 or more)");
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("vectors"))) {
        line.vectors = parser.value(QStringLiteral("vectors"));
        if (line.ticks || !line.sets.empty()) {
            *error = QStringLiteral("--vectors takes no --set or --ticks: the table gives every "
                                    "input and each row settles");
            return std::nullopt;
        }
    }
    return line;
}

QString versionText() {
    return QStringLiteral("korvane-cli " KORVANE_VERSION "\n");
}

QString helpText(const QString& command) {
    const CommandSpec* spec = findCommand(command);
    return spec ? commandHelp(*spec) : programHelp();
}

} // namespace korvane::cli
