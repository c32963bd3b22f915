/*
 * Translates Qt key codes into Windows virtual-key codes. On Windows, a nonzero native virtual key
 * from the event is taken as it is. Otherwise the Qt key is mapped: keypad keys first when the
 * keypad modifier is set, then letters, digits and function keys by offset, then the fixed table
 * and the Russian layout table, and 0 when none matches. Both tables map every character of a key,
 * shifted or not, to that key's one code.
 */
#include "VirtualKey.h"

#include <QKeyEvent>
#include <utility>

namespace korvane {

namespace {
// Key codes of the Windows virtual keys outside the letter and digit ranges.
constexpr int kOem1 = 186;      // ; :
constexpr int kOemPlus = 187;   // = +
constexpr int kOemComma = 188;  // , <
constexpr int kOemMinus = 189;  // - _
constexpr int kOemPeriod = 190; // . >
constexpr int kOem2 = 191;      // / ?
constexpr int kOem3 = 192;      // ` ~
constexpr int kOem4 = 219;      // [ {
constexpr int kOem5 = 220;      // \ |
constexpr int kOem6 = 221;      // ] }
constexpr int kOem7 = 222;      // ' "

// Searched in order, and the first match wins; pairs such as Key_Tab and Key_Backtab share a code
// because they come from one key.
constexpr std::pair<int, int> kFixed[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, kOem1},
    {Qt::Key_Colon, kOem1},
    {Qt::Key_Equal, kOemPlus},
    {Qt::Key_Plus, kOemPlus},
    {Qt::Key_Comma, kOemComma},
    {Qt::Key_Less, kOemComma},
    {Qt::Key_Minus, kOemMinus},
    {Qt::Key_Underscore, kOemMinus},
    {Qt::Key_Period, kOemPeriod},
    {Qt::Key_Greater, kOemPeriod},
    {Qt::Key_Slash, kOem2},
    {Qt::Key_Question, kOem2},
    {Qt::Key_QuoteLeft, kOem3},
    {Qt::Key_AsciiTilde, kOem3},
    {Qt::Key_BracketLeft, kOem4},
    {Qt::Key_BraceLeft, kOem4},
    {Qt::Key_Backslash, kOem5},
    {Qt::Key_Bar, kOem5},
    {Qt::Key_BracketRight, kOem6},
    {Qt::Key_BraceRight, kOem6},
    {Qt::Key_Apostrophe, kOem7},
    {Qt::Key_QuoteDbl, kOem7},
    // Shifted digits of the US layout lie on the digit keys.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// The Russian layout: upper-case Cyrillic letter -> the key it lies on.
constexpr std::pair<char16_t, int> kRussian[] = {
    {u'Й', 'Q'},       {u'Ц', 'W'},        {u'У', 'E'},   {u'К', 'R'}, {u'Е', 'T'},
    {u'Н', 'Y'},       {u'Г', 'U'},        {u'Ш', 'I'},   {u'Щ', 'O'}, {u'З', 'P'},
    {u'Х', kOem4},     {u'Ъ', kOem6},      {u'Ф', 'A'},   {u'Ы', 'S'}, {u'В', 'D'},
    {u'А', 'F'},       {u'П', 'G'},        {u'Р', 'H'},   {u'О', 'J'}, {u'Л', 'K'},
    {u'Д', 'L'},       {u'Ж', kOem1},      {u'Э', kOem7}, {u'Я', 'Z'}, {u'Ч', 'X'},
    {u'С', 'C'},       {u'М', 'V'},        {u'И', 'B'},   {u'Т', 'N'}, {u'Ь', 'M'},
    {u'Б', kOemComma}, {u'Ю', kOemPeriod}, {u'Ё', kOem3},
};

int keypadCode(int qtKey) {
    // Keypad digits: Key_7 gives 96 + 7 = 103.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Plus:
        return 107;
    case Qt::Key_Minus:
        return 109;
    case Qt::Key_Period:
    // A keypad comma gets the same code as a keypad period.
    case Qt::Key_Comma:
        return 110;
    case Qt::Key_Slash:
        return 111;
    default:
        // 0 sends the caller on to the main keyboard mapping; keypad Enter, for example, reaches
        // kFixed as 13.
        return 0;
    }
}
} // namespace

int virtualKeyCode(int qtKey, bool keypad) {
    if (keypad) {
        if (const int code = keypadCode(qtKey))
            return code;
    }
    // Key_A..Key_Z equal ASCII 'A'..'Z', and the digit keys equal '0'..'9', so these offsets keep
    // the value.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    // F1 gives 112, F5 gives 116 and F24 gives 135.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    for (const auto& [key, code] : kFixed)
        if (key == qtKey)
            return code;
    // The table's char16_t letters are compared with qtKey as code points; only the upper-case
    // forms are listed.
    for (const auto& [letter, code] : kRussian)
        if (static_cast<int>(letter) == qtKey)
            return code;
    return 0;
}

int virtualKeyCode(const QKeyEvent& event) {
#ifdef Q_OS_WIN
    // Zero means the platform gave no native key, so the Qt key mapping applies as on other
    // systems.
    if (event.nativeVirtualKey() != 0)
        return static_cast<int>(event.nativeVirtualKey());
#endif
    return virtualKeyCode(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

} // namespace korvane
