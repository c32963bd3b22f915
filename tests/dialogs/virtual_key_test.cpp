/*
 * Checks virtualKeyCode, which turns a Qt key and a keypad flag into the matching Windows
 * virtual-key code. Letters and digits keep their ASCII values, and F1 through F24 run from 112 to
 * 135. Keypad keys get their own codes, so keypad 5 gives 101 and keypad plus gives 107, where the
 * main plus gives 187. Cyrillic letters take the code of a letter key: Ф gives 65, like A. Unknown
 * keys give 0.
 */
#include "dialogs/VirtualKey.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace korvane;

TEST(VirtualKey, QtKeysMapToWindowsCodes) {
    struct Case {
        int key;
        bool keypad;
        int code;
    };
    // Key_Exclam gives 49, the code of the 1 key, and keypad Enter shares 13 with Return.
    const std::vector<Case> cases = {
        {Qt::Key_A, false, 65},      {Qt::Key_Z, false, 90},      {Qt::Key_0, false, 48},
        {Qt::Key_9, false, 57},      {Qt::Key_F1, false, 112},    {Qt::Key_F24, false, 135},
        {Qt::Key_Return, false, 13}, {Qt::Key_Enter, true, 13},   {Qt::Key_Escape, false, 27},
        {Qt::Key_Space, false, 32},  {Qt::Key_Tab, false, 9},     {Qt::Key_Backspace, false, 8},
        {Qt::Key_Delete, false, 46}, {Qt::Key_Insert, false, 45}, {Qt::Key_Home, false, 36},
        {Qt::Key_End, false, 35},    {Qt::Key_PageUp, false, 33}, {Qt::Key_PageDown, false, 34},
        {Qt::Key_Left, false, 37},   {Qt::Key_Up, false, 38},     {Qt::Key_Right, false, 39},
        {Qt::Key_Down, false, 40},   {Qt::Key_Shift, false, 16},  {Qt::Key_Control, false, 17},
        {Qt::Key_Alt, false, 18},    {Qt::Key_5, true, 101},      {Qt::Key_Plus, true, 107},
        {Qt::Key_Plus, false, 187},  {Qt::Key_Minus, false, 189}, {Qt::Key_Exclam, false, 49},
        {0x0424 /* Ф */, false, 65}, {0x0419 /* Й */, false, 81}, {Qt::Key_unknown, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyCode(c.key, c.keypad), c.code) << std::hex << c.key;
}
