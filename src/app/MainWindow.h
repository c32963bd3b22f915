#pragma once

#include "model/ViewHooks.h"
#include "sim/NetlistCache.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;

namespace korvane {

class Editor;
class SchemeImage;
class OuterGeometry;
class RenameDialog;
class PropertiesDialog;
class ElementWizard;
class ConnectionsEditor;
class AboutBox;
struct Command;
struct MenuEntry;

// The main window: the scroll box with the drawing surface, the link label, the two timers
// and the main menu. Its handlers hand every command to the core.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Editor& state);

    Editor& state() { return state_; }
    // The main menu item with this component name (N6, N22, Удалить, ...).
    QAction* menuItem(const QString& name) const;
    QScrollArea* scrollBox() const { return scrollBox_; }
    SchemeImage* image() const { return image_; }
    QLabel* linkLabel() const { return linkLabel_; }
    QTimer* drawTimer() const { return drawTimer_; }
    QTimer* hoverTimer() const { return hoverTimer_; }
    // The window's dialogs, created with it and shown on demand.
    RenameDialog* renameDialog() const { return renameDialog_; }
    PropertiesDialog* propertiesDialog() const { return propertiesDialog_; }
    ElementWizard* wizard() const { return wizard_; }
    ConnectionsEditor* connectionsEditor() const { return connectionsEditor_; }
    AboutBox* aboutBox() const { return aboutBox_; }

    // Lays the scroll box, the image and the label out again for the client area and the
    // elements in use; the image keeps its size between these moments.
    void layoutWindow();
    // Where they lie now: the designed window's layout until the first layoutWindow.
    const WindowLayout& layout() const { return layout_; }
    // The area under the menu bar that the scroll box and the label are laid out in.
    QSize clientSize() const;
    // The window's outer rectangle, frame included, as it is (or is about to be) on screen.
    QRect outerGeometry() const;
    void setOuterGeometry(const QRect& frame);
    // A screen point relative to image_'s top-left corner as it lies when not scrolled.
    QPoint pointOnImage(QPoint global) const;
    // True while the window's first show event reads the settings (it is not on screen yet).
    bool isInFirstShow() const { return inFirstShow_; }
    // Runs `then` from the event loop once the window is first on screen.
    void whenOnScreen(std::function<void()> then);
    void setSelectionCommandsEnabled(bool enabled);
    void setConnectionStyleChecks(int style);
    // The element menu of `slot`, or the empty-space menu for -1; runs the chosen command.
    void popupContextMenu(int slot, QPoint screenPos);

public slots:
    // The draw timer's work: one evaluation pass, then a repaint.
    void tick();

private slots:
    void showBalloon();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    // Gives the scroll box, the image and the label the places in layout_.
    void applyLayout();
    // Ctrl+wheel zooms, one step per wheel notch; returns false when the wheel should scroll.
    bool wheelZoom(QWheelEvent* event);
    // Builds a menu and its submenus from the main menu's layout.
    void fillMenu(QMenu* menu, const MenuEntry& layout);
    // The main-menu item of a command; it runs the command, an element command on the selected
    // element.
    QAction* addCommand(const Command& command);
    void openHomePage();

    Editor& state_;
    NetlistCache netlist_; // the evaluation's compiled table, kept from tick to tick
    WindowLayout layout_;
    QScrollArea* scrollBox_ = nullptr;
    QWidget* scrollContents_ = nullptr;
    SchemeImage* image_ = nullptr;
    QLabel* linkLabel_ = nullptr;
    QTimer* drawTimer_ = nullptr;
    QTimer* hoverTimer_ = nullptr;
    OuterGeometry* outer_ = nullptr;
    QActionGroup* styleGroup_ = nullptr;
    RenameDialog* renameDialog_ = nullptr;
    PropertiesDialog* propertiesDialog_ = nullptr;
    ElementWizard* wizard_ = nullptr;
    ConnectionsEditor* connectionsEditor_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
    bool shownOnce_ = false;
    bool inFirstShow_ = false;
    int wheelZoomDelta_ = 0; // wheel turn not yet worth a whole notch
};

} // namespace korvane
