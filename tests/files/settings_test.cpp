#include "files/Settings.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Settings : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
};

using Geo = std::optional<int>;
} // namespace

TEST_F(Settings, FirstRunKeepsTheDesignAndShowsTheAboutBoxOnce) {
    readSettingsAtShow(s);
    EXPECT_TRUE(ui.geometryChanges.empty());
    EXPECT_EQ(s.session.alpha, 255);
    EXPECT_EQ(s.session.connectionStyle, 2);
    EXPECT_EQ(ui.aboutShown, 1);
    EXPECT_EQ(ui.settings.value("aboutshowed"), "1");

    readSettingsAtShow(s);
    EXPECT_EQ(ui.aboutShown, 1);
}

TEST_F(Settings, FirstRunFitsTheDesignedWindowOnASmallScreen) {
    // 1280x800 at 150 %: the designed window (FakeUi's frame, 720 x 660) is taller than the
    // screen's 853 x 533.
    ui.screens = {QRect(0, 0, 853, 533)};
    readSettingsAtShow(s);
    ASSERT_EQ(ui.geometryChanges.size(), 1u);
    const auto& g = ui.geometryChanges[0];
    EXPECT_EQ(QRect(*g.left, *g.top, *g.width, *g.height), QRect(66, 0, 720, 533));
}

TEST_F(Settings, ValuesAndMalformedValues) {
    // The designed outer rectangle is FakeUi's frame, 100, 100, 720 x 660.
    struct Case {
        const char* pos;
        const char* size;
        QRect shown;
    };
    const std::vector<Case> cases = {
        {"100x200", "800x600", {100, 200, 800, 600}},
        {"abcx200", "800xabc", {100, 200, 800, 660}},
        {"300", "640", {100, 300, 720, 640}}, // without "x" only the second number
        // "2x3" is not an integer; 1 is too narrow; the title bar stays on the screen.
        {"-5x-7", "1x2x3", {-5, 0, 320, 660}},
    };
    for (const Case& c : cases) {
        test::FakeUi u;
        StandaloneEditor st(u);
        u.settings["pos"] = c.pos;
        u.settings["size"] = c.size;
        u.settings["aboutshowed"] = "1";
        readSettingsAtShow(st);
        ASSERT_EQ(u.geometryChanges.size(), 1u) << c.pos;
        const auto& g = u.geometryChanges[0];
        EXPECT_EQ(QRect(*g.left, *g.top, *g.width, *g.height), c.shown) << c.pos << " " << c.size;
    }

    // Nothing valid stored: the designed geometry stays untouched.
    ui.settings["pos"] = "x";
    ui.settings["size"] = "";
    ui.settings["aboutshowed"] = "1";
    readSettingsAtShow(s);
    EXPECT_TRUE(ui.geometryChanges.empty());
}

TEST_F(Settings, StoredGeometryIsMadeUsable) {
    // A stored 0x0 or a place far off the screen would hide the window at every start.
    ui.screens = {QRect(0, 0, 1280, 1000), QRect(1280, 0, 1024, 768)};
    ui.settings["aboutshowed"] = "1";
    struct Case {
        const char* pos;
        const char* size;
        QRect shown;
    };
    const std::vector<Case> cases = {
        {"100x50", "0x0", {100, 50, 320, 240}},
        {"100x50", "-100x-100", {100, 50, 320, 240}},
        {"0x0", "100000x100000", {0, 0, 1280, 1000}},
        {"-5000x-5000", "800x600", {0, 0, 800, 600}},
        {"1400x100", "800x600", {1400, 100, 800, 600}}, // on the second screen
    };
    for (const Case& c : cases) {
        ui.geometryChanges.clear();
        ui.settings["pos"] = c.pos;
        ui.settings["size"] = c.size;
        readSettingsAtShow(s);
        ASSERT_EQ(ui.geometryChanges.size(), 1u) << c.pos;
        const auto& g = ui.geometryChanges[0];
        EXPECT_EQ(QRect(*g.left, *g.top, *g.width, *g.height), c.shown) << c.pos << " " << c.size;
    }
}

TEST_F(Settings, AlphaStyleAndAboutShowedAreReadAsStored) {
    ui.settings["alpha"] = "50"; // no range check here; the editor clamps
    ui.settings["typeofcon"] = "7";
    ui.settings["aboutshowed"] = "yes";
    readSettingsAtShow(s);
    EXPECT_EQ(s.session.alpha, 50);
    EXPECT_EQ(s.session.connectionStyle, 7);
    EXPECT_EQ(ui.aboutShown, 1);
    EXPECT_EQ(ui.settings.value("aboutshowed"), "1");

    ui.settings["alpha"] = "abc";
    ui.settings["typeofcon"] = "";
    readSettingsAtShow(s);
    EXPECT_EQ(s.session.alpha, 255);
    EXPECT_EQ(s.session.connectionStyle, 2);
}

TEST_F(Settings, CloseWritesTheWindowAndViewValues) {
    ui.frame = QRect(100, 50, 800, 600);
    s.session.alpha = 180;
    s.session.connectionStyle = 7;
    writeSettingsAtClose(s);
    EXPECT_EQ(ui.settings.value("pos"), "100x50");
    EXPECT_EQ(ui.settings.value("size"), "800x600");
    EXPECT_EQ(ui.settings.value("alpha"), "180");
    EXPECT_EQ(ui.settings.value("typeofcon"), "7");
    EXPECT_FALSE(ui.settings.contains("aboutshowed"));
}

TEST_F(Settings, StoreThatCannotBeWrittenIsReportedOncePerStart) {
    ui.settingsFailure = QStringLiteral("Korvane не может сохранить свои настройки");
    readSettingsAtShow(s); // first start: "aboutshowed" is written
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, *ui.settingsFailure);
    EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
    EXPECT_EQ(ui.aboutShown, 1);
    writeSettingsAtClose(s); // a cancelled close, then the real one
    writeSettingsAtClose(s);
    EXPECT_EQ(ui.shown.size(), 1u);

    // A start that writes nothing at show reports it at the first close.
    test::FakeUi next;
    StandaloneEditor st{next};
    next.settings["aboutshowed"] = "1";
    next.settingsFailure = ui.settingsFailure;
    readSettingsAtShow(st);
    EXPECT_TRUE(next.shown.empty());
    writeSettingsAtClose(st);
    writeSettingsAtClose(st);
    EXPECT_EQ(next.shown.size(), 1u);
}
