#include "LevelPictures.h"

#include "model/Kinds.h"
#include "session/Editor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace korvane {

namespace {
int ratioOf(const QImage& image) {
    return std::max(1, static_cast<int>(std::lround(image.devicePixelRatio())));
}

// The image pixels of schematic rectangle `r`, or null when they are not all in the image.
QRect inImage(const QRect& r, const QImage& image, QPoint origin) {
    const int ratio = ratioOf(image);
    const QRect device((r.topLeft() - origin) * ratio, r.size() * ratio);
    return QRect(QPoint(), image.size()).contains(device) ? device : QRect();
}

std::size_t areaOf(const QRegion& region, int ratio) {
    std::size_t area = 0;
    for (const QRect& r : region)
        area += static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
    return area * static_cast<std::size_t>(ratio) * static_cast<std::size_t>(ratio);
}
} // namespace

void LevelPictures::use(const Geometry& geometry, std::vector<Text> texts) {
    built_ = true;
    geometry_ = geometry;
    parts_.clear();
    toTake_.clear();
    heldPixels_ = 0;
    changed_.fill(QRegion());
    shows_.fill(false);
    // From the last painted text back: a text changes what no later opaque cell covers and
    // owns what no later text may touch.
    QRegion later, laterOpaque;
    std::vector<QRegion> owned(texts.size());
    for (size_t n = texts.size(); n-- > 0;) {
        const Text& t = texts[n];
        const QRegion box(t.box);
        shows_[t.slot] = true;
        changed_[t.slot] = laterOpaque.intersects(t.box) ? box - laterOpaque : box;
        owned[n] = later.intersects(t.box) ? box - later : box;
        later += box;
        if (t.opaque)
            laterOpaque += box;
    }
    // A text that is not opaque shows what is beneath it: its part depends on its level alone
    // only when no earlier text may touch it.
    for (size_t n = 0; n < texts.size(); ++n) {
        if (owned[n].isEmpty())
            continue;
        const QRect bound = owned[n].boundingRect();
        const bool alone =
            texts[n].opaque ||
            std::none_of(texts.begin(), texts.begin() + static_cast<long>(n), [&](const Text& t) {
                return t.box.intersects(bound) && owned[n].intersects(t.box);
            });
        if (alone)
            parts_.push_back({texts[n].slot, std::move(owned[n]), {}, {}});
    }
}

void LevelPictures::use(const Look& look) {
    if (look == look_)
        return;
    look_ = look;
    drop();
}

void LevelPictures::drop() {
    for (Part& part : parts_) {
        part.pictures = {};
        part.held = {};
    }
    heldPixels_ = 0;
}

const QRegion* LevelPictures::changedBy(int slot) const {
    if (!built_ || slot < 0 || slot >= kMaxElements || !shows_[slot])
        return nullptr;
    return &changed_[slot];
}

QRegion LevelPictures::copyBack(const Editor& s, const QRegion& region, QImage& image,
                                QPoint origin) {
    toTake_.clear();
    QRegion copied;
    const QRect bound = region.boundingRect();
    for (Part& part : parts_) {
        if (!bound.contains(part.pixels.boundingRect()) ||
            inImage(part.pixels.boundingRect(), image, origin).isNull() ||
            !(part.pixels - region).isEmpty())
            continue;
        const int level = levelOf(s.elements[part.slot]) ? 1 : 0;
        if (!part.held[level]) {
            toTake_.push_back(&part);
            continue;
        }
        const std::uint32_t* from = part.pictures[level].data();
        for (const QRect& r : part.pixels) {
            const QRect d = inImage(r, image, origin);
            const auto rowBytes = static_cast<std::size_t>(d.width()) * 4;
            for (int y = d.top(); y <= d.bottom(); ++y, from += d.width())
                std::memcpy(image.scanLine(y) + static_cast<std::size_t>(d.left()) * 4, from,
                            rowBytes);
        }
        copied += part.pixels;
    }
    return copied;
}

void LevelPictures::take(const Editor& s, const QImage& image, QPoint origin) {
    const int ratio = ratioOf(image);
    // At most four times the image's pixels are kept: the parts in one view need half that.
    const std::size_t budget =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4;
    for (Part* part : toTake_) {
        const int level = levelOf(s.elements[part->slot]) ? 1 : 0;
        const std::size_t area = areaOf(part->pixels, ratio);
        if (heldPixels_ + area > budget)
            drop();
        std::vector<std::uint32_t>& picture = part->pictures[level];
        picture.resize(area);
        std::uint32_t* to = picture.data();
        for (const QRect& r : part->pixels) {
            const QRect d = inImage(r, image, origin);
            const auto rowBytes = static_cast<std::size_t>(d.width()) * 4;
            for (int y = d.top(); y <= d.bottom(); ++y, to += d.width())
                std::memcpy(to, image.constScanLine(y) + static_cast<std::size_t>(d.left()) * 4,
                            rowBytes);
        }
        part->held[level] = true;
        heldPixels_ += area;
    }
    toTake_.clear();
}

} // namespace korvane
