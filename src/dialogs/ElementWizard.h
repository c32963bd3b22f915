#pragma once

#include "model/ElProp.h"
#include "model/Kinds.h"

#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korvane {

class Editor;
class UpDown;

// The element wizard: kind, input count and negation of a new element.
class ElementWizard : public QDialog {
    Q_OBJECT
public:
    ElementWizard(Editor& state, QWidget* parent);

    // Shows the wizard modally, starting on "Точка входа". On OK: the chosen element's kind,
    // name prefix, input count, output flag and negation; nullopt when cancelled.
    std::optional<elProp> run();

    // Designed controls; their objectNames are the designer's (GroupBox1, RadioButton1 ...,
    // CheckBox1, Label1, Edit1, UpDown1, Button1, Button2).
    QGroupBox* kindBox = nullptr;
    // One radio button per known kind, made from the kind table in the order of kKnownKinds;
    // its "kind" property holds the ElementKind it adds, which says whether the count and the
    // negation apply.
    std::vector<QRadioButton*> kindButtons;
    QRadioButton* kindButton(ElementKind kind) const;
    QGroupBox* parametersBox = nullptr;
    QCheckBox* negationCheck = nullptr;
    QLabel* countLabel = nullptr;
    QLineEdit* countEdit = nullptr;
    UpDown* countUpDown = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    void kindChosen(const QRadioButton* clicked);

private slots:
    void confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void reset();

    Editor& state_;
    std::optional<elProp> choice_;
};

} // namespace korvane
