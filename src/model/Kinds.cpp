#include "Kinds.h"

namespace korvane {

bool isKnownKind(const QString& type) {
    return type == InputType || type == OutputType || type == AndType || type == OrType ||
           type == NotType || type == XorType;
}

bool isPointKind(const QString& type) {
    return type == InputType || type == OutputType;
}

} // namespace korvane
