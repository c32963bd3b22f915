#pragma once

#include "model/PlatformServices.h"

#include <QString>
#include <optional>

namespace korvane {

// The identity of the file `path` names now; nullopt when it names none.
std::optional<FileIdentity> fileIdentityAt(const QString& path);

// The identity of an open file (a HANDLE on Windows, a descriptor elsewhere).
#ifdef _WIN32
std::optional<FileIdentity> fileIdentityOf(void* handle);
#else
std::optional<FileIdentity> fileIdentityOf(int fd);
#endif

} // namespace korvane
