#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korvane {

class Editor;
class UpDown;

// The element wizard: kind, input count and negation of a new element. OK records the choice
// in wizardElement; Cancel records nothing.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(Editor& state, QWidget* parent);

    // Designed controls, named as their components. A radio button's "kind" property holds the
    // ElementKind it adds; the kind says whether the count and the negation apply.
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    UpDown* UpDown1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void RadioButton1Click(const QRadioButton* clicked);

public slots:
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void FormShow();

    Editor& state_;
};

} // namespace korvane
