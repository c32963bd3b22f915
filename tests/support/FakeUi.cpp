/*
 * Implements FakeUi's recording side. Each prompt or file-dialog call appends what it was given to
 * a vector, then takes the next answer from the front of the queue the test filled. An empty queue
 * gives Cancel or no file. Settings use an in-memory map, holdFile uses the real file lock, and
 * progress updates are recorded and cancelled after a set count.
 */
#include "FakeUi.h"

#include "platform/os/FileLock.h"

namespace korvane::test {

void FakeUi::plainMessage(const QString& text) {
    shown.push_back({Shown::Kind::Plain, Window::Main, text, Icon::None, Buttons::Ok});
}

void FakeUi::message(Window owner, const QString& text, Icon icon) {
    shown.push_back({Shown::Kind::Message, owner, text, icon, Buttons::Ok});
}

Answer FakeUi::ask(Window owner, const QString& text, Icon icon, Buttons buttons) {
    shown.push_back({Shown::Kind::Question, owner, text, icon, buttons});
    if (answers.empty())
        return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<FileChoice> FakeUi::chooseOpenFile(const QString& filter, const QString& defaultExt) {
    openFilters.push_back(filter);
    openDefaultExts.push_back(defaultExt);
    if (openChoices.empty())
        return std::nullopt;
    auto c = openChoices.front();
    openChoices.pop_front();
    return c;
}

// Queue entries are optional, so a test can put a cancelled dialog between chosen files.
std::optional<FileChoice> FakeUi::chooseSaveFile(const QString& filter, const QString& defaultExt) {
    saveFilters.push_back(filter);
    saveDefaultExts.push_back(defaultExt);
    if (saveChoices.empty())
        return std::nullopt;
    auto c = saveChoices.front();
    saveChoices.pop_front();
    return c;
}

// Checking contains separates a missing key from one stored with an empty value.
std::optional<QString> FakeUi::settingValue(const QString& key) {
    if (!settings.contains(key))
        return std::nullopt;
    return settings.value(key);
}

// Writes succeed even when settingsFailure is set; that failure only shows through settingsError.
void FakeUi::setSettingValue(const QString& key, const QString& value) {
    settings[key] = value;
}

std::unique_ptr<FileHold> FakeUi::holdFile(const QString& path, QString* error) {
    return LockedFile::open(path, LockedFile::Mode::Hold, error);
}

std::unique_ptr<Progress> FakeUi::startProgress(const QString&) {
    struct Recorder : Progress {
        // Holds a reference, so the FakeUi must outlive the returned progress.
        FakeUi& ui;
        explicit Recorder(FakeUi& u) : ui(u) {}
        bool update(qint64 done, qint64 total) override {
            ui.progressUpdates.emplace_back(done, total);
            // With cancelProgressAfter 2, the first two updates return true and the third (size 3
            // > 2) returns false. A value of 0 cancels at the first update.
            return ui.cancelProgressAfter < 0 ||
                   int(ui.progressUpdates.size()) <= ui.cancelProgressAfter;
        }
    };
    ++progressStarts;
    return std::make_unique<Recorder>(*this);
}

} // namespace korvane::test
