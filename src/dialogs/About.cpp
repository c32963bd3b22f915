#include "About.h"

#include "app/Forms.h"
#include "model/State.h"

namespace korvane {

TForm6::TForm6(State& state, QWidget* parent) : QDialog(parent), state_(state) {
    Form6 = this;
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("О программе..."));
    setFixedSize(275, 147);
}

} // namespace korvane
