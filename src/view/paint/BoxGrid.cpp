/*
 * Indexes tagged boxes so that a clip can find the tags near it. add only records a box and marks
 * the grid stale. The first near after any add rebuilds the squares over the bounding box of all
 * boxes. near then walks only the squares under the clip and collects their tags in a bit set,
 * which it clears again before returning. Because near rewrites this shared state, a grid answers
 * one question at a time.
 */
#include "BoxGrid.h"

#include <algorithm>
#include <bit>

namespace korvane {

void BoxGrid::add(int tag, const Box& box) {
    boxes_.emplace_back(tag, box);
    tags_ = std::max(tags_, tag + 1);
    built_ = false;
}

void BoxGrid::build() const {
    built_ = true;
    squares_.clear();
    cols_ = rows_ = 0;
    seen_.assign(static_cast<size_t>(tags_ + 63) / 64, 0);
    if (boxes_.empty())
        return;
    Box all = boxes_.front().second;
    for (const auto& [tag, b] : boxes_)
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    constexpr Wide kSquares = 64;
    left_ = all.left;
    top_ = all.top;
    // Cells are wide enough for at most 64 of them per side: boxes spanning 2000 pixels give cells
    // of 32 and 63 columns.
    cell_ = std::max<Wide>(
        {16, (all.right - all.left) / kSquares + 1, (all.bottom - all.top) / kSquares + 1});
    cols_ = static_cast<int>((all.right - all.left) / cell_ + 1);
    rows_ = static_cast<int>((all.bottom - all.top) / cell_ + 1);
    squares_.assign(static_cast<size_t>(cols_) * rows_, {});
    for (const auto& [tag, b] : boxes_) {
        const Wide c0 = (b.left - left_) / cell_, c1 = (b.right - left_) / cell_;
        const Wide r0 = (b.top - top_) / cell_, r1 = (b.bottom - top_) / cell_;
        for (Wide r = r0; r <= r1; ++r)
            for (Wide c = c0; c <= c1; ++c) {
                std::vector<int>& square = squares_[static_cast<size_t>(r * cols_ + c)];
                // Only a repeat of the square's last entry is skipped here; any other repeats are
                // merged by the bit set in near.
                if (square.empty() || square.back() != tag)
                    square.push_back(tag);
            }
    }
}

bool BoxGrid::near(const QRect& clip, std::vector<int>& out) const {
    if (!built_)
        build();
    out.clear();
    if (cols_ == 0)
        return true;
    // In floating point: a grid stretched by far-off boxes overflows 64-bit products.
    const double area = static_cast<double>(clip.width()) * clip.height();
    // A full 64 × 64 grid of 16-pixel cells covers 1024 × 1024, so any clip of more than 65,536
    // pixels gets false.
    if (area * 16 > static_cast<double>(cell_ * cols_) * static_cast<double>(cell_ * rows_))
        return false;
    const Wide right = left_ + cell_ * cols_ - 1, bottom = top_ + cell_ * rows_ - 1;
    // A clip lying wholly outside the grid meets no square.
    if (clip.right() < left_ || clip.left() > right || clip.bottom() < top_ || clip.top() > bottom)
        return true;
    const auto column = [&](Wide x) {
        return static_cast<int>(std::clamp<Wide>((x - left_) / cell_, 0, cols_ - 1));
    };
    const auto row = [&](Wide y) {
        return static_cast<int>(std::clamp<Wide>((y - top_) / cell_, 0, rows_ - 1));
    };
    // Tags are marked in a bit set and read back in order: no sorting.
    size_t lowWord = seen_.size(), highWord = 0;
    for (int r = row(clip.top()); r <= row(clip.bottom()); ++r)
        for (int c = column(clip.left()); c <= column(clip.right()); ++c)
            for (int tag : squares_[static_cast<size_t>(r) * cols_ + c]) {
                const size_t word = static_cast<size_t>(tag) / 64;
                seen_[word] |= std::uint64_t{1} << (tag % 64);
                lowWord = std::min(lowWord, word);
                highWord = std::max(highWord, word);
            }
    for (size_t word = lowWord; word <= highWord && word < seen_.size(); ++word) {
        for (std::uint64_t bits = seen_[word]; bits != 0; bits &= bits - 1)
            out.push_back(static_cast<int>(word * 64) + std::countr_zero(bits));
        // Clearing each word as it is read leaves every bit clear for the next question.
        seen_[word] = 0;
    }
    return true;
}

} // namespace korvane
