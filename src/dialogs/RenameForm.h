#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {

class Editor;

// The slot the rename dialog works on, -1 when no slot bears the name it was given.
extern int renameIndex;

// The rename dialog: opened with an element's name in Edit1; OK renames the slot bearing that
// name after the empty and duplicate checks.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(Editor& state, QWidget* parent);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    Editor& state_;
};

} // namespace korvane
