#include "files/Settings.h"
#include "model/State.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Settings : ::testing::Test {
    test::FakeUi ui;
    State s{ui};
};

using Geo = std::optional<int>;
} // namespace

TEST_F(Settings, FirstRunKeepsTheDesignAndShowsTheAboutBoxOnce) {
    readSettingsAtShow(s);
    EXPECT_TRUE(ui.geometryChanges.empty());
    EXPECT_EQ(s.alpha, 255);
    EXPECT_EQ(s.connectionStyle, 2);
    EXPECT_EQ(ui.aboutShown, 1);
    EXPECT_EQ(ui.settings.value("aboutshowed"), "1");

    readSettingsAtShow(s);
    EXPECT_EQ(ui.aboutShown, 1);
}

TEST_F(Settings, ValuesAndMalformedValues) {
    struct Case {
        const char* pos;
        const char* size;
        Geo left, top, width, height;
    };
    const std::vector<Case> cases = {
        {"100x200", "800x600", 100, 200, 800, 600},
        {"abcx200", "800xabc", {}, 200, 800, {}},
        {"300", "640", {}, 300, {}, 640}, // without "x" only the second number
        {"x", "", {}, {}, {}, {}},
        {"-5x-7", "1x2x3", -5, -7, 1, {}}, // "2x3" is not an integer
    };
    for (const Case& c : cases) {
        test::FakeUi u;
        State st(u);
        u.settings["pos"] = c.pos;
        u.settings["size"] = c.size;
        u.settings["aboutshowed"] = "1";
        readSettingsAtShow(st);
        ASSERT_EQ(u.geometryChanges.size(), 2u) << c.pos;
        EXPECT_EQ(u.geometryChanges[0].left, c.left) << c.pos;
        EXPECT_EQ(u.geometryChanges[0].top, c.top) << c.pos;
        EXPECT_FALSE(u.geometryChanges[0].width);
        EXPECT_EQ(u.geometryChanges[1].width, c.width) << c.size;
        EXPECT_EQ(u.geometryChanges[1].height, c.height) << c.size;
        EXPECT_FALSE(u.geometryChanges[1].left);
    }
}

TEST_F(Settings, AlphaStyleAndAboutShowedAreReadAsStored) {
    ui.settings["alpha"] = "50"; // no range check here; the editor clamps
    ui.settings["typeofcon"] = "7";
    ui.settings["aboutshowed"] = "yes";
    readSettingsAtShow(s);
    EXPECT_EQ(s.alpha, 50);
    EXPECT_EQ(s.connectionStyle, 7);
    EXPECT_EQ(ui.aboutShown, 1);
    EXPECT_EQ(ui.settings.value("aboutshowed"), "1");

    ui.settings["alpha"] = "abc";
    ui.settings["typeofcon"] = "";
    readSettingsAtShow(s);
    EXPECT_EQ(s.alpha, 255);
    EXPECT_EQ(s.connectionStyle, 2);
}

TEST_F(Settings, CloseWritesTheWindowAndViewValues) {
    ui.frame = QRect(100, 50, 800, 600);
    s.alpha = 180;
    s.connectionStyle = 7;
    writeSettingsAtClose(s);
    EXPECT_EQ(ui.settings.value("pos"), "100x50");
    EXPECT_EQ(ui.settings.value("size"), "800x600");
    EXPECT_EQ(ui.settings.value("alpha"), "180");
    EXPECT_EQ(ui.settings.value("typeofcon"), "7");
    EXPECT_FALSE(ui.settings.contains("aboutshowed"));
}
