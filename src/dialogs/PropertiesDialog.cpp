/*
 * Builds the read-only properties dialog of one element, keeping the designer's object names on
 * controls with readable member names. showFor copies the chosen slot's name, its kind text from
 * propertiesKindText, its input count and its output flag into the display controls, then runs
 * exec. OK is wired straight to accept, as nothing is edited.
 */
#include "PropertiesDialog.h"

#include "edit/Rename.h"
#include "session/Editor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvane {

namespace {
// Every label has height 17; callers give its name, text, position and width.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top,
              int width) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(left, top, width, 17);
    return l;
}
} // namespace

PropertiesDialog::PropertiesDialog(Editor& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Свойства элемента"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(290, 265);

    frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("GroupBox1"));
    frame->setGeometry(8, 8, 274, 210);
    nameLabel = label(frame, "Label1", QStringLiteral("Имя элемента:"), 16, 16, 240);
    nameEdit = new QLineEdit(frame);
    nameEdit->setObjectName(QStringLiteral("Edit1"));
    nameEdit->setGeometry(16, 36, 242, 21);
    // Read-only yet still selectable, so the name can be copied.
    nameEdit->setReadOnly(true);
    kindLabel = label(frame, "Label2", QStringLiteral("Тип элемента:"), 16, 76, 136);
    // Placeholder text, replaced on every showFor.
    kindText = label(frame, "Label3", QStringLiteral("___"), 156, 76, 102);
    countLabel = label(frame, "Label4", QStringLiteral("Количество входов:"), 16, 116, 136);
    countText = label(frame, "Label5", QStringLiteral("___"), 156, 116, 102);
    outputLabel = label(frame, "Label6", QStringLiteral("Есть выход:"), 16, 156, 136);
    outputText = label(frame, "Label7", QStringLiteral("______"), 156, 156, 102);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("Button1"));
    okButton->setGeometry(107, 230, 75, 25);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
}

void PropertiesDialog::showFor(int slot) {
    // Out-of-range slots return before any control changes or the dialog shows.
    if (slot < 0 || slot >= kMaxElements)
        return;
    const elProp& e = state_.elements[slot];
    nameEdit->setText(e.name);
    kindText->setText(propertiesKindText(e));
    countText->setText(QString::number(e.inputCount));
    outputText->setText(e.hasOutput ? QStringLiteral("Да") : QStringLiteral("Нет"));
    exec();
}

} // namespace korvane
