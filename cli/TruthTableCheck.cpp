/*
 * Parses an expected truth table from CSV and grades the circuit against it. matchExpectedTable
 * reads the header through matchHeader, which pairs each column with an input point or a graded
 * output by name and occurrence; addRow then packs each record's 0 and 1 fields into
 * ExpectedTable's 64-row words. gradeExpectedTable passes those packed inputs to evaluateRows
 * through expectedRowInputs, compares each outcome's graded outputs with the expected bits, and
 * prints the rows that differ. The inputCount, outputs and column indices that matchHeader fixes
 * determine every word offset used later.
 */
#include "TruthTableCheck.h"

#include "Csv.h"
#include "Settle.h"
#include "TruthTable.h"
#include "session/Editor.h"

#include <QHash>

namespace korvane::cli {

namespace {

enum class Side { Input, Output };

struct Column {
    Side side;
    int index; // into Points::inputs, or the graded output (into ExpectedTable::outputs)
};

// A field's level: "0" or "1", blanks around it allowed.
std::optional<bool> level(QByteArrayView field) {
    // A lone "0" or "1" byte skips decoding; anything else is decoded and trimmed, so " 1 " is
    // accepted while "01" and an empty field are not.
    if (field.size() == 1 && (field[0] == '0' || field[0] == '1')) // the usual case
        return field[0] == '1';
    const QString text = csvText(field);
    const QStringView t = QStringView(text).trimmed();
    if (t == QLatin1String("0"))
        return false;
    if (t == QLatin1String("1"))
        return true;
    return std::nullopt;
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The cli:: qualifier is needed to reach the outer overload that takes names, because unqualified
// lookup would stop at this function.
QString levelsText(const Editor& s, const std::vector<int>& slotList,
                   const std::vector<bool>& levels) {
    return cli::levelsText(namesOf(s, slotList), levels);
}

} // namespace

std::vector<bool> ExpectedTable::rowInputs(std::size_t row) const {
    std::vector<bool> levels(inputCount);
    for (std::size_t k = 0; k < inputCount; ++k)
        levels[k] = input(row, k);
    return levels;
}

// j indexes ExpectedTable::outputs, so the levels come out in column order rather than slot order.
std::vector<bool> ExpectedTable::rowOutputs(std::size_t row) const {
    std::vector<bool> levels(outputs.size());
    for (std::size_t j = 0; j < outputs.size(); ++j)
        levels[j] = output(row, j);
    return levels;
}

namespace {

// The header's columns matched to the points; an error message when they do not fit.
QString matchHeader(const Editor& s, const Points& points, const QStringList& header, Columns kinds,
                    ExpectedTable& table, std::vector<Column>& columns) {
    // Per name, the points bearing it in the order the table command prints them.
    QHash<QString, std::vector<Column>> byName;
    for (std::size_t k = 0; k < points.inputs.size(); ++k) {
        const QString& name = s.elements[points.inputs[k]].name;
        byName[name].push_back({Side::Input, int(k)});
    }
    // With InputsOnly, output names never enter byName, so a column naming an output is reported
    // as naming no input.
    for (std::size_t k = 0; kinds == Columns::InputsAndOutputs && k < points.outputs.size(); ++k) {
        const QString& name = s.elements[points.outputs[k]].name;
        byName[name].push_back({Side::Output, int(k)});
    }

    QHash<QString, int> seen;
    std::vector<bool> inputHasColumn(points.inputs.size(), false);
    for (const QString& name : header) {
        // occurrence counts the earlier columns with this name, so the second "a" column takes the
        // second point named "a".
        const int occurrence = seen[name]++;
        const auto found = byName.constFind(name);
        // An unknown name, or one more column than there are points with that name, ends matching
        // with the first message.
        if (found == byName.cend() || occurrence >= int(found->size())) {
            return occurrence == 0
                       ? QStringLiteral("column %1 names no input %2point")
                             .arg(quoted(name), kinds == Columns::InputsAndOutputs
                                                    ? QStringLiteral("or output ")
                                                    : QString())
                       : QStringLiteral("more columns named %1 than points with that name")
                             .arg(quoted(name));
        }
        Column column = (*found)[std::size_t(occurrence)];
        if (column.side == Side::Input) {
            inputHasColumn[std::size_t(column.index)] = true;
        } else {
            // Each occurrence picks a different entry, so each output point is graded at most
            // once, and outputs lists the graded points in column order.
            table.outputs.push_back(column.index);
            column.index = int(table.outputs.size()) - 1; // from here on: the graded output
        }
        columns.push_back(column);
    }
    // Input columns may come in any order, but every input point must have one, because each row
    // switches every input point.
    for (std::size_t k = 0; k < inputHasColumn.size(); ++k)
        if (!inputHasColumn[k])
            return QStringLiteral("no column for the input point %1")
                .arg(quoted(s.elements[points.inputs[k]].name));
    return {};
}

// Adds the reader's current record as the table's next row; an error message when it does
// not fit the header.
QString addRow(const CsvReader& reader, const std::vector<Column>& columns, ExpectedTable& table) {
    const std::vector<QByteArrayView>& fields = reader.fields();
    const int line = reader.line();
    // A record with the wrong field count is rejected before any of its bits are written.
    if (fields.size() != columns.size())
        return QStringLiteral("line %1: %2 fields where the header has %3")
            .arg(line)
            .arg(fields.size())
            .arg(columns.size());
    // Rows are numbered by lines, which is pushed last, so a rejected row is never counted; the
    // caller discards the table on any fault.
    const std::size_t row = table.lines.size();
    const std::size_t bit = row % 64;
    // The first row of each block appends a zeroed block of words: row 64 opens block 1 at offsets
    // inputCount and outputs.size().
    if (bit == 0) {
        table.inputWords.resize(table.inputWords.size() + table.inputCount);
        table.outputWords.resize(table.outputWords.size() + table.outputs.size());
    }
    // With 3 inputs, row 70 lies in block 1, so its input words start at index 3 and its bit is 6.
    std::uint64_t* const inputs = table.inputWords.data() + row / 64 * table.inputCount;
    std::uint64_t* const outputs = table.outputWords.data() + row / 64 * table.outputs.size();
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const auto value = level(fields[c]);
        if (!value)
            return QStringLiteral("line %1: %2 is not 0 or 1")
                .arg(line)
                .arg(quoted(csvText(fields[c])));
        const Column column = columns[c];
        // Input columns write their point's word; output columns write the graded output's word,
        // using the index matchHeader renumbered.
        std::uint64_t* const word = (column.side == Side::Input ? inputs : outputs) + column.index;
        *word |= std::uint64_t(*value) << bit;
    }
    table.lines.push_back(line);
    return {};
}

} // namespace

std::optional<ExpectedTable> matchExpectedTable(const Editor& s, const Points& points,
                                                QByteArray csvText, QString* error, Columns kinds) {
    // A null error pointer is redirected to a local, so the reporting below needs no checks.
    QString ignored;
    if (!error)
        error = &ignored;
    // The size is read before the text is moved into the reader, and it bounds the row count
    // below.
    const qsizetype textSize = csvText.size();
    CsvReader reader(std::move(csvText));
    // A reader failure on the header, such as a malformed quote, takes priority over the
    // empty-text message.
    if (!reader.next()) {
        *error = reader.failed() ? reader.error()
                                 : QStringLiteral("the expected table has no header line");
        return std::nullopt;
    }
    ExpectedTable table;
    table.inputCount = points.inputs.size();
    std::vector<Column> columns;
    // The first fault of the header or a row; a malformed quote further on counts first, so
    // the rest of the text is still read.
    QString fault = matchHeader(s, points, reader.fieldTexts(), kinds, table, columns);
    if (fault.isEmpty()) {
        // Each row takes at least a character and a separator per column.
        const std::size_t rowsAtMost = std::size_t(textSize) / (2 * columns.size()) + 1;
        table.lines.reserve(rowsAtMost);
        table.inputWords.reserve((rowsAtMost / 64 + 1) * table.inputCount);
        table.outputWords.reserve((rowsAtMost / 64 + 1) * table.outputs.size());
    }
    // After a fault, records are still read but no longer added.
    while (reader.next())
        if (fault.isEmpty())
            fault = addRow(reader, columns, table);
    if (reader.failed()) {
        *error = reader.error();
        return std::nullopt;
    }
    if (!fault.isEmpty()) {
        *error = fault;
        return std::nullopt;
    }
    return table;
}

void expectedRowInputs(const ExpectedTable& table, std::size_t first, int count,
                       std::vector<std::uint64_t>& words) {
    if (first % 64 == 0) { // a whole block, as evaluateRows asks
        // Only count rows are copied: with count 36, only bits 0 to 35 are taken from the block.
        const std::uint64_t mask =
            count >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << count) - 1;
        const std::uint64_t* block = table.inputWords.data() + first / 64 * table.inputCount;
        for (std::size_t k = 0; k < table.inputCount; ++k)
            words[k] |= block[k] & mask;
        return;
    }
    // An unaligned start copies bits one row at a time through input().
    for (int r = 0; r < count; ++r)
        for (std::size_t k = 0; k < table.inputCount; ++k)
            words[k] |= std::uint64_t(table.input(first + std::size_t(r), k)) << r;
}

