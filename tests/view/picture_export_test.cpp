#include "model/Kinds.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "support/PlaceElement.h"
#include "view/ExportCrop.h"
#include "view/paint/PictureExport.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Export : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    QTemporaryDir dir;

    // An element named "E<slot>", with one input unless it is an input point.
    elProp& place(int slot, const QString& type, int x, int y) {
        const QString name = QStringLiteral("E%1").arg(slot);
        const int inputs = type == InputType ? 0 : 1;
        return s.document.edit(
            test::placeElement(s, slot, type, {.name = name, .at = {x, y}, .inputCount = inputs}));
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
        StandaloneEditor st(u);
        int slot = 0;
        for (QPoint p : c.at) {
            elProp& e = st.document.edit(slot++);
            e.used = true;
            e.x = p.x();
            e.y = p.y();
            e.width = e.height = 25;
        }
        EXPECT_EQ(exportCrop(st, c.nameWidth).toRect(), c.expected) << c.at.front().x();
    }
}

TEST_F(Export, PictureShowsTheElementWithoutSelectionAndNamesTheProgram) {
    place(0, OutputType, 100, 100);
    s.session.selectedIndex = 0;
    const QString path = dir.filePath("one");
    ui.saveChoices.push_back(FileChoice{path, 1});
    savePicture(s);
    ASSERT_TRUE(ui.shown.empty()) << ui.lastText().toStdString();
    EXPECT_EQ(ui.saveFilters.at(0),
              "Bitmap File|*.bmp|All files|*.*|PNG File|*.png|SVG File|*.svg");
    EXPECT_EQ(bitCount(path + ".bmp"), 24);

    const QImage picture(path + ".bmp");
    ASSERT_EQ(picture.size(), QSize(171, 171));
    // The element's outline stands at (96, 96) of the picture, black, not teal.
    EXPECT_EQ(picture.pixelColor(96, 110), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(80, 80), QColor(Qt::white));
    // The selection is back afterwards.
    EXPECT_EQ(s.session.selectedIndex, 0);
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
    savePicture(s);
    EXPECT_TRUE(QFile::exists(dir.filePath("typed")));
    EXPECT_FALSE(QFile::exists(dir.filePath("typed.bmp")));
    EXPECT_TRUE(ui.editorShowing);
    EXPECT_EQ(ui.editorShows, 1);

    ui.saveChoices.push_back(FileChoice{dir.filePath("pic.txt"), 1});
    savePicture(s);
    EXPECT_EQ(bitCount(dir.filePath("pic.txt")), 24); // a BMP whatever the extension
}

TEST_F(Export, EmptySchematicCancelAndUnwritableFile) {
    savePicture(s);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text,
              "Нет элементов.\nПрежде чем сохранять схему, вы должны добавить элемент.");
    EXPECT_EQ(ui.shown[0].icon, Icon::Warning);
    EXPECT_TRUE(ui.saveFilters.empty());

    place(0, InputType, 10, 10);
    savePicture(s); // cancelled dialog
    EXPECT_EQ(ui.shown.size(), 1u);

    ui.saveChoices.push_back(FileChoice{dir.filePath("missing/folder/x.bmp"), 1});
    savePicture(s);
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

TEST_F(Export, FiltersPickTheFormatAndAppendTheirExtension) {
    place(0, AndType, 40, 30);
    place(1, OutputType, 120, 80);
    struct Case {
        QString typed;
        int filter;
        QString written;
        QByteArray magic;
    };
    const std::vector<Case> cases = {
        {"a", 1, "a.bmp", "BM"},
        {"b.png", 2, "b.png", "BM"}, // "All files" writes a BMP whatever the name
        {"c", 3, "c.png", "\x89PNG"},
        {"d.pic", 3, "d.pic", "\x89PNG"}, // an extension of its own stays
        {"e", 4, "e.svg", "<?xml"},
    };
    for (const Case& c : cases) {
        ui.saveChoices.push_back(FileChoice{dir.filePath(c.typed), c.filter});
        savePicture(s);
        QFile f(dir.filePath(c.written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.written.toStdString();
        EXPECT_TRUE(f.read(8).startsWith(c.magic)) << c.written.toStdString();
    }
    EXPECT_TRUE(ui.shown.empty()) << ui.lastText().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), cases.size());

    // The PNG holds exactly the BMP's pixels.
    EXPECT_EQ(QImage(dir.filePath("c.png")).convertToFormat(QImage::Format_RGB32),
              QImage(dir.filePath("a.bmp")).convertToFormat(QImage::Format_RGB32));
}

