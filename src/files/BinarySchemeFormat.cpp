/*
 * Maps element kinds to and from their binary codes through the kind table.
 */
#include "BinarySchemeFormat.h"

#include "model/Kinds.h"

namespace korvane {

std::int32_t kindCode(const QString& type) {
    return kindInfo(type).binaryCode;
}

QString kindOfCode(std::int32_t code) {
    return kindOfBinaryCode(code).type;
}

} // namespace korvane
