#pragma once

namespace korvane {

class Editor;

// Reads "pos", "size", "alpha", "aboutshowed" and "typeofcon" when the main window is first
// shown; shows the about box on a user's first start.
void readSettingsAtShow(Editor& s);
// Writes "pos", "size", "alpha" and "typeofcon"; runs on every close query, cancelled or not.
// A store that cannot be written is reported to the user once per start (also at show, when
// "aboutshowed" cannot be written).
void writeSettingsAtClose(Editor& s);

} // namespace korvane
