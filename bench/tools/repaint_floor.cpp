// korvane-repaint-floor: the platform's floor for the editor's idle CPU figures. A window of the
// editor's default size whose 50 ms timer repaints one 12 x 12 rectangle on every tick, the
// least any program can do that shows a level changing every tick (with --wake-only the timer
// only wakes the program). Measured beside the editor on the same display, it tells what share
// of the editor's CPU is the window system's and the event loop's, not the editor's.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

namespace {
class Square : public QWidget {
public:
    bool on = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(kSquare, on ? Qt::black : Qt::white);
    }

public:
    static constexpr QRect kSquare{10, 10, 12, 12};
};
} // namespace

int main(int argc, char** argv) {
    const bool wakeOnly = argc > 1 && std::strcmp(argv[argc - 1], "--wake-only") == 0;
    // The editor's own choice of image transfer (see src/platform/qt/ImageTransfer.h).
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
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
