#include "CircuitBuilder.h"
#include "session/StandaloneEditor.h"
#include "support/EverySlot.h"
#include "support/FakeUi.h"
#include "view/paint/SchemePainter.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <climits>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kTeal = qRgb(0, 128, 128);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kOlive = qRgb(128, 128, 0);

struct Painting : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    test::CircuitBuilder build{s};

    // The designed view, painted into a fresh image that starts grey so that unpainted
    // pixels show.
    QImage paint(bool editorShowing = false, QRect target = QRect(0, 0, 695, 527)) {
        QImage image(target.size(), QImage::Format_RGB32);
        image.fill(qRgb(90, 90, 90));
        QPainter p(&image);
        p.translate(-target.topLeft());
        paintScheme(s, p, target, editorShowing);
        return image;
    }
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xff000000u; }
    // True when any pixel of the row y between x0 and x1 is not white.
    static bool inkInRow(const QImage& image, int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            if (at(image, x, y) != kWhite)
                return true;
        return false;
    }
};

TEST_F(Painting, EmptySchematicIsWhiteEverywhere) {
    const QImage image = paint();
    for (int y = 0; y < image.height(); ++y)
        ASSERT_FALSE(inkInRow(image, y, 0, image.width() - 1)) << y;
}

TEST_F(Painting, OutlinesAreThreePixelsWideCentredOnTheEdges) {
    test::placeElement(s, 0, NotType, {.at = {100, 100}}); // 25 x 40, no text
    const QImage image = paint();
    for (int x : {99, 100, 101, 124, 125, 126})
        EXPECT_EQ(at(image, x, 110), kBlack) << x;
    for (int x : {98, 102, 123, 127})
        EXPECT_EQ(at(image, x, 110), kWhite) << x;
    for (int y : {99, 100, 101, 139, 140, 141})
        EXPECT_EQ(at(image, 110, y), kBlack) << y;
    EXPECT_EQ(at(image, 110, 120), kWhite) << "the inside is not filled";
}

TEST_F(Painting, NegationCircleOnlyWhereTheKindAllowsIt) {
    struct Case {
        QString type;
        bool inverted;
        bool circle;
    };
    const std::vector<Case> cases = {
        {NotType, false, true},   {AndType, false, false},   {AndType, true, true},
        {OrType, false, false},   {OrType, true, true},      {XorType, true, false},
        {InputType, true, false}, {OutputType, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type + (c.inverted ? " inverted" : "")).toStdString());
        for (elProp& e : test::everySlot(s.document))
            e.used = false;
        test::placeElement(s, 0, c.type, {.at = {100, 100}, .inverted = c.inverted});
        const elProp& e = s.document.edit(0);
        const QImage image = paint();
        // r = (h / 4) / 2: the circle reaches r pixels right of the right edge, whose outline
        // ends one pixel right of it.
        const int r = (e.height / 4) / 2;
        const int middle = e.y + e.height / 2;
        EXPECT_EQ(inkInRow(image, middle, e.x + e.width + 2, e.x + e.width + r + 2), c.circle);
        if (c.circle) {
            EXPECT_EQ(at(image, e.x + e.width, middle), kWhite) << "filled white over the edge";
            EXPECT_EQ(r, 5);
        }
    }
}

TEST_F(Painting, SelectedElementIsTealWithBlackWires) {
    test::placeElement(s, 0, InputType, {.at = {10, 10}});
    test::placeElement(s, 1, AndType, {.at = {200, 10}});
    build.wire(0, 1, 0);
    s.session.selectedIndex = 0;
    const QImage image = paint();
    EXPECT_EQ(at(image, 10, 22), kTeal) << "left of the circle";
    EXPECT_EQ(at(image, 200, 30), kBlack) << "the other element";
    EXPECT_EQ(at(image, 80, 22), kBlack) << "the wire";
}

