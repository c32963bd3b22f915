// The picture written band by band: the same pixels as painting it whole, in every band size,
// in both raster formats; the BMP format's size limits.
#include "CircuitBuilder.h"
#include "session/StandaloneEditor.h"
#include "support/FakeUi.h"
#include "view/paint/BmpEncoder.h"
#include "view/paint/PictureBands.h"
#include "view/paint/PictureExport.h"
#include "view/paint/PngEncoder.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace korvane;

namespace {
struct Bands : ::testing::Test {
    test::FakeUi ui;
    StandaloneEditor s{ui};
    test::CircuitBuilder build{s};

    // Every kind of shape and wire, spread so that band edges cross elements, wires, texts
    // and the program's name.
    void buildCircuit() {
        test::placeElement(s, 0, InputType, {.at = {20, 20}});
        test::placeElement(s, 1, InputType, {.at = {20, 90}});
        test::placeElement(s, 2, AndType, {.at = {120, 40}, .inverted = true});
        test::placeElement(s, 3, NotType, {.at = {220, 100}});
        test::placeElement(s, 4, XorType, {.at = {320, 30}});
        test::placeElement(s, 5, OutputType, {.at = {420, 140}});
        s.document.edit(0).active = 1;
        build.wire(0, 2, 0);
        build.wire(1, 2, 1);
        build.wire(2, 3, 0);
        build.wire(3, 4, 0);
        build.wire(0, 4, 1);
        build.wire(4, 5, 0);
    }

    // Where two pictures differ, or "" when they are the same.
    static std::string difference(const QImage& a, const QImage& b) {
        if (a.size() != b.size())
            return "sizes differ";
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return QStringLiteral("(%1, %2): %3 instead of %4")
                        .arg(x)
                        .arg(y)
                        .arg(a.pixel(x, y), 0, 16)
                        .arg(b.pixel(x, y), 0, 16)
                        .toStdString();
        return {};
    }

    QImage written(PictureEncoder& encoder, QBuffer& buffer, qint64 bandBytes) {
        const PictureLayout layout = pictureLayout(s);
        EXPECT_EQ(writePictureBands(s, layout, encoder, {}, bandBytes), PictureWrite::Written)
            << encoder.error().toStdString();
        return QImage::fromData(buffer.data()).convertToFormat(QImage::Format_RGB32);
    }
};
} // namespace

TEST_F(Bands, EveryBandSizeGivesThePicturePaintedWhole) {
    buildCircuit();
    for (int style : {2, 1}) { // right-angled wires, then slanted lines drawn by QPainter
        s.session.connectionStyle = style;
        const QImage whole = renderPicture(s);
        ASSERT_FALSE(whole.isNull());
        const qint64 row = qint64(whole.width()) * 4;
        // Whole picture in one band, 7-row bands, one row, pieces of 25 and of 1 pixels.
        for (qint64 bandBytes : {kBandBytes, row * 7, row, qint64(100), qint64(4)}) {
            QBuffer bmpBuffer, pngBuffer;
            bmpBuffer.open(QIODevice::WriteOnly);
            pngBuffer.open(QIODevice::WriteOnly);
            BmpEncoder bmp(bmpBuffer);
            PngEncoder png(pngBuffer);
            EXPECT_EQ(difference(written(bmp, bmpBuffer, bandBytes), whole), "")
                << style << " " << bandBytes;
            EXPECT_EQ(difference(written(png, pngBuffer, bandBytes), whole), "")
                << style << " " << bandBytes;
        }
    }
}

TEST_F(Bands, ProgressCountsRowsAndCanStop) {
    buildCircuit();
    const QImage whole = renderPicture(s);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BmpEncoder bmp(buffer);
    std::vector<qint64> done;
    const auto result = writePictureBands(
        s, pictureLayout(s), bmp,
        [&](qint64 rows, qint64 total) {
            EXPECT_EQ(total, whole.height());
            done.push_back(rows);
            return done.size() < 3;
        },
        qint64(whole.width()) * 4 * 10);
    EXPECT_EQ(result, PictureWrite::Cancelled);
    // The BMP is written from the bottom: the band cut short comes first.
    const qint64 first = whole.height() % 10 == 0 ? 10 : whole.height() % 10;
    EXPECT_EQ(done, (std::vector<qint64>{first, first + 10, first + 20}));
}

TEST(BmpSize, ThirtyTwoBitFieldsBoundThePicture) {
    struct Case {
        qint64 width, height, size;
    };
    const qint64 max = 0xffffffffLL;
    const std::vector<Case> cases = {
        {171, 171, 54 + 172 * 3 * 171},       // rows padded to 4 bytes: 513 -> 516
        {15071, 15071, 54 + 45216LL * 15071}, // 681 MB
        {1, (max - 54) / 4, 54 + (max - 54) / 4 * 4},
        {1, (max - 54) / 4 + 1, -1},
        {0x7fffffffLL, 1, -1}, // fits the width field, not the file size
        {40075, 40075, -1},    // 4.8 GB
        {0x80000000LL, 1, -1}, // beyond the signed width field
        {0, 10, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BmpEncoder::fileSize(c.width, c.height), c.size) << c.width << "x" << c.height;
}
