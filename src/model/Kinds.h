#pragma once

#include <QString>

namespace korvane {

// Kind identifiers, compared as exact, case-sensitive text.
inline const QString InputType = QStringLiteral("InputType");
inline const QString OutputType = QStringLiteral("OutputType");
inline const QString AndType = QStringLiteral("AndType");
inline const QString OrType = QStringLiteral("OrType");
inline const QString NotType = QStringLiteral("NotType");
inline const QString XorType = QStringLiteral("XorType");

// Name prefixes of generated names.
inline const QString InputPrefix = QStringLiteral("InputPoint");
inline const QString OutputPrefix = QStringLiteral("OutputPoint");
inline const QString AndPrefix = QStringLiteral("AndElement");
inline const QString OrPrefix = QStringLiteral("OrElement");
inline const QString NotPrefix = QStringLiteral("NotElement");
inline const QString XorPrefix = QStringLiteral("XorElement");

// True for one of the six kind identifiers.
bool isKnownKind(const QString& type);
// Input and output points take the point size, every other kind the gate size.
bool isPointKind(const QString& type);

} // namespace korvane
