#pragma once

#include "document/Document.h"

#include <functional>
#include <vector>

namespace korvane::test {

// Every slot of the document for writing, as fixtures that fill or scribble over the whole
// table need; the document counts the change.
inline std::vector<std::reference_wrapper<elProp>> everySlot(Document& d) {
    std::vector<std::reference_wrapper<elProp>> all;
    for (int i = 0; i < kMaxElements; ++i)
        all.emplace_back(d.edit(i));
    return all;
}

} // namespace korvane::test
