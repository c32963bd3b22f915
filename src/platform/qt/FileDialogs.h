#pragma once

#include "model/Prompts.h"

#include <QFileDialog>

namespace korvane {

// "Title|*.a;*.b|Other|*.*" as a Qt name-filter list. "*.*" becomes "*", which also lists
// names without a dot (on Windows "*.*" means every file; elsewhere it needs a dot).
QStringList toQtNameFilters(const QString& filter);

// The save dialog: ask before overwriting, the folder must exist. A name typed without
// extension gets the chosen filter's extension before the overwrite question is asked, so
// that a bare "t" over an existing "t.kvb" is asked about.
class SaveFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // `filter` is written "Title|pattern|Title|pattern...".
    SaveFileDialog(QWidget* parent, const QString& filter);

    // The entry of the filter chosen, counted from 1.
    int chosenFilterIndex() const;
    void accept() override;

private:
    void followFilter(const QString& nameFilter);

    QString filter_;
    QStringList nameFilters_;
};

// Runs the open or the save dialog over `owner`; nullopt when cancelled.
std::optional<FileChoice> runOpenDialog(QWidget* owner, const QString& filter);
std::optional<FileChoice> runSaveDialog(QWidget* owner, const QString& filter);

} // namespace korvane
