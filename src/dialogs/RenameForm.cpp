/*
 * Runs the rename dialog that finds its slot by name. The caller puts an element's name in Edit1.
 * Each non-spontaneous show looks that name up in the editor's elements and stores the first
 * matching slot in the global renameIndex. With no match, the dialog rejects itself as soon as
 * exec's loop runs. OK checks renameIndex again and hands it, with the new text, to confirmRename,
 * closing only when that succeeds.
 */
#include "RenameForm.h"

#include "app/Forms.h"
#include "edit/Rename.h"
#include "session/Editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace korvane {

// Stays -1 until a show finds the name; declared extern in the header.
int renameIndex = -1;

TForm2::TForm2(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    // Form2 points at the most recently built TForm2.
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Переименовать элемент"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(297, 87);

    Label1 = new QLabel(QStringLiteral("Имя элемента:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 281, 13);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 24, 281, 21);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(133, 54, 75, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("О&тмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(214, 54, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm2::FormShow() {
    Edit1->setFocus();
    Edit1->selectAll(); // typing replaces the old name
    // Cleared first, so a slot found on an earlier showing is never renamed.
    renameIndex = -1;
    const QString name = Edit1->text();
    // When two slots bear the same name, the lowest one is chosen.
    for (int slot = 0; slot < kMaxElements; ++slot) {
        if (state_.elements[slot].name == name) { // used or free
            renameIndex = slot;
            break;
        }
    }
    // Nothing bears the name: close as soon as the dialog's own loop runs.
    if (renameIndex == -1)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TForm2::Button1Click() {
    // renameIndex is a global; OK without a valid slot only rejects.
    if (renameIndex < 0 || renameIndex >= kMaxElements) {
        reject();
        return;
    }
    if (confirmRename(state_, renameIndex, Edit1->text()))
        accept();
}

void TForm2::Button2Click() {
    reject();
}

} // namespace korvane
