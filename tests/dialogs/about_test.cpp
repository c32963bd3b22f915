#include "app/Application.h"
#include "app/Forms.h"
#include "app/MainWindow.h"
#include "dialogs/About.h"
#include "support/RecordingQtUi.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct About : ::testing::Test {
    test::RecordingQtUi ui;
    Application app{ui};
};
} // namespace

TEST_F(About, ControlsAndTexts) {
    EXPECT_TRUE(Form6->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* name = Form6->findChild<QLabel*>("Label1");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Korvane 0.2 beta");
    EXPECT_EQ(name->geometry(), QRect(72, 16, 195, 13));
    auto* memo = Form6->findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText().count('\n'), 1); // two lines
    EXPECT_FALSE(memo->isEnabled());
    auto* licence = Form6->findChild<QLabel*>("Label3");
    ASSERT_NE(licence, nullptr);
    EXPECT_EQ(licence->text(), "Лицензионное соглашение");
    EXPECT_EQ(licence->geometry(), QRect(8, 126, 259, 13));
    EXPECT_FALSE(Form6->findChild<QLabel*>("Image1")->pixmap().isNull());
}

TEST_F(About, LinksOpenTheMakersPagesOnOneHost) {
    QTest::mouseClick(Form6->findChild<QLabel*>("Label3"), Qt::LeftButton);
    QTest::mouseClick(Form1->linkLabel(), Qt::LeftButton);
    ASSERT_EQ(ui.fake.openedUrls.size(), 2u);
    const QUrl licence(ui.fake.openedUrls[0]);
    const QUrl home(ui.fake.openedUrls[1]);
    EXPECT_EQ(licence.path(), "/licenzionnoe_soglashenie/");
    EXPECT_EQ(licence.host(), home.host());
    EXPECT_FALSE(home.host().isEmpty());
}

TEST_F(About, F1ShowsTheBoxModallyCentredOnTheMainWindow) {
    Form1->show();
    QApplication::processEvents();
    bool wasShown = false;
    QPoint centre;
    QTimer::singleShot(0, [&] {
        wasShown = Form6->isVisible() && Form6->isModal();
        centre = Form6->frameGeometry().center();
        Form6->reject();
    });
    Form1->menuItem("N5")->trigger();
    EXPECT_TRUE(wasShown);
    EXPECT_LE((centre - Form1->frameGeometry().center()).manhattanLength(), 8);
}

TEST_F(About, FirstShowOfTheMainWindowGreetsOnceAndCloseWritesSettings) {
    ui.fake.settings.remove("aboutshowed");
    int greetings = 0;
    std::function<void()> closer = [&] {
        if (Form6->isVisible()) {
            ++greetings;
            Form6->reject();
        } else {
            QTimer::singleShot(10, closer);
        }
    };
    QTimer::singleShot(0, closer);
    Form1->show();
    QApplication::processEvents();
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(ui.fake.settings.value("aboutshowed"), "1");

    Form1->close();
    EXPECT_TRUE(ui.fake.settings.contains("pos"));
    EXPECT_TRUE(ui.fake.settings.contains("size"));
    EXPECT_EQ(ui.fake.settings.value("alpha"), "255");
    EXPECT_EQ(ui.fake.settings.value("typeofcon"), "2");
}
