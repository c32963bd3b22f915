#include "FileNames.h"

#include <algorithm>

namespace korvane {

bool hasExtension(const QString& path) {
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.indexOf(QLatin1Char('.'), slash + 1) >= 0;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    return hasExtension(path) ? path : path + extension;
}

} // namespace korvane
