#include "model/Kinds.h"
#include "model/State.h"
#include "support/FakeUi.h"
#include "view/ExportCrop.h"
#include "view/paint/PictureExport.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Export : ::testing::Test {
    test::FakeUi ui;
    State s{ui};
    QTemporaryDir dir;

    elProp& place(int slot, const QString& type, int x, int y) {
        elProp& e = s.elements[slot];
        e.used = true;
        e.type = type;
        e.name = QStringLiteral("E%1").arg(slot);
        e.id = QStringLiteral("id%1").arg(slot);
        e.x = x;
        e.y = y;
        e.width = 25;
        e.height = isPointKind(type) ? 25 : 40;
        e.hasOutput = type != OutputType;
        e.inputCount = type == InputType ? 0 : 1;
        return e;
    }
};

int bitCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray head = f.read(30);
    return head.size() < 30 ? -1 : static_cast<unsigned char>(head[28]) | (head[29] << 8);
}
} // namespace

TEST_F(Export, CropTable) {
    struct Case {
        std::vector<QPoint> at; // 25 x 25 input points
        int nameWidth;
        QRect expected;
    };
    const std::vector<Case> cases = {
        {{{100, 100}}, 40, QRect(QPoint(4, 4), QPoint(174, 174))}, // 171 x 171
        {{{2, 100}}, 40, QRect(QPoint(-8, 4), QPoint(76, 174))},   // close to the left
        {{{100, 0}}, 40, QRect(QPoint(4, -10), QPoint(174, 74))},  // close to the top
        {{{0, 0}, {300, 10}}, 40, QRect(QPoint(-10, -10), QPoint(374, 84))},
        {{{100, 100}}, 400, QRect(QPoint(4, 4), QPoint(408, 174))}, // widened for the name
    };
    for (const Case& c : cases) {
        test::FakeUi u;
        State st(u);
        int slot = 0;
        for (QPoint p : c.at) {
            elProp& e = st.elements[slot++];
            e.used = true;
            e.x = p.x();
            e.y = p.y();
            e.width = e.height = 25;
        }
        EXPECT_EQ(exportCrop(st, c.nameWidth), c.expected) << c.at.front().x();
    }
}

TEST_F(Export, PictureShowsTheElementWithoutSelectionAndNamesTheProgram) {
    place(0, OutputType, 100, 100);
    s.selectedIndex = 0;
    const QString path = dir.filePath("one");
    ui.saveChoices.push_back(FileChoice{path, 1});
    N42Click(s);
    ASSERT_TRUE(ui.shown.empty()) << ui.lastText().toStdString();
    EXPECT_EQ(ui.saveFilters.at(0), "Bitmap File|*.bmp|All files|*.*");
    EXPECT_EQ(bitCount(path + ".bmp"), 24);

    const QImage picture(path + ".bmp");
    ASSERT_EQ(picture.size(), QSize(171, 171));
    // The element's outline stands at (96, 96) of the picture, black, not teal.
    EXPECT_EQ(picture.pixelColor(96, 110), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(80, 80), QColor(Qt::white));
    // The selection is back afterwards.
    EXPECT_EQ(s.selectedIndex, 0);
    EXPECT_TRUE(ui.selectionEnabled);

    // "Korvane" is written 5 pixels from the right and 10 from the bottom.
    const QFontMetrics m(QGuiApplication::font());
    const QRect name(171 - m.horizontalAdvance("Korvane") - 5, 171 - m.height() - 10,
                     m.horizontalAdvance("Korvane"), m.height());
    int dark = 0;
    for (int y = name.top(); y <= name.bottom(); ++y)
        for (int x = name.left(); x <= name.right(); ++x)
            dark += picture.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    EXPECT_GT(dark, 10);
}

TEST_F(Export, ExtensionOnlyWithTheFirstFilterAndEditorComesBack) {
    place(0, InputType, 10, 10);
    ui.editorShowing = true;
    ui.saveChoices.push_back(FileChoice{dir.filePath("typed"), 2});
    N42Click(s);
    EXPECT_TRUE(QFile::exists(dir.filePath("typed")));
    EXPECT_FALSE(QFile::exists(dir.filePath("typed.bmp")));
    EXPECT_TRUE(ui.editorShowing);
    EXPECT_EQ(ui.editorShows, 1);

    ui.saveChoices.push_back(FileChoice{dir.filePath("pic.txt"), 1});
    N42Click(s);
    EXPECT_EQ(bitCount(dir.filePath("pic.txt")), 24); // a BMP whatever the extension
}

TEST_F(Export, EmptySchematicCancelAndUnwritableFile) {
    N42Click(s);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Нет элементов.\nПрежде чем сохранять схему, вы должны добавить элемент.");
    EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
    EXPECT_TRUE(ui.saveFilters.empty());

    place(0, InputType, 10, 10);
    N42Click(s); // cancelled dialog
    EXPECT_EQ(ui.shown.size(), 1u);

    ui.saveChoices.push_back(FileChoice{dir.filePath("missing/folder/x.bmp"), 1});
    N42Click(s);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].icon, Icon::Error);
    EXPECT_TRUE(ui.shown[1].text.contains("x.bmp"));
}

TEST_F(Export, CropBeyondTheSurfaceIsWhite) {
    place(0, InputType, 650, 500); // the crop runs 50 pixels past the 695 x 527 surface
    const QImage picture = renderPicture(s);
    ASSERT_EQ(picture.size(), QSize(675 + 50 - 4, 525 + 50 - 4));
    // Surface points (700, 100) and (100, 540) lie beyond its right and bottom edges.
    EXPECT_EQ(picture.pixelColor(700 - 4, 100 - 4), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(100 - 4, 540 - 4), QColor(Qt::white));
    // The element itself is painted: its circle's left edge is black.
    EXPECT_EQ(picture.pixelColor(650 - 4, 512 - 4), QColor(Qt::black));
}
