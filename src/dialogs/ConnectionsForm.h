#pragma once

#include <QDialog>

namespace korvane {

class State;

// The modeless connections editor.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(State& state, QWidget* parent);

private:
    State& state_;
};

} // namespace korvane
