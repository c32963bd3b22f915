#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {

class Editor;

// The properties dialog: name, kind, input count and output of one element, read-only.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3(Editor& state, QWidget* parent);

    // Fills the dialog for the slot and shows it modally.
    void showProperties(int slot);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();

private:
    Editor& state_;
};

} // namespace korvane
