#pragma once

#include <QString>

namespace korvane {

class Editor;
struct elProp;

// The rename dialog's OK for `slot` and the text typed in it. The text is trimmed of
// blanks and control characters; an empty text or a name borne by any other slot (free slots
// included) is refused with a warning owned by the dialog. Otherwise the rename is recorded
// with the slot and the name set. Returns whether the dialog may close.
bool confirmRename(Editor& s, int slot, const QString& typed);

// The kind text of the properties dialog: "2-И", "3-ИЛИ", "1-НЕ", "4-ИСКЛ. ИЛИ",
// "Точка входа", "Точка выхода"; negation is not shown.
QString propertiesKindText(const elProp& e);

} // namespace korvane
