#pragma once

#include "model/ElProp.h"

#include <QImage>
#include <QRegion>
#include <array>
#include <cstdint>
#include <vector>

namespace korvane {

class Editor;

// The painted pixels of a view's level texts, kept while nothing but levels changes. Each
// level text owns the part of its box that no text painted after it may touch. Where the text
// is one opaque cell at both levels, or no earlier text may touch its part either, those
// pixels show its level and no other, so a part painted once at a level is copied back
// whenever its text shows that level again. A changed level changes no pixel outside its
// text's box, nor any that a later opaque cell covers.
class LevelPictures {
public:
    // One level text: the slot that paints it and the box it may cover at either level;
    // `opaque` when that box is one opaque cell at both levels.
    struct Text {
        int slot;
        QRect box;
        bool opaque;
    };
    // Where the texts lie: the document's drawing generation and the sprites measuring them.
    struct Geometry {
        std::uint64_t elements = 0, sprites = 0;
        bool operator==(const Geometry&) const = default;
    };
    // Everything else the parts' pixels depend on besides the levels.
    struct Look {
        int selected = -1, edited = -1;
        bool straight = false;
        QImage::Format format = QImage::Format_Invalid;
        bool operator==(const Look&) const = default;
    };

    // True when the texts are known for `geometry`.
    bool holds(const Geometry& geometry) const { return built_ && geometry_ == geometry; }
    // Takes the texts of `geometry` in slot order, each slot once; pictures of other
    // geometries or looks are dropped.
    void use(const Geometry& geometry, std::vector<Text> texts);
    void use(const Look& look);

    // The pixels that a change of `slot`'s level may change: its box but for what later
    // opaque cells cover; once both pictures of a part that is all of that are kept, only
    // the bounds of where they differ. Null when `slot` shows no level text or the texts are
    // unknown.
    const QRegion* changedBy(int slot) const;

    // Copies back into `image` (whose top-left pixel shows schematic pixel `origin`) what
    // it holds of the parts inside `region` at their present level; returns the rest of
    // `region`, left to paint. What those parts inside `region` lack is noted for take().
    QRegion copyBack(const Editor& s, const QRegion& region, QImage& image, QPoint origin);
    // Keeps what copyBack noted, now painted in `image`.
    void take(const Editor& s, const QImage& image, QPoint origin);

private:
    struct Part {
        int slot = -1;
        QRegion pixels;
        QRect bound;          // of the pixels
        std::size_t area = 0; // of the pixels
        // At each level: its image pixels rectangle by rectangle, which of them are painted,
        // and whether that is all of them.
        std::array<std::vector<std::uint32_t>, 2> pictures;
        std::array<QRegion, 2> held;
        std::array<bool, 2> complete{};
        // Its text changes nothing outside its own pixels, so once both pictures are complete
        // a change of level changes only where they differ.
        bool changesOwn = false;
    };
    struct Pending {
        Part* part;
        QRegion pixels;
    };

    void drop();
    // Notes where `part`'s two complete pictures differ.
    void compare(const Part& part, int ratio);
    // Calls row(picture index, image row, image column, pixel count) for each image row of
    // `pixels`, a part of `part`.
    template <class Row>
    static void forEachRow(const Part& part, const QRegion& pixels, QPoint origin, int ratio,
                           Row&& row);

    bool built_ = false;
    Geometry geometry_;
    Look look_;
    std::vector<Part> parts_;
    std::array<QRegion, kMaxElements> changed_;
    // Where the two pictures of a slot's part differ, once both are complete: what a change
    // of its level changes in place of changed_.
    std::array<QRegion, kMaxElements> differs_;
    std::array<bool, kMaxElements> known_{};
    std::array<bool, kMaxElements> shows_{};
    std::vector<Pending> toTake_;
    std::vector<QRect> pieces_; // copyBack's scratch, its memory kept
    std::size_t heldPixels_ = 0;
};

} // namespace korvane
