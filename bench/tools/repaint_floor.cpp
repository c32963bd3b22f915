// korvane-repaint-floor: the platform's floor for the editor's idle CPU figures. A window of the
// editor's default size whose 50 ms timer repaints squares on every tick: by default one
// 12 x 12 square, the least any program can do that shows a level changing every tick;
// `--squares K --side N` repaints K squares of N x N logical pixels instead, as many pixels as
// the editor's changed level texts (with --wake-only the timer only wakes the program).
// Measured beside the editor on the same display, it tells what share of the editor's CPU is
// the window system's and the event loop's, not the editor's.
#include "ToolArguments.h"
#include "platform/qt/ImageTransfer.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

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

constexpr const char* kUsage =
    "usage: korvane-repaint-floor [--wake-only | --squares K --side N] [Qt's options]\n"
    "A window of the editor's default size whose 50 ms timer repaints one 12 x 12 square on\n"
    "every tick: the least the editor's idle CPU figures can be on this display.\n"
    "  --wake-only   the timer only wakes the program, nothing is repainted\n"
    "  --squares K   repaint K squares (default 1)\n"
    "  --side N      of N x N logical pixels each (default 12)\n"
    "  -h, --help    show this help and exit\n"
    "Qt's own options (-platform, -display, ...) are accepted as well.\n";

const std::vector<korvane::bench::ToolOption> kOptions = {
    {"--wake-only"},
    {"--squares", korvane::bench::ToolOption::Kind::PositiveNumber},
    {"--side", korvane::bench::ToolOption::Kind::PositiveNumber},
};
} // namespace

int main(int argc, char** argv) {
    using korvane::bench::parseToolArguments;
    constexpr const char* kProgram = "korvane-repaint-floor";
    // Help is answered without a display; the rest is read once Qt has taken its options.
    const auto early = parseToolArguments(argc, argv, kOptions, 0, 0);
    if (early.action == korvane::bench::ToolArguments::Action::Help)
        return *korvane::bench::answerWithoutRunning(early, kProgram, kUsage);
    const bool transferChosen = korvane::preferImageTransferOverConnection(); // as the editor
    QApplication app(argc, argv);
    korvane::forgetImageTransferChoice(transferChosen);
    const auto arguments = parseToolArguments(argc, argv, kOptions, 0, 0);
    if (const auto answered = korvane::bench::answerWithoutRunning(arguments, kProgram, kUsage))
        return *answered;
    const bool wakeOnly = arguments.has("--wake-only");
    const int count = arguments.number("--squares", 1);
    const int side = arguments.number("--side", 12);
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
