#pragma once

#include "view/ViewFrame.h"
#include "view/paint/SchemePainter.h"

#include <QWidget>
#include <optional>

namespace korvane {

class Editor;

// Image1: the drawing surface. Its logical size follows layoutWindow; only the part the scroll
// box shows is painted, by the same routine that paints exported pictures, straight into the
// window's backing store.
class SchemeImage : public QWidget {
    Q_OBJECT
public:
    SchemeImage(Editor& state, QWidget* parent);

    // Asks for a repaint of what the state shows differently from the last frame shown: the
    // level texts that changed, or the whole visible view when anything else did. A state
    // that shows the same as before paints nothing.
    void showChanges();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect shownArea() const;

    Editor& state_;
    SchemeView view_;
    std::optional<ViewFrame> shown_;
    ViewFrame::Points points_;
};

} // namespace korvane
