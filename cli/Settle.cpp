#include "Settle.h"

#include "model/State.h"
#include "view/Evaluation.h"

#include <array>

namespace korvane::cli {

namespace {
// A pass writes nothing but `value`, so the levels of all slots before and after a pass
// differ exactly when these bytes do.
using Levels = std::array<bool, kMaxElements>;

void readLevels(const State& s, Levels& levels) {
    for (int i = 0; i < kMaxElements; ++i)
        levels[std::size_t(i)] = s.elements[i].value;
}
} // namespace

void runPasses(State& s, int count) {
    for (int i = 0; i < count; ++i)
        CalculateSignals(s);
}

std::optional<int> settle(State& s, int maxPasses) {
    Levels before;
    Levels after;
    readLevels(s, before);
    for (int pass = 1; pass <= maxPasses; ++pass) {
        CalculateSignals(s);
        readLevels(s, after);
        if (after == before)
            return pass;
        before.swap(after);
    }
    return std::nullopt;
}

} // namespace korvane::cli
