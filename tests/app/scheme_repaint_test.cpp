#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SchemeImage.h"
#include "edit/Connections.h"
#include "edit/ElementCommands.h"
#include "support/RecordingQtUi.h"
#include "view/CircuitBuilder.h"
#include "view/Zoom.h"
#include "view/paint/SchemePainter.h"

#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using namespace korvane;

namespace {
// Counts the paint events of the drawing surface.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Repaint : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
    Editor& s = app.editor;
    test::CircuitBuilder build{s};
    PaintCounter counter;

    Repaint() {
        // The tests tick by hand. A draw timer tick inside the last pass of settle() would
        // move the levels past the frame painted, as it may on a loaded machine.
        window->drawTimer()->stop();
        window->show();
        settle();
        window->image()->installEventFilter(&counter);
    }
    ~Repaint() override {
        window->image()->removeEventFilter(&counter);
        window->hide();
    }

    // Every pending repaint done.
    static void settle() {
        for (int n = 0; n < 3; ++n) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    void tick() {
        window->tick();
        settle();
    }
    // A change of the table made as a command makes it, then the window laid out again.
    elProp& edit(int slot) { return s.document.edit(slot); }
    void relayout() { s.layoutWindow(); }

    // The part of the drawing surface the scroll box shows, in surface coordinates.
    QRect visible() const { return window->image()->visibleRegion().boundingRect(); }

    // What the window's backing store holds where the drawing surface is visible: what the
    // window shows once flushed, at the screen's resolution.
    QImage onScreen() const {
        const QRect v = visible();
        QPaintDevice* device = window->backingStore()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image)
            return {};
        const auto* store = static_cast<const QImage*>(device);
        const qreal ratio = window->devicePixelRatioF();
        const QPoint at = window->image()->mapTo(window, v.topLeft()) * ratio;
        QImage shown =
            store->copy(QRect(at, v.size() * ratio)).convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(ratio);
        return shown;
    }
    // The same part painted whole from the state.
    QImage fullRepaint() {
        const QRect v = visible();
        const qreal ratio = window->devicePixelRatioF();
        QImage image(v.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        p.translate(-v.topLeft());
        paintScheme(s, p, v, ui.views.connectionsEditorShowing());
        return image;
    }
    // Empty when the screen shows what a full repaint shows, else the first difference.
    std::string screenDiffers() {
        const QImage shown = onScreen();
        const QImage full = fullRepaint();
        if (shown.size() != full.size())
            return QStringLiteral("sizes differ: %1x%2 shown, %3x%4 painted")
                .arg(shown.width())
                .arg(shown.height())
                .arg(full.width())
                .arg(full.height())
                .toStdString();
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (shown.pixel(x, y) != full.pixel(x, y))
                    return QStringLiteral("pixel %1,%2 of the view at %3,%4: %5 shown, %6 painted")
                        .arg(x)
                        .arg(y)
                        .arg(visible().x())
                        .arg(visible().y())
                        .arg(shown.pixel(x, y), 0, 16)
                        .arg(full.pixel(x, y), 0, 16)
                        .toStdString();
        return {};
    }

    // A circuit with levels that move: input points, gates fed by them and by each other
    // (loops included), and output points on the gates.
    void circuit() {
        test::placeElement(s, 0, InputType, {.at = {20, 20}});
        test::placeElement(s, 1, InputType, {.at = {20, 120}});
        test::placeElement(s, 2, NotType, {.at = {100, 60}});
        test::placeElement(s, 3, XorType, {.at = {180, 20}});
        test::placeElement(s, 4, NotType, {.at = {260, 140}});
        test::placeElement(s, 5, OutputType, {.at = {340, 20}});
        test::placeElement(s, 6, OutputType, {.at = {340, 140}});
        test::placeElement(s, 7, AndType, {.at = {100, 200}});
        test::placeElement(s, 8, OutputType, {.at = {200, 260}});
        build.wire(0, 2, 0);
        build.wire(2, 3, 0);
        build.wire(1, 3, 1);
        build.wire(3, 5, 0);
        build.wire(4, 4, 0); // toggles every tick
        build.wire(4, 6, 0);
        build.wire(4, 7, 0);
        build.wire(0, 7, 1);
        build.wire(7, 8, 0);
        relayout();
    }
};

TEST_F(Repaint, AnUntouchedDocumentPaintsNothing) {
    circuit();
    edit(4) = elProp{}; // nothing toggles
    relayout();
    tick();
    tick();
    counter.paints = 0;
    for (int n = 0; n < 50; ++n)
        tick();
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(Repaint, EachVisibleChangePaintsAndThenRests) {
    circuit();
    s.document.disconnect(4, 4); // nothing toggles
    tick();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"input switched", [&] { s.document.setActive(0, true); }},
        {"level computed", [&] { s.document.setActive(1, true); }}, // 5 follows the XOR gate
        {"input switched as an edit", [&] { edit(0).active = false; }},
        {"element moved", [&] { edit(3).x += 7; }},
        {"element resized", [&] { edit(7).height += 10; }},
        {"element renamed", [&] { edit(7).name = QStringLiteral("другое"); }},
        {"kind changed", [&] { edit(7).type = OrType; }},
        {"negated", [&] { edit(7).inverted = true; }},
        {"wire added", [&] { s.document.connect(1, 8); }},
        {"wire removed", [&] { s.document.disconnect(0, 7); }},
        {"input point added",
         [&] {
             test::placeElement(s, 9, InputType, {.at = {20, 320}});
             relayout();
         }},
        {"added input switched", [&] { s.document.setActive(9, true); }},
        {"selected", [&] { s.session.selectedIndex = 2; }},
        {"selection dropped", [&] { s.session.selectedIndex = -1; }},
        {"connections editor opened", [&] { ui.views.showConnectionsEditor(); }},
        {"edited element", [&] { s.session.connectionsHighlight = 3; }},
        {"connections editor closed", [&] { ui.views.hideConnectionsEditor(); }},
        {"straight wires", [&] { setConnectionStyle(s, 1); }},
        {"schematic wires", [&] { setConnectionStyle(s, 2); }},
        {"zoomed in", [&] { StepScale(s, true); }},
        {"zoomed out", [&] { StepScale(s, false); }},
        {"window resized", [&] { window->resize(window->size() - QSize(200, 150)); }},
        {"scrolled",
         [&] {
             edit(8).x = 1500;
             relayout();
             settle();
             counter.paints = 0;
             window->scrollBox()->horizontalScrollBar()->setValue(400);
         }},
    };
    for (const Change& c : changes) {
        tick();
        counter.paints = 0;
        c.make();
        tick();
        EXPECT_GE(counter.paints, 1) << c.what;
        EXPECT_EQ(screenDiffers(), "") << c.what;
        counter.paints = 0;
        for (int n = 0; n < 5; ++n)
            tick();
        EXPECT_EQ(counter.paints, 0) << "after " << c.what;
    }
}

