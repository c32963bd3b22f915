#pragma once

#include "model/ElProp.h"

#include <QHash>
#include <QString>
#include <array>

namespace korvane {

// Files name elements by their position among the used elements: the element index list
// holds the id of every used slot, in slot order, each id once.
class ElementIndex {
public:
    explicit ElementIndex(const std::array<elProp, kMaxElements>& elements);

    int count() const { return static_cast<int>(indexById_.size()); }
    // The index of the element with this id, or -1 when no used element bears it.
    int indexOf(const QString& id) const { return indexById_.value(id, -1); }

private:
    QHash<QString, int> indexById_;
};

} // namespace korvane
