#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {

class Editor;

// The properties dialog: name, kind, input count and output of one element, read-only.
class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PropertiesDialog(Editor& state, QWidget* parent);

    // Fills the dialog for the element in `slot` and shows it modally.
    void showFor(int slot);

    // Designed controls; their objectNames are the designer's (GroupBox1, Label1, Edit1 ...).
    QGroupBox* frame = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* kindLabel = nullptr;
    QLabel* kindText = nullptr;
    QLabel* countLabel = nullptr;
    QLabel* countText = nullptr;
    QLabel* outputLabel = nullptr;
    QLabel* outputText = nullptr;
    QPushButton* okButton = nullptr;

private:
    Editor& state_;
};

} // namespace korvane
