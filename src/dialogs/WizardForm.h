#pragma once

#include <QDialog>

namespace korvane {

class State;

// The element wizard: kind, input count and negation of a new element.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(State& state, QWidget* parent);

private:
    State& state_;
};

} // namespace korvane
