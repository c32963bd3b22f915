#include "ConnectionsForm.h"

#include "app/Forms.h"
#include "model/State.h"

namespace korvane {

TForm5::TForm5(State& state, QWidget* parent) : QDialog(parent), state_(state) {
    Form5 = this;
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Редактор связей"));
    setFixedSize(659, 423);
}

} // namespace korvane
