#pragma once

#include <QDialog>

namespace korvane {

class State;

// The about box.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6(State& state, QWidget* parent);

private:
    State& state_;
};

} // namespace korvane
