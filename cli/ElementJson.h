#pragma once

#include <QByteArray>

namespace korvane {
class Editor;
}

namespace korvane::cli {

// The element table as indented UTF-8 JSON written by QJsonDocument (keys in alphabetical
// order): {"elements": [{"active", "height", "hasOutput", "id", "inputCount", "inputs",
// "inverted", "name", "outputs", "slot", "type", "width", "x", "y"}, ...], "format": F}
// with the used slots in slot order and the link lists without their trailing empty entries.
// A lone UTF-16 surrogate in a name is written as its \u escape.
QByteArray elementTableJson(const Editor& s);

} // namespace korvane::cli
