#pragma once
// Shortcut texts in the user's language. Menus show a shortcut as the names of its modifiers and
// its key ("Ctrl+N", "Strg+N", ...); the names come from the language module (texts 250000 to
// 250017) after every successful module load. Our own routine builds the text; nothing is
// patched at run time.

#include <array>
#include <functional>
#include <string>

// Modifier bits of a shortcut; the key code sits in the low byte.
inline constexpr int scShift = 0x2000;
inline constexpr int scCtrl = 0x4000;
inline constexpr int scAlt = 0x8000;

// Backspace, Tab, Esc, Enter, Space, Page Up, Page Down, End, Home, Left, Up, Right, Down,
// Insert, Delete, Shift+, Ctrl+, Alt+ (the modifier names carry their "+").
using TKeyNames = std::array<std::string, 18>;

struct TMenuShortcutFix {
    // Takes the 18 names; they stay until the next call or ClearShortcuts.
    static void SetShortcuts(const TKeyNames& values);
    // Back to the built-in English names that hold before the first SetShortcuts (program end).
    static void ClearShortcuts();
    static bool HasShortcuts();
    static const TKeyNames& KeyNames();
};

// The platform's name of a key code that the table does not name. Without one bound, the
// punctuation and keypad keys get their US keyboard labels and other keys no text.
void SetPlatformKeyName(std::function<std::string(int keyCode)> keyName);

// The text of a shortcut: modifier names (Shift, Ctrl, Alt in this order) and the key name;
// empty when the key has no name.
std::string ShortCutToText(int shortCut);
