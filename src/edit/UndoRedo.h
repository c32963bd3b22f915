#pragma once

namespace korvane {

class Editor;

// "Отмена": reverses the record before the history position and steps back; nothing at the start.
void undo(Editor& s);
// "Повтор": replays the record at the history position and steps forward; nothing at the end.
// Neither records anything nor changes the selection; both refresh the connections editor
// while it is showing.
void redo(Editor& s);

} // namespace korvane
