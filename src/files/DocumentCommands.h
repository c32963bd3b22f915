#pragma once

#include <QString>

namespace korvane {

class State;

void N6Click(State& s);  // "Новый"
void N7Click(State& s);  // "Открыть..."
void N9Click(State& s);  // "Сохранить..."
void N40Click(State& s); // "Сохранить как..."
// The main window's close query: false keeps the window open.
bool FormCloseQuery(State& s);
void SetDocumentFile(State& s, const QString& fileName);

} // namespace korvane