TEST_F(Export, PictureTooLargeForBmpIsRefusedAtOnce) {
    place(0, InputType, 40000, 40000); // 40075 x 40075 pixels: 4.8 GB as a BMP
    s.session.selectedIndex = 0;
    for (int filter : {1, 3}) { // BMP, and PNG with the same pixels
        const QString path = dir.filePath(QStringLiteral("huge%1").arg(filter));
        ui.saveChoices.push_back(FileChoice{path, filter});
        savePicture(s);
        ASSERT_FALSE(ui.shown.empty());
        EXPECT_EQ(ui.shown.back().icon, Icon::Error);
        EXPECT_TRUE(ui.lastText().contains("40071 x 40071")) << ui.lastText().toStdString();
        EXPECT_TRUE(ui.lastText().contains("huge")) << ui.lastText().toStdString();
    }
    EXPECT_EQ(ui.progressStarts, 0); // nothing was painted
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(s.session.selectedIndex, 0); // the selection was never touched

    // Its SVG holds a few shapes only and is written.
    const QString svg = dir.filePath("huge.svg");
    EXPECT_EQ(writePicture(s, svg, PictureFormat::Svg, nullptr), PictureWrite::Written);
    EXPECT_LT(QFileInfo(svg).size(), 100000);
}

TEST_F(Export, CancelledExportLeavesNoFile) {
    place(0, InputType, 3000, 3000); // a few bands
    s.session.selectedIndex = 0;
    ui.editorShowing = true;
    ui.cancelProgressAfter = 1;
    ui.saveChoices.push_back(FileChoice{dir.filePath("big.bmp"), 1});
    savePicture(s);
    EXPECT_EQ(ui.progressStarts, 1);
    EXPECT_EQ(ui.progressUpdates.size(), 2u); // stopped at the second band
    EXPECT_TRUE(ui.shown.empty()) << ui.lastText().toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(s.session.selectedIndex, 0);
    EXPECT_TRUE(ui.editorShowing);

    ui.cancelProgressAfter = -1;
    ui.progressUpdates.clear();
    ui.saveChoices.push_back(FileChoice{dir.filePath("big.bmp"), 1});
    savePicture(s);
    ASSERT_FALSE(ui.progressUpdates.empty());
    EXPECT_EQ(ui.progressUpdates.back().first, ui.progressUpdates.back().second);
    EXPECT_EQ(QImage(dir.filePath("big.bmp")).size(), QSize(3071, 3071));
}

// The SVG is drawn with shapes and text; rendered by librsvg it looks like the BMP.
TEST_F(Export, SvgIsVectorsAndLooksLikeTheBitmap) {
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
#ifdef _WIN32
    if (rsvg.isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed";
#endif
    ASSERT_FALSE(rsvg.isEmpty()) << "rsvg-convert (librsvg2-bin) is needed";
    place(0, InputType, 20, 20).active = 1;
    place(1, AndType, 120, 40).inverted = true;
    place(2, XorType, 220, 100);
    place(3, OutputType, 320, 60);
    s.document.edit(0).outputs[0] = s.elements[1].id;
    s.document.edit(1).inputs[0] = s.elements[0].id;
    s.document.edit(1).outputs[0] = s.elements[3].id;
    s.document.edit(3).inputs[0] = s.elements[1].id;
    s.session.connectionStyle = 1; // one slanted wire among the right-angled ones
    const QString bmp = dir.filePath("p.bmp");
    const QString svg = dir.filePath("p.svg");
    ASSERT_EQ(writePicture(s, bmp, PictureFormat::Bmp, nullptr), PictureWrite::Written);
    ASSERT_EQ(writePicture(s, svg, PictureFormat::Svg, nullptr), PictureWrite::Written);

    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("<image")) << "no raster inside";
    EXPECT_TRUE(text.contains("Korvane</text>"));
    EXPECT_TRUE(text.contains("<circle")) << "circles are shapes";

    const QString rendered = dir.filePath("p.png");
    const QImage expected = QImage(bmp).convertToFormat(QImage::Format_RGB32);
    QProcess process;
    // The size is given in millimetres at 96 dots per inch; ask for the pixels exactly.
    process.start(rsvg, {"-b", "white", "-w", QString::number(expected.width()), "-h",
                         QString::number(expected.height()), "-o", rendered, svg});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().data();
    const QImage actual = QImage(rendered).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(actual.size(), expected.size());
    // Shapes land on the same pixels; only antialiased edges and glyph shapes may differ.
    int dark = 0, differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const int a = qGray(expected.pixel(x, y));
            const int b = qGray(actual.pixel(x, y));
            dark += a < 128 ? 1 : 0;
            differing += std::abs(a - b) > 128 ? 1 : 0;
        }
    EXPECT_GT(dark, 500);
    EXPECT_LT(differing, dark / 5) << differing << " of " << dark << " dark pixels differ";
}
