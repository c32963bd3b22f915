/*
 * Checks the main window's geometry: where the scroll box, the scheme image and the link label sit
 * for a given client area, and how a stored position and size from the fake settings are made to
 * fit the primary screen. showWithClient resizes the window so its central widget gets exactly the
 * requested size, once pending events have run the layout.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SchemeImage.h"
#include "files/WindowPlacement.h"
#include "support/RecordingQtUi.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct WindowGeometry : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();

    // The menu bar's height is added because the client area is the central widget below it. An
    // ASSERT failure here ends only this helper, not the calling test.
    void showWithClient(QSize client) {
        window->resize(client + QSize(0, window->menuBar()->height()));
        QApplication::processEvents();
        ASSERT_EQ(window->centralWidget()->size(), client);
    }
    static QRect placeOf(const QWidget* w) { return w->geometry(); }
};
} // namespace

TEST_F(WindowGeometry, LayoutFollowsTheClientAreaWithTheDesignedMargins) {
    window->show();
    QApplication::processEvents();
    // The designed client area shows the designed layout, and the first resize to the same
    // size changes nothing.
    const QSize designed(708, 613);
    ASSERT_EQ(window->centralWidget()->size(), designed);
    const auto layout = [this] {
        return std::vector<QRect>{placeOf(window->scrollBox()), placeOf(window->image()),
                                  placeOf(window->linkLabel())};
    };
    // Every size follows one pattern. The scroll box is 3 narrower and 76 shorter than the client,
    // and the image sits 3 in and is 10 smaller. The label starts at x 8, 6 below the scroll box,
    // and is 16 narrower than the client; for 708x613 this gives 705x537, 695x527 and y 543.
    const std::vector<QRect> atDesign = {{0, 0, 705, 537}, {3, 3, 695, 527}, {8, 543, 692, 13}};
    EXPECT_EQ(layout(), atDesign);
    showWithClient(QSize(900, 700));
    // Going to 900x700 and back must restore the designed places exactly.
    showWithClient(designed);
    EXPECT_EQ(layout(), atDesign);

    const struct {
        QSize client;
        std::vector<QRect> places;
    } cases[] = {
        {{800, 560}, {{0, 0, 797, 484}, {3, 3, 787, 474}, {8, 490, 784, 13}}},
        {{1000, 760}, {{0, 0, 997, 684}, {3, 3, 987, 674}, {8, 690, 984, 13}}},
        {{500, 400}, {{0, 0, 497, 324}, {3, 3, 487, 314}, {8, 330, 484, 13}}},
    };
    for (const auto& c : cases) {
        showWithClient(c.client);
        EXPECT_EQ(layout(), c.places) << c.client.width() << "x" << c.client.height();
        // The scroll box reaches to 3 pixels from the right edge: no empty strip.
        EXPECT_EQ(window->scrollBox()->geometry().right(), c.client.width() - 4);
    }
}

TEST_F(WindowGeometry, StoredGeometryThatWouldHideTheWindowIsMadeUsable) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A far-off position and a zero size are expected to come back at the minimum size, wholly
    // inside the available screen area.
    ui.fake.settings["pos"] = "-5000x-5000";
    ui.fake.settings["size"] = "0x0";
    window->show();
    QApplication::processEvents();
    const QRect outer = window->outerGeometry();
    EXPECT_EQ(outer.size(), QSize(kMinimumWindowWidth, kMinimumWindowHeight));
    EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y();
    EXPECT_EQ(window->frameGeometry(), outer);
}

TEST_F(WindowGeometry, GiantStoredSizeIsLoweredToTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ui.fake.settings["pos"] = "0x0";
    ui.fake.settings["size"] = "100000x100000";
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->outerGeometry(), screen);
    EXPECT_EQ(window->frameGeometry(), screen);
}
