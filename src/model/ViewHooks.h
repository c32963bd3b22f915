#pragma once

#include "ElProp.h"
#include "WindowLayout.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace korvane {

// The editor's windows as the core sees them: the main window's place and layout, changes
// the views show, the hover balloon, the context menu and the program's own dialogs. The
// hooks do nothing by default and lay out the designed client area, so a program without
// windows implements only the frame.
class ViewHooks {
public:
    virtual ~ViewHooks() = default;

    // --- The main window ---

    // The main window's outer rectangle on the screen, frame included.
    virtual QRect mainWindowFrame() = 0;
    // The screen point `pointer` relative to the top-left corner of the drawing surface Image1
    // as it lies when the scroll box is not scrolled. Without a window of its own: the place
    // on a standard Windows 10 frame at 96 dpi (8-pixel border, 31-pixel caption, 20-pixel
    // menu bar, 2-pixel scroll-box edge, Image1 at 3,3), the image 13 and 56 pixels from the
    // outer top-left corner.
    virtual QPoint pointerOnImage(QPoint pointer) {
        return pointer - mainWindowFrame().topLeft() - QPoint(13, 56);
    }
    // Moves or resizes the main window; an absent coordinate keeps its value.
    virtual void setMainWindowGeometry(std::optional<int> /*left*/, std::optional<int> /*top*/,
                                       std::optional<int> /*width*/,
                                       std::optional<int> /*height*/) {}
    // Closes the main window (runs its close query).
    virtual void closeMainWindow() {}

    // --- The main window's layout ---

    // Lays the main window out again from its client area and the elements in use
    // (windowLayoutFor); the layout, and so the image size, changes only at this request.
    // Without a window: the client area mainWindowClientSize gives.
    virtual void layoutWindow(std::span<const elProp> elements) {
        layout_ = windowLayoutFor(mainWindowClientSize(), elements);
    }
    // The layout as the last request left it; the designed window's before the first.
    virtual WindowLayout windowLayout() const { return layout_; }
    // The client area below the menu bar that a window-less layout uses: the designed one.
    virtual QSize mainWindowClientSize() { return {708, 613}; }

    // --- Changes the views show ---

    // The six selection commands of the main menu are enabled or disabled.
    virtual void selectionCommandsChanged(bool /*enabled*/) {}
    // The main window's caption changes.
    virtual void setCaption(const QString& /*caption*/) {}
    // The connections editor rebuilds its lists.
    virtual void refreshConnections() {}

    // --- Hover balloon and context menu ---

    // The hover timer ShowInfo is enabled or disabled.
    virtual void setHoverTimerRunning(bool /*enabled*/) {}
    virtual void showBalloon(QPoint /*screenPos*/, const QString& /*title*/,
                             const QString& /*description*/) {}
    virtual void hideBalloon() {}
    // Pops up the element menu of `slot`, or the empty-space menu when `slot` is -1, at a
    // screen point; the shell runs the chosen item's command, then contextCommandDone.
    virtual void popupContextMenu(int /*slot*/, QPoint /*screenPos*/) {}

    // --- The program's own dialogs ---

    // Shows the connections editor without blocking (brought to the front when showing).
    virtual void showConnectionsEditor() {}
    virtual void hideConnectionsEditor() {}
    virtual bool connectionsEditorShowing() { return false; }
    // Modal dialogs.
    // The rename dialog for the element in `slot`; it renames and records the change itself.
    virtual void runRenameDialog(int /*slot*/) {}
    virtual void showProperties(int /*slot*/) {}
    // Runs the element wizard: on OK the chosen element's kind, name prefix, input count,
    // output flag and negation; nullopt when cancelled.
    virtual std::optional<elProp> runWizard() { return std::nullopt; }
    virtual void showAbout() {}

private:
    WindowLayout layout_;
};

} // namespace korvane
