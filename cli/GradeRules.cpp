/*
 * Parses the `grade` rules file and checks a submission's element census and point names against
 * it. The file holds one NAME = VALUE setting per line; # comments and blank lines are ignored.
 * The first faulty line stops parsing, and the error names that line. Each check that the file
 * sets and the submission exceeds yields a broken rule, carrying the penalty Rules gives for that
 * rule.
 */
#include "GradeRules.h"

#include "Csv.h"
#include "model/TextValues.h"

namespace korvane::cli {

namespace {

// These are the settings that can carry their own penalty. negated-own-kind is not among them, so
// "penalty negated-own-kind" is refused.
const QStringList kRuleSettings = {
    QStringLiteral("allowed-kinds"),   QStringLiteral("max-elements"),
    QStringLiteral("max-gates"),       QStringLiteral("max-gate-inputs"),
    QStringLiteral("required-points"),
};

QStringList knownKinds() {
    // INPUT and OUTPUT are accepted in allowed-kinds, but brokenRules never counts them against
    // it.
    QStringList kinds = {QStringLiteral("INPUT"), QStringLiteral("OUTPUT")};
    for (const char* name : kGateKindNames)
        kinds.append(QLatin1String(name));
    return kinds;
}

// A comma-separated list, blanks around the items dropped; nullopt when an item is empty.
std::optional<QStringList> listOf(const QString& value) {
    QStringList items;
    for (const QString& item : value.split(QLatin1Char(','))) {
        const QString trimmed = item.trimmed();
        // An empty item such as "AND,,OR", or a trailing comma, refuses the whole list. An empty
        // value splits into one empty item and fails too.
        if (trimmed.isEmpty())
            return std::nullopt;
        items.append(trimmed);
    }
    return items;
}

// Reads one "key = value" line into `rules`; an error message when it does not fit.
QString applySetting(const QString& key, const QString& value, Rules& rules) {
    if (key == QLatin1String("allowed-kinds")) {
        // The value is upper-cased before the check, so kinds are compared in upper case whatever
        // case the file uses.
        auto kinds = listOf(value.toUpper());
        if (!kinds)
            return QStringLiteral("allowed-kinds needs kinds separated by commas");
        for (const QString& kind : *kinds)
            if (!knownKinds().contains(kind))
                return QStringLiteral("unknown kind \"%1\"; the kinds are %2")
                    .arg(kind, knownKinds().join(QStringLiteral(", ")));
        rules.allowedKinds = *kinds;
        return {};
    }
    if (key == QLatin1String("max-elements") || key == QLatin1String("max-gates") ||
        key == QLatin1String("max-gate-inputs")) {
        const auto n =
            value.isEmpty() || !value.at(0).isDigit() ? std::nullopt : parseDecimal(value);
        if (!n)
            return QStringLiteral("%1 needs a whole number (0 or more), not \"%2\"")
                .arg(key, value);
        (key == QLatin1String("max-elements") ? rules.maxElements
         : key == QLatin1String("max-gates")  ? rules.maxGates
                                              : rules.maxGateInputs) = *n;
        return {};
    }
    if (key == QLatin1String("required-points")) {
        const auto names = listOf(value);
        if (!names)
            return QStringLiteral("required-points needs point names separated by commas");
        rules.requiredPoints = *names;
        return {};
    }
    if (key == QLatin1String("negated-own-kind")) {
        if (value != QLatin1String("yes") && value != QLatin1String("no"))
            return QStringLiteral("negated-own-kind needs yes or no, not \"%1\"").arg(value);
        rules.negatedOwnKind = value == QLatin1String("yes");
        return {};
    }
    const bool general = key == QLatin1String("penalty");
    if (general || key.startsWith(QLatin1String("penalty "))) {
        // The key was already simplified, so "penalty   max-gates" arrives as "penalty max-gates",
        // and mid(8) drops the 8 characters of "penalty ".
        const QString rule = general ? QString() : key.mid(8).trimmed();
        if (!general && !kRuleSettings.contains(rule))
            return QStringLiteral("\"%1\" is no rule; a penalty is set for %2")
                .arg(rule, kRuleSettings.join(QStringLiteral(", ")));
        bool ok = false;
        const double points = value.toDouble(&ok);
        // The range test is negated so that NaN, which fails every comparison, is refused as well.
        if (!ok || !(points >= 0 && points <= 100))
            return QStringLiteral("a penalty is a number of points from 0 to 100, not \"%1\"")
                .arg(value);
        if (general)
            rules.penalty = points;
        else
            rules.penalties.insert(rule, points);
        return {};
    }
    return QStringLiteral("unknown setting \"%1\"; the settings are %2, negated-own-kind, "
                          "penalty and penalty RULE")
        .arg(key, kRuleSettings.join(QStringLiteral(", ")));
}

QString over(int count, const QString& what, int most) {
    return QStringLiteral("%1 %2, at most %3").arg(count).arg(what).arg(most);
}

} // namespace

std::optional<Rules> parseRules(const QByteArray& text, QString* error) {
    Rules rules;
    QStringList seen;
    const QStringList lines = QString::fromUtf8(csvUtf8(text)).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Without this, a byte-order mark at the start of the file would become part of the first
        // key.
        if (n == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // Everything from the first # onward is dropped, so a value can never contain #.
        const qsizetype comment = line.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // simplified collapses inner blanks, so differently spaced spellings of one key count as
        // the same key in the duplicate check.
        const QString key = (eq < 0 ? line : line.left(eq)).simplified();
        QString fault;
        // The value is everything after the first '=', so any later '=' signs stay part of it.
        if (eq < 0)
            fault = QStringLiteral("\"%1\" is not a setting: write NAME = VALUE").arg(line);
        else if (seen.contains(key))
            fault = QStringLiteral("%1 is set twice").arg(key);
        else
            fault = applySetting(key, line.mid(eq + 1).trimmed(), rules);
        if (!fault.isEmpty()) {
            *error = QStringLiteral("line %1: %2").arg(n + 1).arg(fault);
            return std::nullopt;
        }
        seen.append(key);
    }
    return rules;
}

std::vector<BrokenRule> brokenRules(const Rules& rules, const ElementCensus& census,
                                    const QStringList& pointNames) {
    std::vector<BrokenRule> broken;
    const auto add = [&](const char* rule, const QString& text) {
        const QString name = QLatin1String(rule);
        broken.push_back({name, text, rules.penaltyOf(name)});
    };
    if (rules.allowedKinds) {
        QStringList used;
        for (const auto& [kind, count] : census.kinds)
            if (kind != QLatin1String("INPUT") && kind != QLatin1String("OUTPUT") &&
                !rules.allowedKinds->contains(kind))
                used.append(QStringLiteral("%1 %2").arg(count).arg(kind));
        if (!used.isEmpty())
            add("allowed-kinds", QStringLiteral("uses ") + used.join(QStringLiteral(", ")));
    }
    // Each limit is checked only when the file set it. For example, 12 gates against max-gates =
    // 10 give "12 gates, at most 10".
    if (rules.maxElements && census.elements > *rules.maxElements)
        add("max-elements", over(census.elements, QStringLiteral("elements"), *rules.maxElements));
    if (rules.maxGates && census.gates > *rules.maxGates)
        add("max-gates", over(census.gates, QStringLiteral("gates"), *rules.maxGates));
    if (rules.maxGateInputs && census.widestGate > *rules.maxGateInputs)
        add("max-gate-inputs", QStringLiteral("a gate of %1 inputs, at most %2")
                                   .arg(census.widestGate)
                                   .arg(*rules.maxGateInputs));
    QStringList missing;
    // Required names are compared exactly, case included; an empty list never breaks the rule.
    for (const QString& name : rules.requiredPoints)
        if (!pointNames.contains(name))
            missing.append(QLatin1Char('"') + name + QLatin1Char('"'));
    if (!missing.isEmpty())
        add("required-points",
            QStringLiteral("no point named ") + missing.join(QStringLiteral(", ")));
    return broken;
}

} // namespace korvane::cli
