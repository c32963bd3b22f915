#include "SchemeImage.h"

#include "session/Editor.h"
#include "view/Selection.h"
#include "view/paint/SchemePainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace korvane {

namespace {
MouseButton toButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    default:
        return MouseButton::Middle;
    }
}
} // namespace

SchemeImage::SchemeImage(Editor& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("Image1"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SchemeImage::showChanges() {
    const ViewFrame now = ViewFrame::of(state_, state_.views.connectionsEditorShowing(), points_);
    if (shown_ && now.sameLayout(*shown_)) {
        const std::vector<int> changed = now.changedLevels(*shown_);
        if (!changed.empty()) {
            // Asked for at once: the window system unites them just once. Texts out of view
            // ask for nothing.
            const QRect shown = shownArea();
            const std::optional<QRegion> changes = view_.levelRegion(state_, changed, shown);
            if (!changes)
                update(shown);
            else if (!changes->isEmpty())
                update(*changes);
        }
    } else {
        update(shownArea());
    }
    shown_ = now;
}

// The image's rectangle clipped by its parents up to the window (the scroll box's viewport
// among them); cheaper than visibleRegion(), which also builds regions for siblings that
// cannot cover the image.
QRect SchemeImage::shownArea() const {
    if (!isVisible())
        return {};
    QRect shown = rect();
    QPoint offset; // of the image in the parent's coordinates
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

void SchemeImage::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    view_.paint(state_, p, event->region(), state_.views.connectionsEditorShowing());
}

void SchemeImage::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    pointerPressed(state_, toButton(event->button()), pos.x(), pos.y());
}

// The second press of a double click is an ordinary press; the double click adds nothing.
void SchemeImage::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void SchemeImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    pointerMoved(state_, pos.x(), pos.y(), event->globalPosition().toPoint());
}

void SchemeImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    pointerReleased(state_, toButton(event->button()), pos.x(), pos.y(),
                    event->globalPosition().toPoint());
}

} // namespace korvane
