#include "WizardForm.h"

#include "app/Forms.h"
#include "model/State.h"

namespace korvane {

TForm4::TForm4(State& state, QWidget* parent) : QDialog(parent), state_(state) {
    Form4 = this;
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Мастер подготовки"));
    setFixedSize(335, 253);
}

} // namespace korvane
