#pragma once

#include <QDialog>

namespace korvane {

class State;

// The rename dialog.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(State& state, QWidget* parent);

private:
    State& state_;
};

} // namespace korvane
