/*
 * Declares QtUi, the Qt implementation of the Ui interface; every public member overrides one of
 * Ui's. The members cover prompts, window and screen queries, clipboard, links, settings, the file
 * hold, progress, and the hooks through which the core drives the main window and its dialogs. Its
 * only state is the name of a settings file whose write failed, kept until settingsWriteError
 * reports it.
 */
#pragma once

#include "model/Ui.h"

class QWidget;

namespace korvane {

class TForm1;

// The Qt side of the seam: message boxes, file dialogs, pointer, clipboard, settings, the
// file hold and the shell's hooks, carried out on the six windows.
class QtUi : public Ui {
public:
    void plainMessage(const QString& text) override;
    void message(Window owner, const QString& text, Icon icon) override;
    Answer ask(Window owner, const QString& text, Icon icon, Buttons buttons) override;
    std::optional<FileChoice> chooseOpenFile(const QString& filter,
                                             const QString& defaultExt) override;
    std::optional<FileChoice> chooseSaveFile(const QString& filter,
                                             const QString& defaultExt) override;
    QPoint cursorPos() override;
    QRect mainWindowFrame() override;
    QSize mainWindowClientSize() override;
    QPoint pointerOnImage() override;
    QList<QRect> availableScreens() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void openUrl(const QString& url) override;
    // Gives nullopt for a key that was never stored.
    std::optional<QString> settingValue(const QString& key) override;
    void setSettingValue(const QString& key, const QString& value) override;
    // Gives the failure message once, then nullopt until another write fails.
    std::optional<QString> settingsWriteError() override;
    std::unique_ptr<FileHold> holdFile(const QString& path, QString* error) override;

    std::unique_ptr<Progress> startProgress(const QString& text) override; // QtProgress.cpp

    void selectionCommandsChanged(bool enabled) override;
    void refreshConnections() override;
    bool connectionsEditorShowing() override;
    void setCaption(const QString& caption) override;
    void layoutChanged() override;
    // Turns the pointer-rest timer on or off; turning it on while it runs does not restart it.
    void setHoverTimerRunning(bool enabled) override;
    void showBalloon(QPoint screenPos, const QString& title, const QString& description) override;
    void hideBalloon() override;
    void popupContextMenu(const std::vector<MenuItemSpec>& items, QPoint screenPos) override;
    void showConnectionsEditor() override;
    void hideConnectionsEditor() override;
    void runRenameDialog(const QString& name) override;
    void showProperties(int slot) override;
    void runWizard() override;
    void showAbout() override;
    // Any coordinate left empty keeps the window's current value.
    void setMainWindowGeometry(std::optional<int> left, std::optional<int> top,
                               std::optional<int> width, std::optional<int> height) override;
    void closeMainWindow() override;

private:
    // Static, because it reads only the forms and no member state.
    static QWidget* ownerWidget(Window owner);

    QString settingsFailedFile_; // the settings file of a write that failed, until reported
};

} // namespace korvane
