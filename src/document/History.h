#pragma once

#include "HistoryRecord.h"

#include <vector>

namespace korvane {

inline constexpr int kHistorySize = 1000; // the history keeps at most 1000 records

// The edit history: records before position() can be undone, those from it on redone. A new
// record discards what could be redone; the record that would be the thousandth instead
// becomes the only one.
class History {
public:
    void push(HistoryRecord record);
    void clear();

    int position() const { return position_; }
    int size() const { return static_cast<int>(records_.size()); }
    const HistoryRecord& at(int place) const { return records_.at(place); }

    // The record to reverse, after stepping back over it; nullptr at the start.
    HistoryRecord* stepBack();
    // The record to replay, after stepping forward over it; nullptr at the end.
    HistoryRecord* stepForward();

private:
    std::vector<HistoryRecord> records_;
    int position_ = 0;
};

} // namespace korvane
