#pragma once

#include <QDialog>

namespace korvane {

class State;

// The properties dialog: name, kind, input count and output of one element.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3(State& state, QWidget* parent);

private:
    State& state_;
};

} // namespace korvane
