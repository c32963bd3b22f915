/*
 * Carries out `grade`. It reads the optional rules file, expands the named submissions into files
 * and reads the reference, which is the first file named. It then grades every submission on
 * parallel threads, prints the summary and writes each requested report. Results keep the order in
 * which the submissions were found, because each worker writes only into the slot of the index it
 * drew.
 */
#include "GradeCommand.h"

#include "ErrorOutput.h"
#include "GradeReports.h"
#include "SharedFileRead.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <thread>

namespace korvane::cli {

namespace {

// The submissions named: files as they are, folders searched (with their subfolders) for
// .kvb and .kvs files in name order; the reference is never its own submission.
QStringList submissionsOf(const QStringList& names, const QString& reference) {
    // Comparing canonical paths skips the reference inside a folder even when it is reached
    // through another spelling of its path. A file named directly is always kept as given.
    const QString referencePath = QFileInfo(reference).canonicalFilePath();
    QStringList paths;
    for (const QString& name : names) {
        if (!QFileInfo(name).isDir()) {
            paths.append(name);
            continue;
        }
        QStringList found;
        QDirIterator it(name, {QStringLiteral("*.kvb"), QStringLiteral("*.kvs")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).canonicalFilePath() != referencePath)
                found.append(path);
        }
        // Each folder's findings are sorted on their own, so the folders still come in the order
        // they were named.
        std::sort(found.begin(), found.end());
        paths += found;
    }
    return paths;
}

std::vector<SubmissionGrade> gradeAll(const Reference& reference, const Rules& rules,
                                      const QStringList& paths, bool yes) {
    std::vector<SubmissionGrade> grades(std::size_t(paths.size()));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each pass claims the next unclaimed index from the shared counter, so every submission
        // is graded exactly once, by whichever thread draws it.
        for (std::size_t k; (k = next++) < grades.size();)
            grades[k] = gradeSubmission(reference, rules, paths[qsizetype(k)], yes);
    };
    // hardware_concurrency may report 0, hence the floor of 1. For example, 3 submissions on 8
    // cores give 3 workers; the caller is one of them, so only 2 threads are started.
    const std::size_t workers =
        std::min<std::size_t>(grades.size(), std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::jthread> threads;
    for (std::size_t k = 1; k < workers; ++k)
        threads.emplace_back(work);
    work();
    return grades;
}

bool writeReport(const QString& path, const QByteArray& text, std::ostream& err) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier report in place. A short write also counts as a failure.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    printError(err, QStringLiteral("error: cannot write \"%1\": %2").arg(path, file.errorString()));
    return false;
}

} // namespace

int runGrade(const CommandLine& cmd, std::ostream& out, std::ostream& err) {
    Rules rules;
    if (cmd.rules) {
        const auto text = readSharedFile(*cmd.rules, err);
        if (!text)
            return ExitFileError;
        QString error;
        const auto parsed = parseRules(*text, &error);
        if (!parsed)
            return usageError(err, *cmd.rules + QStringLiteral(": ") + error);
        rules = *parsed;
    }
    const QString& referencePath = cmd.files.constFirst();
    const QStringList paths = submissionsOf(cmd.files.mid(1), referencePath);
    // This is checked before the reference is read, so a set of empty folders is reported without
    // evaluating the reference.
    if (paths.isEmpty())
        return usageError(err, QStringLiteral("no submission: the folders hold no .kvb or .kvs "
                                              "file"));
    int code = ExitOk;
    const auto reference =
        readReference(referencePath, {cmd.yes, cmd.seed, cmd.inputs}, err, &code);
    if (!reference)
        return code;

    const GradeRun run{*reference, cmd.rules, gradeAll(*reference, rules, paths, cmd.yes)};
    writeGradeSummary(run, out);
    // The summary is flushed so that it is out before any message the report writers print on err.
    out.flush();
    bool written = true;
    if (cmd.json)
        written &= writeReport(*cmd.json, gradeJson(run), err);
    if (cmd.junit)
        written &= writeReport(*cmd.junit, gradeJunit(run), err);
    if (cmd.csv)
        written &= writeReport(*cmd.csv, gradebookCsv(run), err);
    return written ? ExitOk : ExitFileError;
}

} // namespace korvane::cli
