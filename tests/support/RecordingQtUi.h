#pragma once

#include "platform/qt/QtUi.h"
#include "support/FakeUi.h"

namespace korvane::test {

// The editor's real windows and hooks, with the user's side (messages, questions, file
// dialogs, pointer, clipboard, settings, browser) answered by a recording FakeUi.
class RecordingQtUi : public QtUi {
public:
    FakeUi fake;

    // The about box greets a first start modally; GUI tests start as returning users.
    RecordingQtUi() { fake.settings[QStringLiteral("aboutshowed")] = QStringLiteral("1"); }

    void plainMessage(const QString& text) override { fake.plainMessage(text); }
    void message(Window owner, const QString& text, Icon icon) override {
        fake.message(owner, text, icon);
    }
    Answer ask(Window owner, const QString& text, Icon icon, Buttons buttons) override {
        return fake.ask(owner, text, icon, buttons);
    }
    std::optional<FileChoice> chooseOpenFile(const QString& f, const QString& e) override {
        return fake.chooseOpenFile(f, e);
    }
    std::optional<FileChoice> chooseSaveFile(const QString& f, const QString& e) override {
        return fake.chooseSaveFile(f, e);
    }
    QPoint cursorPos() override { return fake.cursor; }
    QString clipboardText() override { return fake.clipboard; }
    void setClipboardText(const QString& text) override { fake.clipboard = text; }
    void openUrl(const QString& url) override { fake.openUrl(url); }
    std::optional<QString> settingValue(const QString& key) override {
        return fake.settingValue(key);
    }
    void setSettingValue(const QString& key, const QString& value) override {
        fake.setSettingValue(key, value);
    }
};

} // namespace korvane::test
