#pragma once

#include "model/ElProp.h"

#include <QByteArray>
#include <array>

namespace korvane {

// The binary document (.kvb): "KV", the version 2, the element count, then one record per
// used element in slot order. Integers are 32-bit little-endian.
QByteArray writeBinaryScheme(const std::array<elProp, kMaxElements>& elements);

} // namespace korvane
