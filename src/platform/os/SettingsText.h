#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korvane {

// The text of a settings file in the INI form that QSettings writes on Linux: UTF-8 lines of
// "key=value" under "[General]" (or before any section), other sections after it; lines that
// start with ";" or "#" are comments. Only what the settings need is understood: plain and
// quoted string values with backslash escapes, and "@@" standing for a leading "@".

// The value of `key` in the general section; nullopt when the key is missing or its value is
// not a plain string (a list or another stored type).
std::optional<QString> settingsTextValue(const QByteArray& text, const QString& key);

// `text` with `key` set to `value` in the general section: its line rewritten, or a new line
// at the end of the section (which is made when missing); every other line is kept as it is.
QByteArray withSettingsTextValue(const QByteArray& text, const QString& key, const QString& value);

} // namespace korvane
