#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace korvane {

// The windows that can own a message box.
enum class Window { Main, Rename, Properties, Wizard, Connections, About };

enum class Icon { None, Information, Warning, Error, Question };

enum class Buttons { Ok, YesNo, YesNoCancel };

enum class Answer { Ok, Yes, No, Cancel };

// A file picked in a file dialog; filterIndex counts the filter's entries from 1.
struct FileChoice {
    QString path;
    int filterIndex = 1;
};

// An item of a run-time context menu; a separator has caption "-" and tag 0.
struct MenuItemSpec {
    QString caption;
    QString shortcut;
    int tag = 0;
    friend bool operator==(const MenuItemSpec&, const MenuItemSpec&) = default;
};

// Hold on an open file (exclusive, or shared with readers for a file the user may only
// read); releasing it is destroying it.
class FileHold {
public:
    virtual ~FileHold() = default;
};

// A long task shown to the user, who may cancel it; it ends when destroyed.
class Progress {
public:
    virtual ~Progress() = default;
    // `done` of `total` units are finished; false once the user has cancelled.
    virtual bool update(qint64 done, qint64 total) = 0;
};

// Everything the core shows the user or asks of the machine. The editor implements it
// with Qt widgets; tests implement it with a recording fake.
class Ui {
public:
    virtual ~Ui() = default;

    // Plain message box: the application's title as caption, OK only.
    virtual void plainMessage(const QString& text) = 0;
    // Message box with the caption "Korvane" (programName), an icon and OK, owned by `owner`.
    virtual void message(Window owner, const QString& text, Icon icon) = 0;
    // Question box with the caption "Korvane"; answers Yes, No or Cancel.
    virtual Answer ask(Window owner, const QString& text, Icon icon, Buttons buttons) = 0;

    // Filters are written "Title|pattern|Title|pattern..."; nullopt when cancelled.
    virtual std::optional<FileChoice> chooseOpenFile(const QString& filter,
                                                     const QString& defaultExt) = 0;
    virtual std::optional<FileChoice> chooseSaveFile(const QString& filter,
                                                     const QString& defaultExt) = 0;

    // Pointer position on the screen.
    virtual QPoint cursorPos() = 0;
    // The main window's outer rectangle on the screen, frame included.
    virtual QRect mainWindowFrame() = 0;
    // The size of the main window's client area below the menu bar, which the scroll box and
    // the label are laid out in; the designed 708 x 613 unless a window says otherwise.
    virtual QSize mainWindowClientSize() { return {708, 613}; }
    // The pointer's place relative to the top-left corner of the drawing surface Image1 as it
    // lies when the scroll box is not scrolled. Without a window of its own: the place on a
    // standard Windows 10 frame at 96 dpi (8-pixel border, 31-pixel caption, 20-pixel menu
    // bar, 2-pixel scroll-box edge, Image1 at 3,3), the image 13 and 56 pixels from the
    // outer top-left corner.
    virtual QPoint pointerOnImage() {
        return cursorPos() - mainWindowFrame().topLeft() - QPoint(13, 56);
    }
    // The available areas (without task bars and docks) of the screens, the primary first;
    // empty when unknown.
    virtual QList<QRect> availableScreens() { return {}; }

    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString& text) = 0;

    // Shell "open" of a web address; failures are not reported.
    virtual void openUrl(const QString& url) = 0;

    // Per-user settings store (string values).
    virtual std::optional<QString> settingValue(const QString& key) = 0;
    virtual void setSettingValue(const QString& key, const QString& value) = 0;
    // Why the settings written since the last call could not be stored, in words for the
    // user (naming where they are kept); nullopt when they were.
    virtual std::optional<QString> settingsWriteError() { return std::nullopt; }

    // Opens `path` and holds it so that no other Korvane can open it (a file the user may only
    // read is held for reading: others may read it too). On failure returns
    // nullptr and sets `error` to a message naming the file and the reason.
    virtual std::unique_ptr<FileHold> holdFile(const QString& path, QString* error) = 0;

    // --- Hooks into the shell; the defaults do nothing. ---

    // Shows the progress of a long task with `text` and a cancel button, if it lasts; the
    // evaluation and drawing tick pauses meanwhile. Null where nothing is shown.
    virtual std::unique_ptr<Progress> startProgress(const QString& /*text*/) { return nullptr; }

    // The six selection commands of the main menu are enabled or disabled.
    virtual void selectionCommandsChanged(bool /*enabled*/) {}
    // The connections editor rebuilds its lists.
    virtual void refreshConnections() {}
    virtual bool connectionsEditorShowing() { return false; }
    // The main window's caption changes.
    virtual void setCaption(const QString& /*caption*/) {}
    // Scroll box, image or label sizes changed (see State).
    virtual void layoutChanged() {}
    // The hover timer ShowInfo is enabled or disabled.
    virtual void setHoverTimerRunning(bool /*enabled*/) {}
    virtual void showBalloon(QPoint /*screenPos*/, const QString& /*title*/,
                             const QString& /*description*/) {}
    virtual void hideBalloon() {}
    // Pops up the context menu at a screen point; the shell calls runContextItem on a choice.
    virtual void popupContextMenu(const std::vector<MenuItemSpec>& /*items*/,
                                  QPoint /*screenPos*/) {}
    // Shows the connections editor without blocking (brought to the front when showing).
    virtual void showConnectionsEditor() {}
    virtual void hideConnectionsEditor() {}
    // Modal dialogs of the shell.
    virtual void runRenameDialog(const QString& /*name*/) {}
    virtual void showProperties(int /*slot*/) {}
    // Runs the element wizard; on OK it has recorded the choice in wizardElement.
    virtual void runWizard() {}
    virtual void showAbout() {}
    // Moves or resizes the main window; an absent coordinate keeps its value.
    virtual void setMainWindowGeometry(std::optional<int> /*left*/, std::optional<int> /*top*/,
                                       std::optional<int> /*width*/,
                                       std::optional<int> /*height*/) {}
    // Closes the main window (runs its close query).
    virtual void closeMainWindow() {}
};

} // namespace korvane
