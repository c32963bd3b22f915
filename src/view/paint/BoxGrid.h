#pragma once

#include <QRect>
#include <cstdint>
#include <vector>

namespace korvane {

// Squares laid over a set of tagged boxes, each square listing the tags of the boxes that
// meet it: what may touch a small clip is found without testing every box.
class BoxGrid {
public:
    using Wide = std::int64_t;
    struct Box {
        Wide left, top, right, bottom; // inclusive
    };

    // Adds a box; a tag may have many. Tags are small non-negative numbers.
    void add(int tag, const Box& box);
    // The tags whose boxes may meet `clip`, ascending, each once. False, with `out` empty,
    // when the clip spans so large a part of the grid that testing every box costs less.
    bool near(const QRect& clip, std::vector<int>& out) const;

private:
    void build() const;

    std::vector<std::pair<int, Box>> boxes_;
    int tags_ = 0; // one more than the largest tag
    // Built on the first question: at most 64 x 64 squares, each at least 16 pixels wide.
    mutable bool built_ = false;
    mutable Wide left_ = 0, top_ = 0, cell_ = 1;
    mutable int cols_ = 0, rows_ = 0;
    mutable std::vector<std::vector<int>> squares_;
    mutable std::vector<std::uint64_t> seen_; // one bit per tag, clear between questions
};

} // namespace korvane
