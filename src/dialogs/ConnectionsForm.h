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
class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(Editor& state, QWidget* parent);

    // Rebuilds the chooser and the lists for connectionsElement and applies alpha.
    void RefreshConnections();

    // Designed controls, named as their components.
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* ListBox3 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* ListBox2 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QListWidget* ListBox4 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QSlider* TrackBar1 = nullptr;

public slots:
    void ComboBox1Change();
    void Button3Click();
    void Button1Click();
    void Button5Click();
    void Button4Click();
    void Button2Click();
    void TrackBar1Change();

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
    void FormKeyUp(int virtualKey);

    Editor& state_;
};

} // namespace korvane
