#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace korvane {

class Editor;

// The modeless connections editor: a chooser of the current element, its candidate and
// connected drivers on the left, its candidate and connected loads on the right, and the
// window's opacity slider. Entries are element titles, mapped back to elements by text.
class ConnectionsEditor : public QDialog {
    Q_OBJECT
public:
    ConnectionsEditor(Editor& state, QWidget* parent);

    // Rebuilds the chooser and the lists for connectionsElement and applies alpha.
    void refresh();

    // Designed controls; their objectNames are the designer's (GroupBox1, ComboBox1, Label1,
    // ListBox1, Button1 ... TrackBar1).
    QGroupBox* elementBox = nullptr;
    QComboBox* elementChooser = nullptr;
    QLabel* inputLabel = nullptr;
    QListWidget* driverCandidates = nullptr;
    QPushButton* disconnectDriverButton = nullptr;
    QPushButton* connectDriverButton = nullptr;
    QLabel* connectedLabel = nullptr;
    QListWidget* connectedDrivers = nullptr;
    QLabel* outputLabel = nullptr;
    QListWidget* loadCandidates = nullptr;
    QPushButton* disconnectLoadButton = nullptr;
    QPushButton* connectLoadButton = nullptr;
    QListWidget* connectedLoads = nullptr;
    QPushButton* okButton = nullptr;
    QGroupBox* opacityBox = nullptr;
    QSlider* opacitySlider = nullptr;

public slots:
    void showChosenElement();
    void connectDriver();
    void disconnectDriver();
    void connectLoad();
    void disconnectLoad();
    void closeEditor();
    void applyOpacity();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void buildControls();
    // Slot of the first used element whose title is `title`, or -1.
    int elementByTitle(const QString& title) const;
    // The current element, or -1 when connectionsHighlight is no longer in use.
    int currentElement() const;
    // The element behind the chosen entry of `list`: -1 when nothing is chosen; -2 after the
    // "restart" warning for an entry that no longer maps to an element.
    int resolveChosen(const QListWidget* list);
    using WireOperation = void (*)(Editor&, int current, int chosen);
    // The path of the four arrow buttons: with a current element and an entry chosen in `list`,
    // `admits` (when given) may refuse first; then `wire` runs on the current element and the
    // entry's element, unless that is the current one or no longer exists, and the lists are
    // shown again.
    void wireChosen(const QListWidget* list, WireOperation wire,
                    bool (ConnectionsEditor::*admits)(int) const = nullptr);
    // True when the current element `c` has an input left for one more driver; else warns.
    bool hasFreeInput(int c) const;
    void showKeyCode(int virtualKey);

    Editor& state_;
};

} // namespace korvane
