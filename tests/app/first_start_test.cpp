#include "app/Application.h"
#include "app/MainWindow.h"
#include "support/RecordingQtUi.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <gtest/gtest.h>

using namespace korvane;

// Runs on the default offscreen screen, which holds the designed window, and again
// (app/small150/) on a 1280 x 800 screen at 150 %, which does not.
TEST(FirstStart, TheDesignedWindowIsShownWithinTheScreen) {
    test::RecordingQtUi ui; // no place or size stored
    Application app{ui};
    MainWindow* window = app.mainWindow();
    window->show();
    QApplication::processEvents();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    EXPECT_TRUE(screen.contains(outer))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height() << " on "
        << screen.width() << "x" << screen.height();
    // The designed client area, as much of it as the screen holds beside the frame and menu.
    const QSize around = outer.size() - window->centralWidget()->size();
    const QSize client(std::min(708, screen.width() - around.width()),
                       std::min(613, screen.height() - around.height()));
    EXPECT_EQ(window->centralWidget()->size(), client);
    EXPECT_EQ(window->outerGeometry(), outer); // what the settings keep at close
}
