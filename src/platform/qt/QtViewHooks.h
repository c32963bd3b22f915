/*
 * Declares QtViewHooks, which joins the core's ViewHooks interface with MainWindowUser; its
 * implementations reach the main window through window(). The overrides fall into groups: window
 * geometry and layout, command state and caption, the pointer's balloon and menu, and the dialogs.
 */
#pragma once

#include "MainWindowUser.h"
#include "model/ViewHooks.h"

namespace korvane {

// The core's hooks carried out on the main window and its dialogs.
class QtViewHooks : public ViewHooks, public MainWindowUser {
public:
    QRect mainWindowFrame() override;
    // Takes a point in screen coordinates and gives the same point on the image.
    QPoint pointerOnImage(QPoint pointer) override;
    void setMainWindowGeometry(std::optional<int> left, std::optional<int> top,
                               std::optional<int> width, std::optional<int> height) override;
    void closeMainWindow() override;
    void layoutWindow(std::span<const elProp> elements) override;
    WindowLayout windowLayout() const override;

    void selectionCommandsChanged(bool enabled) override;
    void setCaption(const QString& caption) override;
    void refreshConnections() override;

    void setHoverTimerRunning(bool enabled) override;
    void showBalloon(QPoint screenPos, const QString& title, const QString& description) override;
    void hideBalloon() override;
    void popupContextMenu(int slot, QPoint screenPos) override;

    void showConnectionsEditor() override;
    void hideConnectionsEditor() override;
    bool connectionsEditorShowing() override;
    void runRenameDialog(int slot) override;
    void showProperties(int slot) override;
    // Gives the wizard's element, or nullopt when none comes back.
    std::optional<elProp> runWizard() override;
    void showAbout() override;
};

} // namespace korvane
