/*
 * Drives the main window's scheme canvas with synthesized mouse and wheel events and with menu
 * triggers, then checks the editor's document, session and history, the menu state, the window
 * layout and the painted pixels. The Canvas fixture shows the window and flushes events before
 * each test so the canvas has its geometry. mouse() sends events straight to the image widget and
 * wheel() to the scroll box's viewport, both synchronously through sendEvent. Elements are placed
 * with placeElement and results are read back from the Editor.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SchemeImage.h"
#include "model/Kinds.h"
#include "support/PlaceElement.h"
#include "support/RecordingQtUi.h"
#include "view/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <limits>

using namespace korvane;

namespace {
struct Canvas : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
    Editor& s = app.editor;

    Canvas() {
        window->show();
        QApplication::processEvents();
    }
    ~Canvas() override { window->hide(); }

    // A nameless AND gate.
    void gate(int slot, int x, int y) {
        test::placeElement(s, slot, AndType, {.name = QString(), .at = {x, y}});
    }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QWidget* image = window->image();
        // A release reports no buttons still held, as Qt delivers after a real release; presses,
        // double clicks and moves report the given button as held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QMouseEvent event(type, at, image->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    }
    void wheel(int delta, Qt::KeyboardModifiers modifiers) {
        QWidget* viewport = window->scrollBox()->viewport();
        const QPointF at(50, 50);
        // Only the vertical angle delta is set; 120 is one wheel notch by Qt's convention.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
};

TEST_F(Canvas, ClickSelectsAndEnablesTheSelectionCommands) {
    gate(0, 40, 60);
    // The press at 50,70 lands 10 pixels inside the gate placed at 40,60.
    mouse(QEvent::MouseButtonPress, {50, 70}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {50, 70}, Qt::LeftButton);
    EXPECT_EQ(s.session.selectedIndex, 0);
    EXPECT_TRUE(window->menuItem(QStringLiteral("N20"))->isEnabled());
    // The second press of a double click arrives as a double-click event: still a click.
    mouse(QEvent::MouseButtonDblClick, {50, 70}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {50, 70}, Qt::LeftButton);
    // Clicking the already selected element again drops the selection, and with it the selection
    // command N20 is disabled.
    EXPECT_EQ(s.session.selectedIndex, -1);
    EXPECT_FALSE(window->menuItem(QStringLiteral("N20"))->isEnabled());
}

TEST_F(Canvas, DragMovesTheElementAndRecordsTheMove) {
    gate(0, 40, 60);
    mouse(QEvent::MouseButtonPress, {50, 70}, Qt::LeftButton);
    // The element follows the total offset from the press, not each step: 110 - 50 = 60 and 90 -
    // 70 = 20, so 40,60 becomes 100,80.
    mouse(QEvent::MouseMove, {80, 75}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {110, 90}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {110, 90}, Qt::LeftButton);
    EXPECT_EQ(s.elements[0].x, 100);
    EXPECT_EQ(s.elements[0].y, 80);
    // The whole drag yields a single MoveRecord from start to end, not one per mouse move.
    EXPECT_EQ(s.history.position(), 1);
    EXPECT_EQ(s.history.at(0), HistoryRecord(MoveRecord{0, {40, 60}, {100, 80}}));

    // What the canvas shows follows on the next paint: the outline's left edge at x = 100.
    const QImage shown = window->image()->grab().toImage();
    // OR-ing in the alpha byte makes the check compare colour only.
    EXPECT_EQ(shown.pixel(100, 100) | 0xff000000u, qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(40, 100) | 0xff000000u, qRgb(255, 255, 255));
}

TEST_F(Canvas, DraggingBeyondTheViewEnlargesTheImageAndScrolls) {
    gate(0, 40, 60);
    const int wide = window->layout().scrollBoxWidth + 300;
    mouse(QEvent::MouseButtonPress, {50, 70}, Qt::LeftButton);
    // Dragging 300 pixels past the scroll box's right edge must grow the image.
    mouse(QEvent::MouseMove, {wide, 70}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {wide, 70}, Qt::LeftButton);
    // Lets pending geometry updates reach the scroll area before its width and scroll bar are
    // read.
    QApplication::processEvents();
    EXPECT_GT(window->image()->width(), window->layout().scrollBoxWidth);
    EXPECT_EQ(window->image()->width(), window->layout().imageWidth);
    EXPECT_GT(window->scrollBox()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(Canvas, CtrlWheelZoomsAndTheCaptionShowsTheScale) {
    gate(0, 40, 60);
    wheel(120, Qt::NoModifier);
    EXPECT_EQ(s.session.scale, 1.0) << "without Ctrl the wheel scrolls";
    wheel(120, Qt::ControlModifier);
    // One Ctrl notch steps the scale by 0.2; doubles are compared exactly, so the expected value
    // repeats the same additions.
    EXPECT_EQ(s.session.scale, 1.0 + 0.2);
    EXPECT_EQ(s.elements[0].width, 29);
    EXPECT_EQ(window->windowTitle(), scaleCaption(1.0 + 0.2));
    wheel(60, Qt::ControlModifier);
    EXPECT_EQ(s.session.scale, 1.0 + 0.2) << "half a notch waits for the other half";
    wheel(60, Qt::ControlModifier);
    // -240 is two notches down, undoing both steps up: 1.4 back to 1.0.
    wheel(-240, Qt::ControlModifier);
    EXPECT_EQ(s.session.scale, 1.0 + 0.2 + 0.2 - 0.2 - 0.2);
    s.session.ctrlDown = true; // a key release the window missed
    // A wheel event without Ctrl clears the stale ctrlDown, so this notch must not zoom.
    wheel(120, Qt::NoModifier);
    EXPECT_FALSE(s.session.ctrlDown);
    EXPECT_EQ(s.session.gateWidth, 25);
}

TEST_F(Canvas, ZoomMenuItemsStepTheScale) {
    window->menuItem(QStringLiteral("N34"))->trigger();
    EXPECT_EQ(s.session.gateHeight, 47);
    window->menuItem(QStringLiteral("N35"))->trigger();
    EXPECT_EQ(s.session.gateHeight, 40);
}

} // namespace

TEST_F(Canvas, AnElementAtTheEndOfTheCoordinatesLeavesTheImageScrollable) {
    // A damaged file may place an element whose margin passes the largest int.
    constexpr int kMax = std::numeric_limits<int>::max();
    gate(0, kMax - 10, kMax - 10);
    s.layoutWindow();
    QApplication::processEvents();
    const WindowLayout& l = window->layout();
    // The image widget must take exactly the rectangle the layout computed even at these extreme
    // coordinates.
    EXPECT_EQ(window->image()->geometry(),
              QRect(l.imageLeft, l.imageTop, l.imageWidth, l.imageHeight));
    EXPECT_GT(window->scrollBox()->widget()->width(), l.scrollBoxWidth);
    EXPECT_GT(window->scrollBox()->widget()->height(), l.scrollBoxHeight);
    EXPECT_GT(window->scrollBox()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(window->scrollBox()->verticalScrollBar()->maximum(), 0);
}

namespace {
// Records the rectangles the canvas is asked to paint.
struct PaintSpy : QObject {
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        // Returning false lets the paint reach the canvas, so the spy only watches.
        return false;
    }
};
} // namespace

TEST_F(Canvas, AHugeImagePaintsOnlyWhatTheScrollBoxShows) {
    // After 86 zoom steps the gate is drawn large; its size is then copied onto element 0 so the
    // stored element matches the zoom.
    for (int i = 0; i < 86; ++i)
        StepScale(s, true);
    gate(0, 200000, 150000); // 450 x 720 at this zoom
    s.document.edit(0).width = s.session.gateWidth;
    s.document.edit(0).height = s.session.gateHeight;
    s.layoutWindow();
    QApplication::processEvents();
    ASSERT_GT(window->image()->width(), 200000);
    PaintSpy spy;
    window->image()->installEventFilter(&spy);
    // Scrolls to 200 pixels before the gate in each direction, bringing it into view.
    window->scrollBox()->horizontalScrollBar()->setValue(199800);
    window->scrollBox()->verticalScrollBar()->setValue(149800);
    // The tick drives the repaint; every painted rectangle must fit the viewport rather than span
    // the image, which is over 200000 pixels wide.
    window->tick();
    QApplication::processEvents();
    window->image()->removeEventFilter(&spy);
    ASSERT_FALSE(spy.rects.empty());
    const QSize shown = window->scrollBox()->viewport()->size();
    for (const QRect& r : spy.rects) {
        EXPECT_LE(r.width(), shown.width());
        EXPECT_LE(r.height(), shown.height());
    }
}
