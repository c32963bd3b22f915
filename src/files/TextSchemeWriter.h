#pragma once

#include "model/ElProp.h"

#include <QByteArray>
#include <array>
#include <optional>

namespace korvane {

// The text document (.kvs): "!<KVSF>" and a lone LF, the version line "@Ver:1;", then one
// line of thirteen key and value pairs per used element in slot order, every line after the
// first ended by CR LF. Written in the ANSI code page without a mark when the reader reads
// that back unchanged, otherwise (a name the code page lacks, or bytes that would read as
// UTF-8) in UTF-8 with a byte-order mark.
QByteArray writeTextScheme(const std::array<elProp, kMaxElements>& elements);

// The first used slot whose name the text format cannot carry (a ";" would end the value
// early, a line break would split the line), or nullopt.
std::optional<int> firstNameTextCannotCarry(const std::array<elProp, kMaxElements>& elements);

// The first used slot whose name neither the code page nor UTF-8 can carry (a lone half of a
// UTF-16 surrogate pair), or nullopt.
std::optional<int> firstNameNoEncodingCarries(const std::array<elProp, kMaxElements>& elements);

} // namespace korvane
