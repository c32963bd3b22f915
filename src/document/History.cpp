/*
 * Keeps the undo list as a vector with a cursor: push cuts off the records that could be redone,
 * and each step moves the cursor by one record and returns the record it crossed.
 */
#include "History.h"

namespace korvane {

void History::push(HistoryRecord record) {
    records_.resize(position_);
    records_.push_back(std::move(record));
    if (size() == kHistorySize)
        records_.erase(records_.begin(), records_.end() - 1);
    position_ = size();
}

void History::clear() {
    records_.clear();
    position_ = 0;
}

HistoryRecord* History::stepBack() {
    if (position_ <= 0)
        return nullptr;
    position_ -= 1;
    return &records_[position_];
}

HistoryRecord* History::stepForward() {
    if (position_ >= size())
        return nullptr;
    position_ += 1;
    return &records_[position_ - 1];
}

} // namespace korvane
