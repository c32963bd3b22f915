#include "CommandLine.h"

namespace korvane::cli {

namespace {

struct CommandSpec {
    const char* name;
    int files;
    bool set;
    bool ticks;
};

// Every command that loads a file accepts --yes.
constexpr CommandSpec kCommands[] = {
    {"dump", 1, false, false},    {"simulate", 1, true, true}, {"table", 1, false, false},
    {"convert", 2, false, false}, {"export", 2, false, false}, {"check", 2, false, false},
};

const CommandSpec* findCommand(const QString& name) {
    for (const CommandSpec& c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

std::optional<std::pair<QString, bool>> parseSet(const QString& value) {
    const qsizetype eq = value.lastIndexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    const QString level = value.mid(eq + 1);
    if (level != QLatin1String("0") && level != QLatin1String("1"))
        return std::nullopt;
    return std::make_pair(value.left(eq), level == QLatin1String("1"));
}

std::optional<int> parseTicks(const QString& value) {
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    if (!ok || n < 0 || value.isEmpty() || !value.at(0).isDigit())
        return std::nullopt;
    return n;
}

} // namespace

std::optional<CommandLine> parseCommandLine(const QStringList& args, QString* error) {
    CommandLine line;
    for (const QString& a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            line.help = true;
        else if (a == QLatin1String("--version"))
            line.version = true;
    }
    if (line.help || line.version)
        return line;

    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (optionsEnded || !a.startsWith(QLatin1String("-")) || a == QLatin1String("-")) {
            if (line.command.isEmpty())
                line.command = a;
            else
                line.files.append(a);
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // "--opt=value" or "--opt value"
        QString option = a;
        std::optional<QString> value;
        if (const qsizetype eq = a.indexOf(QLatin1Char('=')); eq > 0) {
            option = a.left(eq);
            value = a.mid(eq + 1);
        }
        auto takeValue = [&]() -> std::optional<QString> {
            if (value)
                return value;
            if (i + 1 < args.size())
                return args.at(++i);
            return std::nullopt;
        };
        if (option == QLatin1String("--yes") && !value) {
            line.yes = true;
        } else if (option == QLatin1String("--set")) {
            const auto v = takeValue();
            if (!v) {
                *error = QStringLiteral("--set needs NAME=0 or NAME=1");
                return std::nullopt;
            }
            const auto set = parseSet(*v);
            if (!set) {
                *error = QStringLiteral("--set needs NAME=0 or NAME=1, not \"%1\"").arg(*v);
                return std::nullopt;
            }
            line.sets.push_back(*set);
        } else if (option == QLatin1String("--ticks")) {
            const auto v = takeValue();
            const auto n = v ? parseTicks(*v) : std::nullopt;
            if (!n) {
                *error = QStringLiteral("--ticks needs a number of passes (0 or more)");
                return std::nullopt;
            }
            line.ticks = n;
        } else {
            *error = QStringLiteral("unknown option \"%1\"").arg(a);
            return std::nullopt;
        }
    }

    if (line.command.isEmpty()) {
        *error = QStringLiteral("no command given");
        return std::nullopt;
    }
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
    if (!line.sets.empty() && !spec->set) {
        *error = QStringLiteral("%1 takes no --set").arg(line.command);
        return std::nullopt;
    }
    if (line.ticks && !spec->ticks) {
        *error = QStringLiteral("%1 takes no --ticks").arg(line.command);
        return std::nullopt;
    }
    return line;
}

QString versionText() {
    return QStringLiteral("korvane-cli " KORVANE_VERSION "\n");
}

QString helpText() {
    return QStringLiteral(
        "Usage: korvane-cli COMMAND FILE... [OPTIONS]\n"
        "The Korvane editor's readers, writers, evaluation and picture export, without a "
        "window.\n"
        "\n"
        "Commands:\n"
        "  dump FILE                 print the element table as JSON\n"
        "  simulate FILE [--set NAME=0|1]... [--ticks N]\n"
        "                            switch input points, evaluate, print NAME=V per output\n"
        "                            point; without --ticks run passes until none changes a\n"
        "                            level (at most 1000)\n"
        "  table FILE                print the truth table over all input points (at most 16)\n"
        "                            as CSV\n"
        "  convert IN OUT            write OUT as .kvb (binary) or .kvs (text)\n"
        "  export IN OUT.bmp         write the schematic as a BMP picture\n"
        "  check FILE EXPECTED.csv   compare the circuit with a truth table in the layout of\n"
        "                            'table' (columns by name, any subset of rows)\n"
        "\n"
        "Options:\n"
        "  --yes                     answer Yes when a text file has no version information\n"
        "                            (the answer is No otherwise)\n"
        "  --set NAME=0|1            switch the first element named NAME, an input point\n"
        "  --ticks N                 run exactly N evaluation passes\n"
        "  --help, --version\n"
        "\n"
        "Exit codes: 0 ok, 1 a file could not be read or written, 2 usage error, 3 the circuit\n"
        "did not settle, 4 check found differing rows.\n");
}

} // namespace korvane::cli
