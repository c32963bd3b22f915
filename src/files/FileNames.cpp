/*
 * Helpers for file names: finding an extension in the last path component, appending a default
 * one, and reading one from a dialog filter entry.
 */
#include "FileNames.h"

#include <QStringList>
#include <algorithm>

namespace korvane {

bool hasExtension(const QString& path) {
    // Either separator ends a directory; with neither, slash is -1 and the search starts at 0, so
    // "a.b/c" has no extension while "c.kvs" has one.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.indexOf(QLatin1Char('.'), slash + 1) >= 0;
}

QString withDefaultExtension(const QString& path, const QString& extension) {
    return hasExtension(path) || extension.isEmpty() ? path : path + extension;
}

QString filterExtension(const QString& filter, int index) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    // For "Схема|*.kvs|Все|*.*", index 1 picks parts[1] "*.kvs" and index 2 picks parts[3] "*.*".
    const qsizetype at = 2 * qsizetype{index} - 1; // the patterns of entry `index`
    if (index < 1 || at >= parts.size())
        return {};
    const QString pattern = parts.at(at).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(QLatin1Char(';')))
        return {};
    const QString extension = pattern.mid(1);
    // The extension must have a character after its dot and no wildcard, dot or bracket, so "*.*"
    // gives "".
    const bool plain =
        extension.size() > 1 && std::none_of(extension.begin() + 1, extension.end(), [](QChar c) {
            return c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('.') ||
                   c == QLatin1Char('[');
        });
    return plain ? extension : QString();
}

} // namespace korvane