CheckResult gradeExpectedTable(const Editor& s, const Points& points, const ExpectedTable& expected,
                               std::ostream& out) {
    // The graded outputs are mapped to their slots, so messages name the points in column order.
    std::vector<int> gradedSlots;
    for (const int k : expected.outputs)
        gradedSlots.push_back(points.outputs[std::size_t(k)]);

    CheckResult result;
    evaluateRows(
        s, points, expected.rows(),
        [&](std::size_t first, int count, std::vector<std::uint64_t>& words) {
            expectedRowInputs(expected, first, count, words);
        },
        [&](const RowOutcome& outcome) {
            const std::size_t row = outcome.row;
            ++result.rows;
            // An unsettled row never matches, whatever its output bits are.
            bool same = outcome.settled;
            for (std::size_t j = 0; same && j < expected.outputs.size(); ++j)
                same = outcome.output(std::size_t(expected.outputs[j])) == expected.output(row, j);
            if (same) {
                ++result.matching;
                return true;
            }
            // A mismatch names its file line, its inputs and the expected graded outputs, followed
            // by either the actual graded outputs or the note that the row did not settle.
            QString line = QStringLiteral("line %1: ").arg(expected.lines[row]) +
                           levelsText(s, points.inputs, expected.rowInputs(row)) +
                           QStringLiteral(": expected ") +
                           levelsText(s, gradedSlots, expected.rowOutputs(row)) +
                           QStringLiteral("; actual ");
            if (outcome.settled) {
                std::vector<bool> graded;
                for (const int k : expected.outputs)
                    graded.push_back(outcome.output(std::size_t(k)));
                line += levelsText(s, gradedSlots, graded);
            } else {
                ++result.unsettled;
                line += QStringLiteral("did not settle within %1 passes").arg(kMaxSettlePasses);
            }
            out << line.toStdString() << '\n';
            // Returning true keeps evaluating, so every row is graded even after a mismatch.
            return true;
        });
    out << result.matching << " of " << result.rows << " rows match\n";
    return result;
}

} // namespace korvane::cli
