#pragma once

namespace korvane {

class State;

// "Отмена": reverses the record before historyPos and steps back.
void N13Click(State& s);
// "Повтор": replays the record at historyPos and steps forward.
void N14Click(State& s);

} // namespace korvane
