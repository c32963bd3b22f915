#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvane {

// The outer geometry of a top-level window, frame included, which is what "pos" and "size"
// hold. Under a window manager the frame is known only once the window is on screen: a
// requested outer size is applied again then, and until then the window reports the
// requested rectangle, never that of a window that is not mapped yet.
class OuterGeometry : public QObject {
public:
    explicit OuterGeometry(QWidget* window);

    // Places the window's frame at the rectangle's top-left corner and gives it the
    // rectangle's outer size, now as far as the frame is known and again once it is.
    void request(const QRect& frame);
    // The outer rectangle of the window on screen; the requested one (or the window's own
    // geometry) while it has not been on screen.
    QRect current() const;
    // Starts following the window's native window, which exists once it is being shown.
    void watchNativeWindow();
    // Runs `then` once the window is first on screen, where the window manager has put it
    // (now when it already is), from the event loop: never inside the event that tells.
    void whenOnScreen(std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMargins frameMargins() const;
    void applyRequest();

    QWidget* window_;
    std::optional<QRect> requested_;
    QMargins appliedMargins_; // the frame the request was last met with
    bool onScreen_ = false;
    bool watching_ = false;
    std::vector<std::function<void()>> onScreenWaiters_;
};

} // namespace korvane
