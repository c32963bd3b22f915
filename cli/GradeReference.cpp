/*
 * Turns the reference named to `grade` into a Reference. A .csv file is read as a truth table, and
 * its rows give the expected outputs directly. Any other file is loaded as a circuit, and every
 * planned row is simulated in batches of 64 to produce them. Both paths fill the same bit layout
 * in Reference::expected and report failure through the exit-code pointer, with usage errors also
 * getting the --help hint.
 */
#include "GradeReference.h"

#include "CliUi.h"
#include "CommandLine.h"
#include "Csv.h"
#include "DocumentLoad.h"
#include "ErrorOutput.h"
#include "Settle.h"
#include "SharedFileRead.h"
#include "TruthTable.h"
#include "TruthTableCheck.h"
#include "session/StandaloneEditor.h"
#include "sim/RowEvaluator.h"

#include <QFileInfo>
#include <bit>
#include <sstream>

namespace korvane::cli {

namespace {

int fail(std::ostream& err, int code, const QString& text) {
    // Only usage errors carry the --help hint; file and settling errors print the message alone.
    if (code == ExitUsage)
        return usageError(err, text);
    printError(err, text);
    return code;
}

// Every row of the plan through the circuit; the expected levels, or the exit code.
int evaluateCircuit(const Editor& s, const Points& points, Reference& ref, std::ostream& err) {
    RowEvaluator evaluator(s, points.inputs, points.outputs, kMaxSettlePasses);
    RowEvaluator::Batch batch;
    const std::size_t outputs = points.outputs.size();
    // One word is kept per output per 64-row block. For example, 100 rows with 2 outputs reserve 2
    // blocks × 2 = 4 words.
    ref.expected.reserve((ref.plan.rows + 63) / 64 * outputs);
    std::size_t unsettled = 0;
    std::optional<std::size_t> firstUnsettled;
    for (std::size_t first = 0; first < ref.plan.rows; first += 64) {
        // The last batch may be short. With 100 rows, the second batch starts at row 64 and takes
        // 36 rows.
        batch.rows = int(std::min<std::size_t>(64, ref.plan.rows - first));
        // The input words are cleared for each batch before the plan fills in this batch's levels.
        batch.inputs.assign(points.inputs.size(), 0);
        ref.plan.inputs(first, batch.rows, batch.inputs);
        evaluator.evaluate(batch);
        // Appending each batch's output words, block after block, produces the layout
        // Reference::expected documents.
        ref.expected.insert(ref.expected.end(), batch.outputs.begin(), batch.outputs.end());
        if (batch.unsettled != 0) {
            // Bit r of the unsettled mask marks row first + r. For example, the mask 0b1000 in the
            // batch starting at 64 adds 1 to the count and, if no earlier row failed to settle,
            // makes row 67 the first.
            unsettled += std::size_t(std::popcount(batch.unsettled));
            if (!firstUnsettled)
                firstUnsettled = first + std::size_t(std::countr_zero(batch.unsettled));
        }
    }
    // Every row is evaluated before the verdict, so the message can give the total number of
    // unsettled rows.
    if (!firstUnsettled)
        return ExitOk;
    return fail(err, ExitUnsettled,
                QStringLiteral("%1: the reference did not settle within %2 passes in %3 row(s), "
                               "the first %4")
                    .arg(ref.path)
                    .arg(kMaxSettlePasses)
                    .arg(unsettled)
                    .arg(levelsText(ref.inputs, ref.plan.rowInputs(*firstUnsettled))));
}

std::optional<Reference> circuitReference(const QString& path, const ReferenceOptions& options,
                                          std::ostream& err, int* exitCode) {
    CliUi ui(err, options.yes);
    StandaloneEditor s(ui);
    if (!loadDocument(s, path)) {
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    const Points points = pointsOf(s);
    Reference ref;
    ref.path = path;
    ref.inputs = namesOf(s, points.inputs);
    ref.outputs = namesOf(s, points.outputs);
    if (ref.outputs.isEmpty()) {
        *exitCode = fail(err, ExitUsage,
                         path + QStringLiteral(": the reference has no output "
                                               "point"));
        return std::nullopt;
    }
    // The plan's rows depend on the number of inputs; the seed only matters when the rows are
    // random.
    ref.plan = planRows(int(ref.inputs.size()), options.seed);
    *exitCode = evaluateCircuit(s, points, ref, err);
    if (*exitCode != ExitOk)
        return std::nullopt;
    return ref;
}

// A circuit of unconnected points named after the header: the first `inputs` columns input
// points, the rest output points, so that check's reader matches the table to it.
void placeColumns(Editor& s, const QStringList& header, int inputs) {
    for (qsizetype c = 0; c < header.size(); ++c) {
        // Element c is reset before it is filled, so nothing from a previous element in that slot
        // carries over.
        elProp& e = s.document.edit(int(c));
        e = elProp{};
        e.used = true;
        e.name = header[c];
        // The column index as text gives each column's element its own id.
        e.id = QString::number(c);
        e.type = c < inputs ? InputType : OutputType;
        e.inputCount = c < inputs ? 0 : 1;
    }
}

// The number of input columns of a whole table as `table` prints it: n when it has 2^n rows
// whose first n columns count up from all 0 to all 1; nullopt otherwise.
std::optional<int> wholeTableInputs(const ExpectedTable& all, int columns) {
    const std::size_t rows = all.rows();
    // 2^n rows require a power of two. A table with no rows also fails here, since 0 has no single
    // bit set.
    if (!std::has_single_bit(rows))
        return std::nullopt;
    const int n = std::countr_zero(rows);
    // At least one column must remain for outputs, and more than kMaxExhaustiveInputs leading
    // columns are never taken as a whole table.
    if (n >= columns || n > kMaxExhaustiveInputs)
        return std::nullopt;
    for (std::size_t row = 0; row < rows; ++row) {
        std::size_t value = 0;
        for (int k = 0; k < n; ++k)
            value = value << 1 | std::size_t(all.input(row, std::size_t(k)));
        if (value != row)
            return std::nullopt;
    }
    return n;
}

std::optional<Reference> tableReference(const QString& path, const ReferenceOptions& options,
                                        std::ostream& err, int* exitCode) {
    const auto bytes = readSharedFile(path, err);
    if (!bytes) {
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    const QByteArray text = csvUtf8(*bytes);
    const auto usage = [&](const QString& why) {
        *exitCode = fail(err, ExitUsage, path + QStringLiteral(": ") + why);
        return std::nullopt;
    };
    CsvReader headerReader(text);
    if (!headerReader.next())
        return usage(headerReader.failed() ? headerReader.error()
                                           : QStringLiteral("the table has no header line"));
    const QStringList header = headerReader.fieldTexts();
    // Bounding the column count by kMaxElements keeps placeColumns within that many elements.
    if (header.size() > kMaxElements)
        return usage(QStringLiteral("the table has %1 columns; a reference takes at most %2")
                         .arg(header.size())
                         .arg(kMaxElements));

    // The UI's messages during table matching go to a stream that is never printed.
    std::ostringstream ignored;
    CliUi ui(ignored, false);
    QString error;
    int inputs = 0;
    if (options.inputs) {
        inputs = *options.inputs;
        if (inputs >= header.size())
            return usage(QStringLiteral("--inputs %1 leaves no output column").arg(inputs));
    } else {
        // First pass: every column is placed as an input, so the matcher reads all levels as
        // inputs and wholeTableInputs can look for the counting prefix.
        StandaloneEditor all(ui);
        placeColumns(all, header, int(header.size()));
        const auto table = matchExpectedTable(all, pointsOf(all), text, &error);
        if (!table)
            return usage(error);
        const auto n = wholeTableInputs(*table, int(header.size()));
        if (!n)
            return usage(QStringLiteral("not a whole truth table as 'table' prints it (2^n rows "
                                        "whose first n columns count up from all 0); give "
                                        "the number of input columns with --inputs N"));
        inputs = *n;
    }
    // Second pass, with the real split between input and output columns, so that outputWords holds
    // the expected output levels.
    StandaloneEditor columns(ui);
    placeColumns(columns, header, inputs);
    const Points points = pointsOf(columns);
    auto table = matchExpectedTable(columns, points, text, &error);
    if (!table)
        return usage(error);
    if (table->rows() == 0)
        return usage(QStringLiteral("the table has no rows"));
    Reference ref;
    ref.path = path;
    ref.inputs = header.mid(0, inputs);
    ref.outputs = header.mid(inputs);
    ref.plan.kind = RowPlan::Kind::Table;
    ref.plan.inputCount = inputs;
    ref.plan.rows = table->rows();
    // expected takes the output words out of the table, and lines is copied, before the table
    // itself is moved into the plan, which keeps the rest of its data.
    ref.expected = std::move(table->outputWords);
    ref.lines = table->lines;
    ref.plan.table = std::make_shared<const ExpectedTable>(std::move(*table));
    return ref;
}

} // namespace

QString Reference::rowLabel(std::size_t row) const {
    // A circuit reference has no lines, so its rows get no label.
    return lines.empty() ? QString() : QStringLiteral("line %1: ").arg(lines[row]);
}

std::optional<Reference> readReference(const QString& path, const ReferenceOptions& options,
                                       std::ostream& err, int* exitCode) {
    // The suffix is compared case-insensitively, so a file ending in .CSV is also read as a table.
    if (QFileInfo(path).suffix().toLower() == QLatin1String("csv"))
        return tableReference(path, options, err, exitCode);
    if (options.inputs) {
        *exitCode = usageError(err, QStringLiteral("--inputs is for a reference table, not a "
                                                   "circuit, whose points say what they are"));
        return std::nullopt;
    }
    return circuitReference(path, options, err, exitCode);
}

} // namespace korvane::cli
