#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {

class Editor;

// The rename dialog of one element: OK renames it after the empty and duplicate checks and
// records the change; Cancel changes nothing.
class RenameDialog : public QDialog {
    Q_OBJECT
public:
    RenameDialog(Editor& state, QWidget* parent);

    // Shows the dialog modally for the element in `slot`, its name ready to be typed over.
    void run(int slot);

    // Designed controls; their objectNames are the designer's (Label1, Edit1, Button1, Button2).
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private slots:
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Editor& state_;
    int slot_ = -1;
};

} // namespace korvane
