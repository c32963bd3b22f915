#include "PropForm.h"

#include "app/Forms.h"
#include "model/State.h"

namespace korvane {

TForm3::TForm3(State& state, QWidget* parent) : QDialog(parent), state_(state) {
    Form3 = this;
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Свойства элемента"));
    setFixedSize(290, 265);
}

} // namespace korvane
