#include "Commands.h"

#include "CliUi.h"
#include "Csv.h"
#include "DocumentLoad.h"
#include "ElementJson.h"
#include "OutputLine.h"
#include "Points.h"
#include "Settle.h"
#include "TruthTable.h"
#include "TruthTableCheck.h"
#include "files/SchemeFile.h"
#include "model/Kinds.h"
#include "model/State.h"
#include "platform/os/FileLock.h"
#include "view/paint/PictureExport.h"

#include <QFileInfo>
#include <memory>

namespace korvane::cli {

namespace {

const QString kNoElements =
    QStringLiteral("Нет элементов.\nПрежде чем сохранять схему, вы должны добавить элемент.");

void printError(std::ostream& err, const QString& text) {
    err << ("korvane-cli: " + text).toStdString() << '\n';
}

int usageError(std::ostream& err, const QString& text) {
    printError(err, text);
    err << "Try 'korvane-cli --help'.\n";
    return ExitUsage;
}

// The ui and the document of one command; the table starts empty, as after "Новый".
struct Session {
    CliUi ui;
    std::unique_ptr<State> state;
    Session(std::ostream& err, bool yes) : ui(err, yes), state(std::make_unique<State>(ui)) {}
};

int dump(Session& session, std::ostream& out) {
    out << elementTableJson(*session.state).toStdString();
    return ExitOk;
}

int simulate(Session& session, const CommandLine& cmd, std::ostream& out, std::ostream& err) {
    State& s = *session.state;
    for (const auto& [name, level] : cmd.sets) {
        const int slot = slotNamed(s, name);
        if (slot < 0)
            return usageError(err, QStringLiteral("no element named \"%1\"").arg(name));
        if (s.elements[slot].type != InputType)
            return usageError(err, QStringLiteral("\"%1\" is not an input point").arg(name));
        s.elements[slot].active = level;
    }
    if (cmd.ticks) {
        runPasses(s, *cmd.ticks);
    } else if (!settle(s)) {
        printError(
            err,
            QStringLiteral("the circuit did not settle within %1 passes").arg(kMaxSettlePasses));
        return ExitUnsettled;
    }
    for (const int slot : pointsOf(s).outputs) {
        const elProp& e = s.elements[slot];
        out << outputLine(e.name, e.value).toStdString() << '\n';
    }
    return ExitOk;
}

int table(Session& session, std::ostream& out, std::ostream& err) {
    State& s = *session.state;
    const Points points = pointsOf(s);
    const int inputs = int(points.inputs.size());
    if (inputs > kMaxTableInputs)
        return usageError(err, QStringLiteral("the circuit has %1 input points; a table takes "
                                              "at most %2")
                                   .arg(inputs)
                                   .arg(kMaxTableInputs));
    out << csvLine(tableHeader(s, points)).toStdString() << '\n';
    const std::uint32_t rows = std::uint32_t(1) << inputs;
    for (std::uint32_t row = 0; row < rows; ++row) {
        const std::vector<bool> levels = rowLevels(row, inputs);
        const auto outputs = evaluateRow(s, points, levels);
        if (!outputs) {
            out.flush();
            printError(err, QStringLiteral("row %1 (%2) did not settle within %3 passes")
                                .arg(row + 1)
                                .arg(rowFields(levels, {}).join(QLatin1Char(',')))
                                .arg(kMaxSettlePasses));
            return ExitUnsettled;
        }
        out << csvLine(rowFields(levels, *outputs)).toStdString() << '\n';
    }
    return ExitOk;
}

// The document format of a file name's extension: 1 binary (.kvb), 2 text (.kvs), else 0.
int formatOfName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("kvb"))
        return 1;
    if (suffix == QLatin1String("kvs"))
        return 2;
    return 0;
}

int convert(Session& session, const QString& target) {
    State& s = *session.state;
    s.fileFormat = formatOfName(target);
    return SaveScheme(s, target) ? ExitOk : ExitFileError;
}

int exportPicture(Session& session, const QString& target) {
    State& s = *session.state;
    if (s.usedCount() == 0) { // the menu command refuses an empty schematic
        s.ui.message(Window::Main, kNoElements, Icon::Warning);
        return ExitFileError;
    }
    // The levels a user sees once the editor has run for a moment after opening the file.
    settle(s);
    QString error;
    if (!writePicture(s, target, &error)) {
        s.ui.message(Window::Main, error, Icon::Error);
        return ExitFileError;
    }
    return ExitOk;
}

// The expected table's text.
std::optional<QString> readExpected(const QString& path, std::ostream& err) {
    QString error;
    QByteArray data;
    const auto file = LockedFile::open(path, LockedFile::Mode::Read, &error);
    if (!file || !file->readAll(&data, &error)) {
        printError(err, QStringLiteral("error: ") + error);
        return std::nullopt;
    }
    return decodeCsvBytes(data);
}

int check(Session& session, const QString& expectedPath, std::ostream& out, std::ostream& err) {
    State& s = *session.state;
    const auto text = readExpected(expectedPath, err);
    if (!text)
        return ExitFileError;
    QString error;
    const auto records = parseCsv(*text, &error);
    const Points points = pointsOf(s);
    const auto expected = records ? matchExpectedTable(s, points, *records, &error) : std::nullopt;
    if (!expected)
        return usageError(err, expectedPath + QStringLiteral(": ") + error);
    const CheckResult result = gradeExpectedTable(s, points, *expected, out);
    if (result.unsettled > 0) {
        out.flush();
        printError(err, QStringLiteral("%1 row(s) did not settle within %2 passes")
                            .arg(result.unsettled)
                            .arg(kMaxSettlePasses));
        return ExitUnsettled;
    }
    return result.matching == result.rows ? ExitOk : ExitDiffers;
}

} // namespace

bool needsGui(const QStringList& args) {
    QString error;
    const auto cmd = parseCommandLine(args, &error);
    return cmd && !cmd->help && !cmd->version && cmd->command == QLatin1String("export");
}

int runCli(const QStringList& args, std::ostream& out, std::ostream& err) {
    QString error;
    const auto cmd = parseCommandLine(args, &error);
    if (!cmd)
        return usageError(err, error);
    if (cmd->help) {
        out << helpText(cmd->command).toStdString();
        return ExitOk;
    }
    if (cmd->version) {
        out << versionText().toStdString();
        return ExitOk;
    }

    const QString& command = cmd->command;
    if (command == QLatin1String("convert") && formatOfName(cmd->files.at(1)) == 0)
        return usageError(err, QStringLiteral("\"%1\": the output name must end in .kvb or .kvs")
                                   .arg(cmd->files.at(1)));

    Session session(err, cmd->yes);
    if (!loadDocument(*session.state, cmd->files.at(0)))
        return ExitFileError;
    if (command == QLatin1String("dump"))
        return dump(session, out);
    if (command == QLatin1String("simulate"))
        return simulate(session, *cmd, out, err);
    if (command == QLatin1String("table"))
        return table(session, out, err);
    if (command == QLatin1String("convert"))
        return convert(session, cmd->files.at(1));
    if (command == QLatin1String("export"))
        return exportPicture(session, cmd->files.at(1));
    return check(session, cmd->files.at(1), out, err);
}

} // namespace korvane::cli
