#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <ostream>

namespace korvane::cli {

// The bytes of a file read under a shared lock, as documents are read; nullopt after printing
// the reason ("error: ..." naming the file) to `err`.
std::optional<QByteArray> readSharedFile(const QString& path, std::ostream& err);

} // namespace korvane::cli
