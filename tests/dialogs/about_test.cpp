/*
 * Tests the about box owned by the main window. Each test builds a fresh application on a
 * recording UI whose fake keeps the URLs it was asked to open and the settings it stores. The
 * tests check the box's layout and texts, the two links, showing it from menu item "N5" as a modal
 * box centred on the window, the first-show greeting tied to the "aboutshowed" setting, the link
 * colour under changing palettes, and the icon's pixel ratio. A WhenShown hook is armed before the
 * box appears, so its callback can inspect the open box or close it, and runs() tells how often
 * that happened.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "dialogs/AboutBox.h"
#include "support/RecordingQtUi.h"
#include "support/WhenShown.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
// Members are built in declaration order, so ui exists before app takes a reference to it, and
// window is read only after app is built.
struct About : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
    MainWindow* window = app.mainWindow();
};
} // namespace

TEST_F(About, ControlsAndTexts) {
    EXPECT_TRUE(window->aboutBox()->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* name = window->aboutBox()->findChild<QLabel*>("Label1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Korvane 0.2 beta");
    EXPECT_EQ(name->geometry(), QRect(72, 16, 195, 13));
    auto* memo = window->aboutBox()->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText().count('\n'), 1); // two lines
    EXPECT_FALSE(memo->isEnabled());
    auto* licence = window->aboutBox()->findChild<QLabel*>("Label3");
    ASSERT_NE(licence, nullptr);
    EXPECT_EQ(licence->text(), "Лицензионное соглашение");
    EXPECT_EQ(licence->geometry(), QRect(8, 126, 259, 13));
    EXPECT_FALSE(window->aboutBox()->findChild<QLabel*>("Image1")->pixmap().isNull());
}

TEST_F(About, LinksOpenTheMakersPagesOnOneHost) {
    // Each click should open one URL through the fake, in click order, so index 0 is the licence
    // page and index 1 the home page.
    QTest::mouseClick(window->aboutBox()->findChild<QLabel*>("Label3"), Qt::LeftButton);
    QTest::mouseClick(window->linkLabel(), Qt::LeftButton);
    ASSERT_EQ(ui.fake.openedUrls.size(), 2u);
    const QUrl licence(ui.fake.openedUrls[0]);
    const QUrl home(ui.fake.openedUrls[1]);
    // Only the licence path is fixed. The host is compared between the two URLs, and it must be
    // non-empty so that two empty hosts cannot pass as equal.
    EXPECT_EQ(licence.path(), "/licenzionnoe_soglashenie/");
    EXPECT_EQ(licence.host(), home.host());
    EXPECT_FALSE(home.host().isEmpty());
}

TEST_F(About, F1ShowsTheBoxModallyCentredOnTheMainWindow) {
    window->show();
    // Letting the show take effect gives the window a real frame geometry before the box is
    // centred on it.
    QApplication::processEvents();
    bool wasShown = false;
    QPoint centre;
    const test::WhenShown<AboutBox> user("Form6", [&](AboutBox& box) {
        // The state is recorded while the box is open, and reject() then ends the modal box so the
        // test can go on.
        wasShown = box.isVisible() && box.isModal();
        centre = box.frameGeometry().center();
        box.reject();
    });
    window->menuItem("N5")->trigger();
    EXPECT_EQ(user.runs(), 1);
    EXPECT_TRUE(wasShown);
    // This allows up to 8 pixels of Manhattan distance between the two centres, for example 4
    // across and 4 down.
    EXPECT_LE((centre - window->frameGeometry().center()).manhattanLength(), 8);
}

TEST_F(About, FirstShowOfTheMainWindowGreetsOnceAndCloseWritesSettings) {
    // Without the key, this start counts as the first one. The greeting sets the key to "1".
    ui.fake.settings.remove("aboutshowed");
    const test::WhenShown<AboutBox> greetings(
        "Form6", [](AboutBox& box) { box.reject(); }, test::Shows::Every);
    window->show();
    // The greeting waits for the window to be on screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return greetings.runs() == 1; }));
    // The extra pass gives a second greeting a chance to appear before the count is checked.
    QApplication::processEvents();
    EXPECT_EQ(greetings.runs(), 1);
    EXPECT_EQ(ui.fake.settings.value("aboutshowed"), "1");

    // Closing the window writes the geometry keys plus the alpha and typeofcon values; alpha is
    // 255 here.
    window->close();
    EXPECT_TRUE(ui.fake.settings.contains("pos"));
    EXPECT_TRUE(ui.fake.settings.contains("size"));
    EXPECT_EQ(ui.fake.settings.value("alpha"), "255");
    EXPECT_EQ(ui.fake.settings.value("typeofcon"), "2");
}

TEST_F(About, FirstStartGreetingIsCentredWhereTheWindowManagerPutTheWindow) {
    // A window manager places a new window as it maps it, after the program has shown it:
    // here the main window lands at (80, 100) once it is first exposed.
    struct WindowManager : QObject {
        QWidget* window;
        bool placed = false;
        // The window is moved only on the first Expose, and false is returned so Qt still handles
        // the event.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Expose && !placed) {
                placed = true;
                window->move(80, 100);
            }
            return false;
        }
    } wm;
    wm.window = window;
    // windowHandle() is null until the native window exists, so creating it here lets the filter
    // be installed before the first show.
    window->winId(); // the native window, to be watched before it shows
    window->windowHandle()->installEventFilter(&wm);

    ui.fake.settings.remove("aboutshowed");
    QRect box, owner;
    const test::WhenShown<AboutBox> greeting("Form6", [&](AboutBox& b) {
        box = b.frameGeometry();
        // The owner geometry is read at the moment the greeting shows, so it must already include
        // the move to (80, 100).
        owner = window->frameGeometry();
    });
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return greeting.runs() == 1; }));
    ASSERT_TRUE(wm.placed);
    EXPECT_EQ(owner.topLeft(), QPoint(80, 100));
    // Centred on the frame to the pixel the halving leaves.
    EXPECT_LE((box.center() - owner.center()).manhattanLength(), 2)
        << box.center().x() << "," << box.center().y() << " on " << owner.center().x() << ","
        << owner.center().y();
}

TEST_F(About, LicenceLinkIsBlueUnlessTheBackgroundIsDark) {
    window->show();
    QApplication::processEvents();
    // The link's colour as drawn in the open box: its underline is a line of it.
    const auto pixelsOf = [&](QColor colour) {
        QImage drawn;
        const test::WhenShown<AboutBox> user("Form6", [&](AboutBox& box) {
            drawn = box.findChild<QLabel*>("Label3")->grab().toImage();
        });
        window->menuItem("N5")->trigger();
        int n = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                n += drawn.pixelColor(x, y).rgb() == colour.rgb();
        return n;
    };
    const QPalette original = QApplication::palette();
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    light.setColor(QPalette::Link, QColor(0, 100, 0)); // a light theme's own link colour
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    // Each case names a colour that must cover at least 50 pixels and one that must cover none. In
    // the light case the link is blue, not the theme's green; in the dark case it is the theme's
    // own link colour and has no blue.
    const struct {
        const char* what;
        QPalette palette;
        QColor link, notLink;
    } cases[] = {
        {"light", light, Qt::blue, light.color(QPalette::Link)},
        {"dark", dark, dark.color(QPalette::Link), Qt::blue},
        {"light again", light, Qt::blue, dark.color(QPalette::Link)},
    };
    for (const auto& c : cases) {
        QApplication::setPalette(c.palette); // the desktop's theme changes
        EXPECT_GE(pixelsOf(c.link), 50) << c.what;
        EXPECT_EQ(pixelsOf(c.notLink), 0) << c.what;
    }
    // Restoring the palette keeps later tests from drawing with a changed theme.
    QApplication::setPalette(original);
}

TEST_F(About, IconIsDrawnForTheScreensPixelRatio) {
    // Run at ratios 1 and 2 (dialogs/ratio2/): the icon has a device pixel for each of the
    // screen's, not a 48-pixel picture stretched.
    AboutBox* box = window->aboutBox();
    window->show();
    QApplication::processEvents();
    QPixmap icon;
    const test::WhenShown<AboutBox> user(
        "Form6", [&](AboutBox& b) { icon = b.findChild<QLabel*>("Image1")->pixmap(); });
    window->menuItem("N5")->trigger();
    ASSERT_EQ(user.runs(), 1);
    // For example, at ratio 2 the pixmap must be 96 by 96 device pixels with ratio 2, and still 48
    // by 48 in device-independent size.
    const qreal ratio = box->devicePixelRatioF();
    EXPECT_EQ(icon.devicePixelRatio(), ratio);
    EXPECT_EQ(icon.size(), QSize(48, 48) * ratio);
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(48, 48));
}
