#pragma once

#include <QWidget>

namespace korvane {

class State;

// Image1: the drawing surface. Its logical size follows layoutWindow; only the part the scroll
// box shows is painted, by the same routine that paints exported pictures.
class SchemeImage : public QWidget {
    Q_OBJECT
public:
    SchemeImage(State& state, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    State& state_;
};

} // namespace korvane
