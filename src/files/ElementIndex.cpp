/*
 * Numbers each distinct id among the used slots by where it first appears; later slots repeating
 * an id are skipped.
 */
#include "ElementIndex.h"

namespace korvane {

ElementIndex::ElementIndex(const std::array<elProp, kMaxElements>& elements) {
    for (const elProp& e : elements)
        if (e.used && !indexById_.contains(e.id))
            indexById_.insert(e.id, static_cast<int>(indexById_.size()));
}

} // namespace korvane
