#pragma once

#include "model/ElProp.h"

#include <QByteArray>
#include <array>
#include <optional>

namespace korvane {

// The text document (.kvs) in the ANSI code page: "!<KVSF>" and a lone LF, the version line
// "@Ver:1;", then one line of thirteen key and value pairs per used element in slot order,
// every line after the first ended by CR LF.
QByteArray writeTextScheme(const std::array<elProp, kMaxElements>& elements);

// The first used slot whose name the text format cannot carry (a ";" would end the value
// early, a line break would split the line), or nullopt.
std::optional<int> firstNameTextCannotCarry(const std::array<elProp, kMaxElements>& elements);

} // namespace korvane
