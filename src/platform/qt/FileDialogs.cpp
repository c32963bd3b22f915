/*
 * Turns "Title|patterns" filter strings into Qt name filters and runs the open and save dialogs
 * with them, returning the chosen path and the filter's 1-based index. SaveFileDialog keeps the
 * raw filter and its converted list side by side so that a chosen Qt filter string maps back to an
 * index. That index's extension becomes the default suffix whenever the selection changes.
 * accept() keeps the dialog open while the chosen folder is missing.
 */
#include "FileDialogs.h"

#include "files/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

namespace korvane {

namespace {
// The file dialog's own look on every platform but Windows, where the native one fits.
void useOwnLook([[maybe_unused]] QFileDialog& dialog) {
#ifndef _WIN32
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
#endif
}

int indexOf(const QStringList& nameFilters, const QString& chosen) {
    // indexOf gives -1 for an unknown filter, so max(1, 0) counts it as the first; the second
    // entry gives 1 + 1 = 2.
    return std::max(1, static_cast<int>(nameFilters.indexOf(chosen)) + 1);
}
} // namespace

QStringList toQtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Titles and patterns are taken in pairs; a trailing title without patterns is dropped. For
    // example, "Levels|*.kvb|All|*.*" gives "Levels (*.kvb)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        out << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(QLatin1Char(' ')));
    }
    return out;
}

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& filter)
    : QFileDialog(parent), filter_(filter), nameFilters_(toQtNameFilters(filter)) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    useOwnLook(*this);
    setNameFilters(nameFilters_);
    connect(this, &QFileDialog::filterSelected, this, &SaveFileDialog::followFilter);
    // filterSelected fires only on a change, so the initial filter's suffix is set here; mid(1)
    // drops the extension's first character.
    followFilter(selectedNameFilter());
}

int SaveFileDialog::chosenFilterIndex() const {
    return indexOf(nameFilters_, selectedNameFilter());
}

void SaveFileDialog::followFilter(const QString& nameFilter) {
    // The dialog appends the default suffix to a name without a dot, before it checks whether
    // the file exists.
    setDefaultSuffix(filterExtension(filter_, indexOf(nameFilters_, nameFilter)).mid(1));
}

void SaveFileDialog::accept() {
    const QStringList files = selectedFiles();
    if (!files.isEmpty()) {
        const QFileInfo chosen(files.constFirst());
        // A chosen folder passes, so Qt can step into it; only a file name whose parent folder is
        // missing is stopped.
        if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
            // Qt's own words, translated with the rest of the dialog.
            const QString text = QCoreApplication::translate(
                "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory "
                               "name was given.");
            QMessageBox::warning(this, windowTitle(),
                                 text.arg(QDir::toNativeSeparators(chosen.absolutePath())));
            // Returning without calling QFileDialog::accept keeps the dialog open for another
            // name.
            return;
        }
    }
    QFileDialog::accept();
}

std::optional<FileChoice> runOpenDialog(QWidget* owner, const QString& filter) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile); // the file and its folder must exist
    useOwnLook(dialog);
    const QStringList nameFilters = toQtNameFilters(filter);
    dialog.setNameFilters(nameFilters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileChoice{dialog.selectedFiles().constFirst(),
                      indexOf(nameFilters, dialog.selectedNameFilter())};
}

std::optional<FileChoice> runSaveDialog(QWidget* owner, const QString& filter) {
    SaveFileDialog dialog(owner, filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileChoice{dialog.selectedFiles().constFirst(), dialog.chosenFilterIndex()};
}

} // namespace korvane
