#pragma once

#include <QString>
#include <cstdint>

namespace korvane {

// Constants of the binary document shared by its reader and writer.
inline constexpr char kBinaryMagic[] = "KV";
inline constexpr std::int32_t kBinaryVersion = 2;
inline constexpr std::int32_t kTextVersionMark = -1; // "KV" followed by -1: a text document
inline constexpr std::int32_t kEndOfList = -1;
inline constexpr char kRecordEnd = '!';

// kindCode 1..6; every other code reads as InputType, every other kind writes as 1.
std::int32_t kindCode(const QString& type);
QString kindOfCode(std::int32_t code);

} // namespace korvane
