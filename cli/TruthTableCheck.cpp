#include "TruthTableCheck.h"

#include "Settle.h"
#include "TruthTable.h"
#include "model/State.h"

#include <QHash>

namespace korvane::cli {

namespace {

enum class Side { Input, Output };

struct Column {
    Side side;
    int index; // into Points::inputs or Points::outputs
};

std::optional<bool> level(QStringView field) {
    if (field.size() == 1 && (field[0] == u'0' || field[0] == u'1')) // the usual case
        return field[0] == u'1';
    const QStringView t = field.trimmed();
    if (t == QLatin1String("0"))
        return false;
    if (t == QLatin1String("1"))
        return true;
    return std::nullopt;
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString levelsText(const State& s, const std::vector<int>& slotList,
                   const std::vector<bool>& levels) {
    QStringList parts;
    for (std::size_t k = 0; k < slotList.size(); ++k) {
        const QString& name = s.elements[slotList[k]].name;
        parts.append(name + (levels[k] ? QStringLiteral("=1") : QStringLiteral("=0")));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

std::optional<ExpectedTable> matchExpectedTable(const State& s, const Points& points,
                                                const CsvTable& records, QString* error,
                                                Columns kinds) {
    QString ignored;
    if (!error)
        error = &ignored;
    if (records.empty()) {
        *error = QStringLiteral("the expected table has no header line");
        return std::nullopt;
    }
    // Per name, the points bearing it in the order the table command prints them.
    QHash<QString, std::vector<Column>> byName;
    for (std::size_t k = 0; k < points.inputs.size(); ++k) {
        const QString& name = s.elements[points.inputs[k]].name;
        byName[name].push_back({Side::Input, int(k)});
    }
    for (std::size_t k = 0; kinds == Columns::InputsAndOutputs && k < points.outputs.size(); ++k) {
        const QString& name = s.elements[points.outputs[k]].name;
        byName[name].push_back({Side::Output, int(k)});
    }

    const QStringList header = records.fields(0);
    QHash<QString, int> seen;
    std::vector<Column> columns;
    std::vector<int> inputColumn(points.inputs.size(), -1);
    ExpectedTable table;
    for (int c = 0; c < header.size(); ++c) {
        const QString& name = header.at(c);
        const int occurrence = seen[name]++;
        const auto found = byName.constFind(name);
        if (found == byName.cend() || occurrence >= int(found->size())) {
            *error = occurrence == 0
                         ? QStringLiteral("column %1 names no input %2point")
                               .arg(quoted(name), kinds == Columns::InputsAndOutputs
                                                      ? QStringLiteral("or output ")
                                                      : QString())
                         : QStringLiteral("more columns named %1 than points with that name")
                               .arg(quoted(name));
            return std::nullopt;
        }
        const Column column = (*found)[std::size_t(occurrence)];
        columns.push_back(column);
        if (column.side == Side::Input)
            inputColumn[std::size_t(column.index)] = c;
        else
            table.outputs.push_back(column.index);
    }
    for (std::size_t k = 0; k < inputColumn.size(); ++k) {
        if (inputColumn[k] < 0) {
            *error = QStringLiteral("no column for the input point %1")
                         .arg(quoted(s.elements[points.inputs[k]].name));
            return std::nullopt;
        }
    }

    table.rows.reserve(records.size() - 1);
    for (std::size_t r = 1; r < records.size(); ++r) {
        const int line = records.line(r);
        if (records.fieldCount(r) != header.size()) {
            *error = QStringLiteral("line %1: %2 fields where the header has %3")
                         .arg(line)
                         .arg(records.fieldCount(r))
                         .arg(header.size());
            return std::nullopt;
        }
        ExpectedTable::Row row;
        row.line = line;
        row.inputs.resize(points.inputs.size());
        for (int c = 0; c < header.size(); ++c) {
            const auto value = level(records.field(r, c));
            if (!value) {
                *error = QStringLiteral("line %1: %2 is not 0 or 1")
                             .arg(line)
                             .arg(quoted(records.field(r, c).toString()));
                return std::nullopt;
            }
            if (columns[std::size_t(c)].side == Side::Input)
                row.inputs[std::size_t(columns[std::size_t(c)].index)] = *value;
            else
                row.outputs.push_back(*value);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

void expectedRowInputs(const ExpectedTable& table, std::size_t first, int count,
                       std::vector<std::uint64_t>& words) {
    for (int r = 0; r < count; ++r) {
        const std::vector<bool>& levels = table.rows[first + std::size_t(r)].inputs;
        for (std::size_t k = 0; k < levels.size(); ++k)
            words[k] |= std::uint64_t(levels[k]) << r;
    }
}

CheckResult gradeExpectedTable(const State& s, const Points& points, const ExpectedTable& expected,
                               std::ostream& out) {
    std::vector<int> gradedSlots;
    for (const int k : expected.outputs)
        gradedSlots.push_back(points.outputs[std::size_t(k)]);

    CheckResult result;
    std::vector<bool> graded;
    evaluateRows(
        s, points, expected.rows.size(),
        [&](std::size_t first, int count, std::vector<std::uint64_t>& words) {
            expectedRowInputs(expected, first, count, words);
        },
        [&](const RowOutcome& outcome) {
            const ExpectedTable::Row& row = expected.rows[outcome.row];
            ++result.rows;
            graded.clear();
            for (const int k : expected.outputs)
                graded.push_back(outcome.output(std::size_t(k)));
            if (outcome.settled && graded == row.outputs) {
                ++result.matching;
                return true;
            }
            QString line = QStringLiteral("line %1: ").arg(row.line) +
                           levelsText(s, points.inputs, row.inputs) +
                           QStringLiteral(": expected ") + levelsText(s, gradedSlots, row.outputs) +
                           QStringLiteral("; actual ");
            if (outcome.settled) {
                line += levelsText(s, gradedSlots, graded);
            } else {
                ++result.unsettled;
                line += QStringLiteral("did not settle within %1 passes").arg(kMaxSettlePasses);
            }
            out << line.toStdString() << '\n';
            return true;
        });
    out << result.matching << " of " << result.rows << " rows match\n";
    return result;
}

} // namespace korvane::cli
