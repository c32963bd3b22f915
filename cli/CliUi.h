#pragma once

#include "model/Seam.h"

#include <ostream>

namespace korvane::cli {

// The seam for the command line: messages go to the error stream, the text reader's version
// question is answered by --yes, dialogs are never shown (a file dialog counts as cancelled),
// nothing is read from or written to the user's settings or clipboard.
class CliUi : public Prompts, public PlatformServices, public ViewHooks {
public:
    CliUi(std::ostream& err, bool answerYes) : err_(err), answerYes_(answerYes) {}

    void plainMessage(const QString& text) override;
    void message(Window owner, const QString& text, Icon icon) override;
    Answer ask(Window owner, const QString& text, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> chooseOpenFile(const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<FileChoice> chooseSaveFile(const QString&, const QString&) override {
        return std::nullopt;
    }
    QPoint cursorPos() override { return {-10000, -10000}; }
    // The designed main window, so that the layout values are those of a fresh editor.
    QRect mainWindowFrame() override { return {0, 0, 720, 612}; }
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString&) override {}
    void openUrl(const QString&) override {}
    std::optional<QString> settingValue(const QString&) override { return std::nullopt; }
    void setSettingValue(const QString&, const QString&) override {}
    // A written file is not held: the command ends right after writing it.
    std::unique_ptr<FileHold> holdFile(const QString& path, QString* error) override;

private:
    void print(const QString& text, Icon icon);

    std::ostream& err_;
    bool answerYes_;
};

} // namespace korvane::cli
