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
    QTest::mouseClick(window->aboutBox()->findChild<QLabel*>("Label3"), Qt::LeftButton);
    QTest::mouseClick(window->linkLabel(), Qt::LeftButton);
    ASSERT_EQ(ui.fake.openedUrls.size(), 2u);
    const QUrl licence(ui.fake.openedUrls[0]);
    const QUrl home(ui.fake.openedUrls[1]);
    EXPECT_EQ(licence.path(), "/licenzionnoe_soglashenie/");
    EXPECT_EQ(licence.host(), home.host());
    EXPECT_FALSE(home.host().isEmpty());
}

TEST_F(About, F1ShowsTheBoxModallyCentredOnTheMainWindow) {
    window->show();
    QApplication::processEvents();
    bool wasShown = false;
    QPoint centre;
    const test::WhenShown<AboutBox> user("Form6", [&](AboutBox& box) {
        wasShown = box.isVisible() && box.isModal();
        centre = box.frameGeometry().center();
        box.reject();
    });
    window->menuItem("N5")->trigger();
    EXPECT_EQ(user.runs(), 1);
    EXPECT_TRUE(wasShown);
    EXPECT_LE((centre - window->frameGeometry().center()).manhattanLength(), 8);
}

TEST_F(About, FirstShowOfTheMainWindowGreetsOnceAndCloseWritesSettings) {
    ui.fake.settings.remove("aboutshowed");
    const test::WhenShown<AboutBox> greetings(
        "Form6", [](AboutBox& box) { box.reject(); }, test::Shows::Every);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(greetings.runs(), 1);
    EXPECT_EQ(ui.fake.settings.value("aboutshowed"), "1");

    window->close();
    EXPECT_TRUE(ui.fake.settings.contains("pos"));
    EXPECT_TRUE(ui.fake.settings.contains("size"));
    EXPECT_EQ(ui.fake.settings.value("alpha"), "255");
    EXPECT_EQ(ui.fake.settings.value("typeofcon"), "2");
}
