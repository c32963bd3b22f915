#pragma once

#include <QString>

namespace korvane {

// Whether the last component of the path holds a ".", which starts its extension.
bool hasExtension(const QString& path);

// The name with `extension` (".kvb", ".kvs") appended when it has none and `extension` is
// not empty.
QString withDefaultExtension(const QString& path, const QString& extension);

// The extension that the entry `index` (from 1) of a dialog filter "Title|*.a|Title|*.*" gives
// to a name typed without one: ".a" when the entry has a single pattern "*.a"; "" for "*.*",
// for several patterns and for an index outside the filter.
QString filterExtension(const QString& filter, int index);

} // namespace korvane
