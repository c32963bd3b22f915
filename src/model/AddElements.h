#pragma once

#include <QString>

namespace korvane {

class State;

// The five direct add commands of the "Элементы" menu.
enum class AddKind { Input, Output, And2, Or2, Not };

// Adds one element at the pointer; "Нет больше места" on a full table. Returns the slot or -1.
int addElement(State& s, AddKind kind);

// "Последний добавленный": repeats lastAdded. Returns the slot or -1.
int repeatLastAdded(State& s);

// "Мастер подготовки": runs the wizard and adds the element recorded in wizardElement.
// Returns the slot or -1.
int addFromWizard(State& s);

} // namespace korvane
