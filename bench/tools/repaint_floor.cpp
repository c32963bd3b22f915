// korvane-repaint-floor: the platform's floor for the editor's idle CPU figures. A window of the
// editor's default size whose 50 ms timer repaints one 12 x 12 rectangle on every tick, the
// least any program can do that shows a level changing every tick (with --wake-only the timer
// only wakes the program). Measured beside the editor on the same display, it tells what share
// of the editor's CPU is the window system's and the event loop's, not the editor's.
#include "platform/qt/ImageTransfer.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {
class Square : public QWidget {
public:
    static constexpr QRect kSquare{10, 10, 12, 12};
    bool on = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(kSquare, on ? Qt::black : Qt::white);
    }
};
} // namespace

int main(int argc, char** argv) {
    const bool wakeOnly = argc > 1 && std::strcmp(argv[argc - 1], "--wake-only") == 0;
    const bool transferChosen = korvane::preferImageTransferOverConnection(); // as the editor
    QApplication app(argc, argv);
    korvane::forgetImageTransferChoice(transferChosen);
    Square window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(708, 632);
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        if (wakeOnly)
            return;
        window.on = !window.on;
        window.update(Square::kSquare);
    });
    tick.start(50);
    return app.exec();
}