TEST_F(Painting, ConnectionsEditorHighlightsTheEditedElementGreenWithOliveWires) {
    test::placeElement(s, 0, InputType, {.at = {10, 10}});
    test::placeElement(s, 1, AndType, {.at = {200, 10}});
    test::placeElement(s, 2, AndType, {.at = {300, 10}});
    build.wire(0, 1, 0);
    build.wire(1, 2, 0);
    s.session.connectionsHighlight = 1;
    s.session.selectedIndex = 0; // ignored while the editor shows
    const QImage image = paint(true);
    EXPECT_EQ(at(image, 10, 22), kBlack);
    EXPECT_EQ(at(image, 80, 22), kBlack) << "wire into the edited element";
    EXPECT_EQ(at(image, 200, 30), kGreen);
    EXPECT_EQ(at(image, 260, 30), kOlive) << "wire out of it";
    EXPECT_EQ(at(image, 300, 30), kBlack);

    const QImage hidden = paint(false);
    EXPECT_EQ(at(hidden, 200, 30), kBlack);
    EXPECT_EQ(at(hidden, 260, 30), kBlack);
    EXPECT_EQ(at(hidden, 10, 22), kTeal);
}

TEST_F(Painting, WiresFollowTheStyle) {
    test::placeElement(s, 0, AndType);
    test::placeElement(s, 1, AndType, {.at = {100, 50}});
    build.wire(0, 1, 0);
    // Schematic: (25,20) (50,20) (50,70) (100,70), every pixel of each segment.
    QImage image = paint();
    for (int x = 27; x <= 50; ++x)
        EXPECT_EQ(at(image, x, 20), kBlack) << x;
    for (int y = 20; y <= 70; ++y)
        EXPECT_EQ(at(image, 50, y), kBlack) << y;
    for (int x = 50; x <= 98; ++x)
        EXPECT_EQ(at(image, x, 70), kBlack) << x;
    EXPECT_EQ(at(image, 75, 45), kWhite);

    s.session.connectionStyle = 1; // one segment from (25, 20) to (100, 70)
    image = paint();
    EXPECT_EQ(at(image, 50, 40), kWhite);
    EXPECT_EQ(at(image, 75, 70), kWhite);
    EXPECT_TRUE(inkInRow(image, 45, 60, 70)) << "the slanted line crosses the middle";
}

TEST_F(Painting, WireToAnIdNamingNoElementIsSkipped) {
    test::placeElement(s, 0, AndType);
    s.document.edit(0).outputs[0] = QStringLiteral("nosuchelement0000000");
    EXPECT_FALSE(inkInRow(paint(), 20, 28, 600));
}

TEST_F(Painting, LevelTextsShowTheLevel) {
#ifdef _WIN32
    GTEST_SKIP() << "under Wine the offscreen platform draws no glyphs, so the texts these pixels "
                    "check are blank";
#endif
    test::placeElement(s, 0, InputType, {.at = {100, 100}});
    test::placeElement(s, 1, OutputType, {.at = {200, 100}});
    const QImage zeros = paint();
    s.document.edit(0).active = true;
    s.document.edit(1).value = true;
    const QImage ones = paint();
    EXPECT_NE(zeros.copy(100, 100, 26, 26), ones.copy(100, 100, 26, 26));
    EXPECT_NE(zeros.copy(200, 100, 26, 26), ones.copy(200, 100, 26, 26));
    // The output's text cell starts at (x + 10, y + 5); above and left of it stays white.
    EXPECT_FALSE(inkInRow(ones, 103, 203, 222));
}

TEST_F(Painting, UnknownKindDrawsNoShapeButKeepsItsWires) {
    test::placeElement(s, 0, QStringLiteral("Gate"), {.inputCount = 2});
    s.document.edit(0).width = 25;
    s.document.edit(0).height = 40;
    test::placeElement(s, 1, AndType, {.at = {100, 0}});
    build.wire(0, 1, 0);
    const QImage image = paint();
    EXPECT_EQ(at(image, 0, 10), kWhite);
    EXPECT_EQ(at(image, 40, 20), kBlack);
}

TEST_F(Painting, FontIsEightPointsTimesTheScaleTruncated) {
    EXPECT_EQ(schemeFont(1.0).pointSize(), 8);
    EXPECT_EQ(schemeFont(1.9999999999999998).pointSize(), 15);
    EXPECT_EQ(schemeFont(18.0).pointSize(), 144);
}

