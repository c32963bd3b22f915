#pragma once

#include "document/History.h"

namespace korvane::test {

// The record the next undo would reverse.
inline const HistoryRecord& lastRecord(const History& h) {
    return h.at(h.position() - 1);
}

} // namespace korvane::test
