#pragma once

#include "app/Application.h"
#include "model/Seam.h"
#include "platform/qt/QtPlatformServices.h"
#include "platform/qt/QtViewHooks.h"
#include "support/FakeUi.h"

namespace korvane::test {

// The editor's real windows and hooks, with the user's side (messages, questions, file
// dialogs, pointer, clipboard, settings, browser) answered by a recording FakeUi.
class RecordingQtUi {
public:
    FakeUi fake;

    // The about box greets a first start modally; GUI tests start as returning users.
    RecordingQtUi() { fake.settings[QStringLiteral("aboutshowed")] = QStringLiteral("1"); }

    // The Qt parts see the window; the fake has none.
    operator EditorSeam() { // NOLINT: implicit on purpose
        return {Seam{fake, platform_, views}, {&platform_, &views}};
    }

private:
    // The machine as the editor reaches it, but for what the user would do or see.
    class Platform : public QtPlatformServices {
    public:
        explicit Platform(FakeUi& fake) : fake_(fake) {}
        QPoint cursorPos() override { return fake_.cursor; }
        QString clipboardText() override { return fake_.clipboard; }
        void setClipboardText(const QString& text) override { fake_.clipboard = text; }
        void openUrl(const QString& url) override { fake_.openUrl(url); }
        std::optional<QString> settingValue(const QString& key) override {
            return fake_.settingValue(key);
        }
        void setSettingValue(const QString& key, const QString& value) override {
            fake_.setSettingValue(key, value);
        }

    private:
        FakeUi& fake_;
    };

    Platform platform_{fake};

public:
    QtViewHooks views; // the real windows, for a test that drives them as the core would
};

} // namespace korvane::test