// A computed level that moves by itself, or an input point switched: only the level texts of
// the input and output points are painted again.
TEST_F(Repaint, ALevelChangePaintsItsTextsOnly) {
#ifdef _WIN32
    GTEST_SKIP() << "under Wine the offscreen platform draws no glyphs, so the texts these pixels "
                    "check are blank";
#endif
    circuit();
    tick();
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<int> mayPaint; // the points whose boxes hold what is painted
    };
    const std::vector<Case> cases = {
        {"computed level", [] {}, {6}}, // element 4 toggles and output point 6 with it
        {"input switched", [&] { s.document.setActive(0, true); }, {0, 5, 6, 8}},
        {"input switched back", [&] { s.document.setActive(0, false); }, {0, 5, 6, 8}},
    };
    struct Spy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    };
    for (const Case& c : cases) {
        Spy spy;
        c.make();
        window->image()->installEventFilter(&spy);
        tick();
        window->image()->removeEventFilter(&spy);
        QRegion allowed;
        for (int slot : c.mayPaint) {
            const elProp& e = s.elements[slot];
            allowed += QRect(e.x, e.y, e.width, e.height);
        }
        EXPECT_FALSE(spy.painted.isEmpty()) << c.what;
        const QRect b = spy.painted.boundingRect();
        EXPECT_TRUE((spy.painted - allowed).isEmpty())
            << c.what << ": painted " << b.x() << "," << b.y() << " " << b.width() << "x"
            << b.height();
        EXPECT_EQ(screenDiffers(), "") << c.what;
    }
}

