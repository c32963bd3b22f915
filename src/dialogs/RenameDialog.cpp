/*
 * Runs the modal rename dialog of one element slot. run checks and stores the slot and copies its
 * current name into the edit; the next non-spontaneous show puts the focus there with all the text
 * selected. OK passes the slot and the new text to confirmRename, and the dialog closes only when
 * that returns true.
 */
#include "RenameDialog.h"

#include "edit/Rename.h"
#include "session/Editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace korvane {

RenameDialog::RenameDialog(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Переименовать элемент"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(297, 87);

    nameLabel = new QLabel(QStringLiteral("Имя элемента:"), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    nameLabel->setGeometry(8, 8, 281, 13);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("Edit1"));
    nameEdit->setGeometry(8, 24, 281, 21);
    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("Button1"));
    okButton->setGeometry(133, 54, 75, 25);
    // The default button, so Enter in the edit triggers confirm.
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("О&тмена"), this);
    cancelButton->setObjectName(QStringLiteral("Button2"));
    cancelButton->setGeometry(214, 54, 75, 25);
    connect(okButton, &QPushButton::clicked, this, &RenameDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameDialog::run(int slot) {
    // Out-of-range slots leave slot_ and the edit untouched and show nothing.
    if (slot < 0 || slot >= kMaxElements)
        return;
    slot_ = slot;
    nameEdit->setText(state_.elements[slot].name);
    exec();
}

void RenameDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        nameEdit->setFocus();
        nameEdit->selectAll(); // typing replaces the old name
    }
}

void RenameDialog::confirm() {
    // When confirmRename refuses, the dialog stays open with the typed text for another try.
    if (confirmRename(state_, slot_, nameEdit->text()))
        accept();
}

} // namespace korvane
