/*
 * Builds the `grade` JUnit XML report. Each submission becomes a test suite, with a case for each
 * entry of its outputs, plus a rules case when a rules file was given. Cases are collected for
 * every submission first, so the totals for the root element are known before writing starts; a
 * stream writer must emit an element's attributes before its children. A case with failure text
 * fails, and it counts as an error instead when its submission could not be read.
 */
#include "GradeReports.h"

#include <QXmlStreamWriter>

namespace korvane::cli {

namespace {

// One test case: passed when `failure` is empty; `error` marks a submission that could not be
// read.
struct Case {
    QString name;
    QString failure; // the message
    QString details; // the element's text
    bool error = false;
};

std::vector<Case> casesOf(const GradeRun& run, const SubmissionGrade& grade) {
    const Reference& ref = run.reference;
    std::vector<Case> cases;
    for (std::size_t k = 0; k < grade.outputs.size(); ++k) {
        const QString& name = ref.outputs[qsizetype(k)];
        // The error flag is set on every case of an unreadable submission, so Counts files all of
        // them under errors rather than failures.
        Case c{QStringLiteral("output ") + name, {}, {}, !grade.readable()};
        const OutputGrade& output = grade.outputs[k];
        if (!grade.readable()) {
            c.failure = QStringLiteral("cannot be read: ") + grade.error;
        } else if (output.state != OutputGrade::State::Graded) {
            // An output that was not evaluated fails with the reason notGradedReason gives for it.
            c.failure = notGradedReason(output);
        } else if (output.matching < ref.plan.rows) {
            c.failure =
                QStringLiteral("%1 of %2 rows match").arg(output.matching).arg(ref.plan.rows);
            QStringList rows;
            for (const FailingRow& row : output.failures)
                rows.append(ref.rowLabel(row.row) + rowInputsText(ref, row.row) +
                            QStringLiteral(": expected %1, got %2")
                                .arg(int(row.expected))
                                .arg(row.settled ? QString::number(int(row.got))
                                                 : QStringLiteral("no settled level")));
            c.details = rows.join(QLatin1Char('\n'));
        }
        cases.push_back(c);
    }
    if (run.rulesPath) {
        Case c{QStringLiteral("rules"), {}, {}, !grade.readable()};
        QStringList broken;
        for (const BrokenRule& rule : grade.broken)
            broken.append(rule.rule + QStringLiteral(": ") + rule.text);
        // The rules case passes when the submission is readable and no rule is broken. Otherwise
        // the broken rules are joined with "; " into its message.
        if (!grade.readable())
            c.failure = QStringLiteral("cannot be read: ") + grade.error;
        else if (!broken.isEmpty())
            c.failure = broken.join(QStringLiteral("; "));
        cases.push_back(c);
    }
    return cases;
}

struct Counts {
    int tests = 0;
    int failures = 0;
    int errors = 0;
    void add(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            ++tests;
            if (!c.failure.isEmpty())
                ++(c.error ? errors : failures);
        }
    }
};

void writeCounts(QXmlStreamWriter& xml, const Counts& counts) {
    xml.writeAttribute(QStringLiteral("tests"), QString::number(counts.tests));
    xml.writeAttribute(QStringLiteral("failures"), QString::number(counts.failures));
    xml.writeAttribute(QStringLiteral("errors"), QString::number(counts.errors));
}

} // namespace

QByteArray gradeJunit(const GradeRun& run) {
    // Every suite is built before any XML is written, so the totals in total are complete when the
    // root's attributes go out.
    std::vector<std::vector<Case>> suites;
    Counts total;
    for (const SubmissionGrade& grade : run.grades) {
        suites.push_back(casesOf(run, grade));
        total.add(suites.back());
    }
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("testsuites"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("korvane-cli grade"));
    writeCounts(xml, total);
    for (std::size_t s = 0; s < suites.size(); ++s) {
        const SubmissionGrade& grade = run.grades[s];
        Counts counts;
        counts.add(suites[s]);
        xml.writeStartElement(QStringLiteral("testsuite"));
        xml.writeAttribute(QStringLiteral("name"), grade.path);
        writeCounts(xml, counts);
        // The skipped count is a constant 0, since every case here is decided as passed, failed or
        // an error.
        xml.writeAttribute(QStringLiteral("skipped"), QStringLiteral("0"));
        xml.writeStartElement(QStringLiteral("properties"));
        // writeEmptyElement leaves the property element open for attributes, so the next two
        // attributes belong to it. The writeEndElement after them closes properties.
        xml.writeEmptyElement(QStringLiteral("property"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("score"));
        // The score is printed with one decimal, for example 87.5.
        xml.writeAttribute(QStringLiteral("value"), QString::number(grade.score, 'f', 1));
        xml.writeEndElement();
        for (const Case& c : suites[s]) {
            xml.writeStartElement(QStringLiteral("testcase"));
            xml.writeAttribute(QStringLiteral("classname"), grade.path);
            xml.writeAttribute(QStringLiteral("name"), c.name);
            if (!c.failure.isEmpty()) {
                xml.writeStartElement(c.error ? QStringLiteral("error")
                                              : QStringLiteral("failure"));
                xml.writeAttribute(QStringLiteral("message"), c.failure);
                xml.writeAttribute(QStringLiteral("type"), c.error ? QStringLiteral("unreadable")
                                                                   : QStringLiteral("grade"));
                if (!c.details.isEmpty())
                    xml.writeCharacters(c.details);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

} // namespace korvane::cli