// A busy schematic: every kind, negations, a selection and wires in both styles' reach.
void busy(test::CircuitBuilder& build, Editor& s) {
    const QString kinds[] = {InputType, OutputType, AndType, OrType, NotType, XorType};
    for (int i = 0; i < 36; ++i) {
        elProp& e = s.document.edit(test::placeElement(
            s, i, kinds[i % 6], {.at = {20 + (i % 9) * 70, 20 + (i / 9) * 110}, .inputCount = 3}));
        e.inverted = i % 4 == 2;
        e.active = i % 5 == 0;
        e.value = i % 3 == 0;
    }
    for (int i = 0; i < 36; ++i)
        if (s.elements[i].type != OutputType)
            for (int n = 1; n <= 2; ++n)
                build.wire(i, (i * 7 + n * 11) % 36, n);
    s.session.selectedIndex = 4;
}

TEST_F(Painting, PartsPaintedSeparatelyMatchThePaintingOfTheWhole) {
    busy(build, s);
    const QImage whole = paint();
    for (const QRect part : {QRect(0, 0, 100, 100), QRect(333, 217, 150, 61),
                             QRect(600, 400, 95, 127), QRect(57, 3, 1, 500)})
        EXPECT_EQ(paint(false, part), whole.copy(part)) << part.x() << "," << part.y();
}

TEST_F(Painting, AnyDeviceGetsTheSamePixels) {
    busy(build, s);
    const QImage reference = paint();
    QPixmap pixmap(695, 527); // not an image: painted through a picture of the target
    {
        QPainter p(&pixmap);
        paintScheme(s, p, pixmap.rect(), false);
    }
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_RGB32), reference);

    QImage other(695, 527, QImage::Format_RGB888);
    {
        QPainter p(&other);
        p.setClipRect(QRect(0, 0, 300, 527)); // the caller's clip is respected
        paintScheme(s, p, other.rect(), false);
    }
    const QImage converted = other.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(converted.copy(0, 0, 300, 527), reference.copy(0, 0, 300, 527));
}

TEST_F(Painting, FarAwayPartsAtTheHighestZoomNeedNoLargePicture) {
    s.session.scale = 18.0;
    s.session.pointWidth = s.session.pointHeight = s.session.gateWidth = 450;
    s.session.gateHeight = 720;
    test::placeElement(s, 0, InputType, {.at = {90000, 70000}});
    test::placeElement(s, 1, NotType, {.at = {92000, 70100}});
    build.wire(0, 1, 0);
    const QImage image = paint(false, QRect(90000, 70000, 300, 300));
    EXPECT_EQ(at(image, 0, 225), kBlack) << "left of the input's circle";
}

TEST_F(Painting, DamagedCoordinatesDoNotOverflow) {
    test::placeElement(s, 0, InputType, {.at = {INT_MAX - 5, INT_MAX - 5}});
    test::placeElement(s, 1, AndType, {.at = {INT_MIN + 5, 10}, .inverted = true});
    test::placeElement(s, 2, NotType, {.at = {100, INT_MIN}});
    build.wire(0, 1, 0);
    build.wire(1, 2, 0);
    build.wire(2, 0, 0);
    const QImage image = paint();
    EXPECT_EQ(image.size(), QSize(695, 527));
}

// The schematic painted at a device pixel ratio, into an image of that ratio (as the screen's
// backing store at that scale) that starts grey so that unpainted pixels show.
QImage paintAt(const Editor& s, int ratio, QRect target = QRect(0, 0, 695, 527)) {
    QImage image(target.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(qRgb(90, 90, 90));
    QPainter p(&image);
    p.translate(-target.topLeft());
    paintScheme(s, p, target, false);
    return image;
}

// True when some pixel next to (x, y) (3 x 3) has another colour.
bool atEdge(const QImage& image, int x, int y) {
    const QRgb here = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(x + dx, y + dy) && image.pixel(x + dx, y + dy) != here)
                return true;
    return false;
}

// True when some 2 x 2 block of a ratio-2 image inside the schematic box `box` is not one
// colour: the drawing there is finer than enlarged schematic pixels.
bool finerThanDoubled(const QImage& two, QRect box) {
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = two.pixel(2 * x, 2 * y);
            if (two.pixel(2 * x + 1, 2 * y) != p || two.pixel(2 * x, 2 * y + 1) != p ||
                two.pixel(2 * x + 1, 2 * y + 1) != p)
                return true;
        }
    return false;
}

