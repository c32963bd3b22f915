#pragma once

namespace korvane {

class Editor;

// At start: the copies that in-place saves cut short have left (see replaceFileContents).
// A copy whose file is whole again (it holds the content as before or as after the save) is
// removed without a word. For every other one the user is asked whether to put the copy
// back: Yes writes it over the file and, with `openRestored` while the document is still
// empty and untitled, opens the file; No leaves the copy where it is and stops asking. A
// file that cannot be read now (a drive not attached) is asked about at a later start.
void offerInterruptedSaves(Editor& s, bool openRestored);

} // namespace korvane
