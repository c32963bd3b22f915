#include "RenameForm.h"

#include "app/Forms.h"
#include "model/State.h"

namespace korvane {

TForm2::TForm2(State& state, QWidget* parent) : QDialog(parent), state_(state) {
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Переименовать элемент"));
    setFixedSize(297, 87);
}

} // namespace korvane
