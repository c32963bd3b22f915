#pragma once

#include <QByteArray>
#include <QString>

namespace korvane {
class State;
}

namespace korvane::cli {

// A JSON string literal for `text`: quotes, backslashes and control characters escaped, a
// lone UTF-16 surrogate written as its \u escape, everything else as it is (UTF-8 later).
QString jsonString(const QString& text);

// The element table as UTF-8 JSON, one element per line, keys in the order of the record:
// {"format": F, "elements": [{"slot", "name", "id", "type", "inputCount", "hasOutput", "x",
// "y", "width", "height", "active", "inverted", "inputs", "outputs"}, ...]} with the used
// slots in slot order and the link lists without their trailing empty entries.
QByteArray elementTableJson(const State& s);

} // namespace korvane::cli
