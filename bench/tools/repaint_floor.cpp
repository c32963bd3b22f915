// korvane-repaint-floor: the platform's floor for the editor's idle CPU figures. A window of the
// editor's default size whose 50 ms timer repaints squares on every tick: by default one
// 12 x 12 square, the least any program can do that shows a level changing every tick;
// `--squares K --side N` repaints K squares of N x N logical pixels instead, as many pixels as
// the editor's changed level texts (with --wake-only the timer only wakes the program).
// Measured beside the editor on the same display, it tells what share of the editor's CPU is
// the window system's and the event loop's, not the editor's.
#include "platform/qt/ImageTransfer.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
class Squares : public QWidget {
public:
    QRegion squares;
    bool on = false;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        for (const QRect& r : event->region())
            p.fillRect(r, on ? Qt::black : Qt::white);
    }
};

// Squares in rows across the window, two pixels apart.
QRegion squaresOf(int count, int side, int width) {
    QRegion region;
    const int perRow = std::max(1, (width - 10) / (side + 2));
    for (int k = 0; k < count; ++k)
        region += QRect(10 + (k % perRow) * (side + 2), 10 + (k / perRow) * (side + 2), side, side);
    return region;
}

int numberAfter(int argc, char** argv, const char* option, int otherwise) {
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], option) == 0)
            return std::max(1, std::atoi(argv[k + 1]));
    return otherwise;
}
} // namespace

int main(int argc, char** argv) {
    bool wakeOnly = false;
    for (int k = 1; k < argc; ++k)
        wakeOnly = wakeOnly || std::strcmp(argv[k], "--wake-only") == 0;
    const int count = numberAfter(argc, argv, "--squares", 1);
    const int side = numberAfter(argc, argv, "--side", 12);
    const bool transferChosen = korvane::preferImageTransferOverConnection(); // as the editor
    QApplication app(argc, argv);
    korvane::forgetImageTransferChoice(transferChosen);
    Squares window;
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(708, 632);
    window.squares = squaresOf(count, side, window.width());
    window.show();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        if (wakeOnly)
            return;
        window.on = !window.on;
        window.update(window.squares);
    });
    tick.start(50);
    return app.exec();
}
