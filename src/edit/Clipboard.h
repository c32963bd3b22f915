#pragma once

namespace korvane {

class State;

// Cut (copy + remove), copy and delete of one element; nothing for a free or negative slot.
void CopyRemoveElement(State& s, int slot, bool copy, bool remove);
// "Вставить": adds the element described by the clipboard text, if it is valid.
void N25Click(State& s);

} // namespace korvane
