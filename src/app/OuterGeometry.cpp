#include "OuterGeometry.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace korvane {

OuterGeometry::OuterGeometry(QWidget* window) : QObject(window), window_(window) {}

void OuterGeometry::watchNativeWindow() {
    if (watching_ || !window_->windowHandle())
        return;
    watching_ = true;
    window_->windowHandle()->installEventFilter(this);
}

void OuterGeometry::whenOnScreen(std::function<void()> then) {
    if (onScreen_)
        QTimer::singleShot(0, this, std::move(then));
    else
        onScreenWaiters_.push_back(std::move(then));
}

QMargins OuterGeometry::frameMargins() const {
    const QWindow* native = window_->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

void OuterGeometry::request(const QRect& frame) {
    requested_ = frame;
    applyRequest();
}

void OuterGeometry::applyRequest() {
    if (!requested_)
        return;
    // The window's own area inside the frame as far as it is known (none before it is on
    // screen): placed explicitly, as the frame's place is the request's.
    const QMargins m = frameMargins();
    appliedMargins_ = m;
    window_->setGeometry(requested_->left() + m.left(), requested_->top() + m.top(),
                         std::max(1, requested_->width() - m.left() - m.right()),
                         std::max(1, requested_->height() - m.top() - m.bottom()));
}

QRect OuterGeometry::current() const {
    if (!onScreen_ && requested_)
        return *requested_;
    return window_->geometry().marginsAdded(frameMargins());
}

bool OuterGeometry::eventFilter(QObject* watched, QEvent* event) {
    const QWindow* native = window_->windowHandle();
    if (native && watched == native) {
        if (event->type() == QEvent::Expose && native->isExposed() && !onScreen_) {
            onScreen_ = true;
            for (auto& then : std::exchange(onScreenWaiters_, {}))
                QTimer::singleShot(0, this, std::move(then));
        }
        // The frame comes when a window manager takes the window, which may be after it is
        // first exposed: the requested outer size is met again with the frame at hand.
        const QEvent::Type t = event->type();
        if (onScreen_ && requested_ && frameMargins() != appliedMargins_ &&
            (t == QEvent::Expose || t == QEvent::Move || t == QEvent::Resize))
            applyRequest();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korvane