TEST_F(Painting, RatioTwoIsTheSameSchematicAsRatioOneEnlarged) {
    busy(build, s);
    s.session.connectionStyle = 1; // slanted wires as well
    const QImage one = paint();
    const QImage doubled = one.scaled(one.size() * 2);
    const QImage two = paintAt(s, 2);
    ASSERT_EQ(two.size(), doubled.size());
    // The same geometry: a pixel differs from the enlarged ratio-1 picture only at the edges
    // of its shapes, where the finer drawing places lines, curves and glyphs in between.
    for (int y = 0; y < two.height(); ++y)
        for (int x = 0; x < two.width(); ++x) {
            if (two.pixel(x, y) == doubled.pixel(x, y))
                continue;
            bool nearEdge = false;
            for (int dy = -2; dy <= 2 && !nearEdge; ++dy)
                for (int dx = -2; dx <= 2 && !nearEdge; ++dx)
                    nearEdge =
                        doubled.rect().contains(x + dx, y + dy) && atEdge(doubled, x + dx, y + dy);
            ASSERT_TRUE(nearEdge) << "at " << x << "," << y;
        }

    // Every way of reaching the screen gives these pixels: a widget-like device through a
    // picture of the target, and parts of the view painted on their own.
    QPixmap pixmap(two.size());
    pixmap.setDevicePixelRatio(2);
    {
        QPainter p(&pixmap);
        paintScheme(s, p, QRect(QPoint(0, 0), one.size()), false);
    }
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_RGB32), two);
    for (const QRect part : {QRect(0, 0, 100, 100), QRect(333, 217, 150, 61),
                             QRect(600, 400, 95, 127), QRect(57, 3, 1, 500)}) {
        const QImage piece = paintAt(s, 2, part);
        EXPECT_EQ(piece, two.copy(QRect(part.topLeft() * 2, part.size() * 2)))
            << part.x() << "," << part.y();
    }
}

TEST_F(Painting, RatioTwoDrawsCirclesTextsAndSlantedLinesFinerThanPixels) {
#ifdef _WIN32
    GTEST_SKIP() << "under Wine the offscreen platform draws no glyphs, so the texts these pixels "
                    "check are blank";
#endif
    struct Case {
        const char* what;
        QString type;
        bool inverted;
        QRect box; // where only the shape is, in schematic pixels
    };
    // Elements at (100, 100); an input is 25 x 25, a gate 25 x 40 with its text at (110, 104).
    const std::vector<Case> cases = {
        {"input circle", InputType, false, QRect(98, 98, 6, 6)},
        {"text", AndType, false, QRect(110, 104, 10, 15)},
        {"negation circle", NotType, false, QRect(120, 114, 12, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (elProp& e : test::everySlot(s.document))
            e.used = false;
        test::placeElement(s, 0, c.type, {.at = {100, 100}, .inverted = c.inverted});
        EXPECT_FALSE(finerThanDoubled(paint().scaled(1390, 1054), c.box)) << "the check itself";
        EXPECT_TRUE(finerThanDoubled(paintAt(s, 2), c.box));
    }

    for (elProp& e : test::everySlot(s.document))
        e.used = false;
    test::placeElement(s, 0, AndType);
    test::placeElement(s, 1, AndType, {.at = {100, 50}});
    build.wire(0, 1, 0);
    s.session.connectionStyle = 1; // one segment from (25, 20) to (100, 70)
    const QImage two = paintAt(s, 2);
    EXPECT_TRUE(finerThanDoubled(two, QRect(40, 30, 40, 30)));
    // Two image pixels thick across its length: each image column holds two dark pixels.
    for (int x = 2 * 40; x < 2 * 80; ++x) {
        int dark = 0;
        for (int y = 0; y < two.height(); ++y)
            dark += at(two, x, y) == kBlack && y >= 2 * 30 && y < 2 * 60;
        EXPECT_EQ(dark, 2) << x;
    }
}

} // namespace
