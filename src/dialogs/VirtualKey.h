#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace korvane {

// The Windows virtual-key code of a Qt key: letters 65..90, digits 48..57, F1..F24 112..135,
// the keypad, navigation, editing, modifier and punctuation keys (US layout positions; the
// letters of the Russian layout give the code of the key they lie on). 0 when unknown.
int virtualKeyCode(int qtKey, bool keypad);
// The code of a key event: the native code on Windows, the mapping above elsewhere.
int virtualKeyCode(const QKeyEvent& event);

} // namespace korvane
