/*
 * Builds the read-only element properties dialog with the designer's control names, fills it from
 * one slot of the editor's elements and shows it modally. The constructor stores the dialog in
 * Form3 and lays out fixed-pixel labels. showProperties overwrites the placeholder labels and runs
 * exec, and Button1Click just accepts.
 */
#include "PropForm.h"

#include "app/Forms.h"
#include "edit/Rename.h"
#include "session/Editor.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvane {

namespace {
// Every label has the fixed height 17; only the name, text, position and width vary.
QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top,
              int width) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(left, top, width, 17);
    return l;
}
} // namespace

TForm3::TForm3(Editor& state, QWidget* parent) : QDialog(parent), state_(state) {
    // Form3 points at the most recently built TForm3.
    Form3 = this;
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Свойства элемента"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(290, 265);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 8, 274, 210);
    Label1 = label(GroupBox1, "Label1", QStringLiteral("Имя элемента:"), 16, 16, 240);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(16, 36, 242, 21);
    Edit1->setReadOnly(true);
    Label2 = label(GroupBox1, "Label2", QStringLiteral("Тип элемента:"), 16, 76, 136);
    // The underscores stay only until showProperties writes the kind text.
    Label3 = label(GroupBox1, "Label3", QStringLiteral("___"), 156, 76, 102);
    Label4 = label(GroupBox1, "Label4", QStringLiteral("Количество входов:"), 16, 116, 136);
    Label5 = label(GroupBox1, "Label5", QStringLiteral("___"), 156, 116, 102);
    Label6 = label(GroupBox1, "Label6", QStringLiteral("Есть выход:"), 16, 156, 136);
    Label7 = label(GroupBox1, "Label7", QStringLiteral("______"), 156, 156, 102);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(107, 230, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::showProperties(int slot) {
    // A slot outside 0..kMaxElements-1 changes no label and shows nothing.
    if (slot < 0 || slot >= kMaxElements)
        return;
    const elProp& e = state_.elements[slot];
    Edit1->setText(e.name);
    Label3->setText(propertiesKindText(e));
    Label5->setText(QString::number(e.inputCount));
    // The output flag is shown as Да or Нет.
    Label7->setText(e.hasOutput ? QStringLiteral("Да") : QStringLiteral("Нет"));
    exec();
}

void TForm3::Button1Click() {
    accept();
}

} // namespace korvane
