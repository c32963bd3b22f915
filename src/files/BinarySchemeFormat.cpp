#include "BinarySchemeFormat.h"

#include "model/Kinds.h"

namespace korvane {

std::int32_t kindCode(const QString& type) {
    if (type == OutputType)
        return 2;
    if (type == AndType)
        return 3;
    if (type == OrType)
        return 4;
    if (type == NotType)
        return 5;
    if (type == XorType)
        return 6;
    return 1;
}

QString kindOfCode(std::int32_t code) {
    switch (code) {
    case 2:
        return OutputType;
    case 3:
        return AndType;
    case 4:
        return OrType;
    case 5:
        return NotType;
    case 6:
        return XorType;
    default:
        return InputType;
    }
}

} // namespace korvane
