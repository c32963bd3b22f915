#pragma once

#include <QString>

namespace korvane {

// Whether the last component of the path holds a ".", which starts its extension.
bool hasExtension(const QString& path);

// The name with `extension` (".kvb", ".kvs") appended when it has none.
QString withDefaultExtension(const QString& path, const QString& extension);

} // namespace korvane
