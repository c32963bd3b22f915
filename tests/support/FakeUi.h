#pragma once

#include "model/Seam.h"

#include <QMap>
#include <deque>
#include <functional>
#include <vector>

namespace korvane::test {

// A recording stand-in for the user: every message and question is kept, questions and file
// dialogs are answered from queues the test fills, the pointer and window frame are set by
// the test.
class FakeUi : public Prompts, public PlatformServices, public ViewHooks {
public:
    struct Shown {
        enum class Kind { Plain, Message, Question } kind;
        Window owner;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    std::vector<Shown> shown;
    std::deque<Answer> answers;                        // empty: questions are answered Cancel
    std::deque<std::optional<FileChoice>> openChoices; // empty: the dialog is cancelled
    std::deque<std::optional<FileChoice>> saveChoices;
    std::vector<QString> openFilters, saveFilters, openDefaultExts, saveDefaultExts;

    QPoint cursor{-10000, -10000}; // outside the window unless a test moves it
    QRect frame{100, 100, 720, 660};
    QSize client{708, 613};
    // Where Image1's top-left corner lies on the screen; unset: as on a Windows frame.
    std::optional<QPoint> imageOrigin;
    QList<QRect> screens{QRect(0, 0, 1280, 1024)};
    QString clipboard;
    QMap<QString, QString> settings;
    // Set: the settings store cannot be written, and every write reports this.
    std::optional<QString> settingsFailure;
    std::vector<QString> openedUrls;

    // Hooks
    bool selectionEnabled = false;
    int refreshCount = 0;
    bool editorShowing = false;
    QString caption;
    int layoutChanges = 0; // layoutWindow requests, each laying out for `client`
    bool showInfoEnabled = true;
    int balloonsHidden = 0;
    struct Balloon {
        QPoint at;
        QString title, description;
    };
    std::vector<Balloon> balloons;
    std::vector<int> popups; // the slot of each element menu, -1 for the empty-space menu
    std::vector<QPoint> popupPositions;
    int editorShows = 0;
    std::vector<int> renameRequests; // the slot of each rename dialog
    std::vector<int> propertiesShown;
    // Answers for the wizard when it is asked; leave empty for a cancelled wizard.
    std::function<std::optional<elProp>()> wizard;
    int aboutShown = 0;
    int closeRequests = 0;
    // Progress shown by long tasks: every update, and how many updates pass before the user
    // cancels (negative: never).
    std::vector<std::pair<qint64, qint64>> progressUpdates;
    int progressStarts = 0;
    int cancelProgressAfter = -1;

    // The last message text, or "" when none was shown.
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }

    void plainMessage(const QString& text) override;
    void message(Window owner, const QString& text, Icon icon) override;
    Answer ask(Window owner, const QString& text, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> chooseOpenFile(const QString& filter,
                                             const QString& defaultExt) override;
    std::optional<FileChoice> chooseSaveFile(const QString& filter,
                                             const QString& defaultExt) override;
    QPoint cursorPos() override { return cursor; }
    QRect mainWindowFrame() override { return frame; }
    QSize mainWindowClientSize() override { return client; }
    QPoint pointerOnImage(QPoint pointer) override {
        return imageOrigin ? pointer - *imageOrigin : ViewHooks::pointerOnImage(pointer);
    }
    QList<QRect> availableScreens() override { return screens; }
    QString clipboardText() override { return clipboard; }
    void setClipboardText(const QString& text) override { clipboard = text; }
    void openUrl(const QString& url) override { openedUrls.push_back(url); }
    std::optional<QString> settingValue(const QString& key) override;
    void setSettingValue(const QString& key, const QString& value) override;
    std::optional<QString> settingsError() override { return settingsFailure; }
    std::unique_ptr<FileHold> holdFile(const QString& path, QString* error) override;

    void selectionCommandsChanged(bool enabled) override { selectionEnabled = enabled; }
    void refreshConnections() override { ++refreshCount; }
    bool connectionsEditorShowing() override { return editorShowing; }
    void setCaption(const QString& c) override { caption = c; }
    void layoutWindow(std::span<const elProp> elements) override {
        ++layoutChanges;
        ViewHooks::layoutWindow(elements);
    }
    void setHoverTimerRunning(bool enabled) override { showInfoEnabled = enabled; }
    void showBalloon(QPoint at, const QString& title, const QString& description) override {
        balloons.push_back({at, title, description});
    }
    void hideBalloon() override { ++balloonsHidden; }
    void popupContextMenu(int slot, QPoint at) override {
        popups.push_back(slot);
        popupPositions.push_back(at);
    }
    void showConnectionsEditor() override {
        ++editorShows;
        editorShowing = true;
    }
    void hideConnectionsEditor() override { editorShowing = false; }
    void runRenameDialog(int slot) override { renameRequests.push_back(slot); }
    void showProperties(int slot) override { propertiesShown.push_back(slot); }
    std::optional<elProp> runWizard() override { return wizard ? wizard() : std::nullopt; }
    void showAbout() override { ++aboutShown; }
    std::unique_ptr<Progress> startProgress(const QString& text) override;
    void closeMainWindow() override { ++closeRequests; }
    struct Geometry {
        std::optional<int> left, top, width, height;
    };
    std::vector<Geometry> geometryChanges;
    void setMainWindowGeometry(std::optional<int> left, std::optional<int> top,
                               std::optional<int> width, std::optional<int> height) override {
        geometryChanges.push_back({left, top, width, height});
    }
};

} // namespace korvane::test
