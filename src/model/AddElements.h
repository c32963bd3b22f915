#pragma once

#include <QString>

namespace korvane {

class Editor;

// The five direct add commands of the "Элементы" menu.
enum class AddKind { Input, Output, And2, Or2, Not };

// Adds one element at the pointer; "Нет больше места" on a full table. Returns the slot or -1.
int addElement(Editor& s, AddKind kind);

// "Последний добавленный": repeats lastAdded. Returns the slot or -1.
int repeatLastAdded(Editor& s);

// "Мастер подготовки": runs the wizard and adds the element it returns.
// Returns the slot or -1.
int addFromWizard(Editor& s);

} // namespace korvane
