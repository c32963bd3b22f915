#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace korvane {

inline constexpr int kMaxElements = 500; // slots in the element table
inline constexpr int kMaxLinks = 20;     // entries of `inputs` and of `outputs`

using LinkList = std::array<QString, kMaxLinks>;

// One element record. A free slot (used == false) keeps the data of its last occupant.
struct elProp {
    bool used = false;
    QString name;
    QString id;
    QString type;
    std::int32_t inputCount = 0;
    bool hasOutput = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool active = false;
    bool inverted = false;
    LinkList outputs; // ids of the loads this element drives, packed to the front
    LinkList inputs;  // entry k: id of the driver of input k, packed to the front
    bool value = false;

    friend bool operator==(const elProp&, const elProp&) = default;
};

} // namespace korvane
