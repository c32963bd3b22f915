#pragma once

#include <optional>

namespace korvane {
class Editor;
}

namespace korvane::cli {

inline constexpr int kMaxSettlePasses = 1000;

// Runs `count` evaluation passes.
void runPasses(Editor& s, int count);

// Runs evaluation passes until a whole pass changes no level, at most `maxPasses` of them.
// Returns the number of passes, the quiet last one included, or nullopt when every pass
// changed a level (an oscillating circuit, or one slower than `maxPasses` stages). A pass
// that shows the next one would be quiet ends it early; the levels are the same.
std::optional<int> settle(Editor& s, int maxPasses = kMaxSettlePasses);

} // namespace korvane::cli
