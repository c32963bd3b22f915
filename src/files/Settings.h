#pragma once

namespace korvane {

class Editor;

// Reads "pos", "size", "alpha", "aboutshowed" and "typeofcon" when the main window is first
// shown; shows the about box on a user's first start.
void readSettingsAtShow(Editor& s);
// Writes "pos", "size", "alpha" and "typeofcon"; runs on every close query, cancelled or not.
// A store that cannot be read or written is reported to the user once per start (at show when
// "aboutshowed" is written there, else at the first close).
void writeSettingsAtClose(Editor& s);

} // namespace korvane
