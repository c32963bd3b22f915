#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace korvane {

// A whole text read as a decimal int: an optional "+" or "-", then ASCII digits only, with a
// value that fits. No blanks, group separators or other digits; nullopt for anything else.
std::optional<int> parseDecimal(QStringView text);

// "1" or "0", as documents, history records and the clipboard write a yes-or-no value.
QString flag(bool set);

} // namespace korvane
