/*
 * Tests hover balloons: the description text built for each kind, the title cut to
 * kBalloonNameLength with an ellipsis, the one-shot display five pixels below the pointer, and
 * hoverTrack. hoverTrack arms the display over an element and hides balloons over empty space.
 * Each test uses a StandaloneEditor that reports to a FakeUi, whose balloons list, hide count and
 * showInfoEnabled flag record what the user would see.
 */
#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "support/PlaceElement.h"
#include "view/Hover.h"

#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Hover : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};

    // An element named "E<slot>".
    elProp& place(int slot, const QString& type, int x, int y) {
        // The slot number gives the name, so slot 3 is titled E3.
        const QString name = QStringLiteral("E%1").arg(slot);
        return s.document.edit(test::placeElement(s, slot, type, {.name = name, .at = {x, y}}));
    }
};
} // namespace

TEST_F(Hover, BalloonTextsByKind) {
    struct Case {
        QString type;
        int inputCount;
        bool inverted, active, value;
        const char* expected;
    };
    // AND and OR lines carry the input count, plus a negation suffix when inverted. NOT shows
    // neither, though it is given 7 inputs and inverted. XOR ignores inverted and adds a second
    // line, and an unknown kind leaves the first line empty.
    const std::vector<Case> cases = {
        {AndType, 2, true, false, true, "Элемент 2-И-НЕ\nЗначение: 1\n"},
        {AndType, 3, false, false, false, "Элемент 3-И\nЗначение: 0\n"},
        {OrType, 4, true, false, false, "Элемент 4-ИЛИ-НЕ\nЗначение: 0\n"},
        {OrType, 2, false, false, true, "Элемент 2-ИЛИ\nЗначение: 1\n"},
        {XorType, 3, true, false, false,
         "Элемент 3-ИСКЛ. ИЛИ\n(Сложение по модулю два)\nЗначение: 0\n"},
        {NotType, 7, true, false, true, "Элемент НЕ\nЗначение: 1\n"},
        // An input point shows its switch, every other kind its computed level.
        {InputType, 0, false, true, false, "Точка входа\nЗначение: 1\n"},
        {InputType, 0, false, false, true, "Точка входа\nЗначение: 0\n"},
        {OutputType, 1, false, true, false, "Точка выхода\nЗначение: 0\n"},
        {"Strange", 1, false, false, true, "\nЗначение: 1\n"},
    };
    for (const Case& c : cases) {
        elProp e;
        e.type = c.type;
        e.inputCount = c.inputCount;
        e.inverted = c.inverted;
        e.active = c.active;
        e.value = c.value;
        EXPECT_EQ(balloonDescription(e), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST_F(Hover, TimerShowsTheBalloonOnceFivePixelsBelowThePointer) {
    place(3, AndType, 10, 10).inputCount = 2;
    s.session.hover.slot = 3;
    s.session.hover.point = QPoint(400, 300);
    // The balloon goes to the stored pointer point moved down by 5, from 400, 300 to 400, 305, and
    // is titled with the element's name.
    showHoverBalloon(s);
    EXPECT_FALSE(ui.showInfoEnabled); // one shot
    ASSERT_EQ(ui.balloons.size(), 1u);
    EXPECT_EQ(ui.balloons[0].at, QPoint(400, 305));
    EXPECT_EQ(ui.balloons[0].title, "E3");
    EXPECT_EQ(ui.balloons[0].description, "Элемент 2-И\nЗначение: 0\n");
}

TEST_F(Hover, LongNamesAreCutWithAnEllipsis) {
    const QString ellipsis(QChar(0x2026));
    // A name exactly kBalloonNameLength long is kept. One more character cuts it to
    // kBalloonNameLength - 1 characters plus the ellipsis, the same length.
    const QString fits(kBalloonNameLength, QLatin1Char('n'));
    EXPECT_EQ(balloonTitle(fits), fits);
    const QString cut = balloonTitle(fits + "x");
    EXPECT_EQ(cut.size(), kBalloonNameLength);
    EXPECT_EQ(cut, fits.left(kBalloonNameLength - 1) + ellipsis);
    // A character outside the basic plane is kept whole or dropped whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The character outside the basic plane takes two UTF-16 units, at positions
    // kBalloonNameLength - 2 and - 1. Keeping only the first unit would split it, so the whole
    // character is dropped and the title ends one unit short of the limit.
    const QString split = balloonTitle(QString(kBalloonNameLength - 2, 'n') + emoji + "tail");
    EXPECT_EQ(split, QString(kBalloonNameLength - 2, 'n') + ellipsis);

    // A name of millions of characters reaches the balloon cut.
    place(0, InputType, 0, 0).name = QString(5'000'000, QLatin1Char('x'));
    s.session.hover.slot = 0;
    showHoverBalloon(s);
    ASSERT_EQ(ui.balloons.size(), 1u);
    EXPECT_EQ(ui.balloons[0].title.size(), kBalloonNameLength);
    EXPECT_TRUE(ui.balloons[0].title.endsWith(ellipsis));
}

TEST_F(Hover, ElementDeletedBeforeTheTimerFiresShowsNothing) {
    place(0, InputType, 0, 0).used = false;
    s.session.hover.slot = 0;
    // A freed hover slot gives no balloon and leaves showInfo off.
    showHoverBalloon(s);
    EXPECT_TRUE(ui.balloons.empty());
    EXPECT_FALSE(ui.showInfoEnabled);
}

TEST_F(Hover, MovementOverAnElementArmsTheTimerAndAMissHidesTheBalloon) {
    place(0, InputType, 10, 10);
    place(1, AndType, 30, 10); // overlaps slot 0 at x = 30..35
    ui.showInfoEnabled = false;
    // The input covers 10..35 across and the AND starts at 30, so x 32 hits both. The lower slot 0
    // is taken, and the screen point is stored for the balloon.
    hoverTrack(s, 32, 20, QPoint(500, 400));
    EXPECT_TRUE(ui.showInfoEnabled);
    EXPECT_EQ(s.session.hover.slot, 0); // the lower slot wins
    EXPECT_EQ(s.session.hover.point, QPoint(500, 400));
    // Point 50, 45 is past the input's right edge at 35 and inside the AND alone.
    hoverTrack(s, 50, 45, QPoint(520, 420));
    EXPECT_EQ(s.session.hover.slot, 1);
    // A miss turns showInfo off and hides the balloon once.
    hoverTrack(s, 300, 300, QPoint(700, 700));
    EXPECT_FALSE(ui.showInfoEnabled);
    EXPECT_EQ(ui.balloonsHidden, 1);
    EXPECT_EQ(s.session.hover.slot, 1); // kept from the last hit
}
