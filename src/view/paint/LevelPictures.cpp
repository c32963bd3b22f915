#include "LevelPictures.h"

#include "PixelCanvas.h"
#include "model/Kinds.h"
#include "session/Editor.h"

#include <algorithm>
#include <cstring>

namespace korvane {

namespace {
std::size_t areaOf(const QRect& r) {
    return static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
}
// The area two valid rectangles share; QRect's own tests are not inlined and this one runs
// for every rectangle of the painted region against every part near it.
inline std::size_t overlap(const QRect& a, const QRect& b) {
    const int w = std::min(a.right(), b.right()) - std::max(a.left(), b.left()) + 1;
    const int h = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    return w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0;
}
} // namespace

void LevelPictures::use(const Geometry& geometry, std::vector<Text> texts) {
    built_ = true;
    geometry_ = geometry;
    parts_.clear();
    toTake_.clear();
    heldPixels_ = 0;
    changed_.fill(QRegion());
    differs_.fill(QRegion());
    known_.fill(false);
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
        if (alone) {
            Part& part = parts_.emplace_back();
            part.slot = texts[n].slot;
            part.bound = bound;
            for (const QRect& r : owned[n])
                part.area += areaOf(r);
            part.changesOwn = changed_[part.slot] == owned[n];
            part.pixels = std::move(owned[n]);
        }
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
        part.complete = {};
    }
    heldPixels_ = 0;
    differs_.fill(QRegion());
    known_.fill(false);
}

const QRegion* LevelPictures::changedBy(int slot) const {
    if (!built_ || slot < 0 || slot >= kMaxElements || !shows_[slot])
        return nullptr;
    return known_[slot] ? &differs_[slot] : &changed_[slot];
}

void LevelPictures::compare(const Part& part, int ratio) {
    // Rectangle by rectangle of the part, the bounds of the schematic pixels whose image
    // pixels differ between the two pictures.
    QRegion differs;
    std::size_t start = 0;
    const std::uint32_t* zero = part.pictures[0].data();
    const std::uint32_t* one = part.pictures[1].data();
    for (const QRect& r : part.pixels) {
        const int width = r.width() * ratio;
        const int height = r.height() * ratio;
        int left = width, right = -1, top = height, bottom = -1;
        for (int y = 0; y < height; ++y) {
            const std::size_t row = start + static_cast<std::size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                if (zero[row + x] != one[row + x]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        }
        if (right >= 0)
            differs += QRect(QPoint(r.left() + left / ratio, r.top() + top / ratio),
                             QPoint(r.left() + right / ratio, r.top() + bottom / ratio));
        start += static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    differs_[part.slot] = differs;
    known_[part.slot] = true;
}

template <class Row>
void LevelPictures::forEachRow(const Part& part, const QRegion& pixels, QPoint origin, int ratio,
                               Row&& row) {
    const auto r2 = static_cast<std::size_t>(ratio) * static_cast<std::size_t>(ratio);
    std::size_t start = 0; // where the rectangle starts in a picture, in image pixels
    const bool whole = pixels == part.pixels;
    for (const QRect& r : part.pixels) {
        const int width = r.width() * ratio; // of the rectangle in a picture
        for (const QRect& q : whole ? QRegion(r) : pixels& r) {
            const int x = (q.left() - r.left()) * ratio;
            const int y = (q.top() - r.top()) * ratio;
            for (int dy = 0; dy < q.height() * ratio; ++dy)
                row(start + static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x),
                    (q.top() - origin.y()) * ratio + dy, (q.left() - origin.x()) * ratio,
                    static_cast<std::size_t>(q.width()) * static_cast<std::size_t>(ratio));
        }
        start += static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height()) * r2;
    }
}

QRegion LevelPictures::copyBack(const Editor& s, const QRegion& region, QImage& image,
                                QPoint origin) {
    toTake_.clear();
    const int ratio = wholeRatio(image.devicePixelRatio());
    const QRegion inView = region & QRect(origin, image.size() / ratio);
    if (inView.isEmpty())
        return region;
    const QRect bound = inView.boundingRect();
    uchar* bits = nullptr;
    const qsizetype stride = image.bytesPerLine();
    // Parts own disjoint pixels, and a region's rectangles are disjoint: the overlaps of the
    // rectangles tell, without building regions, whether a part lies wholly, partly or not
    // at all inside the view's region, and whether the copies cover all of it.
    std::vector<QRegion> copied;
    std::size_t copiedArea = 0;
    for (Part& part : parts_) {
        if (overlap(bound, part.bound) == 0)
            continue;
        std::size_t shared = 0; // the area of the part inside the view's region
        pieces_.clear();
        for (const QRect& q : inView) {
            if (q.top() > part.bound.bottom())
                break; // a region's rectangles come in rows from the top
            if (overlap(q, part.bound) != 0)
                for (const QRect& r : part.pixels)
                    if (const std::size_t area = overlap(q, r)) {
                        shared += area;
                        pieces_.push_back(q & r);
                    }
        }
        if (shared == 0)
            continue;
        QRegion wanted = part.pixels;
        if (shared != part.area) {
            wanted = QRegion();
            for (const QRect& piece : pieces_)
                wanted += piece; // disjoint pieces, mostly one
        }
        const int level = levelOf(s.elements[part.slot]) ? 1 : 0;
        const QRegion have = part.complete[level] ? wanted : wanted & part.held[level];
        if (!have.isEmpty()) {
            bits = bits ? bits : image.bits();
            const std::uint32_t* picture = part.pictures[level].data();
            forEachRow(part, have, origin, ratio,
                       [&](std::size_t at, int y, int x, std::size_t count) {
                           std::memcpy(bits + y * stride + static_cast<qsizetype>(x) * 4,
                                       picture + at, count * 4);
                       });
            copiedArea += have == wanted ? shared : 0;
            copied.push_back(have);
        }
        if (have != wanted)
            toTake_.push_back({&part, wanted});
    }
    std::size_t regionArea = 0;
    for (const QRect& r : region)
        regionArea += areaOf(r);
    if (toTake_.empty() && copiedArea == regionArea)
        return {}; // every pixel of the region copied
    QRegion rest = region;
    for (const QRegion& have : copied)
        rest -= have;
    return rest;
}

void LevelPictures::take(const Editor& s, const QImage& image, QPoint origin) {
    const int ratio = wholeRatio(image.devicePixelRatio());
    // At most four times the image's pixels are kept: the parts in one view need half that.
    const std::size_t budget =
        static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4;
    const uchar* bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    for (const auto& [part, pixels] : toTake_) {
        const int level = levelOf(s.elements[part->slot]) ? 1 : 0;
        std::vector<std::uint32_t>& picture = part->pictures[level];
        if (picture.empty()) {
            const std::size_t area = part->area * static_cast<std::size_t>(ratio * ratio);
            if (area > budget)
                continue; // larger than all that is kept: painted each time instead
            if (heldPixels_ + area > budget)
                drop();
            picture.resize(area);
            heldPixels_ += area;
        }
        forEachRow(*part, pixels, origin, ratio,
                   [&](std::size_t at, int y, int x, std::size_t count) {
                       std::memcpy(picture.data() + at,
                                   bits + y * stride + static_cast<qsizetype>(x) * 4, count * 4);
                   });
        part->held[level] += pixels;
        part->complete[level] = (part->pixels - part->held[level]).isEmpty();
        if (part->changesOwn && part->complete[0] && part->complete[1] && !known_[part->slot])
            compare(*part, ratio);
    }
    toTake_.clear();
}

} // namespace korvane
