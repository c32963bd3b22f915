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
    // opaque cells cover. Null when `slot` shows no level text or the texts are unknown.
    const QRegion* changedBy(int slot) const;

    // Copies back into `image` (whose top-left pixel shows schematic pixel `origin`) the parts
    // inside `region` held at their present level; returns what was copied. Parts inside
    // `region` that are not held are noted for take().
    QRegion copyBack(const Editor& s, const QRegion& region, QImage& image, QPoint origin);
    // Keeps the parts noted by copyBack, now painted in `image`.
    void take(const Editor& s, const QImage& image, QPoint origin);

private:
    struct Part {
        int slot;
        QRegion pixels;
        std::array<std::vector<std::uint32_t>, 2> pictures; // image pixels, rect by rect
        std::array<bool, 2> held{};
    };

    void drop();

    bool built_ = false;
    Geometry geometry_;
    Look look_;
    std::vector<Part> parts_;
    std::array<QRegion, kMaxElements> changed_;
    std::array<bool, kMaxElements> shows_{};
    std::vector<Part*> toTake_;
    std::size_t heldPixels_ = 0;
};

} // namespace korvane