// A level text painted before is copied back while nothing else changes; whatever changes
// the look of what is drawn over it (the selection, the edited element, the wire style)
// paints it anew.
TEST_F(Repaint, LevelTextsCopiedBackShowWhatIsDrawnOverThem) {
    circuit();
    edit(7).x = s.elements[6].x + 12; // the AND gate's left side crosses output point 6's text
    edit(7).y = s.elements[6].y + 2;
    relayout();
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"untouched", [] {}},
        {"gate selected", [&] { s.session.selectedIndex = 7; }},
        {"gate edited",
         [&] {
             s.session.connectionsHighlight = 7;
             ui.views.showConnectionsEditor();
         }},
        {"editor closed", [&] { ui.views.hideConnectionsEditor(); }},
        {"straight wires", [&] { setConnectionStyle(s, 1); }},
    };
    for (const auto& [what, make] : changes) {
        make();
        for (int n = 0; n < 4; ++n) { // element 4 toggles output point 6 every tick
            tick();
            ASSERT_EQ(screenDiffers(), "") << what << ", tick " << n;
        }
    }
}

// Level texts piled on each other, switched at random and toggled every tick: each tick
// copies back or repaints the parts of the changed texts that later texts leave uncovered,
// and the screen shows a full repaint whatever is drawn over them, also while the view's
// edge cuts the pile. `spread` is the size of the pile, about that of one text at the zoom.
struct OverlappingTexts : Repaint {
    void run(int zoomSteps, int spread) {
        std::mt19937 rng(7);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        test::placeElement(s, 0, NotType, {.at = {40, 300}}); // toggles every tick
        build.wire(0, 0, 0);
        test::placeElement(s, 1, XorType, {.at = {12, 8}}); // its outline crosses the texts
        build.wire(0, 1, 0);
        std::vector<int> drivers = {0, 1}, inputs;
        for (int slot = 2; slot < 26; ++slot) {
            const bool input = pick(3) == 0;
            test::placeElement(s, slot, input ? InputType : OutputType,
                               {.at = {10 + pick(spread), 10 + pick(spread)}});
            if (input) {
                inputs.push_back(slot);
                drivers.push_back(slot);
                build.wire(slot, 1, 1);
            } else {
                build.wire(drivers[pick(static_cast<int>(drivers.size()))], slot, 0);
            }
        }
        test::placeElement(s, 26, OutputType, {.at = {1500, 1500}}); // the view scrolls
        for (int n = 0; n < zoomSteps; ++n)
            StepScale(s, true);
        relayout();
        const auto scrollTo = [&](int x, int y) {
            window->scrollBox()->horizontalScrollBar()->setValue(x);
            window->scrollBox()->verticalScrollBar()->setValue(y);
        };
        for (int step = 0; step < 60; ++step) {
            for (int n = pick(4); n > 0; --n) {
                const int slot = inputs[pick(static_cast<int>(inputs.size()))];
                s.document.setActive(slot, !s.elements[slot].active);
            }
            if (step == 10)
                scrollTo(spread / 2 + 10, spread / 3);
            if (step == 20)
                s.session.selectedIndex = 1;
            if (step == 30)
                scrollTo(spread / 3, spread / 2 + 10);
            if (step == 40)
                setConnectionStyle(s, 1);
            if (step == 50)
                scrollTo(0, 0);
            tick();
            ASSERT_EQ(screenDiffers(), "") << "step " << step;
        }
    }
};

