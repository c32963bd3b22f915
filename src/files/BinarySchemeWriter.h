#pragma once

#include "model/ElProp.h"

#include <QByteArray>
#include <array>
#include <optional>

namespace korvane {

// The binary document (.kvb): "KV", the version 2, the element count, then one record per
// used element in slot order. Integers are 32-bit little-endian.
// Names are written in Windows-1251, one byte per character: check them with
// firstNameBinaryCannotCarry first.
QByteArray writeBinaryScheme(const std::array<elProp, kMaxElements>& elements);

// The first used slot whose name has a character that Windows-1251 lacks, or nullopt. The
// format has no other encoding, and a substitute byte would change the name.
std::optional<int> firstNameBinaryCannotCarry(const std::array<elProp, kMaxElements>& elements);

} // namespace korvane
