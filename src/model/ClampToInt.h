#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvane {

// Sums over element data from files are taken in 64 bits; where an int is needed again the
// result saturates at the ends of the int range instead of wrapping.
constexpr int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace korvane