TEST_F(OverlappingTexts, AtZoomOne) {
    run(0, 12);
}

TEST_F(OverlappingTexts, AtZoomSix) {
    run(25, 60);
}

// A level that changes beneath the opaque level text of a later point changes nothing on
// screen and paints nothing.
TEST_F(Repaint, ALevelHiddenByALaterTextPaintsNothing) {
#ifdef _WIN32
    GTEST_SKIP() << "under Wine the offscreen platform draws no glyphs, so the texts these pixels "
                    "check are blank";
#endif
    test::placeElement(s, 0, NotType, {.at = {200, 20}}); // toggles every tick
    build.wire(0, 0, 0);
    test::placeElement(s, 1, OutputType, {.at = {20, 20}});
    build.wire(0, 1, 0);
    test::placeElement(s, 2, OutputType,
                       {.at = {20, 20}}); // the same place: its text hides point 1's
    for (int n = 0; n < 10; ++n)
        StepScale(s, true);
    relayout();
    tick();
    tick();
    counter.paints = 0;
    for (int n = 0; n < 10; ++n) {
        tick();
        ASSERT_EQ(screenDiffers(), "") << "tick " << n;
    }
    EXPECT_EQ(counter.paints, 0);
}

// Random edits, level changes, scrolls and zooms: after every tick the screen shows what a
// full repaint of the same state shows.
TEST_F(Repaint, TheScreenAlwaysShowsAFullRepaint) {
    std::mt19937 rng(14);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const QString kinds[] = {InputType, OutputType, AndType, OrType, NotType, XorType};
    constexpr int kSlots = 40;
    for (int i = 0; i < kSlots; ++i)
        test::placeElement(s, i, kinds[pick(6)], {.at = {10 + pick(900), 10 + pick(700)}});
    for (int n = 0; n < 60; ++n) {
        const int a = pick(kSlots), b = pick(kSlots);
        if (s.elements[a].hasOutput)
            s.document.connect(a, b);
    }
    relayout();
    tick();
    for (int step = 0; step < 150; ++step) {
        const int i = pick(kSlots);
        switch (pick(11)) {
        case 0:
            if (pick(2) == 0)
                s.document.setActive(i, !s.elements[i].active);
            else
                edit(i).active = !s.elements[i].active;
            break;
        case 1:
            edit(i).x = std::max(0, s.elements[i].x + pick(81) - 40);
            edit(i).y = std::max(0, s.elements[i].y + pick(81) - 40);
            relayout();
            break;
        case 2:
            if (s.elements[i].hasOutput)
                s.document.connect(i, pick(kSlots));
            break;
        case 3:
            s.document.disconnect(i, pick(kSlots));
            break;
        case 4:
            s.session.selectedIndex = pick(3) == 0 ? -1 : i;
            break;
        case 5:
            StepScale(s, pick(3) != 0);
            break;
        case 6:
            window->scrollBox()->horizontalScrollBar()->setValue(pick(1200));
            window->scrollBox()->verticalScrollBar()->setValue(pick(1200));
            break;
        case 7:
            setConnectionStyle(s, 1 + pick(2));
            break;
        case 8:
            // Points come and go: which slots show a level changes with the drawing.
            if (pick(2) == 0 && s.elements[i].used)
                deleteElement(s, i);
            else
                test::placeElement(
                    s, i, kinds[pick(6)],
                    {.at = {10 + pick(900), 10 + pick(700)}, .active = pick(2) == 0});
            relayout();
            break;
        default:
            break; // the levels move on by themselves
        }
        tick();
        ASSERT_EQ(screenDiffers(), "") << "step " << step;
    }
}

} // namespace
