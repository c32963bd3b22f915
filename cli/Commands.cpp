/*
 * Runs one command-line invocation. runCli parses the arguments and answers --help or --version.
 * It hands export to the caller's runner and grade and equiv to their own functions; any other
 * command first loads the first file into a Session. table and simulate --vectors share writeRows,
 * which streams the evaluated rows as CSV and stops at the first row that does not settle. check
 * and simulate --vectors read their CSV through readTable, which returns which ExitCode a failed
 * read or match maps to.
 */
#include "Commands.h"

#include "CliUi.h"
#include "Csv.h"
#include "DocumentLoad.h"
#include "ElementJson.h"
#include "ErrorOutput.h"
#include "GradeCommand.h"
#include "OutputLine.h"
#include "Points.h"
#include "Settle.h"
#include "SharedFileRead.h"
#include "TruthTable.h"
#include "TruthTableCheck.h"
#include "VerilogExport.h"
#include "files/SchemeFile.h"
#include "model/Kinds.h"
#include "model/TextValues.h"
#include "platform/os/FileReplace.h"
#include "session/StandaloneEditor.h"

#include <QFileInfo>
#include <functional>
#include <memory>

namespace korvane::cli {

namespace {

// The ui and the document of one command; the table starts empty, as after "Новый".
struct Session {
    // Declared before state, so it is constructed first and destroyed last; the editor is built
    // with a reference to it.
    CliUi ui;
    std::unique_ptr<StandaloneEditor> state;
    Session(std::ostream& err, bool yes)
        : ui(err, yes), state(std::make_unique<StandaloneEditor>(ui)) {}
};

int dump(Session& session, std::ostream& out) {
    out << elementTableJson(*session.state).toStdString();
    return ExitOk;
}

int simulateVectors(Session& session, const QString& path, std::ostream& out, std::ostream& err);

int simulate(Session& session, const CommandLine& cmd, std::ostream& out, std::ostream& err) {
    // With --vectors the rows come from the file, and any --set or --ticks values are not used.
    if (cmd.vectors)
        return simulateVectors(session, *cmd.vectors, out, err);
    Editor& s = *session.state;
    // Sets are applied in command-line order, so a later --set of the same name overrides an
    // earlier one; the first bad name ends the command before any pass runs.
    for (const auto& [name, level] : cmd.sets) {
        const int slot = slotNamed(s, name);
        if (slot < 0)
            return usageError(err, QStringLiteral("no element named \"%1\"").arg(name));
        // Only an input point's level can be set; setting an output or a gate is a usage error.
        if (kindInfo(s.elements[slot].type).port != Port::In)
            return usageError(err, QStringLiteral("\"%1\" is not an input point").arg(name));
        s.document.edit(slot).active = level;
    }
    // --ticks runs exactly that many passes and prints whatever the outputs hold then, so this
    // path never returns ExitUnsettled.
    if (cmd.ticks) {
        runPasses(s, *cmd.ticks);
    } else if (!settle(s)) {
        printError(
            err,
            QStringLiteral("the circuit did not settle within %1 passes").arg(kMaxSettlePasses));
        return ExitUnsettled;
    }
    // One line per output point, in the order pointsOf lists them.
    for (const int slot : pointsOf(s).outputs) {
        const elProp& e = s.document.edit(slot);
        out << outputLine(e.name, e.value).toStdString() << '\n';
    }
    return ExitOk;
}

// Writes rows as `table` prints them, handing the text to `out` in large pieces. Returns
// false, after writing the rows before it and the message, at a row that did not settle.
bool writeRows(const Editor& s, const Points& points, std::size_t rows, const RowInputs& inputs,
               const std::function<QString(std::size_t row)>& rowName, std::ostream& out,
               std::ostream& err) {
    // Rows are gathered here and written in pieces of at least 64 KiB (1 << 16 bytes) rather than
    // row by row.
    std::string text;
    bool settled = true;
    evaluateRows(s, points, rows, inputs, [&](const RowOutcome& outcome) {
        // The levels of the failing row's inputs are joined by commas for the message, e.g. "row 6
        // (1,0,1)".
        if (!outcome.settled) {
            QStringList levels;
            for (std::size_t k = 0; k < points.inputs.size(); ++k)
                levels.append(flag(outcome.input(k)));
            // The buffered rows go out and are flushed before the message goes to err, so the rows
            // before the failing one appear first.
            out << text;
            out.flush();
            printError(err, QStringLiteral("%1 (%2) did not settle within %3 passes")
                                .arg(rowName(outcome.row), levels.join(QLatin1Char(',')))
                                .arg(kMaxSettlePasses));
            settled = false;
            // Returning false asks evaluateRows to stop at this row.
            return false;
        }
        outcome.appendCsv(text);
        if (text.size() >= 1 << 16) {
            out << text;
            text.clear();
        }
        return true;
    });
    // On the unsettled path the buffer was already written in the callback, so it is written here
    // only when every row settled.
    if (settled)
        out << text;
    return settled;
}

int table(Session& session, std::ostream& out, std::ostream& err) {
    Editor& s = *session.state;
    const Points points = pointsOf(s);
    const int inputs = int(points.inputs.size());
    // The cap keeps 1 << inputs within range; the check runs before the header is printed, so a
    // rejected circuit prints nothing to out.
    if (inputs > kMaxTableInputs)
        return usageError(err, QStringLiteral("the circuit has %1 input points; a table takes "
                                              "at most %2")
                                   .arg(inputs)
                                   .arg(kMaxTableInputs));
    out << csvLine(tableHeader(s, points)).toStdString() << '\n';
    // Every combination of input levels is one row, so 3 inputs give 8 rows. The row names in
    // messages count from 1, as "row 1" to "row 8".
    const bool settled = writeRows(
        s, points, std::size_t(1) << inputs,
        [inputs](std::size_t first, int count, std::vector<std::uint64_t>& words) {
            tableRowInputs(inputs, first, count, words);
        },
        [](std::size_t row) { return QStringLiteral("row %1").arg(row + 1); }, out, err);
    return settled ? ExitOk : ExitUnsettled;
}

// The document format of a file name's extension: 1 binary (.kvb), 2 text (.kvs), else 0.
int formatOfName(const QString& path) {
    // The suffix is compared in lower case, so "A.KVB" gives 1.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("kvb"))
        return 1;
    if (suffix == QLatin1String("kvs"))
        return 2;
    return 0;
}

bool isVerilogName(const QString& path) {
    return QFileInfo(path).suffix().toLower() == QLatin1String("v");
}

// convert FILE OUT.v: the circuit as a structural Verilog module named after OUT.
int convertToVerilog(Session& session, const QString& target, std::ostream& err) {
    // The module is named after the output's complete base name, e.g. "out/adder.v" gives "adder".
    const VerilogModule module =
        verilogModule(*session.state, QFileInfo(target).completeBaseName());
    // A feedback loop only produces a warning; the file is still written and the exit code is
    // ExitOk.
    if (module.hasLoop)
        printError(err, QStringLiteral("warning: the circuit has a feedback loop; a Verilog "
                                       "simulator orders the loop by its own rules, so its "
                                       "levels may differ from Korvane's passes"));
    // Written as documents are, so that a failing write, sync or rename is seen.
    QString error;
    if (!replaceFileContents(target, module.text, &error)) {
        printError(err, QStringLiteral("error: ") + error);
        return ExitFileError;
    }
    return ExitOk;
}

int convert(Session& session, const QString& target, std::ostream& err) {
    if (isVerilogName(target))
        return convertToVerilog(session, target, err);
    Editor& s = *session.state;
    // The format is taken from the target's extension before saving, so the output format follows
    // OUT and not the loaded file.
    s.session.file.format = formatOfName(target);
    return SaveScheme(s, target) ? ExitOk : ExitFileError;
}

// The expected table's text as UTF-8.
std::optional<QByteArray> readExpected(const QString& path, std::ostream& err) {
    // When the file cannot be read, nullopt is returned. Otherwise csvUtf8 turns a
    // byte-order-marked, UTF-16 or Windows-1251 file into UTF-8.
    auto data = readSharedFile(path, err);
    if (!data)
        return std::nullopt;
    return csvUtf8(std::move(*data));
}

// The rows of a CSV file matched against the circuit's points; a usage error is printed.
std::optional<ExpectedTable> readTable(const Editor& s, const Points& points, const QString& path,
                                       Columns columns, std::ostream& err, int* exitCode) {
    auto text = readExpected(path, err);
    if (!text) {
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    QString error;
    auto table = matchExpectedTable(s, points, std::move(*text), &error, columns);
    // A table that does not match the circuit's points is a usage error, with the file's path in
    // front of the message.
    if (!table)
        *exitCode = usageError(err, path + QStringLiteral(": ") + error);
    return table;
}

int check(Session& session, const QString& expectedPath, std::ostream& out, std::ostream& err) {
    Editor& s = *session.state;
    const Points points = pointsOf(s);
    int code = ExitOk;
    const auto expected = readTable(s, points, expectedPath, Columns::InputsAndOutputs, err, &code);
    if (!expected)
        return code;
    const CheckResult result = gradeExpectedTable(s, points, *expected, out);
    // Rows that do not settle win over differing rows. out is flushed first so the graded rows
    // appear before the message.
    if (result.unsettled > 0) {
        out.flush();
        printError(err, QStringLiteral("%1 row(s) did not settle within %2 passes")
                            .arg(result.unsettled)
                            .arg(kMaxSettlePasses));
        return ExitUnsettled;
    }
    // ExitOk only when every row of the expected table matched.
    return result.matching == result.rows ? ExitOk : ExitDiffers;
}

// simulate --vectors: every row of the table, printed as `table` prints its rows.
int simulateVectors(Session& session, const QString& path, std::ostream& out, std::ostream& err) {
    Editor& s = *session.state;
    const Points points = pointsOf(s);
    int code = ExitOk;
    // Only the input columns are read; the file's rows give the input levels and the circuit
    // computes the outputs.
    const auto vectors = readTable(s, points, path, Columns::InputsOnly, err, &code);
    if (!vectors)
        return code;
    out << csvLine(tableHeader(s, points)).toStdString() << '\n';
    const bool settled = writeRows(
        s, points, vectors->rows(),
        [&](std::size_t first, int count, std::vector<std::uint64_t>& words) {
            expectedRowInputs(*vectors, first, count, words);
        },
        [&](std::size_t row) { return QStringLiteral("line %1").arg(vectors->lines[row]); }, out,
        err);
    return settled ? ExitOk : ExitUnsettled;
}

} // namespace

int runCli(const QStringList& args, std::ostream& out, std::ostream& err,
           const PictureExportRunner& exportPicture) {
    QString error;
    const auto cmd = parseCommandLine(args, &error);
    if (!cmd)
        return usageError(err, error);
    // --help and --version end the run before any file is touched, whatever else the command line
    // holds.
    if (cmd->help) {
        out << helpText(cmd->command).toStdString();
        return ExitOk;
    }
    if (cmd->version) {
        out << versionText().toStdString();
        return ExitOk;
    }

    const QString& command = cmd->command;
    // A bad output name for convert is reported before the input file is loaded.
    if (command == QLatin1String("convert") && formatOfName(cmd->files.at(1)) == 0 &&
        !isVerilogName(cmd->files.at(1)))
        return usageError(err, QStringLiteral("\"%1\": the output name must end in .kvb, .kvs "
                                              "or .v")
                                   .arg(cmd->files.at(1)));

    // export is handed the whole argument list. Without a runner it fails as a file error.
    if (command == QLatin1String("export")) {
        if (!exportPicture) {
            printError(err, QStringLiteral("error: pictures cannot be written here"));
            return ExitFileError;
        }
        return exportPicture(args);
    }

    // grade and equiv load their own files, so they need no Session here.
    if (command == QLatin1String("grade"))
        return runGrade(*cmd, out, err);
    if (command == QLatin1String("equiv"))
        return runEquiv(*cmd, out, err);

    // The first file is loaded into a fresh, empty table; a load failure ends with ExitFileError.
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
        return convert(session, cmd->files.at(1), err);
    // Every command not handled above reaches check, which compares the circuit with the table in
    // the second file.
    return check(session, cmd->files.at(1), out, err);
}

} // namespace korvane::cli
